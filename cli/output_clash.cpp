#include "cli/output_clash.h"

#include <map>

#include "platform/file_identity.h"

std::string FindOutputClash(const std::vector<NamedFile>& inputs,
                            const std::vector<NamedFile>& outputs) {
    std::map<FileIdentity, const NamedFile*> readFrom;
    for (const NamedFile& input : inputs)
        readFrom.emplace(IdentifyFile(input.path), &input);
    std::map<FileIdentity, const NamedFile*> writtenTo;
    for (const NamedFile& output : outputs) {
        const FileIdentity identity = IdentifyFile(output.path);
        if (const auto input = readFrom.find(identity); input != readFrom.end())
            return "refusing to write " + output.description + " over its input, " +
                   input->second->description;
        if (const auto [other, added] = writtenTo.emplace(identity, &output); !added)
            return other->second->description + " and " + output.description +
                   " would write one file";
    }
    return {};
}
