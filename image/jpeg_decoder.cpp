#include "image/jpeg_decoder.h"

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstddef>
#include <functional>
#include <new>

#include <jerror.h>

#include "image/dib.h"
#include "image/jpeg_source.h"
#include "image/rgb565.h"

struct JpegDecoderState {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    jpeg_progress_mgr progress;
    jmp_buf escape;
    IJLERR failure;      // what a longjmp out of libjpeg reports
    bool damaged;        // a warning that data was missing or corrupt
    bool stopAtDamage;   // a whole-image read: the first damage ends it
    uint64_t inputBytes; // size of the source, which bounds the picture
    JpegFileSource fileSource;
};

namespace {

JpegDecoderState* StateOf(j_common_ptr info) {
    // `errors` is reached from libjpeg; the state holds it.
    return reinterpret_cast<JpegDecoderState*>(reinterpret_cast<char*>(info->err) -
                                               offsetof(JpegDecoderState, errors));
}

// libjpeg's own handler ends the process; ours returns to the read that failed.
// Without a backing store, libjpeg says this when the working memory it may
// use cannot hold the picture's coefficients.
bool OverMemoryLimit(j_common_ptr info) {
    const int code = info->err->msg_code;
    return code == JERR_NO_BACKING_STORE || code == JERR_OUT_OF_MEMORY;
}

[[noreturn]] void EscapeOnError(j_common_ptr info) {
    JpegDecoderState* state = StateOf(info);
    state->failure = state->fileSource.readFailed ? IJL_FILE_ERROR : IJL_INVALID_JPEG;
    if (OverMemoryLimit(info))
        state->failure = IJL_TOO_LARGE;
    std::longjmp(state->escape, 1);
}

// Each scan of a progressive file passes over the whole picture, so a few
// bytes per scan could keep the decoder busy for hours: more scans than any
// encoder writes mark the file as invalid.
constexpr int kMaxProgressiveScans = 500;

void LimitScans(j_common_ptr common) {
    auto* info = reinterpret_cast<j_decompress_ptr>(common);
    if (info->progressive_mode && info->input_scan_number > kMaxProgressiveScans) {
        JpegDecoderState* state = StateOf(common);
        state->failure = IJL_INVALID_JPEG;
        std::longjmp(state->escape, 1);
    }
}

// Warnings that lose nothing of the picture. Every other warning means data
// was corrupt or missing (a bad Huffman or arithmetic code, a marker or the
// end of the file inside a scan, bytes that belong to no marker, a lost
// restart marker, scan parameters or a progression the frame does not
// allow, an unknown colour transform), whatever libjpeg makes of it.
bool IsHarmless(int messageCode) {
    switch (messageCode) {
    // The JFIF marker only describes the file (version, density, thumbnail);
    // the frame and scans that hold the picture read the same for any version.
    case JWRN_JFIF_MAJOR:
        return true;
    default:
        return false;
    }
}

// Nothing is printed; only warnings (level -1) are noted. In a whole-image
// read the first damage ends the read: the rows decoded before it stay, no
// row is made up from the corrupt data.
void NoteMessage(j_common_ptr info, int level) {
    if (level != -1)
        return;
    ++info->err->num_warnings;
    if (IsHarmless(info->err->msg_code))
        return;
    JpegDecoderState* state = StateOf(info);
    state->damaged = true;
    if (state->stopAtDamage) {
        state->failure = IJL_DAMAGED_DATA;
        std::longjmp(state->escape, 1);
    }
}

// Arithmetic coding can spend far less than a bit on a block, so nothing but
// this fixed ceiling bounds such a picture: 4096 x 4096, a 48 MiB block at
// 24 bits. It also holds for the rare Huffman file whose first scan bounds
// only part of the picture (see FirstScanBoundsPicture).
constexpr uint64_t kDensePixels = uint64_t{1} << 24;

// Huffman coding spends at least one bit on each 8x8 block of each component
// of a DC scan (no code is shorter than one bit), and every scan of a
// sequential file codes DC. The first scan's header is read with the frame,
// so its components give the fewest bits the file must hold: the sum of
// width_in_blocks x height_in_blocks over them. That is exact for a scan of
// one component; in an interleaved scan whole MCUs are coded, which can only
// add blocks past the picture's edge.
bool FirstScanCodesDc(const jpeg_decompress_struct& info) {
    return !info.arith_code && (!info.progressive_mode || info.Ss == 0);
}

uint64_t FirstScanMinimumBits(const jpeg_decompress_struct& info) {
    uint64_t blocks = 0;
    for (int i = 0; i < info.comps_in_scan; ++i) {
        const jpeg_component_info* c = info.cur_comp_info[i];
        blocks += uint64_t{c->width_in_blocks} * c->height_in_blocks;
    }
    return blocks;
}

// The bits bound the whole picture only when a component of the first scan
// has the full resolution: then its blocks cover every pixel.
bool FirstScanBoundsPicture(const jpeg_decompress_struct& info) {
    if (!FirstScanCodesDc(info))
        return false;
    for (int i = 0; i < info.comps_in_scan; ++i) {
        const jpeg_component_info* c = info.cur_comp_info[i];
        if (c->h_samp_factor == info.max_h_samp_factor &&
            c->v_samp_factor == info.max_v_samp_factor)
            return true;
    }
    return false;
}

// Refuses a picture its bytes cannot hold before anything is allocated for
// it: with at least one bit per block, `inputBytes` bytes code at most
// 8 x inputBytes blocks, 512 x inputBytes pixels of one component.
IJLERR CheckDeclaredSize(const jpeg_decompress_struct& info, uint64_t inputBytes) {
    uint64_t pixels = uint64_t{info.image_width} * info.image_height;
    if (!WithinPictureCeiling(info.image_width, info.image_height))
        return IJL_TOO_LARGE;
    if (FirstScanCodesDc(info) && (FirstScanMinimumBits(info) + 7) / 8 > inputBytes)
        return IJL_TOO_LARGE;
    if (!FirstScanBoundsPicture(info) && pixels > kDensePixels)
        return IJL_TOO_LARGE;
    return IJL_OK;
}

bool IsFileMode(IJLIOTYPE mode) {
    return mode == IJL_JFILE_READPARAMS || mode == IJL_JFILE_READWHOLEIMAGE;
}

bool IsWholeImageMode(IJLIOTYPE mode) {
    return mode == IJL_JFILE_READWHOLEIMAGE || mode == IJL_JBUFF_READWHOLEIMAGE;
}

bool IsKnownMode(IJLIOTYPE mode) {
    return mode >= IJL_JFILE_READPARAMS && mode <= IJL_JBUFF_READWHOLEIMAGE;
}

// The output the record asks for, checked against the picture before any
// row is written.
IJLERR CheckOutput(const JPEG_CORE_PROPERTIES& p) {
    bool componentsMatch = (p.JPGColor == IJL_G && p.JPGChannels == 1) ||
                           (p.JPGColor == IJL_YCBCR && p.JPGChannels == 3);
    bool outputKnown = (p.DIBColor == IJL_BGR && p.DIBChannels == 3) ||
                       (p.DIBColor == IJL_RGB565 && p.DIBChannels == 2);
    if (!componentsMatch || !outputKnown)
        return IJL_UNSUPPORTED_CONVERSION;
    int64_t rows = p.DIBHeight < 0 ? -int64_t{p.DIBHeight} : p.DIBHeight;
    if (!p.DIBBytes || p.DIBWidth != p.JPGWidth || rows != p.JPGHeight || p.DIBPadBytes < 0)
        return IJL_BAD_PARAMETER;
    return IJL_OK;
}

uint8_t* OutputRow(const JPEG_CORE_PROPERTIES& p, uint32_t scanline) {
    uint64_t stride =
        uint64_t{static_cast<uint32_t>(p.DIBChannels)} * static_cast<uint32_t>(p.DIBWidth) +
        static_cast<uint32_t>(p.DIBPadBytes);
    uint64_t height = static_cast<uint32_t>(p.JPGHeight);
    uint64_t row = p.DIBHeight < 0 ? height - 1 - scanline : scanline;
    return p.DIBBytes + row * stride;
}

// Runs between the setjmp and any longjmp: only trivially destructible
// locals, and results go through the state.
void DecodeBgrRows(JpegDecoderState& s, const JPEG_CORE_PROPERTIES& p) {
    while (s.info.output_scanline < s.info.output_height) {
        JSAMPROW row = OutputRow(p, s.info.output_scanline);
        jpeg_read_scanlines(&s.info, &row, 1);
    }
}

// Where scanline `scanline` is decoded as BGRX (the same blue, green and red
// bytes as BGR, a word a pixel): over its own output row and the next
// scanline's, which are adjacent and twice as wide as the row's words, so
// the row is converted in place while it is still in the cache. The last
// scanline has no next row and uses `scratch`.
JSAMPROW BgrxRowFor(const JPEG_CORE_PROPERTIES& p, JDIMENSION scanline, JSAMPROW scratch) {
    if (scanline + 1 >= static_cast<uint32_t>(p.JPGHeight))
        return scratch;
    uint8_t* own = OutputRow(p, scanline);
    uint8_t* next = OutputRow(p, scanline + 1);
    return std::min(own, next, std::less<uint8_t*>{});
}

void DecodeRgb565Rows(JpegDecoderState& s, const JPEG_CORE_PROPERTIES& p) {
    JDIMENSION width = s.info.output_width;
    JSAMPARRAY scratch = (*s.info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&s.info),
                                                     JPOOL_IMAGE, width * 4, 1);
    while (s.info.output_scanline < s.info.output_height) {
        uint8_t* out = OutputRow(p, s.info.output_scanline);
        JSAMPROW bgrx = BgrxRowFor(p, s.info.output_scanline, scratch[0]);
        if (jpeg_read_scanlines(&s.info, &bgrx, 1) == 1)
            ConvertBgrxRowTo565(bgrx, out, width);
    }
}

