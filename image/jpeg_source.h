// A libjpeg source manager that reads an open file of the platform layer.
#pragma once

#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include "platform/file.h"

struct JpegFileSource {
    jpeg_source_mgr manager;
    FileHandle file;
    bool startOfFile;
    bool readFailed; // the file layer reported an error (not the end)
    JOCTET buffer[64 * 1024];
};

// Makes `source` the input of `info` (a created decompress object), reading
// `file` from its current position. At the end of the file the decoder sees
// an end-of-image marker and a premature-end warning, as with libjpeg's own
// sources; a file with no bytes at all is an error.
void AttachJpegFileSource(jpeg_decompress_struct* info, JpegFileSource* source, FileHandle file);
