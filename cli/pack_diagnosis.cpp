/*
 * Explains a failed pack by trying the closest evidence first: the member names, then the member
 * files themselves, then the fault the packer recorded, and last the bare result code. The first
 * check that finds something supplies the text. DescribeRefusedValues covers the earlier stage,
 * where no pack arguments could be made, by running the path steps again. The files are looked at
 * after the failure, so the answer tells their state now, not at the moment of packing.
 */
#include "cli/pack_diagnosis.h"

#include <cerrno>
#include <vector>

#include "container/fault_text.h"
#include "container/member_names.h"
#include "platform/file.h"
#include "platform/system_error.h"

namespace {

const char* KindName(MemberKind kind) {
    return kind == MemberKind::Image ? "image" : "mask";
}

std::string OpenFailure(const MemberName& member, int error) {
    // The lookup refuses more than one case-insensitive match like a missing file.
    const size_t matches = error == ENOENT ? CaseInsensitiveMatches(member.path.c_str()).size() : 0;
    if (matches > 1)
        return DescribeMember(member) + " is ambiguous: " + std::to_string(matches) +
               " files match it without regard to case";
    return DescribeMember(member) + " cannot be opened: " + SystemErrorText(error);
}

// The first member that cannot be opened or is too large to store, as the
// packer would meet it; empty when all of them open.
std::string FirstBadMember(const std::vector<MemberName>& members) {
    for (const MemberName& member : members) {
        const std::string path = ResolvePathIgnoringCase(member.path.c_str());
        ScopedFile file(FileOpenRead(path.c_str(), FileSharing::Read));
        // The error code is read at once and handed over by value, before the search for other
        // matches in OpenFailure can change it.
        if (!file.valid())
            return OpenFailure(member, LastSystemError());
        uint64_t size = 0;
        if (!FileSize(file.get(), &size))
            return DescribeMember(member) + ": its size cannot be read";
        // 4294967295 bytes still passes; 4294967296, exactly 4 GiB, is the first size refused.
        if (size > UINT32_MAX)
            return DescribeMember(member) + " is 4 GiB or larger and cannot be stored";
    }
    return {};
}

} // namespace

std::string DescribeMember(const MemberName& member) {
    return "member file " + member.path + " (view " + std::to_string(member.view) + " " +
           KindName(member.kind) + ")";
}

// The base name from the first step feeds the second, so their order is fixed. When both succeed,
// the scale is named by elimination, without being tested here.
std::string DescribeRefusedValues(const CreateValues& values) {
    std::string basePath, baseName, outputPath;
    if (MakeBasePath(values.baseFileName, &basePath, &baseName) != S_OK)
        return "the base path " + basePath + " is longer than 259 characters";
    if (MakeOutputPath(values.outputFile, baseName, &outputPath) != S_OK)
        return "the completed output path is longer than 259 characters";
    return "the scale index " + std::to_string(values.scale) + " is not one of the four scales";
}

std::string DescribePackFailure(const PackTyxArgs& args, TyxResult result, const PackFault& fault) {
    std::vector<MemberName> members;
    const char* mask = args.maskPath ? args.maskPath->c_str() : nullptr;
    if (ComposeMemberNames(args.basePath.c_str(), args.extension.c_str(), args.flags, args.views,
                           mask, &members) != S_OK)
        return "a member file name would be longer than 259 characters";
    const std::string badMember = FirstBadMember(members);
    if (!badMember.empty())
        return badMember;

    if (fault.place != PackFaultPlace::None)
        return PackFaultReason(fault);
    if (result == E_FAIL)
        return "compressing into " + args.outputPath + " failed (the file cannot be written)";
    if (result == E_ACCESSDENIED)
        return "reading a member file or writing the temporary container failed";
    // Positive results are read as system error numbers; the E_ codes are negative and do not come
    // this way.
    if (result > 0)
        return std::string("the temporary container could not be created: ") +
               SystemErrorText(result);
    return "packing failed";
}
