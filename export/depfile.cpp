#include "export/depfile.h"

#include <set>

#include "export/output_files.h"

bool EscapeDepfilePath(std::string_view path, std::string* escaped) {
    escaped->clear();
    if (path.empty() || path.back() == '\\' || path.find_first_of("\r\n") != std::string_view::npos)
        return false;
    size_t backslashes = 0; // in the run just before the current character
    for (char c : path) {
        if (c == ' ' || c == '#') {
            escaped->append(backslashes, '\\');
            escaped->push_back('\\');
        }
        if (c == '$')
            escaped->push_back('$');
        escaped->push_back(c);
        backslashes = c == '\\' ? backslashes + 1 : 0;
    }
    return true;
}

ExportResult DepfileText(const std::string& output, const std::vector<std::string>& inputs,
                         std::string* text) {
    std::string escaped;
    if (!EscapeDepfilePath(output, &escaped))
        return ExportResult::Fail(ExportStatus::Unrepresentable);
    *text = escaped + ":";
    std::set<std::string> seen;
    for (const std::string& input : inputs) {
        if (!seen.insert(input).second)
            continue;
        if (!EscapeDepfilePath(input, &escaped))
            return ExportResult::Fail(ExportStatus::Unrepresentable);
        *text += " \\\n  " + escaped;
    }
    *text += "\n";
    return {};
}

ExportResult WriteDepfile(const std::string& depfilePath, const std::string& output,
                          const std::vector<std::string>& inputs) {
    std::string text;
    if (ExportResult r = DepfileText(output, inputs, &text); !r.ok())
        return r;
    return WriteTextFile(text, depfilePath);
}
