// One sprite opened in the page, and the pictures made of it: the same
// loader, compositing unit and zoom that tyxtool render uses, so the page
// shows exactly the pixels tyxtool writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "container/sprite.h"
#include "viewer/compose/picture_style.h"
#include "viewer/compose/tint_table.h"

struct PageView {
    int32_t view = 0;
    int32_t cycle = 0;
    uint32_t colors[kTintColors] = {}; // COLORREF 0x00BBGGRR
    PictureMode mode = PictureMode::Normal;
    int32_t zoom = 1; // whole picture, nearest neighbour, as render --zoom
};

class SpriteSession {
public:
    // Loads the container at `path` (its name is the one the reasons give).
    // False with the reason in error(); the sprite before stays closed.
    bool Open(const std::string& path);

    int32_t Views() const;  // views that loaded (a damaged one ends them)
    int32_t Cycles() const; // as the header says
    int32_t FrameWidth(int32_t view) const;
    int32_t FrameHeight(int32_t view) const;
    // The reason the last view did not load ("view 3: image damaged"), or empty.
    const std::string& Warning() const { return m_warning; }

    // The view's frame over the grid at its own size, zoomed, as 8-bit RGBA
    // rows top-down in Pixels(). False with the window's or the zoom's reason
    // in error().
    bool Render(const PageView& request);
    // What the status bar says of frame pixel (x, yFromTop) at 1x; empty
    // outside the frame.
    std::string Readout(const PageView& request, int32_t x, int32_t yFromTop) const;

    const std::string& error() const { return m_error; }
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }
    int32_t PixelsWidth() const { return m_width; }
    int32_t PixelsHeight() const { return m_height; }

private:
    bool Fail(const std::string& reason);
    void FrameSizeOf(int32_t view, int32_t* width, int32_t* height) const;

    LoadedSprite m_sprite;
    std::string m_path;
    std::string m_error;
    std::string m_warning;
    std::vector<uint8_t> m_pixels;
    int32_t m_width = 0;
    int32_t m_height = 0;
};
