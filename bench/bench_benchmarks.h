// Registration of the benchmark pairs; each pair measures our code and its
// anchor in the same run.
#pragma once

#include <benchmark/benchmark.h>

void RegisterBatchBenchmarks(int repetitions);
void RegisterContainerBenchmarks(int repetitions);
void RegisterDecodeBenchmarks(int repetitions);
void RegisterExportBenchmarks(int repetitions);
void RegisterImportBenchmarks(int repetitions);
void RegisterPaintBenchmarks(int repetitions);
void RegisterTickBenchmarks(int repetitions);
void RegisterViewBenchmarks(int repetitions);

// The thread count of the batch benchmark's parallel run: one per core.
unsigned BatchCores();

// Repetitions with medians only, real time in microseconds.
inline void ConfigureTimed(benchmark::internal::Benchmark* b, int repetitions) {
    b->Repetitions(repetitions)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime()
        ->MinTime(0.2);
}
