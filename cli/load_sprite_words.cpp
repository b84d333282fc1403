#include "cli/load_sprite_words.h"

#include "cli/container_words.h"
#include "cli/open_container.h"

bool LoadSpriteFor(const std::string& path, LoadedSprite* sprite, std::string* error,
                   const LoadOptions& options) {
    if (!CanOpenContainerFile(path, error))
        return false;
    const ContainerStatus status = LoadSprite(path.c_str(), options, sprite);
    if (status.ok())
        return true;
    *error = ContainerFaultText(path, status);
    return false;
}
