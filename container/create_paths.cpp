/*
 * Turns the Create values into a pack request, and a failed result into its message.
 * MakePackTyxArgs derives the base path first, because the base name it yields completes an output
 * typed as a folder or without a name or extension.
 */
#include "container/create_paths.h"

#include <cstdio>

#include "container/format.h"

#include "platform/file.h"
#include "platform/split_path.h"

TyxResult MakeBasePath(const std::string& imagePath, std::string* basePath, std::string* baseName) {
    PathParts parts = SplitPath(imagePath);
    std::string name = parts.name;
    // "tank_03" and "tank_0_03" both become "tank"; a name without "_0" stays whole.
    size_t cut = name.find("_0");
    if (cut != std::string::npos)
        name.erase(cut);
    *baseName = name;
    *basePath = parts.drive + parts.folder + name;
    return basePath->size() > kMaxComposedPath ? E_INVALIDARG : S_OK;
}

TyxResult MakeOutputPath(const std::string& typedOutput, const std::string& baseName,
                         std::string* outputPath) {
    if (!typedOutput.empty() && IsFolder(typedOutput.c_str())) {
        const char last = typedOutput.back();
        const bool separated = last == '/' || last == '\\';
        *outputPath = typedOutput + (separated ? "" : "/") + baseName + ".TYX";
        return outputPath->size() > kMaxComposedPath ? E_INVALIDARG : S_OK;
    }
    // A typed "out/new" has no extension, so with base name "tank" it becomes "out/tank.TYX".
    PathParts parts = SplitPath(typedOutput);
    if (!parts.name.empty() && !parts.ext.empty()) {
        *outputPath = typedOutput;
        return S_OK;
    }
    *outputPath = parts.drive + parts.folder + baseName + ".TYX";
    return outputPath->size() > kMaxComposedPath ? E_INVALIDARG : S_OK;
}

TyxResult MakePackTyxArgs(const CreateValues& values, PackTyxArgs* args) {
    std::string baseName;
    TyxResult baseResult = MakeBasePath(values.baseFileName, &args->basePath, &baseName);
    // Runs before the base result is tested, so the output path is there for the failure message
    // either way.
    TyxResult outputResult = MakeOutputPath(values.outputFile, baseName, &args->outputPath);
    if (baseResult != S_OK)
        return baseResult;
    if (outputResult != S_OK)
        return outputResult;
    // Must come before the flags are set, as scale indexes ScaleFlags there.
    if (values.scale < 0 || values.scale >= kScaleCount)
        return E_INVALIDARG;

    args->extension = "JPG";
    args->flags = ScaleFlags[values.scale] | (values.hasMask ? TYXF_MASK : 0u);
    args->cycles = values.numberCycles;
    args->views = values.multipleViews ? 8 : 1;
    static_cast<SpritePlacement&>(*args) = values;
    // Clears a mask path left from an earlier use of the same args.
    args->maskPath.reset();
    if (!values.maskFile.empty())
        args->maskPath = values.maskFile;
    return S_OK;
}

TyxResult CallPackTyx(const PackTyxArgs& args) {
    return PackSprite(args);
}

std::string CreateFailureText(const std::string& outputPath, TyxResult result) {
    char code[16];
    // The cast prints a negative result as its 32-bit pattern: -1 gives "ffffffff".
    std::snprintf(code, sizeof code, "%x", static_cast<uint32_t>(result));
    return "Couldn't create " + outputPath + "!\nError code x" + code;
}
