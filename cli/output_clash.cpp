/*
 * Finds colliding files by their identity instead of the spelling of their paths. Inputs are
 * gathered in a map by identity; outputs are then taken in order, each looked up among the inputs
 * and next among the outputs before it. The first hit ends the search with a sentence, and
 * stopping the command is left to the caller. Each identity list must run parallel to its file
 * list.
 */
#include "cli/output_clash.h"

#include <map>

#include "platform/file_identity.h"

namespace {

std::vector<FileIdentity> IdentitiesOf(const std::vector<NamedFile>& files) {
    std::vector<FileIdentity> ids;
    for (const NamedFile& file : files)
        ids.push_back(IdentifyFile(file.path));
    return ids;
}

} // namespace

std::string FindOutputClash(const std::vector<NamedFile>& inputs,
                            const std::vector<NamedFile>& outputs) {
    return FindOutputClash(inputs, IdentitiesOf(inputs), outputs, IdentitiesOf(outputs));
}

std::string FindOutputClash(const std::vector<NamedFile>& inputs,
                            const std::vector<FileIdentity>& inputIds,
                            const std::vector<NamedFile>& outputs,
                            const std::vector<FileIdentity>& outputIds) {
    std::map<FileIdentity, const NamedFile*> readFrom;
    // Several inputs may be one file; emplace keeps the first, and its description is the one a
    // message uses.
    for (size_t i = 0; i < inputs.size(); ++i)
        readFrom.emplace(inputIds[i], &inputs[i]);
    std::map<FileIdentity, const NamedFile*> writtenTo;
    for (size_t i = 0; i < outputs.size(); ++i) {
        const NamedFile& output = outputs[i];
        if (const auto input = readFrom.find(outputIds[i]); input != readFrom.end())
            return "refusing to write " + output.description + " over its input, " +
                   input->second->description;
        if (const auto [other, added] = writtenTo.emplace(outputIds[i], &output); !added)
            return other->second->description + " and " + output.description +
                   " would write one file";
    }
    return {};
}
