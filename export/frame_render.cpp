/*
 * Draws one frame of a strip into an RGB565 surface and widens it to RGBA. RenderFrame works out
 * the frame's geometry, picks the mask, paints the backdrop, and then plans and draws the pass.
 * RGB565 has no alpha, so for a transparent background ApplyTransparency walks the same pass again
 * and takes alpha from the mask codes.
 */
#include "export/frame_render.h"

#include "viewer/compose/backdrop.h"
#include "viewer/compose/frame_geometry.h"
#include "viewer/compose/frame_pass.h"
#include "viewer/compose/mask_layout.h"
#include "viewer/compose/mask_rules.h"
#include "viewer/compose/opaque_mask.h"

namespace {

constexpr uint8_t kOpaqueCode = 15;
constexpr uint8_t kBlendCode = 2;
constexpr uint8_t kShadowCode = 4;
constexpr uint8_t kHalfAlpha = 128;

// The opaque code and the tint codes cover fully, blend and shadow cover half, and every other
// code counts as left out.
uint8_t AlphaOfCode(uint8_t code) {
    if (code == kOpaqueCode || (code >= kFirstTintCode && code < kFirstTintCode + kTintColors))
        return 255;
    if (code == kBlendCode || code == kShadowCode)
        return kHalfAlpha;
    return 0;
}

// Grid and Solid as the window draws them; None keeps the surface black.
void FillExportBackdrop(const Background& background, Surface565& surface) {
    if (background.kind == BackgroundKind::None)
        return;
    PictureStyle style;
    style.backdrop =
        background.kind == BackgroundKind::Grid ? BackdropKind::Grid : BackdropKind::Solid;
    style.solidColor = background.color;
    FillBackdrop(style, surface);
}

// Rewrites the frame's pixels in `out` for a transparent background: alpha by
// the pixel's code, and the frame's own colour where it was blended with the
// (black) backdrop.
void ApplyTransparency(const FramePass& pass, const Surface565& surface, RgbaFrame& out) {
    for (int32_t r = 0; r < pass.height; ++r) {
        const uint8_t* image = pass.imageRow + r * pass.imageStride;
        // Pass rows count from the bottom and RGBA rows from the top: on a surface 32 high with
        // yOff 0, row 0 lands on y = 31 and row 31 on y = 0.
        const int32_t y = surface.height - 1 - (pass.at.yOff + r);
        for (int32_t x = 0; x < pass.width; ++x) {
            const uint8_t code = MaskCodeAt(pass.mask, r, x);
            uint8_t* p = out.Pixel(pass.at.xOff + x, y);
            p[3] = AlphaOfCode(code);
            // The surface holds this pixel already mixed with black, so its colour is read again
            // from the strip, low byte first: bytes 0x1F, 0x00 make 0x001F. Other codes keep the
            // colour that was drawn.
            if (code == kBlendCode)
                Widen565(static_cast<uint16_t>(image[2 * x] | image[2 * x + 1] << 8), p);
        }
    }
}

} // namespace

ExportResult RenderFrame(const FrameRequest& request, RgbaFrame& out) {
    const FrameGeometry g = ComputeFrameGeometry(request.image.width, request.image.height,
                                                 request.cycles, request.cycle);
    if (request.cycles <= 0 || g.fw <= 0 || g.fh <= 0)
        return ExportResult::Fail(ExportStatus::InvalidArgument);
    // Declared outside the if because maskSource may point into it for the rest of the function.
    OpaqueMask opaque;
    const MaskSource* maskSource = request.mask;
    if (request.imageOnly) {
        if (!opaque.Make(g.fw, g.fh))
            return ExportResult::Fail(ExportStatus::OutOfMemory);
        maskSource = &opaque.source();
    }
    MaskLayout mask;
    if (!maskSource || !LayoutFrameMask(*maskSource, request.cycles, g, mask))
        return ExportResult::Fail(ExportStatus::NoMask);
    // Each side falls back on its own: a 64 x 48 frame with canvasWidth 100 and canvasHeight 0
    // gets a 100 x 48 canvas.
    const int32_t w = request.canvasWidth > 0 ? request.canvasWidth : g.fw;
    const int32_t h = request.canvasHeight > 0 ? request.canvasHeight : g.fh;
    Surface565 surface;
    if (!surface.Create(w, h))
        return ExportResult::Fail(ExportStatus::OutOfMemory);
    FillExportBackdrop(request.background, surface);
    FramePass pass;
    const Placement at = PlaceFrame(w, h, g.fw, g.fh);
    if (!PlanFramePass(request.image, g, at, surface, mask, MakeTintTable(request.colors), pass))
        return ExportResult::Fail(ExportStatus::InvalidArgument);
    DrawFramePass(pass, surface);
    if (!SurfaceToRgba(surface, out))
        return ExportResult::Fail(ExportStatus::OutOfMemory);
    if (request.background.kind == BackgroundKind::None) {
        // The backdrop was black, so every pixel outside the frame and every
        // left-out pixel is transparent black once alpha is cleared.
        for (size_t i = 3; i < out.pixels.size(); i += 4)
            out.pixels[i] = 0;
        // Has to follow the clearing loop, which would wipe the alpha set here. Only pixels inside
        // the frame are visited, so the margin of a larger canvas stays transparent.
        ApplyTransparency(pass, surface, out);
    }
    return {};
}
