/*
 * Translates a window's options into the style the compositing unit takes, one enum value to one
 * enum value.
 */
#include "viewer/view_style.h"

PictureStyle StyleOf(const ViewOptions& options) {
    PictureStyle style;
    // There is no default case: a mode outside the enum leaves the style's initial mode in place.
    switch (options.mode) {
    case ViewMode::Normal:
        style.mode = PictureMode::Normal;
        break;
    case ViewMode::MaskInspector:
        style.mode = PictureMode::MaskInspector;
        break;
    case ViewMode::ImageOnly:
        style.mode = PictureMode::ImageOnly;
        break;
    }
    switch (options.background) {
    case ViewBackground::Grid:
        style.backdrop = BackdropKind::Grid;
        break;
    case ViewBackground::Solid:
        style.backdrop = BackdropKind::Solid;
        break;
    case ViewBackground::Checkerboard:
        style.backdrop = BackdropKind::Checkerboard;
        break;
    }
    // Copied for every backdrop, not just Solid.
    style.solidColor = options.backgroundColor;
    return style;
}
