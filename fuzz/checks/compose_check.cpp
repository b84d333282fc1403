/*
 * Runs one decoded scene through ComposeView and checks the outcome and the pixels against the
 * rules. The surface is first filled with a marker byte, so that a write where none belongs, or
 * row padding that was skipped, shows up. CompareWithReference gets only scenes marked comparable,
 * since ReferenceCompose does not guard against negative sizes or a short mask. Findings collect
 * in one Problems object, whose text is the answer.
 */
#include "fuzz/checks/input_checks.h"

#include <algorithm>

#include "fuzz/checks/compose_scene.h"
#include "fuzz/checks/invariants.h"

namespace {

constexpr uint8_t kUntouched = 0xA5;

const char* Name(ComposeOutcome outcome) {
    switch (outcome) {
    case ComposeOutcome::NothingDrawn:
        return "NothingDrawn";
    case ComposeOutcome::WindowTooSmall:
        return "WindowTooSmall";
    case ComposeOutcome::NoMask:
        return "NoMask";
    case ComposeOutcome::Drawn:
        return "Drawn";
    }
    return "an unknown outcome";
}

// Padding that was never written still holds kUntouched and fails. A width of 3 gives 6 pixel
// bytes, so with a stride of 8 bytes 6 and 7 must be zero.
void CheckPadding(const Surface565& surface, Problems& problems) {
    size_t rowBytes = 2 * static_cast<size_t>(surface.width);
    for (int32_t y = 0; y < surface.height; ++y) {
        const uint8_t* row = surface.bytes.data() + static_cast<size_t>(y) * surface.stride;
        if (std::any_of(row + rowBytes, row + surface.stride, [](uint8_t b) { return b != 0; })) {
            problems.add("row padding not zero");
            return;
        }
    }
}

void CompareWithReference(const ComposeScene& scene, ComposeOutcome got, const Surface565& surface,
                          Problems& problems) {
    std::vector<uint16_t> want;
    ComposeOutcome expected = ReferenceCompose(scene, want);
    if (got != expected) {
        problems.add(std::string(Name(got)) + " where the rules give " + Name(expected));
        return;
    }
    // For the other outcomes agreement on the outcome is enough; their surface content is not
    // compared.
    if (got != ComposeOutcome::Drawn)
        return;
    for (int32_t y = 0; y < surface.height; ++y)
        for (int32_t x = 0; x < surface.width; ++x) {
            uint16_t pixel = surface.PixelFromTop(x, y);
            // Both sides count rows from the top; at width 100, pixel (3, 2) is want[203].
            uint16_t rule = want[static_cast<size_t>(y) * surface.width + x];
            if (pixel != rule) {
                problems.add("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                             ") from the top is " + std::to_string(pixel) + ", the rules give " +
                             std::to_string(rule));
                return;
            }
        }
}

} // namespace

std::string CheckComposeInput(const uint8_t* data, size_t size) {
    // Input shorter than the header makes no scene and counts as passed.
    std::unique_ptr<ComposeScene> scene = DecodeScene(data, size);
    if (!scene)
        return {};
    Surface565 surface;
    if (!surface.Create(scene->surfaceWidth, scene->surfaceHeight))
        return "a small surface cannot be made";
    std::fill(surface.bytes.begin(), surface.bytes.end(), kUntouched);
    Problems problems;
    bool needs = NeedsSurface(scene->input);
    if (needs != (scene->input.cycles > 0))
        problems.add("NeedsSurface disagrees with the cycle count");
    ComposeOutcome got = ComposeView(scene->input, surface);
    bool untouched = std::all_of(surface.bytes.begin(), surface.bytes.end(),
                                 [](uint8_t b) { return b == kUntouched; });
    // Zero or negative cycles must leave the whole surface as filled, padding included.
    if (!needs && (got != ComposeOutcome::NothingDrawn || !untouched))
        problems.add("a scene without cycles changed the surface or drew something");
    if (got == ComposeOutcome::Drawn)
        CheckPadding(surface, problems);
    if (scene->comparable)
        CompareWithReference(*scene, got, surface, problems);
    return problems.text();
}
