// The version block of the program file.
#pragma once

// The texts are unowned pointers; kVersion aims them at string constants, so they last as long as
// the program.
struct VersionBlock {
    unsigned fileVersion[4]; // 1.0.0.1
    unsigned productVersion[4];
    const char* fileVersionText; // "1, 0, 0, 1"
    const char* productVersionText;
    const char* fileDescription;
    const char* internalName;
    const char* originalFilename;
    const char* productName;
};

const VersionBlock& TyxVersionBlock();
