// Sends a shell open request as a later start does, from another thread:
// the receiver in this thread answers only while the event loop runs.
#pragma once

#include <QApplication>
#include <QStringList>
#include <chrono>
#include <future>

#include "framework/win_app.h"

inline bool SendFromAnotherStart(const QString& serverName, const QStringList& files) {
    std::future<bool> sent = std::async(std::launch::async, [serverName, files] {
        return SendShellOpenRequest(serverName, files);
    });
    while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return sent.get();
}
