// Writes the member files of small one-view sprites for the build-system
// test: FOLDER/NAME.jpg (a two-cycle strip) and FOLDER/NAME.bmp (its mask).
#include <cstdio>
#include <string>

#include "tests/fixtures/fixtures.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FOLDER NAME...\n", argv[0]);
        return 2;
    }
    constexpr int kWidth = 32, kHeight = 12;
    for (int i = 2; i < argc; ++i) {
        const std::string base = std::string(argv[1]) + "/" + argv[i];
        fixtures::WriteFileBytes(base + ".jpg",
                                 fixtures::EncodeJpeg(fixtures::PatternImage(kWidth, kHeight, i)));
        std::vector<uint8_t> codes(kWidth * kHeight, 15);
        codes[0] = static_cast<uint8_t>(i);
        fixtures::WriteFileBytes(base + ".bmp", fixtures::MakeBmp4(kWidth, kHeight, codes));
    }
    return 0;
}
