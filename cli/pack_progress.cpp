/*
 * Counts finished sprites and shows them as a redrawn bar or as output paths. One mutex guards
 * both the count and the stream, so text from different threads does not mix.
 */
#include "cli/pack_progress.h"

#include <cstdio>
#include <ostream>

namespace {

constexpr int kBarWidth = 30;

std::string Clock(double seconds) {
    // Adding 0.5 rounds to the nearest second: 59.6 becomes 60 and prints as "1:00".
    const long s = seconds < 0 ? 0 : static_cast<long>(seconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    return text;
}

} // namespace

PackProgress::PackProgress(ProgressMode mode, size_t total, std::ostream& out)
    : m_mode(mode), m_total(total), m_out(out) {}

std::string PackProgress::BarText(size_t done, size_t total, double seconds, int width) {
    // Multiplies before dividing, so 57 of 200 at width 30 gives 1710 / 200 = 8 marks. `done` must
    // not exceed `total`, or the count of dashes would go below zero.
    const int filled = total ? static_cast<int>(done * static_cast<size_t>(width) / total) : width;
    std::string bar = "[" + std::string(static_cast<size_t>(filled), '#') +
                      std::string(static_cast<size_t>(width - filled), '-') + "] " +
                      std::to_string(done) + "/" + std::to_string(total);
    // The time left is divided by this rate, so a rate of 0 takes the branch without a time.
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
    char tail[64];
    if (rate > 0)
        std::snprintf(tail, sizeof tail, "  %.1f/s  %s left", rate,
                      Clock(static_cast<double>(total - done) / rate).c_str());
    else
        std::snprintf(tail, sizeof tail, "  -/s");
    return bar + tail;
}

void PackProgress::Finished(bool packed, const std::string& output) {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_done;
    if (m_mode == ProgressMode::Lines && packed) {
        m_out << output << '\n' << std::flush;
    } else if (m_mode == ProgressMode::Bar) {
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - m_start;
        // The carriage return goes back to the line's start, and the escape sequence clears what a
        // longer text left behind.
        m_out << '\r' << BarText(m_done, m_total, seconds.count(), kBarWidth) << "\x1b[K"
              << std::flush;
    }
}

void PackProgress::Close() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_mode == ProgressMode::Bar && m_done > 0)
        m_out << '\n' << std::flush;
}
