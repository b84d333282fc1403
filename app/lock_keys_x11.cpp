// Kept apart: the X11 headers define names (None, Bool, KeyPress...) that
// clash with Qt's.
#include "app/lock_keys.h"

#ifdef TYX_HAVE_X11
#include <X11/XKBlib.h>

bool QueryX11Indicator(void* display, const char* name, bool& on) {
    auto* x = static_cast<Display*>(display);
    const Atom atom = XInternAtom(x, name, True); // never creates the name
    if (atom == None)
        return false;
    Bool state = False;
    if (!XkbGetNamedIndicator(x, atom, nullptr, &state, nullptr, nullptr))
        return false;
    on = state != False;
    return true;
}
#else
bool QueryX11Indicator(void*, const char*, bool&) {
    return false;
}
#endif
