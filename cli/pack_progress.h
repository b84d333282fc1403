// What a batch pack shows while it runs: a bar with the count, the rate and
// the time left on a terminal, one line per packed sprite otherwise, or
// nothing. Safe to call from the pool's threads.
#pragma once

#include <chrono>
#include <cstddef>
#include <iosfwd>
#include <mutex>
#include <string>

enum class ProgressMode { Bar, Lines, Quiet };

class PackProgress {
public:
    PackProgress(ProgressMode mode, size_t total, std::ostream& out);

    // One sprite finished; `output` is shown in Lines mode when it was packed.
    void Finished(bool packed, const std::string& output);
    // Ends the bar's line.
    void Close();

    // "[#####-----] 57/200  38.2/s  0:03 left" for a bar `width` marks wide.
    static std::string BarText(size_t done, size_t total, double seconds, int width);

private:
    ProgressMode m_mode;
    size_t m_total;
    size_t m_done = 0;
    std::ostream& m_out;
    std::mutex m_mutex;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};