void DecodeRows(JpegDecoderState& s, const JPEG_CORE_PROPERTIES& p) {
    s.info.out_color_space = p.DIBColor == IJL_RGB565 ? JCS_EXT_BGRX : JCS_EXT_BGR;
    jpeg_start_decompress(&s.info);
    if (p.DIBColor == IJL_RGB565)
        DecodeRgb565Rows(s, p);
    else
        DecodeBgrRows(s, p);
    jpeg_finish_decompress(&s.info);
    s.failure = s.damaged ? IJL_DAMAGED_DATA : IJL_OK;
}

void ReadHeaderAndRows(JpegDecoderState& s, JPEG_CORE_PROPERTIES& p, bool wholeImage) {
    if (jpeg_read_header(&s.info, TRUE) != JPEG_HEADER_OK) {
        s.failure = IJL_INVALID_JPEG;
        return;
    }
    p.JPGWidth = static_cast<int32_t>(s.info.image_width);
    p.JPGHeight = static_cast<int32_t>(s.info.image_height);
    p.JPGChannels = s.info.num_components;
    s.failure = CheckDeclaredSize(s.info, s.inputBytes);
    if (wholeImage && s.failure == IJL_OK)
        s.failure = CheckOutput(p);
    if (wholeImage && s.failure == IJL_OK)
        DecodeRows(s, p);
}

