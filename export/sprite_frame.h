// What the compositing unit draws for one view and cycle of a loaded sprite:
// the one place a picture's input is made from the sprite model.
#pragma once

#include <cstdint>

#include "container/sprite.h"
#include "platform/block_owner.h"
#include "viewer/compose/compose.h"

// Locks the view's image and mask for as long as it lives. A view outside the
// loaded ones (or without an image) gives an empty strip and no mask.
class SpriteFrame {
public:
    SpriteFrame(const LoadedSprite& sprite, int32_t view, int32_t cycle,
                const uint32_t colors[kTintColors]);
    SpriteFrame(const SpriteFrame&) = delete;
    SpriteFrame& operator=(const SpriteFrame&) = delete;

    const ComposeInput& input() const { return m_input; }

private:
    BlockLock m_image;
    BlockLock m_mask;
    MaskSource m_maskSource{};
    ComposeInput m_input{};
};

// The compositing unit's view of a locked image or mask block. A block too
// short for its header gives an empty image, or false and no mask.
ImageSource ImageSourceOf(const BlockLock& lock);
bool MaskSourceOf(const BlockLock& lock, MaskSource* mask);

// The frame's own size: image width / cycles by the image height (0 x height
// without cycles).
void FrameSize(const ComposeInput& input, int32_t* width, int32_t* height);
