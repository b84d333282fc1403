/*
 * Decodes a PNG held in memory into 8-bit RGBA through libpng. ReadPngWithin checks the signature,
 * sets up libpng with an error handler and a memory source, and calls DecodeRows, which weighs the
 * declared size before the pixels are allocated. A libpng error there runs OnError, which saves
 * the message and jumps back into DecodeRows; a size refusal comes back through `refusal` instead.
 */
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <png.h>

#include "import/picture_readers.h"
#include "import/read_budget.h"

namespace {

// What a picture's bytes are reckoned against: the budget of a file of
// `inputBytes`, of which the file's reader already holds `heldBytes`.
struct Budget {
    uint64_t inputBytes;
    uint64_t heldBytes;
};

struct MemoryInput {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
};

struct PngFault {
    char text[160] = "damaged";
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* in = static_cast<MemoryInput*>(png_get_io_ptr(png));
    // Compared as what is left, since `at` never passes the size and the subtraction cannot wrap.
    // png_error does not return, so the copy runs only with enough bytes.
    if (in->bytes->size() - in->at < count)
        png_error(png, "the file ends early (cut)");
    std::memcpy(out, in->bytes->data() + in->at, count);
    in->at += count;
}

void OnError(png_structp png, png_const_charp message) {
    auto* fault = static_cast<PngFault*>(png_get_error_ptr(png));
    // The text is copied before the jump and cut to 159 characters if longer.
    std::snprintf(fault->text, sizeof fault->text, "%s", message);
    png_longjmp(png, 1);
}

// Warnings are dropped, so decoding goes on past them and nothing is printed.
void OnWarning(png_structp, png_const_charp) {}

// The reading struct and its info, destroyed on every path.
struct PngReading {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngReading() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

void AskForRgba(png_structp png, png_infop info) {
    const int colour = png_get_color_type(png, info);
    png_set_expand(png); // palette and low-depth grey to 8 bits, tRNS to alpha
    png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // Only pictures still without alpha get the opaque filler.
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Puts the requests above into effect, so that each row comes out as width * 4 bytes, which
    // the row pointers in DecodeRows count on.
    png_read_update_info(png, info);
}

// Everything that may longjmp lives here, with no object that needs a
// destructor between the setjmp and the jumps.
// The picture and its table of row pointers, with what is held already.
bool PictureFitsBudget(png_uint_32 width, png_uint_32 height, const Budget& budget) {
    uint64_t pixelBytes = 0;
    if (!FitsBudget(width, height, 4, 1, budget.inputBytes, &pixelBytes))
        return false;
    // A 1000 by 1000 picture counts 4000000 bytes of pixels and, with 8-byte pointers, 8000 more
    // for the rows.
    const uint64_t rowTable = uint64_t{height} * sizeof(png_bytep);
    return HeldFitsBudget(budget.heldBytes + pixelBytes + rowTable, budget.inputBytes);
}

bool DecodeRows(png_structp png, png_infop info, const Budget& budget, Picture* picture,
                std::vector<png_bytep>* rows, const char** refusal) {
    // Errors in the libpng calls below land here with a nonzero value. The jump skips destructors,
    // which is why the row table and the picture belong to the caller.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (!PictureFitsBudget(width, height, budget) || width > INT32_MAX / 4) {
        *refusal = "declares a picture larger than its bytes can hold";
        return false;
    }
    AskForRgba(png, info);
    picture->width = static_cast<int32_t>(width);
    picture->height = static_cast<int32_t>(height);
    picture->rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    rows->resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        (*rows)[y] = picture->rgba.data() + static_cast<size_t>(y) * width * 4;
    png_read_image(png, rows->data());
    png_read_end(png, nullptr);
    return true;
}

} // namespace

bool ReadPng(const std::vector<uint8_t>& bytes, const std::string& file, Picture* picture,
             ArtError* error) {
    return ReadPngWithin(bytes, bytes.size(), 0, file, picture, error);
}

bool ReadPngWithin(const std::vector<uint8_t>& bytes, uint64_t inputBytes, uint64_t heldBytes,
                   const std::string& file, Picture* picture, ArtError* error) {
    // png_sig_cmp reads eight bytes, so the length is tested first.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        *error = {file, "not a PNG file"};
        return false;
    }
    PngFault fault;
    PngReading reading;
    reading.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &fault, OnError, OnWarning);
    if (reading.png)
        reading.info = png_create_info_struct(reading.png);
    if (!reading.info) {
        *error = {file, "out of memory"};
        return false;
    }
    MemoryInput input{&bytes};
    png_set_read_fn(reading.png, &input, ReadFromMemory);
    std::vector<png_bytep> rows;
    const char* refusal = nullptr;
    // DecodeRows may fail halfway with the picture already sized and partly filled, so a failure
    // empties it.
    if (!DecodeRows(reading.png, reading.info, Budget{inputBytes, heldBytes}, picture, &rows,
                    &refusal)) {
        *picture = Picture();
        *error = {file, refusal ? refusal : std::string("damaged PNG: ") + fault.text};
        return false;
    }
    return true;
}
