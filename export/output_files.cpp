/*
 * Binds each encoder to a file path. Every function wraps its writer in a lambda, which
 * WriteFileReplacing calls with the sink to fill, and passes on the ExportResult that comes back.
 * The lambdas capture their arguments by reference, so they must run before the function returns.
 */
#include "export/output_files.h"

#include "export/apng_writer.h"
#include "export/atomic_output.h"
#include "export/gif_writer.h"
#include "export/palette_png.h"
#include "export/png_writer.h"
#include "export/webp_writer.h"

ExportResult WritePngFile(const RgbaFrame& frame, const std::string& path) {
    return WriteFileReplacing(path, [&](ByteSink& sink) { return WritePng(frame, sink); });
}

ExportResult WriteGifFile(const std::vector<RgbaFrame>& frames, const AnimationOptions& options,
                          const std::string& path) {
    return WriteFileReplacing(
        path, [&](ByteSink& sink) { return WriteAnimatedGif(frames, options, sink); });
}

ExportResult WriteWebpFile(const std::vector<RgbaFrame>& frames, const AnimationOptions& options,
                           const std::string& path) {
    return WriteFileReplacing(
        path, [&](ByteSink& sink) { return WriteAnimatedWebp(frames, options, sink); });
}

ExportResult WriteApngFile(const std::vector<RgbaFrame>& frames, const AnimationOptions& options,
                           const std::string& path) {
    return WriteFileReplacing(
        path, [&](ByteSink& sink) { return WriteAnimatedPng(frames, options, sink); });
}

ExportResult WritePalettePngFile(const RgbaFrame& frame, int maxColors, const std::string& path,
                                 bool* exact) {
    // WritePalettePng sets `exact` before it encodes, so a value there does not mean that the file
    // was written; look at the result first.
    return WriteFileReplacing(
        path, [&](ByteSink& sink) { return WritePalettePng(frame, maxColors, sink, exact); });
}

ExportResult WriteTextFile(const std::string& text, const std::string& path) {
    // Write only answers true or false, so the refusal is turned into a status here.
    return WriteFileReplacing(path, [&](ByteSink& sink) {
        return sink.Write(text.data(), text.size()) ? ExportResult{}
                                                    : ExportResult::Fail(ExportStatus::WriteFailed);
    });
}
