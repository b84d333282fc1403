// Every `#include "dir/..."` in the repository points down the layer order
// (or within its own folder), and POSIX headers appear only in platform/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = TYX_SOURCE_DIR;

// The folders each folder may include from, besides itself. tests/ may
// include anything; nothing may include from tests/, bench/ or fuzz/ but
// themselves.
const std::map<std::string, std::set<std::string>> kAllowed = {
    // README.md "Layers" too
    {"platform", {}},
    {"image", {"platform"}},
    {"container", {"platform", "image"}},
    {"viewer/compose", {}},
    {"export", {"platform", "image", "container", "viewer/compose"}},
    {"framework", {"platform"}},
    {"res", {"platform", "framework"}},
    {"viewer", {"platform", "image", "container", "viewer/compose", "export", "framework"}},
    {"app",
     {"platform", "image", "container", "viewer/compose", "export", "import", "framework", "res",
      "viewer"}},
    {"packaging", {"platform", "framework", "res"}},
    {"import", {"platform", "image", "container", "viewer/compose", "export"}},
    {"cli", {"platform", "image", "container", "viewer/compose", "export", "import"}},
    {"python", {"platform", "image", "container", "viewer/compose", "export", "import", "cli"}},
    {"web", {"platform", "image", "container", "viewer/compose", "export", "cli"}},
    {"samples", {"platform", "image", "container", "export"}},
    {"bench", {"platform", "image", "container", "viewer/compose", "export", "import"}},
    {"fuzz",
     {"platform", "image", "container", "viewer/compose", "export", "import", "cli", "web"}},
};

// Headers of POSIX and of the systems it runs on, which only platform/ may
// use. Tests are left out: they make the situations the product must cope
// with (other users, FIFOs, child processes) and check them with the system.
const std::regex kSystemHeader(
    R"(^(unistd|fcntl|dirent|strings|pwd|grp|poll|pthread|dlfcn|termios|spawn|glob|fnmatch|)"
    R"(syslog|utime|sys/.*|netinet/.*|arpa/.*|linux/.*)\.h$)");

// The folder a source path belongs to: viewer/compose is a layer of its own.
std::string FolderOf(const fs::path& relative) {
    const std::string text = relative.generic_string();
    if (text.rfind("viewer/compose/", 0) == 0)
        return "viewer/compose";
    return text.substr(0, text.find('/'));
}

struct Include {
    std::string file;
    int line;
    bool quoted;
    std::string target;
};

std::vector<Include> IncludesOf(const fs::path& path, const std::string& name) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> found;
    std::ifstream in(path);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::smatch m;
        if (std::regex_search(text, m, include))
            found.push_back({name, line, m[1] == "\"", m[2]});
    }
    return found;
}

std::vector<Include> AllIncludes() {
    std::vector<Include> all;
    for (auto it = fs::recursive_directory_iterator(kRoot);
         it != fs::recursive_directory_iterator(); ++it) {
        const fs::directory_entry& entry = *it;
        const fs::path relative = fs::relative(entry.path(), kRoot);
        const std::string first = relative.begin()->string();
        // Build folders hold no sources of ours but many files: not entered.
        if (first.rfind("build", 0) == 0 || first[0] == '.') {
            it.disable_recursion_pending();
            continue;
        }
        if (!entry.is_regular_file())
            continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h" && ext != ".inc")
            continue;
        for (Include& include : IncludesOf(entry.path(), relative.generic_string()))
            all.push_back(std::move(include));
    }
    return all;
}

using LayerTable = std::map<std::string, std::set<std::string>>;

// The README's "Layers" table: each row's folder and the folders it may
// include, in backticks ("nothing" for none). Rows outside the section are
// not read.
LayerTable ReadmeLayers(std::istream& readme) {
    static const std::regex row(R"(^\|\s*`([^`]+)`\s*\|[^|]*\|([^|]*)\|\s*$)");
    static const std::regex name("`([^`]+)`");
    LayerTable table;
    bool inSection = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind("## ", 0) == 0)
            inSection = line == "## Layers";
        std::smatch m;
        if (!inSection || !std::regex_match(line, m, row))
            continue;
        std::set<std::string>& allowed = table[m[1]];
        const std::string cell = m[2];
        for (auto it = std::sregex_iterator(cell.begin(), cell.end(), name);
             it != std::sregex_iterator(); ++it)
            allowed.insert((*it)[1]);
    }
    return table;
}

// The folder an include names, or empty for one relative to the file.
std::string TargetFolder(const std::string& target) {
    if (target.find('/') == std::string::npos)
        return {};
    return FolderOf(target);
}

} // namespace

TEST(LayerOrder, EveryIncludePointsDownTheLayers) {
    const std::vector<Include> includes = AllIncludes();
    ASSERT_GT(includes.size(), 100u) << "the sources were not found under " << kRoot;
    for (const Include& inc : includes) {
        if (!inc.quoted)
            continue;
        const std::string from = FolderOf(inc.file);
        const std::string to = TargetFolder(inc.target);
        if (to.empty() || to == from || from == "tests")
            continue;
        const auto rule = kAllowed.find(from);
        ASSERT_NE(rule, kAllowed.end()) << inc.file << ": folder " << from << " has no place";
        EXPECT_TRUE(rule->second.count(to)) << inc.file << ":" << inc.line << " includes "
                                            << inc.target << " (" << from << " -> " << to << ")";
    }
}

TEST(LayerOrder, SystemHeadersOnlyInPlatform) {
    for (const Include& inc : AllIncludes()) {
        const std::string from = FolderOf(inc.file);
        if (inc.quoted || from == "platform" || from == "tests")
            continue;
        EXPECT_FALSE(std::regex_match(inc.target, kSystemHeader))
            << inc.file << ":" << inc.line << " includes <" << inc.target << ">";
    }
}

TEST(LayerOrder, TheReadmeTableIsTheRuleTable) {
    std::ifstream readme(kRoot / "README.md");
    ASSERT_TRUE(readme) << "README.md not found under " << kRoot;
    EXPECT_EQ(ReadmeLayers(readme), kAllowed);
}

TEST(LayerOrder, TheReadmeTableIsReadRowByRow) {
    std::istringstream text("| `a` | x | nothing |\n"
                            "## Layers\n"
                            "| folder | what it is | may include |\n"
                            "| `image` | decoding | `platform` |\n"
                            "| `viewer/compose` | pictures | nothing |\n"
                            "| `export` | writers | `platform`, `viewer/compose` |\n"
                            "## Layout\n"
                            "| `b` | y | `image` |\n");
    const LayerTable expected = {{"image", {"platform"}},
                                 {"viewer/compose", {}},
                                 {"export", {"platform", "viewer/compose"}}};
    EXPECT_EQ(ReadmeLayers(text), expected);
}

TEST(LayerOrder, TheRulesCatchABrokenArrow) {
    EXPECT_EQ(FolderOf("viewer/compose/compose.h"), "viewer/compose");
    EXPECT_EQ(FolderOf("container/loader.cpp"), "container");
    EXPECT_FALSE(kAllowed.at("container").count("viewer/compose"));
    EXPECT_FALSE(kAllowed.at("image").count("container"));
    EXPECT_FALSE(kAllowed.at("bench").count("tests"));
    EXPECT_TRUE(std::regex_match("sys/stat.h", kSystemHeader));
    EXPECT_FALSE(std::regex_match("cstdio", kSystemHeader));
}
