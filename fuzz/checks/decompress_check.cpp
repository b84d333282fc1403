/*
 * Inflates the same bytes three ways and demands that they agree: zlib itself in memory as the
 * reference, ZlibEngine from file to file, and InflateWhole from the input file into memory.
 * CheckDecompressInput runs the reference first, then holds the engine's result, status report,
 * open files and output against it before the whole inflation gets its turn. The leak check comes
 * last, so it covers both.
 */
#include "fuzz/checks/input_checks.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include <zlib.h>

#include "container/whole_inflate.h"
#include "container/zlib_engine.h"
#include "fuzz/checks/invariants.h"
#include "fuzz/checks/workspace.h"

namespace {

// Counts the status reports of one run.
class RecordingEngine : public ZlibEngine {
public:
    void OnStatus(const char* text) override {
        ++statusCalls;
        lastStatus = text ? text : "";
    }
    int statusCalls = 0;
    std::string lastStatus;
};

// When complete is false, bytes still holds whatever came out before the stop.
struct ReferenceInflate {
    bool complete = false; // the stream ended (Z_STREAM_END)
    std::vector<uint8_t> bytes;
};

// Inflates in one go with a large window of output; the bytes made before an
// error are kept, like the engine's output file keeps them.
ReferenceInflate Inflate(const uint8_t* data, size_t size) {
    ReferenceInflate out;
    // Zeroed allocator fields make zlib use its own defaults.
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return out;
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    uint8_t chunk[65536];
    int code = Z_OK;
    while (code == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        code = inflate(&stream, Z_NO_FLUSH);
        out.bytes.insert(out.bytes.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
        // After a full chunk the loop goes round again, as output may still be waiting inside
        // zlib; if none is, inflate gives Z_BUF_ERROR and that ends the loop.
        if (code == Z_OK && stream.avail_in == 0 && stream.avail_out != 0)
            break; // the input ended inside the stream
    }
    // Bytes after the end of the stream do not matter: inflate stops at Z_STREAM_END with input
    // left over.
    out.complete = code == Z_STREAM_END;
    inflateEnd(&stream);
    return out;
}

// The ok flag tells a missing file from an empty one, as both give no bytes.
std::vector<uint8_t> ReadAll(const std::string& path, bool* ok) {
    std::vector<uint8_t> bytes;
    FILE* in = std::fopen(path.c_str(), "rb");
    *ok = in != nullptr;
    if (!in)
        return bytes;
    uint8_t chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    std::fclose(in);
    return bytes;
}

// The size test must come first, since std::equal reads as many bytes of whole as part has.
bool IsPrefix(const std::vector<uint8_t>& part, const std::vector<uint8_t>& whole) {
    return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

void CheckOutput(int result, const ReferenceInflate& ref, const std::string& outPath,
                 Problems& problems) {
    bool exists = false;
    std::vector<uint8_t> written = ReadAll(outPath, &exists);
    if (!exists) {
        problems.add("no output file");
        return;
    }
    if (result == 1 && written != ref.bytes)
        problems.add("output of " + std::to_string(written.size()) + " bytes, zlib gives " +
                     std::to_string(ref.bytes.size()));
    // A failed run may have written less than zlib decoded, even nothing, but no byte may differ.
    if (result == 0 && !IsPrefix(written, ref.bytes))
        problems.add("the output of a failed run is not what zlib decoded before the error");
}

// The loader's whole inflation must take exactly what the engine takes, with
// the same bytes, wherever both fit in its limit.
void CheckWholeInflation(const std::string& inPath, size_t inputSize, int result,
                         const ReferenceInflate& ref, Problems& problems) {
    constexpr size_t kLimit = 1 << 20;
    WholeInflation whole;
    const bool inflated = InflateWhole(inPath.c_str(), kLimit, &whole);
    // Only a refusal is excused by the limit; a stream the engine refuses must not be taken at any
    // size.
    const bool fits = inputSize <= kLimit && ref.bytes.size() <= kLimit;
    if (inflated && result != 1)
        problems.add("the whole inflation takes a stream the engine refuses");
    if (!inflated && result == 1 && fits)
        problems.add("the whole inflation refuses a stream the engine takes");
    // With both ends given, std::equal also fails on different lengths.
    if (inflated && !std::equal(whole.bytes.get(), whole.bytes.get() + whole.size,
                                ref.bytes.begin(), ref.bytes.end()))
        problems.add("the whole inflation gives other bytes than zlib");
}

} // namespace

std::string CheckDecompressInput(const uint8_t* data, size_t size) {
    FuzzWorkspace& workspace = FuzzWorkspace::Get();
    std::string inPath = workspace.writeInput("input.z", data, size);
    std::string outPath = workspace.inputPath("output.bin");
    if (inPath.empty())
        return "cannot write the input file";
    // The name is the same for each input; an old file left here would hide a run that makes none.
    std::remove(outPath.c_str());
    ReferenceInflate ref = Inflate(data, size);
    Problems problems;
    ResourceSnapshot before = TakeSnapshot();
    RecordingEngine engine;
    int result = engine.DecompressFile(inPath.c_str(), outPath.c_str());
    if (result != (ref.complete ? 1 : 0))
        problems.add("result " + std::to_string(result) + " where zlib " +
                     (ref.complete ? "ends the stream" : "does not"));
    if (engine.statusCalls != 1)
        problems.add("OnStatus called " + std::to_string(engine.statusCalls) + " times");
    else if (engine.lastStatus != (result == 1 ? "OK" : "error"))
        problems.add("status \"" + engine.lastStatus + "\" for result " + std::to_string(result));
    if (engine.m_pIn || engine.m_pOut)
        problems.add("a file stays open after the run");
    CheckOutput(result, ref, outPath, problems);
    CheckWholeInflation(inPath, size, result, ref, problems);
    CheckNothingLeaked(before, problems);
    return problems.text();
}
