/*
 * Keeps one table of window classes for the whole program: registering gives a name, and looking
 * that name up gives the brush and icon that CWnd::ApplyClass uses. Entries are never removed, so
 * returned pointers stay valid as the table grows.
 */
#include "framework/wnd_class.h"

#include <deque>
#include <string>

namespace {

struct RegisteredClass {
    std::string name;
    WndClassInfo info;
};

std::deque<RegisteredClass>& Classes() { // deque: names stay where they are
    static std::deque<RegisteredClass> classes;
    return classes;
}

bool SameInfo(const WndClassInfo& a, const WndClassInfo& b) {
    return a.style == b.style && a.cursor == b.cursor && a.background == b.background &&
           a.icon == b.icon;
}

} // namespace

HBRUSH AfxWindowBrush() {
    // Only the address matters: it makes a non-null handle that no other object shares.
    static const int tag = 0;
    return reinterpret_cast<HBRUSH>(&tag);
}

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
    const WndClassInfo info{nClassStyle, hCursor, hbrBackground, hIcon};
    for (const RegisteredClass& entry : Classes())
        if (SameInfo(entry.info, info))
            return entry.name.c_str();
    // The number is the count before adding, so the first names are "Afx:0" and "Afx:1".
    Classes().push_back({"Afx:" + std::to_string(Classes().size()), info});
    return Classes().back().name.c_str();
}

const WndClassInfo* AfxFindWndClass(LPCTSTR className) {
    if (!className)
        return nullptr;
    for (const RegisteredClass& entry : Classes())
        if (entry.name == className)
            return &entry.info;
    return nullptr;
}

LPCTSTR AfxDefaultWndClass() {
    return AfxRegisterWndClass(CS_DBLCLKS, nullptr, AfxWindowBrush());
}
