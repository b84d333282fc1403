// Collects the median time of every benchmark of a run and prints, for each
// pair, ours / anchor against its target.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

struct RatioTarget {
    const char* what;
    const char* ours; // benchmark names
    const char* anchor;
    double limit; // at most this ratio; 0: shown for information
};

// Shows the medians only (colour on a terminal) and remembers them.
class MedianCollector : public benchmark::ConsoleReporter {
public:
    MedianCollector();
    void ReportRuns(const std::vector<Run>& runs) override;
    // Median real time in microseconds, or a negative value when not measured.
    double median(const std::string& name) const;
    // Counters of a benchmark's last run.
    const benchmark::UserCounters* counters(const std::string& name) const;

private:
    std::map<std::string, double> m_medians;
    std::map<std::string, benchmark::UserCounters> m_counters;
};

// Prints the ratio table with the shared pool's thread count; gives the
// number of targets not met. A filtered run leaves out the rows it did not
// measure.
int PrintRatios(const MedianCollector& results, const std::vector<RatioTarget>& targets,
                bool filtered = false);
