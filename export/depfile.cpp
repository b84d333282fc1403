/*
 * Builds the text of a Make-style rule and writes it to a file. The single-output overloads wrap
 * their path in a vector and forward it. WriteDepfile finishes the text before it touches the
 * disk, so a path that cannot be spelled leaves an existing depfile alone.
 */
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
    return DepfileText(std::vector<std::string>{output}, inputs, text);
}

ExportResult DepfileText(const std::vector<std::string>& outputs,
                         const std::vector<std::string>& inputs, std::string* text) {
    std::string escaped;
    text->clear();
    // After a failure text may hold part of a rule, so use it only when the result is ok.
    for (const std::string& output : outputs) {
        if (!EscapeDepfilePath(output, &escaped))
            return ExportResult::Fail(ExportStatus::Unrepresentable);
        *text += (text->empty() ? "" : " ") + escaped;
    }
    // A rule needs a target, so an empty list of outputs fails.
    if (text->empty())
        return ExportResult::Fail(ExportStatus::Unrepresentable);
    *text += ":";
    std::set<std::string> seen;
    for (const std::string& input : inputs) {
        // Repeats are found by exact spelling: a.png and ./a.png are both listed.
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
    return WriteDepfile(depfilePath, std::vector<std::string>{output}, inputs);
}

ExportResult WriteDepfile(const std::string& depfilePath, const std::vector<std::string>& outputs,
                          const std::vector<std::string>& inputs) {
    std::string text;
    if (ExportResult r = DepfileText(outputs, inputs, &text); !r.ok())
        return r;
    return WriteTextFile(text, depfilePath);
}
