// Runs the event loop until `done` holds or eight seconds have passed, for
// work that finishes in another process or on a later turn of the loop.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <functional>

inline bool WaitFor(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 8000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}
