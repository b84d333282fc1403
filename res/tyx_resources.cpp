/*
 * Gathers the program's tables into one ResourceSet, built on the first call and the same object
 * ever after.
 */
#include "res/tyx_resources.h"

#include <vector>

#include "res/dialog_create.h"

namespace {

std::span<const DialogTemplate> Dialogs() {
    // Function-local, so the templates of other files are complete when copied.
    static const std::vector<DialogTemplate> dialogs = [] {
        return std::vector<DialogTemplate>{AboutBoxTemplate(), SelectionBarTemplate(),
                                           CreateTyxDialogTemplate()};
    }();
    return dialogs;
}

std::span<const BitmapResource> Bitmaps() {
    static const BitmapResource bitmaps[] = {ToolBarBitmap()};
    return bitmaps;
}

} // namespace

const ResourceSet& TyxResources() {
    // The values go in by position, in ResourceSet's field order. The spans own nothing; the
    // dialogs and bitmaps behind them live in function-local statics.
    static const ResourceSet resources{TyxStrings(),  TyxMenus(), TyxAccelerators(), Dialogs(),
                                       TyxToolBars(), Bitmaps(),  TyxIcons()};
    return resources;
}
