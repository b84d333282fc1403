// What a batch pack shows while it runs: a bar with the count, the rate and
// the time left on a terminal, one line per packed sprite otherwise, or
// nothing; and each failure of a batch named as it happens. Safe to call
// from the pool's threads.
#pragma once

#include <chrono>
#include <cstddef>
#include <iosfwd>
#include <mutex>
#include <string>
#include <vector>

enum class ProgressMode { Bar, Lines, Quiet };

class PackProgress {
public:
    // Progress goes to `out`, the names of failures to `err`.
    PackProgress(ProgressMode mode, size_t total, std::ostream& out, std::ostream& err);

    // Sprite `index` (its place in the input) finished. A packed sprite's
    // `output` is its line in Lines mode, printed once every sprite before it
    // has finished, so the lines come in input order whatever the threads
    // do. A failed sprite of a batch is named on `err` at once.
    void Finished(size_t index, bool packed, const std::string& output, const std::string& name);
    // Sprite `index` was never started (after an interrupt); it holds back
    // no line.
    void Skipped(size_t index);
    // Prints the lines still held back and ends the bar's line.
    void Close();

    // "[#####-----] 57/200  38.2/s  0:03 left" for a bar `width` marks wide.
    static std::string BarText(size_t done, size_t total, double seconds, int width);

private:
    struct Slot {
        bool finished = false;
        std::string line; // empty: nothing to print
    };

    void Settle(size_t index, std::string line);
    void PrintSettledLines();
    void NameFailure(const std::string& name);
    void DrawBar();

    ProgressMode m_mode;
    size_t m_total;
    size_t m_done = 0;
    std::vector<Slot> m_slots; // Lines mode only
    size_t m_nextLine = 0;     // the first slot not printed yet
    std::ostream& m_out;
    std::ostream& m_err;
    std::mutex m_mutex;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};
