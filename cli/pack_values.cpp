#include "cli/pack_values.h"

#include <cstdint>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "cli/option_values.h"
#include "platform/file.h"
#include "platform/system_error.h"

namespace {

using Json = nlohmann::json;

// Parses the options of each line or entry of one list. One parser serves
// the whole list: making CLI11's anew for each of 1,000 lines took most of
// the time a batch spends before its first sprite starts.
class WordsParser {
public:
    explicit WordsParser(const PackValueText& defaults) : m_defaults(defaults) {
        m_app.add_option("IMAGE", m_text.values.baseFileName)->required();
        AddPackValueOptions(m_app, m_text);
        m_app.add_option("--depfile", m_depfile);
    }

    // `words` is a line split as a shell would, or the words of a manifest entry.
    template <typename Words>
    bool Parse(Words words, CreateValues* values, std::string* depfile, std::string* error) {
        m_text = m_defaults; // the options are bound to m_text's fields
        m_depfile.clear();
        m_app.clear();
        try {
            if constexpr (std::is_same_v<Words, std::string>) {
                m_app.parse(words, false);
            } else {
                std::reverse(words.begin(), words.end()); // CLI11 takes them last first
                m_app.parse(words);
            }
        } catch (const CLI::ParseError& e) {
            *error = e.what();
            return false;
        }
        *values = m_text.Finish();
        *depfile = m_depfile;
        return true;
    }

private:
    const PackValueText& m_defaults;
    PackValueText m_text;
    std::string m_depfile;
    CLI::App m_app;
};

bool ReadLines(const std::string& path, const std::string& content, WordsParser& parser,
               std::vector<CreateValues>* sprites, std::vector<std::string>* depfiles,
               std::string* error) {
    std::istringstream lines(content);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#')
            continue;
        CreateValues values;
        std::string depfile;
        std::string reason;
        if (!parser.Parse(line, &values, &depfile, &reason)) {
            *error = path + " line " + std::to_string(number) + ": " + reason;
            return false;
        }
        sprites->push_back(values);
        depfiles->push_back(depfile);
    }
    return true;
}

// One manifest entry: the same names as the options, without the dashes
// and with '_' for '-': {"image": ..., "cycles": 4, "no_mask": true, ...}.
bool ReadEntry(const Json& entry, WordsParser& parser, CreateValues* values, std::string* depfile,
               std::string* error) {
    if (!entry.is_object() || !entry.contains("image") || !entry["image"].is_string()) {
        *error = "an entry is an object with an \"image\" string";
        return false;
    }
    std::vector<std::string> words = {entry["image"].get<std::string>()};
    for (const auto& [key, value] : entry.items()) {
        if (key == "image")
            continue;
        std::string option = "--" + key;
        for (char& c : option)
            c = c == '_' ? '-' : c;
        if (value.is_boolean()) {
            if (value.get<bool>())
                words.push_back(option);
            continue;
        }
        words.push_back(option + "=" +
                        (value.is_string() ? value.get<std::string>() : value.dump()));
    }
    return parser.Parse(words, values, depfile, error);
}

bool ReadManifest(const std::string& path, const std::string& content, WordsParser& parser,
                  std::vector<CreateValues>* sprites, std::vector<std::string>* depfiles,
                  std::string* error) {
    const Json doc = Json::parse(content, nullptr, false);
    if (doc.is_discarded()) {
        *error = path + " is not valid JSON";
        return false;
    }
    const Json& entries = doc.is_object() && doc.contains("sprites") ? doc["sprites"] : doc;
    if (!entries.is_array()) {
        *error = path + ": the manifest is an array of sprites or {\"sprites\": [...]}";
        return false;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        CreateValues values;
        std::string depfile;
        std::string reason;
        if (!ReadEntry(entries[i], parser, &values, &depfile, &reason)) {
            *error = path + " sprite " + std::to_string(i) + ": " + reason;
            return false;
        }
        sprites->push_back(values);
        depfiles->push_back(depfile);
    }
    return true;
}

} // namespace

// Works on a copy and lets the text fields override their counterparts in it. The scale name
// should have passed the option check, because an unknown one leaves v.scale as it was.
CreateValues PackValueText::Finish() const {
    CreateValues v = values;
    ParseScaleName(scale, &v.scale);
    v.multipleViews = views == 8;
    v.hasMask = !noMask;
    return v;
}

