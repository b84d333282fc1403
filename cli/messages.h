// tyxtool's messages beyond the container's reason words
// (container/fault_text.h): a sprite loaded with its failure in words, the
// views that did not decode, an export step's failure, the art's error figures.
#pragma once

#include <cstdint>
#include <string>

#include "container/sprite.h"
#include "export/export_result.h"
#include "import/art_members.h"

// False with the file and the reason in `error`.
bool LoadSpriteFor(const std::string& path, LoadedSprite* sprite, std::string* error,
                   const LoadOptions& options = LoadOptions{});

// When `view` (one the header declares) has no image because a view's image
// did not decode, the file and that view: "walk.tyx: view 3: image damaged",
// with "view 5 is not loaded: " before it for a later view. Empty when the
// view's image is there or the header does not declare it.
std::string UndecodedViewText(const std::string& path, const LoadedSprite& sprite, int32_t view);

// An export step's failure as a sentence that names the file.
std::string ExportFailureText(const std::string& path, const ExportResult& result);

// Why the page of `container` was not written to `html`, when it was refused
// before writing (a build without the page, a container that cannot be read);
// empty otherwise.
std::string HtmlPageRefusal(const ExportResult& result, const std::string& container,
                            const std::string& html);

// One line a view: "NAME view V: JPEG error largest L, mean M".
std::string ErrorFigures(const ArtMembers& members);

// The first view over `maxError` as a reason, or empty.
std::string ErrorOverLimit(const ArtMembers& members, int32_t maxError);
