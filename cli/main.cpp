// tyxtool: packs, lists, extracts and renders TYX sprites from the command
// line, with the same rules as the desktop program.
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/option_values.h"

namespace {

struct CommandLine {
    CreateValues pack;
    std::string packScale = "outdoors";
    int32_t packViews = 1;
    bool packNoMask = false;
    InfoOptions info;
    ExtractOptions extract;
    RenderOptions render;
    std::vector<std::string> renderColors;
    std::string renderSize;
};

// A CLI11 check built from one of our parsers.
template <typename Parse> CLI::Validator Accepts(Parse parse, const std::string& expected) {
    return CLI::Validator(
        [parse, expected](std::string& text) {
            return parse(text) ? std::string() : "expected " + expected + ", got '" + text + "'";
        },
        ""); // the option's type name already shows the form
}

void AddPack(CLI::App& app, CommandLine& cl) {
    CLI::App* pack = app.add_subcommand(
        "pack", "Pack a sprite's member files into a TYX container, as the Create dialog does");
    pack->add_option("IMAGE", cl.pack.baseFileName,
                     "one image file of the sprite; its folder and name up to the first \"_0\" "
                     "give the base path")
        ->required();
    pack->add_option("-o,--output", cl.pack.outputFile,
                     "the TYX file; without a name or extension: folder + base name + \".TYX\"");
    pack->add_option("--cycles", cl.pack.numberCycles, "animation cycles per strip")
        ->capture_default_str();
    pack->add_option("--views", cl.packViews, "views: 1, or 8 (NAME_00 to NAME_07)")
        ->check(CLI::IsMember({1, 8}))
        ->capture_default_str();
    pack->add_flag("--no-mask", cl.packNoMask, "the sprite has no masks");
    pack->add_option("--mask-file", cl.pack.maskFile, "the mask of a one-view sprite");
    pack->add_option("--scale", cl.packScale, "the scale class")
        ->type_name("closeup|indoors|outdoors|area")
        ->check(Accepts(
            [](const std::string& t) {
                int32_t i;
                return ParseScaleName(t, &i);
            },
            "closeup|indoors|outdoors|area"))
        ->capture_default_str();
    const char* stored = "stored unchanged in the header";
    pack->add_option("--x-offset", cl.pack.xOffset, stored)->capture_default_str();
    pack->add_option("--y-offset", cl.pack.yOffset, stored)->capture_default_str();
    pack->add_option("--tile-width", cl.pack.tileWidth, stored)->capture_default_str();
    pack->add_option("--tile-height", cl.pack.tileHeight, stored)->capture_default_str();
    pack->add_option("--tile-mid-x", cl.pack.tileMidX, stored)->capture_default_str();
    pack->add_option("--tile-mid-y", cl.pack.tileMidY, stored)->capture_default_str();
}

void AddInfo(CLI::App& app, CommandLine& cl) {
    CLI::App* info =
        app.add_subcommand("info", "Show a container's header and member records (no decoding)");
    info->add_option("FILE", cl.info.file, "the TYX file")->required();
    info->add_flag("--json", cl.info.json, "print one JSON object");
}

void AddExtract(CLI::App& app, CommandLine& cl) {
    CLI::App* extract =
        app.add_subcommand("extract", "Write every member back as a file, byte for byte");
    extract->add_option("FILE", cl.extract.file, "the TYX file")->required();
    extract->add_option("-d,--dir", cl.extract.folder, "the folder to write into (made if missing)")
        ->required();
}

void AddRender(CLI::App& app, CommandLine& cl) {
    CLI::App* render = app.add_subcommand(
        "render", "Composite one view and cycle over the grid, as a document window paints");
    render->add_option("FILE", cl.render.file, "the TYX file")->required();
    render->add_option("-o,--output", cl.render.output, "the picture: .bmp (RGB565) or .png")
        ->type_name("OUT.bmp|OUT.png")
        ->required()
        ->check(Accepts(
            [](const std::string& t) { return PictureFormatOf(t) != PictureFormat::Unknown; },
            "a path ending in .bmp or .png"));
    render->add_option("--view", cl.render.view, "view index (clamped)")->capture_default_str();
    render->add_option("--cycle", cl.render.cycle, "cycle index (clamped)")->capture_default_str();
    render->add_option("--color", cl.renderColors, "tint colour I (0 to 7), default black")
        ->type_name("I=#RRGGBB")
        ->check(Accepts(
            [](const std::string& t) {
                int i;
                uint32_t c;
                return ParseColorAssignment(t, &i, &c);
            },
            "I=#RRGGBB with I from 0 to 7"));
    render->add_option("--size", cl.renderSize, "surface size, default the frame's own")
        ->type_name("WxH")
        ->check(Accepts(
            [](const std::string& t) {
                SurfaceSize s;
                return ParseSurfaceSize(t, &s);
            },
            "WxH, each from 1 to 16384"));
}

int Dispatch(const CLI::App& app, CommandLine& cl) {
    if (app.got_subcommand("pack")) {
        ParseScaleName(cl.packScale, &cl.pack.scale);
        cl.pack.multipleViews = cl.packViews == 8;
        cl.pack.hasMask = !cl.packNoMask;
        return RunPack(cl.pack, std::cout, std::cerr);
    }
    if (app.got_subcommand("info"))
        return RunInfo(cl.info, std::cout, std::cerr);
    if (app.got_subcommand("extract"))
        return RunExtract(cl.extract, std::cout, std::cerr);
    for (const std::string& text : cl.renderColors) {
        int index = 0;
        uint32_t color = 0;
        ParseColorAssignment(text, &index, &color);
        cl.render.colors[index] = color;
    }
    if (!cl.renderSize.empty()) {
        SurfaceSize size{};
        ParseSurfaceSize(cl.renderSize, &size);
        cl.render.size = size;
    }
    return RunRender(cl.render, std::cout, std::cerr);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"tyxtool: pack, inspect, extract and render TYX sprite containers"};
    app.require_subcommand(1);
    CommandLine cl;
    AddPack(app, cl);
    AddInfo(app, cl);
    AddExtract(app, cl);
    AddRender(app, cl);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return kExitUsage;
    }
    return Dispatch(app, cl);
}
