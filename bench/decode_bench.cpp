// Decoding the 4096 x 1024 JPEG file: LoadJpegFile565 against TurboJPEG's
// decode of the same file to BGR.
#include <cstdio>
#include <vector>

#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include "bench/bench_benchmarks.h"
#include "bench/bench_data.h"
#include "image/jpeg.h"
#include "platform/block_owner.h"

namespace {

// The decoder is a template argument, so both of our routes run through this same loop. The path
// is fetched before the loop, which keeps Data() out of the timing; reading the file, decoding it
// and releasing the block all fall inside.
template <MemHandle (*Decode)(const char*)> void DecodeOurs(benchmark::State& state) {
    const std::string& path = Data().bigJpegPath;
    for (auto _ : state) {
        OwnedBlock block(Decode(path.c_str()));
        if (!block)
            state.SkipWithError("decoding failed");
    }
}

// The whole picture to BGR first, then the conversion pass.
MemHandle DecodeStraightforward(const char* path) {
    return LoadJpeg565ByConversion(path, -1);
}

// A file that cannot be opened gives an empty vector.
std::vector<uint8_t> ReadWhole(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (FILE* in = std::fopen(path.c_str(), "rb")) {
        std::fseek(in, 0, SEEK_END);
        bytes.resize(static_cast<size_t>(std::ftell(in)));
        std::fseek(in, 0, SEEK_SET);
        // Cuts the vector to the bytes fread delivered, so a short read leaves no zero tail.
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
        std::fclose(in);
    }
    return bytes;
}

// Reading the file, parsing its header and allocating the picture are timed too, since ours also
// starts from a path on each iteration; only the TurboJPEG handle is reused.
void DecodeAnchor(benchmark::State& state) {
    const std::string& path = Data().bigJpegPath;
    tjhandle tj = tjInitDecompress();
    for (auto _ : state) {
        std::vector<uint8_t> jpeg = ReadWhole(path);
        int w = 0, h = 0, subsampling = 0, colourspace = 0;
        unsigned long size = jpeg.size();
        tjDecompressHeader3(tj, jpeg.data(), size, &w, &h, &subsampling, &colourspace);
        // Rounds each row up to a multiple of four bytes: a width of 5 gives 15, then 16, while
        // 4096 gives 12288 and no padding.
        int pitch = (w * 3 + 3) & ~3;
        std::vector<uint8_t> bgr(static_cast<size_t>(pitch) * h);
        if (tjDecompress2(tj, jpeg.data(), size, bgr.data(), w, pitch, h, TJPF_BGR,
                          TJFLAG_BOTTOMUP) != 0)
            state.SkipWithError("tjDecompress2 failed");
        benchmark::DoNotOptimize(bgr.data());
    }
    tjDestroy(tj);
}

} // namespace

void RegisterDecodeBenchmarks(int repetitions) {
    ConfigureTimed(benchmark::RegisterBenchmark("decode/ours", DecodeOurs<LoadJpegFile565>),
                   repetitions);
    ConfigureTimed(benchmark::RegisterBenchmark("decode_straightforward/ours",
                                                DecodeOurs<DecodeStraightforward>),
                   repetitions);
    ConfigureTimed(benchmark::RegisterBenchmark("decode/anchor", DecodeAnchor), repetitions);
}