void LimitWorkMemory(jpeg_decompress_struct& info, uint64_t maxBytes) {
    constexpr uint64_t kLargestLimit = static_cast<uint64_t>(LONG_MAX);
    if (maxBytes != 0)
        info.mem->max_memory_to_use = static_cast<long>(std::min(maxBytes, kLargestLimit));
}

// One read on a fresh libjpeg object, destroyed on every way out.
IJLERR GuardedRead(JpegDecoderState& s, JPEG_CORE_PROPERTIES& p, IJLIOTYPE mode, FileHandle file,
                   uint64_t inputBytes) {
    // Cleared so that a failure inside the create leaves nothing to destroy.
    s.info = jpeg_decompress_struct{};
    s.info.err = &s.errors;
    s.failure = IJL_OK;
    s.damaged = false;
    s.stopAtDamage = IsWholeImageMode(mode);
    s.inputBytes = inputBytes;
    s.fileSource.readFailed = false;
    if (setjmp(s.escape)) {
        jpeg_destroy_decompress(&s.info);
        return s.failure;
    }
    jpeg_create_decompress(&s.info);
    LimitWorkMemory(s.info, p.maxWorkBytes);
    s.progress.progress_monitor = LimitScans;
    s.info.progress = &s.progress;
    if (IsFileMode(mode))
        AttachJpegFileSource(&s.info, &s.fileSource, file);
    else
        jpeg_mem_src(&s.info, p.JPGBytes, p.JPGSizeBytes);
    ReadHeaderAndRows(s, p, IsWholeImageMode(mode));
    jpeg_destroy_decompress(&s.info);
    return s.failure;
}

IJLERR CheckSource(const JPEG_CORE_PROPERTIES& p, IJLIOTYPE mode) {
    if (IsFileMode(mode))
        return p.JPGFile ? IJL_OK : IJL_BAD_PARAMETER;
    if (!p.JPGBytes)
        return IJL_BAD_PARAMETER;
    return p.JPGSizeBytes == 0 ? IJL_INVALID_JPEG : IJL_OK;
}

} // namespace

IJLERR ijlInit(JPEG_CORE_PROPERTIES* props) {
    if (!props || props->state)
        return IJL_NOT_INITIALIZED;
    auto* state = new (std::nothrow) JpegDecoderState{};
    if (!state)
        return IJL_MEMORY_ERROR;
    jpeg_std_error(&state->errors);
    state->errors.error_exit = EscapeOnError;
    state->errors.emit_message = NoteMessage;
    props->state = state;
    props->DIBChannels = 3;
    props->DIBColor = IJL_BGR;
    return IJL_OK;
}

IJLERR ijlRead(JPEG_CORE_PROPERTIES* props, IJLIOTYPE mode) {
    if (!props || !props->state)
        return IJL_NOT_INITIALIZED;
    if (!IsKnownMode(mode))
        return IJL_BAD_PARAMETER;
    IJLERR sourceOk = CheckSource(*props, mode);
    if (sourceOk != IJL_OK)
        return sourceOk;
    ScopedFile file(IsFileMode(mode) ? FileOpenRead(props->JPGFile, FileSharing::Read) : kNoFile);
    uint64_t inputBytes = props->JPGSizeBytes;
    if (IsFileMode(mode) && (!file.valid() || !FileSize(file.get(), &inputBytes)))
        return IJL_FILE_ERROR;
    return GuardedRead(*props->state, *props, mode, file.get(), inputBytes);
}

IJLERR ijlFree(JPEG_CORE_PROPERTIES* props) {
    if (!props || !props->state)
        return IJL_NOT_INITIALIZED;
    delete props->state;
    props->state = nullptr;
    return IJL_OK;
}
