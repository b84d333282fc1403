// Refusing, before anything is written, an output that would overwrite one
// of the command's inputs, or two outputs that would write one file.
#pragma once

#include <string>
#include <vector>

#include "platform/file_identity.h"

struct NamedFile {
    std::string path;
    std::string description; // how the message names it: "--gif a.gif", "member file ..."
};

// The first clash as a sentence, or empty when every output is a file of
// its own and none is an input. Files are compared as the system knows them
// (one file under two names or links is one), paths that name nothing yet
// by their normal form.
std::string FindOutputClash(const std::vector<NamedFile>& inputs,
                            const std::vector<NamedFile>& outputs);

// The same, with each file's identity already found (`inputIds[i]` is
// inputs[i]'s), for callers that find them on several threads.
std::string FindOutputClash(const std::vector<NamedFile>& inputs,
                            const std::vector<FileIdentity>& inputIds,
                            const std::vector<NamedFile>& outputs,
                            const std::vector<FileIdentity>& outputIds);
