// A sprite's pack options, the same on the command line, on each line of a
// --from list and in a JSON manifest.
#pragma once

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "container/create_paths.h"

// The options as typed, turned into the Create values by Finish.
struct PackValueText {
    CreateValues values;
    std::string scale = "outdoors";
    int32_t views = 1;
    bool noMask = false;

    CreateValues Finish() const;
};

// CLI11 checks built from our parsers share this form.
template <typename Parse> CLI::Validator Accepts(Parse parse, const std::string& expected) {
    return CLI::Validator(
        [parse, expected](std::string& text) {
            return parse(text) ? std::string() : "expected " + expected + ", got '" + text + "'";
        },
        ""); // the option's type name already shows the form
}

// -o, --cycles, --views, --no-mask, --mask-file, --scale and the six
// placement options, bound to `text`.
void AddPackValueOptions(CLI::App& app, PackValueText& text);

// The sprites listed in `path`: a JSON manifest when its first character
// that is not a space opens an array or object, else one sprite a line
// ("IMAGE [options]"; empty lines and lines starting with '#' are skipped).
// Options not given on a line or in an entry come from `defaults`. A line or
// entry may also name its own depfile (`--depfile F`, "depfile": "F"), one
// string in `depfiles` per sprite, empty for none. False with the file, the
// line or entry, and the reason in `error`.
bool ReadPackList(const std::string& path, const PackValueText& defaults,
                  std::vector<CreateValues>* sprites, std::vector<std::string>* depfiles,
                  std::string* error);
