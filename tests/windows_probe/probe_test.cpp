// Each library the Windows build links, used once for real, plus the two
// things the test chain promises: std::thread works, and the temporary folder
// is the test runner's private one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>
#include <windows.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace {

// Repeatable test data: 7 and 13 share no factor, so the values run through 0 to 12 in a fixed
// order and repeat every 13 bytes. That repetition is what lets the zlib test expect a smaller
// result.
std::vector<unsigned char> SampleBytes(size_t n) {
    std::vector<unsigned char> bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<unsigned char>((i * 7) % 13);
    return bytes;
}

TEST(WindowsProbe, ZlibRoundTrip) {
    const auto input = SampleBytes(10000);
    // Worst-case size for this input, so compress cannot run out of room. The variable goes in as
    // the buffer's capacity and comes back as the length used.
    uLongf packed_size = compressBound(input.size());
    std::vector<unsigned char> packed(packed_size);
    ASSERT_EQ(compress(packed.data(), &packed_size, input.data(), input.size()), Z_OK);
    EXPECT_LT(packed_size, input.size());

    std::vector<unsigned char> output(input.size());
    uLongf output_size = output.size();
    // Only the packed_size bytes actually written are passed on, not the whole buffer, which is
    // larger.
    ASSERT_EQ(uncompress(output.data(), &output_size, packed.data(), packed_size), Z_OK);
    EXPECT_EQ(output, input);
}

// Compresses a flat 16 x 8 picture to memory and decodes it again. One colour throughout has no
// detail for JPEG to lose, so only rounding separates the result from the input.
TEST(WindowsProbe, JpegRoundTripInMemory) {
    const int width = 16, height = 8;
    std::vector<unsigned char> rgb(width * height * 3);
    for (int i = 0; i < width * height; ++i) {
        rgb[i * 3 + 0] = 200;
        rgb[i * 3 + 1] = 100;
        rgb[i * 3 + 2] = 40;
    }

    jpeg_compress_struct c{};
    jpeg_error_mgr c_err{};
    c.err = jpeg_std_error(&c_err);
    jpeg_create_compress(&c);
    // Starting from null with size 0 makes jpeg_mem_dest allocate the buffer itself; it then
    // belongs to this test.
    unsigned char* packed = nullptr;
    unsigned long packed_size = 0;
    jpeg_mem_dest(&c, &packed, &packed_size);
    c.image_width = width;
    c.image_height = height;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    // Needs in_color_space to be set already, and resets the compression parameters, so the
    // quality has to follow it.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 100, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        // The library advances next_scanline as it takes rows, so it serves as both loop counter
        // and row index: row 2 starts at byte 2 x 16 x 3 = 96.
        JSAMPROW row = &rgb[c.next_scanline * width * 3];
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);

    jpeg_decompress_struct d{};
    jpeg_error_mgr d_err{};
    d.err = jpeg_std_error(&d_err);
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, packed, packed_size);
    ASSERT_EQ(jpeg_read_header(&d, TRUE), JPEG_HEADER_OK);
    // The output dimensions checked below are settled by this call.
    jpeg_start_decompress(&d);
    ASSERT_EQ(d.output_width, static_cast<JDIMENSION>(width));
    ASSERT_EQ(d.output_height, static_cast<JDIMENSION>(height));
    std::vector<unsigned char> decoded(width * height * 3);
    while (d.output_scanline < d.output_height) {
        JSAMPROW row = &decoded[d.output_scanline * width * 3];
        jpeg_read_scanlines(&d, &row, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    // The library allocated this with malloc, and the decompressor reads straight from it, so it
    // is released only after decoding has ended.
    std::free(packed);

    for (size_t i = 0; i < decoded.size(); ++i)
        EXPECT_NEAR(decoded[i], rgb[i], 2) << "byte " << i;
}

TEST(WindowsProbe, PngRoundTripInMemory) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 5;
    image.height = 3;
    image.format = PNG_FORMAT_RGBA;
    const auto pixels = SampleBytes(PNG_IMAGE_SIZE(image));

    // With a null buffer the first call only reports the size needed; the second writes the file
    // into a buffer of that size.
    png_alloc_size_t size = 0;
    ASSERT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr));
    std::vector<unsigned char> file(size);
    ASSERT_TRUE(
        png_image_write_to_memory(&image, file.data(), &size, 0, pixels.data(), 0, nullptr));

    png_image back{};
    back.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&back, file.data(), size));
    // Must come after begin_read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
    // which depends on it: 5 x 3 pixels of 4 bytes make 60.
    back.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> decoded(PNG_IMAGE_SIZE(back));
    ASSERT_TRUE(png_image_finish_read(&back, nullptr, decoded.data(), 0, nullptr));
    EXPECT_EQ(back.width, 5u);
    EXPECT_EQ(decoded, pixels);
}

struct Sink {
    MOCK_METHOD(void, Take, (int value));
};

// The mock is called from four threads at once. The expectation is verified when sink is
// destroyed, so all workers must be joined before that.
TEST(WindowsProbe, ThreadsCallAMock) {
    Sink sink;
    EXPECT_CALL(sink, Take(testing::Gt(0))).Times(4);
    std::vector<std::thread> workers;
    for (int i = 1; i <= 4; ++i)
        workers.emplace_back([&sink, i] { sink.Take(i); });
    for (auto& worker : workers)
        worker.join();
}

// tests/run-isolated.sh makes ROOT/tmp, ROOT/config and ROOT/data; Windows'
// temporary folder must be ROOT/tmp, empty, with nothing of Wine's own in it.
TEST(WindowsProbe, TempFolderIsTheRunnersPrivateOne) {
    // GetTempPathW returns at most MAX_PATH + 1 characters, so this buffer is large enough.
    wchar_t buffer[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    ASSERT_GT(length, 0u);
    // The returned path ends in a backslash; the first parent_path only drops that, and the next
    // one climbs from tmp to the root.
    const std::filesystem::path temp =
        std::filesystem::path(std::wstring(buffer, length)).parent_path();
    const auto root = temp.parent_path();
    EXPECT_EQ(temp.filename(), "tmp") << temp.string();
    EXPECT_TRUE(std::filesystem::is_directory(root / "config")) << root.string();
    EXPECT_TRUE(std::filesystem::is_directory(root / "data")) << root.string();
    EXPECT_TRUE(std::filesystem::is_empty(temp));

    // Written through the standard library's idea of the folder and looked up through the Windows
    // one, which shows that both name the same place.
    const auto file = std::filesystem::temp_directory_path() / "probe.tmp";
    // The stream is a temporary, closed at the end of this statement, so the file can be removed
    // below.
    std::ofstream(file) << "probe";
    EXPECT_TRUE(std::filesystem::exists(temp / "probe.tmp"));
    std::filesystem::remove(file);
    EXPECT_TRUE(std::filesystem::is_empty(temp));
}

} // namespace
