/*
 * Gathers the separately defined resource parts into one ResourceSet at the first TyxResources
 * call; the arrays behind Dialogs and Bitmaps are static, so their spans stay valid.
 */
#include "res/tyx_resources.h"

#include <vector>

#include "res/dialog_create.h"

namespace {

std::span<const DialogTemplate> Dialogs() {
    // Function-local, so the templates of other files are complete when copied.
    static const std::vector<DialogTemplate> dialogs = [] {
        std::vector<DialogTemplate> all{AboutBoxTemplate(), SelectionBarTemplate()};
#ifndef TYX_NO_CREATE_TEMPLATE
        // With TYX_NO_CREATE_TEMPLATE defined, a program links without CreateTyxDialogTemplate and
        // has two templates.
        all.push_back(CreateTyxDialogTemplate());
#endif
        return all;
    }();
    return dialogs;
}

std::span<const BitmapResource> Bitmaps() {
    static const BitmapResource bitmaps[] = {ToolBarBitmap()};
    return bitmaps;
}

} // namespace

const ResourceSet& TyxResources() {
    static const ResourceSet resources{TyxStrings(),  TyxMenus(), TyxAccelerators(), Dialogs(),
                                       TyxToolBars(), Bitmaps(),  TyxIcons()};
    return resources;
}
