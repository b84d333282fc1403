/*
 * Checks the paths that ComposeMemberNames builds from a base, an extension, flags and a view
 * count. The tests go from the names of a single view, through the numbered names of several
 * views, to refused arguments and the length limit. Results come back through an output vector,
 * which the last test reuses from call to call.
 */
#include <gtest/gtest.h>

#include "container/format.h"
#include "container/member_names.h"

namespace {

std::vector<std::string> Paths(const std::vector<MemberName>& names) {
    std::vector<std::string> out;
    for (const MemberName& n : names)
        out.push_back(n.path);
    return out;
}

TEST(ComposeMemberNames, OneViewNames) {
    struct Case {
        uint32_t flags;
        const char* maskPath;
        std::vector<std::string> expected;
    };
    // A mask path without TYXF_MASK adds no name. With TYXF_MASK alone the mask takes the base
    // plus ".BMP"; with TYXF_AREA as well, the given path stands in its place.
    const Case cases[] = {
        {0, nullptr, {"/art/walk.JPG"}},
        {0, "/masks/m.bmp", {"/art/walk.JPG"}},
        {TYXF_MASK, nullptr, {"/art/walk.JPG", "/art/walk.BMP"}},
        {TYXF_MASK | TYXF_AREA, "/masks/m.bmp", {"/art/walk.JPG", "/masks/m.bmp"}},
    };
    for (const Case& c : cases) {
        std::vector<MemberName> names;
        ASSERT_EQ(ComposeMemberNames("/art/walk", "JPG", c.flags, 1, c.maskPath, &names), S_OK);
        EXPECT_EQ(Paths(names), c.expected);
    }
}

TEST(ComposeMemberNames, SeveralViewsNameAllEightInContainerOrder) {
    // Even 2 or 3 views give all eight image and mask pairs, hence 16 names.
    for (int32_t views : {2, 3, 8}) {
        std::vector<MemberName> names;
        ASSERT_EQ(
            ComposeMemberNames("C:\\art\\walk", "JPG", TYXF_MASK, views, "/ignored.bmp", &names),
            S_OK);
        ASSERT_EQ(names.size(), 16u);
        // View k fills slots 2k and 2k + 1: for k = 3, names[6] is walk_03.JPG and names[7] is
        // walk_03.BMP.
        for (int k = 0; k < 8; ++k) {
            std::string stem = "C:\\art\\walk_0" + std::to_string(k);
            EXPECT_EQ(names[2 * k].path, stem + ".JPG");
            EXPECT_EQ(names[2 * k].kind, MemberKind::Image);
            EXPECT_EQ(names[2 * k + 1].path, stem + ".BMP");
            EXPECT_EQ(names[2 * k + 1].kind, MemberKind::Mask);
            EXPECT_EQ(names[2 * k + 1].view, k);
        }
    }
    std::vector<MemberName> names;
    ASSERT_EQ(ComposeMemberNames("b", "jpeg", 0, 8, nullptr, &names), S_OK);
    EXPECT_EQ(Paths(names).front(), "b_00.jpeg") << "names use the whole extension";
    EXPECT_EQ(names.size(), 8u);
}

TEST(ComposeMemberNames, RefusesNamesOverThePathLimit) {
    std::vector<MemberName> names;
    EXPECT_EQ(ComposeMemberNames(nullptr, "JPG", 0, 1, nullptr, &names), E_INVALIDARG);
    EXPECT_EQ(ComposeMemberNames("b", "JPG", 0, 9, nullptr, &names), E_INVALIDARG);
#ifndef _WIN32
    // Only Windows limits a path's length.
    const std::string base400(400, 'a');
    EXPECT_EQ(ComposeMemberNames(base400.c_str(), "JPG", TYXF_MASK, 8, nullptr, &names), S_OK);
    EXPECT_EQ(names.front().path, base400 + "_00.JPG");
    // Leaves before the 259-character checks, which hold on Windows only.
    return;
#endif
    std::string base255(255, 'a'); // + ".JPG" = 259: fits
    EXPECT_EQ(ComposeMemberNames(base255.c_str(), "JPG", TYXF_MASK, 1, nullptr, &names), S_OK);
    std::string base256(256, 'a');
    EXPECT_EQ(ComposeMemberNames(base256.c_str(), "JPG", 0, 1, nullptr, &names), E_INVALIDARG);
    // The base255 call filled the vector, so this shows that a refused call leaves no old names
    // behind.
    EXPECT_TRUE(names.empty());
    std::string base252(252, 'a'); // + "_00.JPG" = 259
    EXPECT_EQ(ComposeMemberNames(base252.c_str(), "JPG", TYXF_MASK, 8, nullptr, &names), S_OK);
    // 253 + 7 for "_00.JPG" = 260, one too many.
    std::string base253(253, 'a');
    EXPECT_EQ(ComposeMemberNames(base253.c_str(), "JPG", TYXF_MASK, 8, nullptr, &names),
              E_INVALIDARG);
    // The base is short here, so the refusal comes from the mask path's own length.
    std::string longMask(260, 'm');
    EXPECT_EQ(ComposeMemberNames("b", "JPG", TYXF_MASK, 1, longMask.c_str(), &names), E_INVALIDARG);
}

} // namespace
