/*
 * Turns one view and cycle of a loaded sprite into the input that the compositing code draws from.
 * The constructor looks up the view's image and mask handles, locks both blocks, reads their
 * bitmap headers and stores pointers into the locked memory. Those pointers hold only while the
 * locks live, so the input must not outlive its SpriteFrame.
 */
#include "export/sprite_frame.h"

#include <algorithm>

#include "image/dib.h"

namespace {

// The range tests come first, so images[view] is read only for an index inside both limits.
bool HasView(const LoadedSprite& sprite, int32_t view) {
    return view >= 0 && view < sprite.views && view < kTyxMaxViews && sprite.images[view];
}

MemHandle ImageBlock(const LoadedSprite& sprite, int32_t view) {
    return HasView(sprite, view) ? sprite.images[view].get() : nullptr;
}

// The mask depends on the image: a view without an image gives null here even if it has a mask.
MemHandle MaskBlock(const LoadedSprite& sprite, int32_t view) {
    return HasView(sprite, view) ? sprite.masks[view].get() : nullptr;
}

const BITMAPINFOHEADER* InfoOf(const BlockLock& lock) {
    return lock.size() >= sizeof(BITMAPINFOHEADER)
               ? reinterpret_cast<const BITMAPINFOHEADER*>(lock.bytes())
               : nullptr;
}

} // namespace

// The image as the document keeps it: bits, size and the stride from its header.
ImageSource ImageSourceOf(const BlockLock& lock) {
    const BITMAPINFOHEADER* info = InfoOf(lock);
    if (!info)
        return ImageSource{nullptr, 0, 0, 0};
    const auto stride = static_cast<int32_t>(
        DibStride(static_cast<uint32_t>(info->biWidth), static_cast<uint32_t>(info->biBitCount)));
    return ImageSource{DibBits(info), info->biWidth, info->biHeight, stride};
}

bool MaskSourceOf(const BlockLock& lock, MaskSource* mask) {
    const BITMAPINFOHEADER* info = InfoOf(lock);
    if (!info)
        return false;
    const uint8_t* bits = DibBits(info);
    // The mask's size is what remains after the header and colours: bits 1064 bytes into a
    // 5000-byte block leave 3936. A block ending at or before its bits gives 0, where the unsigned
    // subtraction would wrap.
    const uint64_t offset = static_cast<uint64_t>(bits - lock.bytes());
    *mask = MaskSource{bits, lock.size() > offset ? lock.size() - offset : 0, info->biWidth,
                       info->biHeight, info->biBitCount};
    return true;
}

SpriteFrame::SpriteFrame(const LoadedSprite& sprite, int32_t view, int32_t cycle,
                         const uint32_t colors[kTintColors])
    : m_image(ImageBlock(sprite, view)), m_mask(MaskBlock(sprite, view)) {
    m_input.cycles = sprite.counts.cycles;
    m_input.curCycle = cycle;
    m_input.image = ImageSourceOf(m_image);
    // The input points at this object's own m_maskSource, so a memberwise copy would still point
    // into the frame it came from.
    if (MaskSourceOf(m_mask, &m_maskSource))
        m_input.mask = &m_maskSource;
    std::copy(colors, colors + kTintColors, m_input.colors);
}

// Cycles lie side by side in the image: 320 pixels with 8 cycles give frames 40 wide, and a
// remainder is dropped.
void FrameSize(const ComposeInput& input, int32_t* width, int32_t* height) {
    *width = input.cycles > 0 ? input.image.width / input.cycles : 0;
    *height = input.image.height;
}
