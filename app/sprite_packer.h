// What the Create dialog packs with: the real packer unless a test hands the
// dialog one of its own to see the arguments.
#pragma once

#include "container/create_paths.h"

class SpritePacker {
public:
    virtual ~SpritePacker() = default;
    virtual TyxResult Pack(const PackTyxArgs& args) const { return CallPackTyx(args); }
};
