/*
 * Maps the wait and arrow requests of the logic layers to a single Qt override cursor.
 */
#include "viewer/qt_cursor_hook.h"

#include <QApplication>
#include <QCursor>

#include "platform/cursor.h"

namespace {

bool g_waiting = false;

void ShowCursorShape(CursorShape shape) {
    if (!qApp)
        return;
    // Qt stacks override cursors, so a repeated Wait must push only once; otherwise one Arrow
    // would not bring the normal cursor back.
    if (shape == CursorShape::Wait && !g_waiting) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        g_waiting = true;
    } else if (shape == CursorShape::Arrow && g_waiting) {
        QApplication::restoreOverrideCursor();
        g_waiting = false;
    }
}

} // namespace

void InstallQtCursorHook() {
    SetCursorHook(&ShowCursorShape);
}