void AddPackValueOptions(CLI::App& app, PackValueText& text) {
    CreateValues& v = text.values;
    app.add_option("-o,--output", v.outputFile,
                   "the TYX file; without a name or extension: folder + base name + \".TYX\"");
    app.add_option("--cycles", v.numberCycles, "animation cycles per strip (1 or more)")
        ->check(CLI::Range(1, INT32_MAX))
        ->capture_default_str();
    app.add_option("--views", text.views, "views: 1, or 8 (NAME_00 to NAME_07)")
        ->check(CLI::IsMember({1, 8}))
        ->capture_default_str();
    app.add_flag("--no-mask", text.noMask, "the sprite has no masks");
    app.add_option("--mask-file", v.maskFile, "the mask of a one-view sprite");
    app.add_option("--scale", text.scale, "the scale class")
        ->type_name("closeup|indoors|outdoors|area")
        ->check(Accepts(
            [](const std::string& t) {
                int32_t i;
                return ParseScaleName(t, &i);
            },
            "closeup|indoors|outdoors|area"))
        ->capture_default_str();
    const char* stored = "stored unchanged in the header";
    app.add_option("--x-offset", v.xOffset, stored)->capture_default_str();
    app.add_option("--y-offset", v.yOffset, stored)->capture_default_str();
    app.add_option("--tile-width", v.tileWidth, stored)->capture_default_str();
    app.add_option("--tile-height", v.tileHeight, stored)->capture_default_str();
    app.add_option("--tile-mid-x", v.tileMidX, stored)->capture_default_str();
    app.add_option("--tile-mid-y", v.tileMidY, stored)->capture_default_str();
}

namespace {

// A list is read whole (a manifest is parsed whole), but never more than
// this, and a line of a plain list never longer: /dev/zero is no list.
constexpr size_t kMostListBytes = size_t{64} << 20;
constexpr size_t kMostLineBytes = size_t{64} << 10;

// Watches the text as it comes: its kind once its first character that is
// not a space is seen, and the length of the line being read.
class ListLimits {
public:
    explicit ListLimits(const std::string& path) : m_path(path) {}

    // False with the reason in `error` once the text goes past a limit.
    bool Take(const char* bytes, size_t size, size_t total, std::string* error) {
        if (total > kMostListBytes) {
            *error = m_path + " is larger than " + std::to_string(kMostListBytes >> 20) +
                     " MiB, more than any list of sprites";
            return false;
        }
        for (size_t i = 0; i < size; ++i)
            if (!TakeByte(bytes[i], error))
                return false;
        return true;
    }

private:
    bool TakeByte(char c, std::string* error) {
        if (c == '\n') {
            ++m_line;
            m_lineBytes = 0;
            return true;
        }
        if (!m_kindKnown && c != ' ' && c != '\t' && c != '\r') {
            m_kindKnown = true;
            m_manifest = c == '[' || c == '{';
        }
        if (++m_lineBytes > kMostLineBytes && !m_manifest) {
            *error = m_path + " line " + std::to_string(m_line) + " is longer than " +
                     std::to_string(kMostLineBytes) + " bytes";
            return false;
        }
        return true;
    }

    const std::string& m_path;
    size_t m_line = 1;
    size_t m_lineBytes = 0;
    bool m_kindKnown = false;
    bool m_manifest = false;
};

// The whole file through the file layer (UTF-8 names on every system),
// within the limits above. False with the reason in `error`.
bool ReadListFile(const std::string& path, std::string* text, std::string* error) {
    std::FILE* file = OpenReadStream(path.c_str());
    if (!file) {
        *error = "cannot open " + path + ": " + SystemErrorText(LastSystemError());
        return false;
    }
    ClearStreamError();
    ListLimits limits(path);
    char buffer[65536];
    size_t n;
    bool within = true;
    while (within && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        within = limits.Take(buffer, n, text->size() + n, error);
        if (within)
            text->append(buffer, n);
    }
    const int failure = within && std::ferror(file) ? LastStreamError() : 0;
    std::fclose(file);
    if (failure)
        *error = "cannot open " + path + ": " + SystemErrorText(failure);
    return within && !failure;
}

} // namespace

bool ReadPackList(const std::string& path, const PackValueText& defaults,
                  std::vector<CreateValues>* sprites, std::vector<std::string>* depfiles,
                  std::string* error) {
    std::string text;
    if (!ReadListFile(path, &text, error))
        return false;
    const size_t first = text.find_first_not_of(" \t\r\n");
    WordsParser parser(defaults);
    if (first != std::string::npos && (text[first] == '[' || text[first] == '{'))
        return ReadManifest(path, text, parser, sprites, depfiles, error);
    return ReadLines(path, text, parser, sprites, depfiles, error);
}
