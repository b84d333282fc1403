// Art files turned into member files, for tyxtool's import, pack and check
// and the Create dialog: the reading, the strip encoding and the member names.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "container/create_paths.h"
#include "import/art.h"
#include "import/strip_encoder.h"

struct ArtOptions {
    int32_t quality = 95;
    int32_t opaqueFrom = 255;
    std::string grid;                // "COLSxROWS": one sheet, rows are views
    std::optional<int32_t> maxError; // refuse when a view's largest error is over it
};

// "COLSxROWS" with COLS 1 to 4096 and ROWS 1 to 8.
bool ParseGrid(const std::string& text, int32_t* cols, int32_t* rows);

struct ArtMembers {
    std::string name; // the sprite's base name
    int32_t cycles = 0;
    std::vector<std::string> reads; // every art file read
    std::vector<ViewMembers> views; // 1 or 8
};

// Reads the art named by values.baseFileName (views and cycles from the
// values, the grid from the options) and encodes it. Its mask codes come from
// the art by the rule; from values.maskFile instead when one is given (one
// view, the strip's or one frame's size, which is then read as a file of the
// art); none when !values.hasMask. False with the reason; `refusal`, when
// given, gets the file at fault and the reason apart.
bool MakeArtMembers(const CreateValues& values, const ArtOptions& options, ArtMembers* members,
                    std::string* failure, ArtError* refusal = nullptr);

// The member files' names in `folder`: NAME.JPG / NAME.BMP, or NAME_0k.JPG /
// NAME_0k.BMP for eight views (no .BMP where the view has no mask member
// of our making). Writes them (each complete or not at all) and
// lists them in `written`. False with the reason.
bool WriteArtMembers(const ArtMembers& members, const std::string& folder,
                     std::vector<std::string>* written, std::string* failure);

// The path of the image member of view 0 in `folder`, as pack takes it.
std::string FirstImageMember(const ArtMembers& members, const std::string& folder);

// The first view whose largest error is over `maxError`, or -1.
int32_t ViewOverLimit(const ArtMembers& members, int32_t maxError);
