#include "image/jpeg_decoder.h"

#include <csetjmp>
#include <cstddef>
#include <new>

#include <jerror.h>

#include "image/jpeg_source.h"
#include "image/rgb565.h"

struct JpegDecoderState {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    jpeg_progress_mgr progress;
    jmp_buf escape;
    IJLERR failure; // what a longjmp out of libjpeg reports
    bool damaged;   // a warning that data was missing or corrupt
    JpegFileSource fileSource;
};

namespace {

JpegDecoderState* StateOf(j_common_ptr info) {
    // `errors` is reached from libjpeg; the state holds it.
    return reinterpret_cast<JpegDecoderState*>(reinterpret_cast<char*>(info->err) -
                                               offsetof(JpegDecoderState, errors));
}

// libjpeg's own handler ends the process; ours returns to the read that failed.
[[noreturn]] void EscapeOnError(j_common_ptr info) {
    JpegDecoderState* state = StateOf(info);
    state->failure = state->fileSource.readFailed ? IJL_FILE_ERROR : IJL_INVALID_JPEG;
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

// Warnings that mean pixels were lost; the decoder goes on with
// reconstructed data, but the read reports it.
bool LosesData(int messageCode) {
    switch (messageCode) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_MUST_RESYNC:
        return true;
    default:
        return false;
    }
}

// Nothing is printed; only warnings (level -1) are noted.
void NoteMessage(j_common_ptr info, int level) {
    if (level != -1)
        return;
    ++info->err->num_warnings;
    if (LosesData(info->err->msg_code))
        StateOf(info)->damaged = true;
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

// Each row is decoded as BGRX (the same blue, green and red bytes as BGR, a
// word a pixel) into a scratch row from libjpeg's pool, then converted while
// it is still in the cache.
void DecodeRgb565Rows(JpegDecoderState& s, const JPEG_CORE_PROPERTIES& p) {
    JDIMENSION width = s.info.output_width;
    JSAMPARRAY scratch = (*s.info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&s.info),
                                                     JPOOL_IMAGE, width * 4, 1);
    while (s.info.output_scanline < s.info.output_height) {
        uint8_t* out = OutputRow(p, s.info.output_scanline);
        if (jpeg_read_scanlines(&s.info, scratch, 1) == 1)
            ConvertBgrxRowTo565(scratch[0], out, width);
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
    s.failure = wholeImage ? CheckOutput(p) : IJL_OK;
    if (wholeImage && s.failure == IJL_OK)
        DecodeRows(s, p);
}

// One read on a fresh libjpeg object, destroyed on every way out.
IJLERR GuardedRead(JpegDecoderState& s, JPEG_CORE_PROPERTIES& p, IJLIOTYPE mode, FileHandle file) {
    // Cleared so that a failure inside the create leaves nothing to destroy.
    s.info = jpeg_decompress_struct{};
    s.info.err = &s.errors;
    s.failure = IJL_OK;
    s.damaged = false;
    s.fileSource.readFailed = false;
    if (setjmp(s.escape)) {
        jpeg_destroy_decompress(&s.info);
        return s.failure;
    }
    jpeg_create_decompress(&s.info);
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
    if (IsFileMode(mode) && !file.valid())
        return IJL_FILE_ERROR;
    return GuardedRead(*props->state, *props, mode, file.get());
}

IJLERR ijlFree(JPEG_CORE_PROPERTIES* props) {
    if (!props || !props->state)
        return IJL_NOT_INITIALIZED;
    delete props->state;
    props->state = nullptr;
    return IJL_OK;
}
