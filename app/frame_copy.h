// Edit > Copy: the window's frame (or, in All Views, the sheet) on the
// clipboard as a picture with alpha.
#pragma once

#include <QString>

class CTyxView;

// Puts the picture on the clipboard; the reason it could not otherwise.
// Empty on success.
QString CopyFrameToClipboard(const CTyxView& view);
