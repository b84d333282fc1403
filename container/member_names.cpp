/*
 * Builds the ordered list of paths from which a pack reads its members, by string work alone,
 * without touching the disk. ComposeMemberNames puts each view's mask directly after its image,
 * and PackSprite writes records in list order, so the push order here fixes the container's
 * layout. A failed call leaves the list empty.
 */
#include "container/member_names.h"

#include <cstdio>

#include "container/format.h"

namespace {

bool AllFit(const std::vector<MemberName>& names) {
    for (const MemberName& name : names)
        if (name.path.size() > kMaxComposedPath)
            return false;
    return true;
}

} // namespace

std::string MemberFileEnding(MemberKind kind, const std::string& imageExtension) {
    return kind == MemberKind::Image ? "." + imageExtension : ".BMP";
}

std::string MemberFileName(const std::string& stem, int view, MemberKind kind,
                           const std::string& imageExtension) {
    std::string name = stem;
    if (view >= 0) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "_%02d", view);
        name += suffix;
    }
    return name + MemberFileEnding(kind, imageExtension);
}

TyxResult ComposeMemberNames(const char* basePath, const char* extension, uint32_t flags,
                             int32_t views, const char* maskPath, std::vector<MemberName>* names) {
    names->clear();
    // The null tests must come before the std::string conversions below, which are undefined for a
    // null pointer.
    if (!basePath || !extension || views < 1 || views > kTyxMaxViews)
        return E_INVALIDARG;
    const bool hasMask = (flags & TYXF_MASK) != 0;
    const std::string base = basePath;
    // Every view's members are stored whatever the declared count.
    const int stored = views == 1 ? 1 : kTyxMaxViews;
    for (int k = 0; k < stored; ++k) {
        // With extension "JPG", base "walk" gives walk.JPG for one view, but walk_03.JPG for k = 3
        // of several.
        const int suffix = views == 1 ? -1 : k;
        names->push_back(
            {k, MemberKind::Image, MemberFileName(base, suffix, MemberKind::Image, extension)});
        if (!hasMask)
            continue;
        // A one-view sprite may take its mask from anywhere.
        const bool ownMask = views == 1 && maskPath;
        names->push_back(
            {k, MemberKind::Mask,
             ownMask ? maskPath : MemberFileName(base, suffix, MemberKind::Mask, extension)});
    }
    // Checked on the finished list, so a caller's own maskPath is held to the limit too.
    if (!AllFit(*names)) {
        names->clear();
        return E_INVALIDARG;
    }
    return S_OK;
}
