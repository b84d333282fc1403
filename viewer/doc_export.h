// File > Export: pictures of an open document through the same library calls
// and with the same settings tyxtool's export uses, so both give the same
// bytes. No Qt: the dialog collects the settings and shows the progress.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "export/export_result.h"
#include "export/frame_render.h"
#include "viewer/tyx_doc.h"

enum class DocExportKind {
    FramePng,   // the current view and cycle
    CyclesGif,  // the current view's cycles, animated
    CyclesWebp, // the same as animated WebP
    SheetPng,   // every view and cycle in one sheet, with its JSON beside it
    HtmlPage,   // the container in the browser viewer's page, one file
};
inline constexpr int kDocExportKinds = 5;

struct DocExportSettings {
    DocExportKind kind = DocExportKind::FramePng;
    std::string path;      // the picture; a sheet's JSON goes to SheetJsonPath(path)
    int32_t view = 0;      // FramePng, CyclesGif, CyclesWebp, HtmlPage (the view it opens in)
    int32_t cycle = 0;     // FramePng
    int32_t zoom = 1;      // nearest neighbour, 1 or more
    int32_t fps = 10;      // animations' rate, and the sheet's frame durations
    Background background; // Grid, Solid or None (transparent)
    uint32_t colors[kTintColors] = {};
};

// The window's look as export settings: its view, cycle and colours.
DocExportSettings ExportSettingsOf(const CTyxDoc& doc);

// "walk.png" -> "walk.json": the picture's name with its extension replaced.
std::string SheetJsonPath(const std::string& sheetPath);

// Told how far the work is (done of total steps) before each step; false
// stops before anything is written.
using ExportProgress = std::function<bool(int32_t done, int32_t total)>;

enum class DocExportEnd { Written, Cancelled, Failed };

struct DocExportOutcome {
    DocExportEnd end = DocExportEnd::Written;
    ExportResult result;    // why it failed
    std::string failedPath; // the file being written (or read) when it failed; empty while drawing
};

// What Edit > Copy puts on the clipboard: the current frame at 1x as the
// window composes it, transparent where the mask leaves the background out;
// in the all-views mode (`sheet`) every view and cycle in one sheet. Image
// Only copies every pixel, as the window shows it.
ExportResult RenderCopy(const CTyxDoc& doc, bool sheet, bool imageOnly, RgbaFrame& out);

// Draws everything first and writes only when all is drawn, each file whole
// or not at all, so a cancelled or failed export leaves no partial file. The
// HTML page carries the document's file as it is on disk, so it reads it.
DocExportOutcome ExportDocument(const CTyxDoc& doc, const DocExportSettings& settings,
                                const ExportProgress& progress);
