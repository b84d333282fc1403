/*
 * Puts failures and measurements into the sentences tyxtool shows. Nothing here prints: text is
 * returned or left in `error`, and the functions that look for a problem return an empty string
 * when they find none. Loading probes the path before the container layer gets it, so a folder or
 * a file that cannot be opened is told apart from a bad container.
 */
#include "cli/messages.h"

#include <algorithm>
#include <cstdio>

#include "cli/open_container.h"
#include "container/fault_text.h"
#include "platform/system_error.h"

std::string UndecodedViewText(const std::string& path, const LoadedSprite& sprite, int32_t view) {
    // Capped at kTyxMaxViews, so a larger count in the header never widens the range that `view`
    // may index.
    const int32_t declared = std::min<int32_t>(sprite.views, kTyxMaxViews);
    if (view < 0 || view >= declared || sprite.images[view])
        return {};
    int32_t damaged = 0; // loading stops at the first view whose image fails
    while (damaged < view && sprite.images[damaged])
        ++damaged;
    // With images for views 0 to 2 only, asking for view 5 stops `damaged` at 3: the text says
    // view 5 is not loaded and blames view 3. Asking for view 3 itself needs no such prefix.
    const std::string later =
        damaged < view ? "view " + std::to_string(view) + " is not loaded: " : "";
    return path + ": " + later + DamagedViewReason(damaged);
}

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

std::string ExportFailureText(const std::string& path, const ExportResult& result) {
    switch (result.status) {
    case ExportStatus::CannotCreate:
        return "cannot create " + path + ": " + SystemErrorText(result.systemError);
    case ExportStatus::WriteFailed:
        // A write can fail with no system error recorded; the reason is then left off instead of
        // describing error 0.
        return "cannot write " + path +
               (result.systemError ? std::string(": ") + SystemErrorText(result.systemError) : "");
    case ExportStatus::NotRegularFile:
        return "cannot write " + path + ": it is not a regular file";
    default:
        return "cannot write " + path + ": " + ExportStatusText(result.status);
    }
}

std::string ErrorFigures(const ArtMembers& members) {
    std::string lines;
    for (size_t v = 0; v < members.views.size(); ++v) {
        const ViewError& e = members.views[v].error;
        char text[160];
        std::snprintf(text, sizeof text, "%s view %zu: JPEG error largest %d, mean %.2f\n",
                      members.name.c_str(), v, e.largest, e.mean);
        lines += text;
    }
    return lines;
}

std::string ErrorOverLimit(const ArtMembers& members, int32_t maxError) {
    const int32_t v = ViewOverLimit(members, maxError);
    if (v < 0)
        return {};
    return members.name + " view " + std::to_string(v) + ": JPEG error " +
           std::to_string(members.views[static_cast<size_t>(v)].error.largest) +
           " is over --max-error " + std::to_string(maxError);
}

std::string HtmlPageRefusal(const ExportResult& result, const std::string& container,
                            const std::string& html) {
    if (result.status == ExportStatus::NoWebPage)
        return html + ": this tyxtool was built without the browser page";
    if (result.status == ExportStatus::ReadFailed)
        return container + ": cannot read: " + SystemErrorText(result.systemError);
    // Success ends here as well as every other failure, so an empty string alone does not mean the
    // page was written.
    return {};
}
