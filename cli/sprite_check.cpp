/*
 * Turns facts about a sprite's member files into a list of problems. InspectMembers gathers images
 * and masks by view; CheckViews then judges the images, compares the views with each other and
 * with the cycle count, and goes through the masks last. Some helpers also return whether their
 * file is fit for further checks, which keeps one broken file from causing a string of follow-up
 * problems. The report's views and cycles must be filled before CheckViews runs.
 */
#include "cli/sprite_check.h"

#include <map>

#include "platform/system_error.h"

namespace {

// A count of 1 gives "1 pixel", while 0 and 2 give "0 pixels" and "2 pixels".
std::string Plural(uint64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string Size(int32_t w, int32_t h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

void Add(SpriteReport& r, const char* code, int view, const std::string& text) {
    r.problems.push_back({code, view, text});
}

// Present and openable; false (with the problem added) otherwise.
bool CheckPresent(SpriteReport& r, int view, const std::string& path, FileState state, int error) {
    switch (state) {
    case FileState::Fine:
        return true;
    case FileState::Missing:
        Add(r, "member-missing", view, path + " is missing");
        return false;
    case FileState::Unreadable:
        Add(r, "member-unreadable", view, path + " cannot be read: " + SystemErrorText(error));
        return false;
    case FileState::TooLarge:
        Add(r, "member-too-large", view, path + " is 4 GiB or larger and cannot be stored");
        return false;
    }
    // Reached only by a value outside the enumeration, which then counts as not usable.
    return false;
}

// The tests go from the file to its picture and stop at the first that fails, so an image adds at
// most one problem here. True means that its width and height can be compared with others.
bool CheckImage(SpriteReport& r, const ViewFacts& v) {
    if (!CheckPresent(r, v.view, v.imagePath, v.image.state, v.image.systemError))
        return false;
    if (!v.image.isJpeg) {
        Add(r, "image-not-jpeg", v.view, v.imagePath + " is not a JPEG file");
        return false;
    }
    if (!v.image.decoded) {
        Add(r, "image-damaged", v.view, v.imagePath + " is damaged: its picture does not decode");
        return false;
    }
    return true;
}

// The layout the viewer needs; false when the mask cannot be used at all.
bool CheckMaskLayout(SpriteReport& r, const ViewFacts& v) {
    // The mask and its path must both be set; CheckViews comes here only for views with a mask,
    // and the code that fills in a mask sets its path too.
    const MaskFacts& m = *v.mask;
    const std::string& path = *v.maskPath;
    if (!CheckPresent(r, v.view, path, m.state, m.systemError))
        return false;
    if (!m.isBmp) {
        Add(r, "mask-not-bmp", v.view, path + " is not a BMP file");
        return false;
    }
    // The next three faults do not depend on each other, so all are reported: a top-down mask of 8
    // bits gives two problems.
    bool usable = true;
    if (m.bitCount != 4) {
        Add(r, "mask-not-4-bit", v.view,
            path + " has " + std::to_string(m.bitCount) + " bits a pixel, not 4");
        usable = false;
    }
    if (m.compression != 0) {
        Add(r, "mask-compressed", v.view, path + " is compressed; masks must be stored plain");
        usable = false;
    }
    if (m.topDown) {
        Add(r, "mask-top-down", v.view, path + " stores its rows top-down, not bottom-up");
        usable = false;
    }
    // Damage is reported only when the layout is right; otherwise a mask already refused for its
    // layout could be listed a second time as damaged.
    if (usable && !m.readable) {
        Add(r, "mask-damaged", v.view, path + " is damaged: the BMP reader refuses it");
        usable = false;
    }
    return usable;
}

void CheckMaskCodes(SpriteReport& r, const ViewFacts& v) {
    const MaskFacts& m = *v.mask;
    // The four counts are summed so that a mask gives one problem: 2 pixels of code 1 and 3 of
    // code 6 are told as 5 pixels.
    const uint64_t undefined =
        m.codeCounts[1] + m.codeCounts[3] + m.codeCounts[5] + m.codeCounts[6];
    if (undefined > 0)
        Add(r, "mask-undefined-codes", v.view,
            *v.maskPath + " uses codes without a rule of their own (1, 3, 5 or 6) in " +
                Plural(undefined, "pixel", "pixels"));
}

// A mask is the strip's width (each cycle its own columns) or, with more
// than one cycle, one frame wide (shared by every cycle).
bool MaskWidthFits(int32_t maskWidth, int32_t stripWidth, int32_t cycles) {
    // A strip of 400 columns with 4 cycles takes masks 400 or 100 wide. The division drops a
    // remainder, so 403 columns also give a frame of 100; CheckCycles reports the rest. With 1
    // cycle or fewer the frame is the whole strip, which also keeps zero out of the division.
    const int32_t frame = cycles > 1 ? stripWidth / cycles : stripWidth;
    return maskWidth == stripWidth || maskWidth == frame;
}

std::string MaskSizeText(const SpriteReport& r, const ViewFacts& v) {
    const MaskFacts& m = *v.mask;
    std::string text = *v.maskPath + " is " + Size(m.width, m.height) + ", its strip " +
                       v.imagePath + " is " + Size(v.image.width, v.image.height);
    // The hint is left out when there is one cycle, or when a frame would come out as 0 columns.
    if (r.cycles > 1 && v.image.width / r.cycles > 0)
        text += " (a mask is the strip's width or one frame, " +
                std::to_string(v.image.width / r.cycles) + " columns, wide)";
    return text;
}

void CheckMask(SpriteReport& r, const ViewFacts& v, bool imageFine) {
    const bool usable = CheckMaskLayout(r, v);
    const MaskFacts& m = *v.mask;
    // The header gives the size even when the pixels cannot be used.
    const bool sized = m.state == FileState::Fine && m.isBmp;
    // The sizes are compared even when the mask's layout is unusable, so a mask of the wrong depth
    // and the wrong size gives both problems. The image must have decoded, as its size is the
    // measure.
    if (imageFine && sized &&
        (!MaskWidthFits(m.width, v.image.width, r.cycles) || m.height != v.image.height))
        Add(r, "mask-size", v.view, MaskSizeText(r, v));
    if (usable)
        CheckMaskCodes(r, v);
}

// Against the first view whose image decoded.
void CheckSameSizes(SpriteReport& r, const std::vector<const ViewFacts*>& decoded) {
    // The first view is compared with itself too, which never differs. With no decoded view the
    // loop does not run, so front() is not called on an empty list.
    for (const ViewFacts* v : decoded) {
        const ViewFacts& first = *decoded.front();
        if (v->image.width != first.image.width || v->image.height != first.image.height)
            Add(r, "view-sizes-differ", v->view,
                v->imagePath + " is " + Size(v->image.width, v->image.height) + ", view " +
                    std::to_string(first.view) + " is " +
                    Size(first.image.width, first.image.height));
    }
}

// Mask pixels that draw something in columns from `from` on, which belong
// to no frame: only a bug in the art makes them.
uint64_t DrawnFrom(const SpriteReport& r, int32_t from) {
    // A mask with fewer columns than `from`, such as one frame shared by the cycles, adds nothing.
    uint64_t drawn = 0;
    for (const ViewFacts& v : r.views)
        if (v.mask)
            for (size_t x = static_cast<size_t>(from); x < v.mask->drawnInColumn.size(); ++x)
                drawn += v.mask->drawnInColumn[x];
    return drawn;
}

// The strip width against the cycle count, once for the sprite.
void CheckCycles(SpriteReport& r, const std::vector<const ViewFacts*>& decoded) {
    if (decoded.empty())
        return;
    // One view stands for the whole sprite; another width in a later view has already been
    // reported by CheckSameSizes.
    const int32_t width = decoded.front()->image.width;
    // A count below 1 is taken as 1, so the divisions below never divide by zero.
    const int32_t cycles = r.cycles < 1 ? 1 : r.cycles;
    const int32_t frame = width / cycles;
    if (frame == 0) {
        Add(r, "cycles-exceed-width", -1,
            "the strip is " + std::to_string(width) + " pixels wide, too narrow for " +
                Plural(static_cast<uint64_t>(cycles), "cycle", "cycles"));
        return;
    }
    if (width % cycles == 0)
        return;
    // A strip of 403 columns with 4 cycles has frames of 100, loses 3 columns, and has its masks
    // searched from column 400 on.
    const int32_t lost = width % cycles;
    const uint64_t drawn = DrawnFrom(r, frame * cycles);
    Add(r, "cycles-do-not-divide", -1,
        "the strip width " + std::to_string(width) + " is not a multiple of " +
            Plural(static_cast<uint64_t>(cycles), "cycle", "cycles") + ": the last " +
            Plural(static_cast<uint64_t>(lost), "column is", "columns are") + " lost" +
            (drawn ? " (masks draw " + Plural(drawn, "pixel", "pixels") + " there)" : ""));
}

} // namespace

std::vector<ViewFacts> InspectMembers(const std::vector<MemberName>& members) {
    std::map<int, ViewFacts> byView;
    for (const MemberName& member : members) {
        // The first member of a view creates its entry and the next finds it again, which brings
        // image and mask together whatever their order.
        ViewFacts& v = byView[member.view];
        v.view = member.view;
        if (member.kind == MemberKind::Image) {
            v.imagePath = member.path;
            v.image = InspectImage(member.path);
        } else {
            v.maskPath = member.path;
            v.mask = InspectMask(member.path);
        }
    }
    std::vector<ViewFacts> views;
    // The map is walked by rising view number, so the result is sorted by view.
    for (auto& [view, facts] : byView)
        views.push_back(std::move(facts));
    return views;
}

void CheckViews(SpriteReport& report) {
    // These point into report.views, so the checks may add problems but must not add or remove
    // views while the pointers are in use.
    std::vector<const ViewFacts*> decoded;
    // Kept in step with report.views by index, one entry for each view, for the mask loop at the
    // end.
    std::vector<bool> imageFine;
    for (const ViewFacts& v : report.views) {
        imageFine.push_back(CheckImage(report, v));
        if (imageFine.back())
            decoded.push_back(&v);
    }
    CheckSameSizes(report, decoded);
    CheckCycles(report, decoded);
    for (size_t i = 0; i < report.views.size(); ++i)
        if (report.views[i].mask)
            CheckMask(report, report.views[i], imageFine[i]);
}
