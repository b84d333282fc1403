/*
 * Shows a batch's progress from several threads under one lock. Finished, Skipped and Close take
 * the mutex, while the private helpers expect it to be held already, since a std::mutex cannot be
 * locked twice by one thread. In Lines mode a slot per sprite keeps its line until its turn; in
 * the other modes there are no slots and Settle returns at once.
 */
#include "cli/pack_progress.h"

#include <cstdio>
#include <ostream>

namespace {

constexpr int kBarWidth = 30;

// Rounds to the nearest second, so 59.6 gives 1:00. Minutes are not split into hours: 3600 gives
// 60:00.
std::string Clock(double seconds) {
    const long s = seconds < 0 ? 0 : static_cast<long>(seconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    return text;
}

} // namespace

PackProgress::PackProgress(ProgressMode mode, size_t total, std::ostream& out, std::ostream& err)
    : m_mode(mode), m_total(total), m_out(out), m_err(err) {
    if (m_mode == ProgressMode::Lines)
        m_slots.resize(total);
}

// Expects done to be no more than total. 50 of 200 after 10 seconds at width 30 gives 1500 / 200 =
// 7 marks and 23 dashes, 5.0/s, and 150 / 5 = 30 seconds left. A total of 0 draws a full bar; with
// nothing done there is no rate to divide by.
std::string PackProgress::BarText(size_t done, size_t total, double seconds, int width) {
    const int filled = total ? static_cast<int>(done * static_cast<size_t>(width) / total) : width;
    std::string bar = "[" + std::string(static_cast<size_t>(filled), '#') +
                      std::string(static_cast<size_t>(width - filled), '-') + "] " +
                      std::to_string(done) + "/" + std::to_string(total);
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
    char tail[64];
    if (rate > 0)
        std::snprintf(tail, sizeof tail, "  %.1f/s  %s left", rate,
                      Clock(static_cast<double>(total - done) / rate).c_str());
    else
        std::snprintf(tail, sizeof tail, "  -/s");
    return bar + tail;
}

void PackProgress::Finished(size_t index, bool packed, const std::string& output,
                            const std::string& name) {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_done;
    if (!packed && m_total > 1)
        NameFailure(name);
    // A failed sprite settles with an empty line, or it would hold back the later ones until
    // Close.
    Settle(index, packed ? output : std::string());
    if (m_mode == ProgressMode::Bar)
        DrawBar();
}

void PackProgress::Skipped(size_t index) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Settle(index, std::string());
}

void PackProgress::Close() {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (size_t i = m_nextLine; i < m_slots.size(); ++i)
        m_slots[i].finished = true;
    PrintSettledLines();
    if (m_mode == ProgressMode::Bar && m_done > 0)
        m_out << '\n' << std::flush;
}

void PackProgress::Settle(size_t index, std::string line) {
    if (index >= m_slots.size())
        return;
    m_slots[index].finished = true;
    m_slots[index].line = std::move(line);
    PrintSettledLines();
}

void PackProgress::PrintSettledLines() {
    bool printed = false;
    // If sprites 1 and 2 finish first, nothing is printed; when 0 finishes, one pass prints all
    // three.
    for (; m_nextLine < m_slots.size() && m_slots[m_nextLine].finished; ++m_nextLine) {
        Slot& slot = m_slots[m_nextLine];
        if (!slot.line.empty())
            m_out << slot.line << '\n';
        printed = printed || !slot.line.empty();
        slot.line = std::string();
    }
    if (printed)
        m_out << std::flush;
}

// On a terminal the bar is cleared first and drawn again after the name.
void PackProgress::NameFailure(const std::string& name) {
    if (m_mode == ProgressMode::Bar)
        m_out << "\r\x1b[K" << std::flush;
    m_err << "failed: " << name << '\n' << std::flush;
}

void PackProgress::DrawBar() {
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - m_start;
    // The text can get shorter between draws, so what is left of the old line is erased after it.
    m_out << '\r' << BarText(m_done, m_total, seconds.count(), kBarWidth) << "\x1b[K" << std::flush;
}
