/*
 * Keeps a pointer to the one installed resource set and answers lookups by number from it. Each
 * finder gives null when no set is installed or its table lacks the number. What it returns points
 * into the installed tables, so it lasts only as long as they do.
 */
#include "res/resource_types.h"

#include <cstring>

namespace {

const ResourceSet* g_resources = nullptr;

// Linear search; with duplicate numbers the first entry wins.
template <class T> const T* FindById(std::span<const T> table, UINT id) {
    for (const T& entry : table)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

} // namespace

// The returned pointer lets a caller put the former set back afterwards.
const ResourceSet* SetResourceSet(const ResourceSet* resources) {
    const ResourceSet* previous = g_resources;
    g_resources = resources;
    return previous;
}

const char* LoadResourceString(UINT id) {
    if (!g_resources)
        return nullptr;
    const StringResource* entry = FindById(g_resources->strings, id);
    return entry ? entry->text : nullptr;
}

const MenuResource* FindMenu(UINT id) {
    return g_resources ? FindById(g_resources->menus, id) : nullptr;
}

const AcceleratorTable* FindAccelerators(UINT id) {
    return g_resources ? FindById(g_resources->accelerators, id) : nullptr;
}

const DialogTemplate* FindDialogTemplate(UINT id) {
    return g_resources ? FindById(g_resources->dialogs, id) : nullptr;
}

const ToolBarResource* FindToolBar(UINT id) {
    return g_resources ? FindById(g_resources->toolbars, id) : nullptr;
}

const BitmapResource* FindBitmap(UINT id) {
    return g_resources ? FindById(g_resources->bitmaps, id) : nullptr;
}

const IconResource* FindIcon(UINT id) {
    return g_resources ? FindById(g_resources->icons, id) : nullptr;
}

// Fields count from 0 and may be empty: in "\nTYX\nTYX", field 0 is empty, field 2 is TYX and
// field 3, past the end, also comes back empty.
CString AfxExtractSubString(const char* text, int index) {
    if (!text || index < 0)
        return {};
    const char* start = text;
    for (int field = 0; field < index; ++field) {
        start = std::strchr(start, '\n');
        if (!start)
            return {};
        ++start;
    }
    const char* end = std::strchr(start, '\n');
    return CString(std::string(start, end ? size_t(end - start) : std::strlen(start)));
}
