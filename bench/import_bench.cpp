// Importing the 8-view sample's frames from PNG strips with `tyxtool import`
// (read, mask rule, bleed, JPEG, BMP, the error figures) in one command, as
// an artist imports a sprite, and for information in a command a view,
// against `cjpeg -quality 95 -sample 1x1` of the same pixels, one process a
// view (cjpeg takes one file); and the memory peak of an import in process
// against the decoded source.
//
// Both sides overwrite the outputs of the previous iteration, as a rebuild
// does: tyxtool replaces its members (a new file renamed over the old one),
// cjpeg truncates its output and writes it again. On ext4 both pay the same
// flush for that (the file system writes a replaced file's data out at the
// rename, and a truncated one's at its close), tyxtool once for each of the
// two members a view has. Fresh names every iteration would spare both the
// flush but measure a first build only, and fill the folder as it runs.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/bench_benchmarks.h"
#include "bench/bench_data.h"
#include "bench/resident_memory.h"
#include "container/sprite.h"
#include "export/output_files.h"
#include "export/rgba_frame.h"
#include "import/art_sources.h"
#include "import/frame_export.h"
#include "import/strip_encoder.h"
#include "platform/block_owner.h"

namespace {

constexpr int kMemoryZoom = 8; // the memory peak is measured on the sample enlarged

struct ImportData {
    std::string pngBase;   // folder/sample_0k.png
    std::string ppmBase;   // folder/sample_0k.ppm
    std::string bigSource; // the enlarged strips, folder/big_00.png
    int cycles = 0;
    bool ok = false;
};

// View `view` of the sample as one RGBA strip, by the rule's inverse.
bool ViewStrip(const LoadedSprite& sprite, int view, RgbaFrame* strip) {
    const BlockLock image(sprite.images[view].get());
    const BlockLock mask(sprite.masks[view].get());
    Strip565 pixels;
    MaskCodes codes;
    if (!StripOfBlock(image.bytes(), image.size(), &pixels) ||
        !MaskCodesOfBlock(mask.bytes(), mask.size(), &codes))
        return false;
    const int cycles = sprite.header.cycles;
    const int fw = pixels.width / cycles;
    if (!strip->Create(fw * cycles, pixels.height))
        return false;
    for (int c = 0; c < cycles; ++c) {
        ExportedFrame frame;
        if (!ExportFrame(pixels, codes, cycles, c, &frame))
            return false;
        for (int y = 0; y < pixels.height; ++y)
            std::copy(frame.art.Pixel(0, y), frame.art.Pixel(0, y) + fw * 4,
                      strip->Pixel(c * fw, y));
    }
    return true;
}

bool WritePpm(const RgbaFrame& frame, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    std::fprintf(file, "P6\n%d %d\n255\n", frame.width, frame.height);
    bool ok = true;
    for (size_t i = 0; ok && i < frame.pixels.size(); i += 4)
        ok = std::fwrite(&frame.pixels[i], 1, 3, file) == 3;
    return std::fclose(file) == 0 && ok;
}

const ImportData& Sources() {
    static const ImportData data = [] {
        ImportData d;
        LoadedSprite sprite;
        if (!LoadSprite(TYX_SAMPLE_SPRITE, LoadOptions(), &sprite).ok())
            return d;
        d.cycles = sprite.header.cycles;
        const std::string folder = Data().folder.path("import");
        std::filesystem::create_directories(folder);
        d.pngBase = folder + "/sample_0";
        d.ppmBase = folder + "/sample_0";
        d.bigSource = folder + "/big_00.png";
        for (int v = 0; v < 8; ++v) {
            RgbaFrame strip;
            RgbaFrame big;
            const std::string k = std::to_string(v);
            if (!ViewStrip(sprite, v, &strip) ||
                !WritePngFile(strip, d.pngBase + k + ".png").ok() ||
                !WritePpm(strip, d.ppmBase + k + ".ppm") || !ZoomNearest(strip, kMemoryZoom, big) ||
                !WritePngFile(big, folder + "/big_0" + k + ".png").ok())
                return d;
        }
        d.ok = true;
        return d;
    }();
    return data;
}

void RunEightTimes(benchmark::State& state, const std::string& one) {
    const std::string command = "for k in 0 1 2 3 4 5 6 7; do " + one + " || exit 1; done";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError(("failed: " + one).c_str());
}

void ImportOurs(benchmark::State& state) {
    const ImportData& d = Sources();
    if (!d.ok)
        return state.SkipWithError("the sample's strips could not be made");
    const std::string out = Data().folder.path("import/out");
    RunEightTimes(state, std::string("\"") + TYXTOOL_PATH + "\" import -q --cycles " +
                             std::to_string(d.cycles) + " -o \"" + out + "\" \"" + d.pngBase +
                             "$k.png\"");
}

// The way an artist imports the sprite: one command for its eight views.
void ImportOursOneCommand(benchmark::State& state) {
    const ImportData& d = Sources();
    if (!d.ok)
        return state.SkipWithError("the sample's strips could not be made");
    const std::string command = std::string("\"") + TYXTOOL_PATH +
                                "\" import -q --views 8 --cycles " + std::to_string(d.cycles) +
                                " -o \"" + Data().folder.path("import/out8") + "\" \"" + d.pngBase +
                                "0.png\"";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError(("failed: " + command).c_str());
}

void ImportAnchor(benchmark::State& state) {
    const ImportData& d = Sources();
    if (!d.ok)
        return state.SkipWithError("the sample's strips could not be made");
    const std::string out = Data().folder.path("import/anchor.jpg");
    RunEightTimes(state, "cjpeg -quality 95 -sample 1x1 -outfile \"" + out + "\" \"" + d.ppmBase +
                             "$k.ppm\"");
}

uint64_t DecodedBytes(const Art& art) {
    uint64_t bytes = 0;
    for (const std::vector<Picture>& view : art.views)
        for (const Picture& p : view)
            bytes += p.rgba.size();
    return bytes;
}

void ImportMemory(benchmark::State& state) {
    const ImportData& d = Sources();
    if (!d.ok)
        return state.SkipWithError("the sample's strips could not be made");
    ArtLayout layout;
    layout.views = 8;
    layout.cycles = d.cycles;
    for (auto _ : state) {
        malloc_trim(0);
        const long before = StatusKilobytes("VmRSS:");
        if (!ResetPeakResidentSize() || before < 0)
            return state.SkipWithError("peak resident size cannot be reset here");
        Art art;
        ArtError error;
        std::vector<ViewMembers> members;
        if (!ReadArt(d.bigSource, layout, &art, &error) ||
            !EncodeMembers(art, StripOptions(), &members))
            return state.SkipWithError("the import failed");
        const long peak = StatusKilobytes("VmHWM:");
        const double extra = (peak - before) * 1024.0;
        const double decoded = static_cast<double>(DecodedBytes(art));
        state.counters["peak_MiB"] = extra / (1 << 20);
        state.counters["decoded_MiB"] = decoded / (1 << 20);
        state.counters["peak_per_decoded"] = extra / decoded;
    }
}

} // namespace

void RegisterImportBenchmarks(int repetitions) {
    Sources(); // written before anything is timed
    ConfigureTimed(benchmark::RegisterBenchmark("import_sample/ours", ImportOurs), repetitions);
    ConfigureTimed(
        benchmark::RegisterBenchmark("import_sample/ours_one_command", ImportOursOneCommand),
        repetitions);
    ConfigureTimed(benchmark::RegisterBenchmark("import_sample/anchor", ImportAnchor), repetitions);
    benchmark::RegisterBenchmark("import/memory", ImportMemory)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}
