#include "container/member_names.h"

#include "container/format.h"

namespace {

constexpr const char* kViewSuffixes[kTyxMaxViews] = {"_00", "_01", "_02", "_03",
                                                     "_04", "_05", "_06", "_07"};

void AddView(std::vector<MemberName>* names, int view, const std::string& stem,
             const char* extension, bool hasMask, const std::string& maskPath) {
    names->push_back({view, MemberKind::Image, stem + "." + extension});
    if (hasMask)
        names->push_back({view, MemberKind::Mask, maskPath});
}

bool AllFit(const std::vector<MemberName>& names) {
    for (const MemberName& name : names)
        if (name.path.size() >= static_cast<size_t>(kPathLimit))
            return false;
    return true;
}

} // namespace

TyxResult ComposeMemberNames(const char* basePath, const char* extension, uint32_t flags,
                             int32_t views, const char* maskPath, std::vector<MemberName>* names) {
    names->clear();
    if (!basePath || !extension || views < 1 || views > kTyxMaxViews)
        return E_INVALIDARG;
    bool hasMask = (flags & TYXF_MASK) != 0;
    std::string base = basePath;
    if (views == 1) {
        AddView(names, 0, base, extension, hasMask, maskPath ? maskPath : base + ".BMP");
    } else {
        // Every view's members are stored whatever the declared count.
        for (int k = 0; k < kTyxMaxViews; ++k) {
            std::string stem = base + kViewSuffixes[k];
            AddView(names, k, stem, extension, hasMask, stem + ".BMP");
        }
    }
    if (!AllFit(*names)) {
        names->clear();
        return E_INVALIDARG;
    }
    return S_OK;
}
