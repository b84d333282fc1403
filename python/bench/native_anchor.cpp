// The C++ side of the Python benchmark: the same load and the same frame the
// module's open() and Sprite.frame() run, timed without Python around them.
// Prints "load SECONDS" and "frame SECONDS", the median of the rounds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "container/sprite.h"
#include "export/sprite_export.h"

namespace {

template <typename Work> double MedianSeconds(int rounds, int calls, Work work) {
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        for (int c = 0; c < calls; ++c)
            work();
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        times.push_back(spent.count() / calls);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s SPRITE.tyx ROUNDS LOADS FRAMES ZOOM\n", argv[0]);
        return 2;
    }
    const char* path = argv[1];
    const int rounds = std::atoi(argv[2]);
    const int loads = std::atoi(argv[3]);
    const int frames = std::atoi(argv[4]);
    SpriteLook look;
    look.zoom = std::atoi(argv[5]);
    bool ok = true;
    const double load = MedianSeconds(rounds, loads, [&] {
        LoadedSprite sprite;
        ok = LoadSprite(path, LoadOptions{}, &sprite).ok() && ok;
    });
    LoadedSprite sprite;
    ok = LoadSprite(path, LoadOptions{}, &sprite).ok() && ok;
    const double frame = MedianSeconds(rounds, frames, [&] {
        RgbaFrame out;
        ok = RenderSpriteFrame(sprite, 0, 0, look, out).ok() && ok;
    });
    if (!ok) {
        std::fprintf(stderr, "%s: cannot load or render\n", path);
        return 1;
    }
    std::printf("load %.9f\nframe %.9f\n", load, frame);
    return 0;
}
