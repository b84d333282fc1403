/*
 * Feeds libjpeg's decompressor from a platform file handle in blocks of up to 64 KiB.
 * AttachJpegFileSource installs the callbacks; the decoder calls FillInputBuffer when it runs out
 * of bytes, and SkipInputData refills the same way. The startOfFile flag separates an empty file
 * from one that ends early.
 */
#include "image/jpeg_source.h"

#include <jerror.h>

namespace {

JpegFileSource* SourceOf(j_decompress_ptr info) {
    // This works because manager is the first member of JpegFileSource and shares its address; it
    // must stay first.
    return reinterpret_cast<JpegFileSource*>(info->src);
}

void InitSource(j_decompress_ptr info) {
    SourceOf(info)->startOfFile = true;
}

boolean FillInputBuffer(j_decompress_ptr info) {
    JpegFileSource* source = SourceOf(info);
    uint32_t got = 0;
    if (!FileRead(source->file, source->buffer, sizeof source->buffer, &got)) {
        // Set before ERREXIT, which does not return here.
        source->readFailed = true;
        ERREXIT(info, JERR_FILE_READ);
    }
    if (got == 0) {
        if (source->startOfFile)
            ERREXIT(info, JERR_INPUT_EMPTY);
        // An end-of-image marker lets the decoder finish what it has.
        WARNMS(info, JWRN_JPEG_EOF);
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        got = 2;
    }
    source->manager.next_input_byte = source->buffer;
    source->manager.bytes_in_buffer = got;
    source->startOfFile = false;
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count) {
    if (count <= 0)
        return;
    jpeg_source_mgr* manager = info->src;
    size_t left = static_cast<size_t>(count);
    // Skipping 250 bytes with 100 buffered drops those 100, refills and goes on with 150. Past the
    // end of the file each refill supplies two marker bytes, so the loop still finishes.
    while (left > manager->bytes_in_buffer) {
        left -= manager->bytes_in_buffer;
        FillInputBuffer(info);
    }
    manager->next_input_byte += left;
    manager->bytes_in_buffer -= left;
}

void TermSource(j_decompress_ptr) {}

} // namespace

void AttachJpegFileSource(jpeg_decompress_struct* info, JpegFileSource* source, FileHandle file) {
    source->manager.init_source = InitSource;
    source->manager.fill_input_buffer = FillInputBuffer;
    source->manager.skip_input_data = SkipInputData;
    source->manager.resync_to_restart = jpeg_resync_to_restart;
    source->manager.term_source = TermSource;
    source->manager.bytes_in_buffer = 0;
    source->manager.next_input_byte = nullptr;
    source->file = file;
    source->startOfFile = true;
    source->readFailed = false;
    info->src = &source->manager;
}
