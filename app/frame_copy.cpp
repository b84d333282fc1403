/*
 * Renders the view's picture into an RgbaFrame, copies it into a QImage and puts that on the
 * clipboard. Each failure returns its reason before the clipboard is touched, so the earlier
 * contents stay.
 */
#include "app/frame_copy.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <cstring>

#include "viewer/doc_export.h"
#include "viewer/tyx_view.h"

namespace {

// Straight alpha, top-down RGBA: Qt's RGBA8888 holds the bytes as they are.
QImage ImageOf(const RgbaFrame& frame) {
    QImage image(frame.width, frame.height, QImage::Format_RGBA8888);
    // Copied row by row, since QImage sets its own row stride. A failed allocation gives a null
    // image, which skips the loop and is reported by the caller.
    for (int32_t y = 0; y < frame.height && !image.isNull(); ++y)
        std::memcpy(image.scanLine(y), frame.Pixel(0, y), size_t(frame.width) * 4);
    return image;
}

} // namespace

QString CopyFrameToClipboard(const CTyxView& view) {
    const CTyxDoc* doc = view.GetDocument();
    if (!doc)
        return "no sprite";
    const ViewOptions& options = view.Options();
    RgbaFrame frame;
    const ExportResult r =
        RenderCopy(*doc, options.allViews, options.mode == ViewMode::ImageOnly, frame);
    if (!r.ok())
        return QString::fromUtf8(ExportStatusText(r.status));
    const QImage image = ImageOf(frame);
    if (image.isNull())
        return QString::fromUtf8(ExportStatusText(ExportStatus::OutOfMemory));
    QGuiApplication::clipboard()->setImage(image);
    return {};
}
