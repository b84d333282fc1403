/*
 * Reads the three lock keys, through X11 indicators or the system's key state as the build
 * decides. Each key is on, off or unknown, and a failed query gives unknown, not off.
 */
#include "app/lock_keys.h"

#include <QGuiApplication>

#include "platform/lock_key_state.h"

namespace {

#ifdef TYX_HAVE_X11
std::optional<bool> Indicator(void* display, const char* name) {
    bool on = false;
    if (!QueryX11Indicator(display, name, on))
        return std::nullopt;
    return on;
}

LockKeyState QueryX11LockKeys() {
    auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!gui)
        return {};
    auto* x11 = gui->nativeInterface<QNativeInterface::QX11Application>();
    void* display = x11 ? static_cast<void*>(x11->display()) : nullptr;
    // Null when Qt runs on a platform other than X11, such as Wayland; all three states are then
    // unknown.
    if (!display)
        return {};
    return {Indicator(display, "Caps Lock"), Indicator(display, "Num Lock"),
            Indicator(display, "Scroll Lock")};
}
#endif

} // namespace

LockKeyState QueryLockKeys() {
#ifdef TYX_HAVE_X11
    return QueryX11LockKeys();
#else
    return {SystemLockKeyOn(LockKey::Caps), SystemLockKeyOn(LockKey::Num),
            SystemLockKeyOn(LockKey::Scroll)};
#endif
}
