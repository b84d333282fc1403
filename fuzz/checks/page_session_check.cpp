/*
 * Opens a container in a page session and draws it view by view, using the first input byte both
 * for the container's form and for the picture settings. A refusal to open or draw is accepted if
 * the session gives a reason. A drawn picture must measure the frame times the zoom, and a readout
 * outside the frame must be empty. The session is destroyed before the leak check, so whatever it
 * still holds until then does not count.
 */
#include "fuzz/checks/input_checks.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz/checks/invariants.h"
#include "fuzz/checks/workspace.h"
#include "web/sprite_session.h"

namespace {

// Selector 0x70 has 3 in bits 4 and 5, which wraps to mode 0, and 1 in bits 6 and 7, which gives
// zoom 2. The zoom therefore runs from 1 to 4.
PageView ViewFor(uint8_t selector) {
    PageView request;
    request.mode = static_cast<PictureMode>((selector >> 4 & 3) % 3);
    request.zoom = (selector >> 6) + 1;
    for (int i = 0; i < kTintColors; ++i)
        request.colors[i] = 0x00102030u * static_cast<uint32_t>(i + 1);
    return request;
}

// A picture is the frame at the zoom, four bytes a pixel, or a reason.
void CheckPicture(const SpriteSession& session, const PageView& request, bool drawn,
                  Problems& problems) {
    const std::string name =
        "view " + std::to_string(request.view) + " cycle " + std::to_string(request.cycle);
    // The sizes are left unchecked after a failed draw; only the reason matters then.
    if (!drawn) {
        if (session.error().empty())
            problems.add(name + ": not drawn, and no reason");
        return;
    }
    // Widened to 64 bits before the multiplication, so the expected size cannot overflow in
    // int32_t.
    const int64_t width = int64_t{session.FrameWidth(request.view)} * request.zoom;
    const int64_t height = int64_t{session.FrameHeight(request.view)} * request.zoom;
    if (session.PixelsWidth() != width || session.PixelsHeight() != height ||
        session.Pixels().size() != static_cast<size_t>(width * height * 4))
        problems.add(name + ": a picture of " + std::to_string(session.PixelsWidth()) + "x" +
                     std::to_string(session.PixelsHeight()) + " for a frame of " +
                     std::to_string(width) + "x" + std::to_string(height));
}

// Every view, the first, last and one-past-last cycle, and the readout at
// the frame's corners and beyond them.
void DrawEverything(SpriteSession& session, PageView request, Problems& problems) {
    // Five cycles try 0, 4 and 5. A count of zero or less tries 0, -1 and 0, so an index below the
    // range is drawn too.
    const int32_t cycles = std::max(session.Cycles(), 0);
    for (request.view = 0; request.view < session.Views(); ++request.view)
        for (const int32_t cycle : {0, cycles - 1, cycles}) {
            request.cycle = cycle;
            // Render is called as an argument, so it has finished before CheckPicture reads the
            // session's sizes and pixels.
            CheckPicture(session, request, session.Render(request), problems);
            const int32_t w = session.FrameWidth(request.view);
            const int32_t h = session.FrameHeight(request.view);
            for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, h - 1}, {w, h}, {-1, 0}})
                if ((x < 0 || x >= w || y >= h) && !session.Readout(request, x, y).empty())
                    problems.add("a readout outside the frame");
        }
}

} // namespace

std::string CheckPageSessionInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return {};
    // The selector byte is not part of the container; the content starts at the second byte.
    const std::string path = WriteContainerInput(data[0], data + 1, size - 1);
    if (path.empty())
        return "cannot write the input file";
    Problems problems;
    const ResourceSnapshot before = TakeSnapshot();
    {
        SpriteSession session;
        if (!session.Open(path)) {
            if (session.error().empty())
                problems.add("not opened, and no reason");
        } else {
            if (session.Views() < 0 || session.Views() > 8)
                problems.add(std::to_string(session.Views()) + " views");
            DrawEverything(session, ViewFor(data[0]), problems);
        }
    }
    CheckNothingLeaked(before, problems);
    return problems.text();
}
