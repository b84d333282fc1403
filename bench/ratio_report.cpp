/*
 * Gathers median times and counters while the benchmarks report to the console, then sets pairs of
 * them against their limits in a table. Google Benchmark calls ReportRuns as results arrive, which
 * fills two maps keyed by benchmark name. The lookups and PrintRatios read those maps, so they
 * belong after the runs. Nothing clears the maps, so one collector can gather several passes.
 */
#include "bench/ratio_report.h"

#include "platform/file.h"
#include "platform/thread_pool.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace {

constexpr double kMicrosecondsPer[] = {1e-3, 1, 1e3, 1e6}; // ns, us, ms, s

double ToMicroseconds(const benchmark::BenchmarkReporter::Run& run) {
    // The adjusted time is in the run's own unit, which also indexes the table: 2.5 ms becomes
    // 2500 us.
    return run.GetAdjustedRealTime() * kMicrosecondsPer[run.time_unit];
}

std::string CpuModel() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    // The first matching line is enough; the name begins two characters after its colon, past the
    // colon and a space.
    while (std::getline(cpuinfo, line))
        if (line.rfind("model name", 0) == 0)
            return line.substr(line.find(':') + 2);
    return "unknown CPU";
}

bool IsMedian(const benchmark::BenchmarkReporter::Run& run) {
    return run.run_type == benchmark::BenchmarkReporter::Run::RT_Aggregate &&
           run.aggregate_name == "median";
}

} // namespace

MedianCollector::MedianCollector()
    : ConsoleReporter(StandardOutputIsTerminal() ? OO_ColorTabular : OO_Tabular) {}

void MedianCollector::ReportRuns(const std::vector<Run>& runs) {
    // The console gets medians, unrepeated runs and errors; single repetitions and other
    // aggregates of a repeated benchmark are held back.
    std::vector<Run> shown;
    for (const Run& run : runs)
        if (IsMedian(run) || run.repetitions <= 1 || run.error_occurred)
            shown.push_back(run);
    if (!shown.empty())
        ConsoleReporter::ReportRuns(shown);
    for (const Run& run : runs) {
        // The function name leaves out suffixes such as the repetition count, so it matches the
        // names in the target list.
        const std::string& name = run.run_name.function_name;
        if (run.error_occurred)
            continue;
        if (IsMedian(run)) {
            m_medians[name] = ToMicroseconds(run);
            m_counters[name] = run.counters;
        }
        // An unrepeated benchmark has no aggregates, so its one time serves as the median.
        if (run.run_type == Run::RT_Iteration) {
            m_counters[name] = run.counters;
            if (run.repetitions <= 1)
                m_medians[name] = ToMicroseconds(run);
        }
    }
}

// Returns -1 for a name without a result, which no measured time can be.
double MedianCollector::median(const std::string& name) const {
    auto found = m_medians.find(name);
    return found == m_medians.end() ? -1 : found->second;
}

// The pointer leads into the collector's own map, so it must not outlive the collector.
const benchmark::UserCounters* MedianCollector::counters(const std::string& name) const {
    auto found = m_counters.find(name);
    return found == m_counters.end() ? nullptr : &found->second;
}

int PrintRatios(const MedianCollector& results, const std::vector<RatioTarget>& targets,
                bool filtered) {
    int missed = 0;
    const char* asked = std::getenv("TYX_THREADS");
    std::printf("\nRatios, ours / anchor (median real time), pool of %u threads (TYX_THREADS=%s), "
                "%u hardware threads, %s\n",
                ThreadPool::Shared().Threads(), asked ? asked : "unset",
                std::thread::hardware_concurrency(), CpuModel().c_str());
    std::printf("%-34s %12s %12s %8s %8s  %s\n", "what", "ours us", "anchor us", "ratio", "target",
                "");
    for (const RatioTarget& t : targets) {
        double ours = results.median(t.ours), anchor = results.median(t.anchor);
        // An anchor of zero is refused too, as it would be the divisor below. In a filtered run a
        // gap is expected and skipped; in a full run it counts as missed.
        if (ours < 0 || anchor <= 0) {
            if (filtered)
                continue;
            std::printf("%-34s %12s %12s %8s %8s  not measured\n", t.what, "-", "-", "-", "-");
            ++missed;
            continue;
        }
        double ratio = ours / anchor;
        // A limit of zero or less only informs. With ours at 1200, the anchor at 1000 and a limit
        // of 1.10, the ratio 1.2 is not met and adds one to missed.
        const char* verdict = t.limit <= 0 ? "(information)" : ratio <= t.limit ? "met" : "NOT met";
        missed += t.limit > 0 && ratio > t.limit;
        char limit[16] = "-";
        if (t.limit > 0)
            std::snprintf(limit, sizeof limit, "<= %.2f", t.limit);
        std::printf("%-34s %12.1f %12.1f %8.3f %8s  %s\n", t.what, ours, anchor, ratio, limit,
                    verdict);
    }
    return missed;
}
