// The inspection commands of a document window (View > Mask, Image Only,
// Tile and Anchor, the backgrounds; File > Export), the hover readout in the
// status bar, the tint presets and the colours remembered per file. The
// main frame routes its commands here and the application calls
// PrepareViewTools when a view becomes active.
#pragma once

#include "app/tint_presets.h"
#include "framework/command.h"

class CMainFrame;
class CTyxDoc;
class CTyxView;

// Runs or states one of the commands above for the frame's active view;
// false for any other command.
bool OnViewToolCommand(CMainFrame& frame, UINT nID, CommandStatus* pState);

// The on/off commands show their state in the menus; Ctrl+M for View > Mask.
void PrepareViewToolActions(CMainFrame& frame);

// The first time a view is seen: the remembered default background and the
// hover readout.
void PrepareViewTools(CTyxView& view);
// A document just opened from `path` takes the file's last colours, when the
// user asked for that.
void RestoreFileColors(CTyxDoc& doc, const QString& path);

// The active document takes `colors`, its wells show them, its view repaints.
void ApplyTintColors(CMainFrame& frame, const TintColors& colors);
// The active document's colours (all black without one).
TintColors ActiveTintColors(const CMainFrame& frame);
// Keeps the active document's colours for its file, when the user asked for it.
void RememberActiveColors(const CMainFrame& frame);
// The document's colours for its file, when colours are remembered per file.
void RememberFileColors(const CTyxDoc& doc);
