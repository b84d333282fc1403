// The JPEG decoder layer the image functions are written against: one record
// and three operations (ijlInit, ijlRead, ijlFree) over libjpeg-turbo with its
// default (accurate) decoding. Only the fields and values the image layer
// uses exist.
#pragma once

#include <cstdint>

// Results of the operations: 0 is success, anything else failure.
enum IJLERR : int32_t {
    IJL_OK = 0,
    IJL_BAD_PARAMETER = -1,          // a record field or mode the operation cannot use
    IJL_NOT_INITIALIZED = -2,        // no ijlInit, or ijlInit on a record in use
    IJL_FILE_ERROR = -3,             // the source file cannot be opened or read
    IJL_MEMORY_ERROR = -4,           // the decoder's state cannot be allocated
    IJL_INVALID_JPEG = -5,           // not a JPEG, or decoding stopped at bad data
    IJL_UNSUPPORTED_CONVERSION = -6, // no conversion between these colours
    IJL_DAMAGED_DATA = -7, // data was missing or corrupt: only the rows before it are written
    IJL_TOO_LARGE = -8,    // the declared picture cannot fit in the source's bytes, or
                           // has more pixels than any decoded picture may have
};

// Read modes: the file modes read JPGFile, the buffer modes JPGBytes.
enum IJLIOTYPE : int32_t {
    IJL_JFILE_READPARAMS = 0,
    IJL_JBUFF_READPARAMS = 1,
    IJL_JFILE_READWHOLEIMAGE = 2,
    IJL_JBUFF_READWHOLEIMAGE = 3,
};

enum IJL_COLOR : int32_t {
    IJL_BGR = 2, // output: three bytes a pixel, blue, green, red
    // Output, with DIBChannels 2: little-endian RGB565 words, the top 5, 6
    // and 5 bits of red, green and blue: the IJL_BGR pixels converted row by
    // row as they are decoded, with no picture-sized BGR buffer.
    IJL_RGB565 = 16,
    IJL_YCBCR = 3, // JPEG: three components
    IJL_G = 4,     // JPEG: one grey component
    IJL_OTHER = 255,
};

// What ijlInit sets up and ijlFree releases.
struct JpegDecoderState;

// Cleared to zero before ijlInit. Every read starts from the beginning of
// the source, so a whole-image read needs no parameter read before it.
struct JPEG_CORE_PROPERTIES {
    // Output rows: DIBWidth x |DIBHeight| pixels of DIBChannels bytes (3 for
    // IJL_BGR, 2 for IJL_RGB565), each row followed by DIBPadBytes bytes
    // that IJL_BGR does not write (IJL_RGB565 decodes each row in the space
    // of two, so its pads hold what is left there). A negative
    // DIBHeight delivers the rows bottom-up (the first row in DIBBytes is
    // the bottom row of the picture).
    uint8_t* DIBBytes;
    int32_t DIBWidth;
    int32_t DIBHeight;
    int32_t DIBPadBytes;
    int32_t DIBChannels;
    IJL_COLOR DIBColor;

    // Source: a zero-terminated path, or a buffer of JPGSizeBytes bytes.
    const char* JPGFile;
    const uint8_t* JPGBytes;
    uint32_t JPGSizeBytes;

    // Filled by every successful read; JPGColor is set by the caller and
    // must match the component count (IJL_G for 1, IJL_YCBCR for 3). Whether
    // three components are YCbCr or plain RGB, libjpeg reads from the file's
    // markers, so such files decode as libjpeg decodes them everywhere else.
    int32_t JPGWidth;
    int32_t JPGHeight;
    int32_t JPGChannels;
    IJL_COLOR JPGColor;

    // The decoder's own working memory (a progressive picture's
    // coefficients, above all) may not pass this many bytes; 0 sets no
    // limit. A picture that would need more gives IJL_TOO_LARGE.
    uint64_t maxWorkBytes;

    JpegDecoderState* state;
};

// Sets the record up for reads (output defaults: 3 channels, IJL_BGR).
// On failure the record needs no ijlFree.
IJLERR ijlInit(JPEG_CORE_PROPERTIES* props);

// A parameter read fills JPGWidth, JPGHeight and JPGChannels; a whole-image
// read also writes the output rows. Both refuse (IJL_TOO_LARGE) a picture the
// source is too short to hold, so no caller allocates rows for it.
// IJL_DAMAGED_DATA: a whole-image read met corrupt or missing data and
// stopped there; the rows decoded before it are written, the rest are not
// (IJL_RGB565: the two rows after them may hold the decoder's BGRX bytes).
// Warnings that lose nothing (an unknown JFIF version) are no damage.
IJLERR ijlRead(JPEG_CORE_PROPERTIES* props, IJLIOTYPE mode);

// Releases what ijlInit set up; once after every successful ijlInit.
IJLERR ijlFree(JPEG_CORE_PROPERTIES* props);
