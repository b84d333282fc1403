/*
 * Loads a sprite and puts a failure, or a view left without an image, into words that name the
 * file.
 */
#include "cli/load_sprite_words.h"

#include <algorithm>

#include "cli/container_words.h"
#include "cli/open_container.h"
#include "container/fault_text.h"

std::string UndecodedViewText(const std::string& path, const LoadedSprite& sprite, int32_t view) {
    // The declared count is capped before it serves as the bound for indexing the images.
    const int32_t declared = std::min<int32_t>(sprite.views, kTyxMaxViews);
    if (view < 0 || view >= declared || sprite.images[view])
        return {};
    int32_t damaged = 0; // loading stops at the first view whose image fails
    // Stops at `view` at the latest, whose image is known to be absent; if it gets that far, the
    // asked view is itself the damaged one.
    while (damaged < view && sprite.images[damaged])
        ++damaged;
    const std::string later =
        damaged < view ? "view " + std::to_string(view) + " is not loaded: " : "";
    return path + ": " + later + DamagedViewReason(damaged);
}

bool LoadSpriteFor(const std::string& path, LoadedSprite* sprite, std::string* error) {
    if (!CanOpenContainerFile(path, error))
        return false;
    const ContainerStatus status = LoadSprite(path.c_str(), LoadOptions{}, sprite);
    if (status.ok())
        return true;
    *error = ContainerFaultText(path, status);
    return false;
}
