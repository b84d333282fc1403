// What failed in a refused Create, in plain words, for the line after
// "Error code x...". The packer reports only a code; this looks at the
// member files again with the packer's own naming rule to name the one that
// is missing or unreadable.
#pragma once

#include <string>

#include "container/create_paths.h"
#include "container/member_names.h"

// "member file walk_05.BMP (view 5 mask)".
std::string DescribeMember(const MemberName& member);

// MakePackTyxArgs refused the values.
std::string DescribeRefusedValues(const CreateValues& values);

// PackTyx returned `result` for these arguments, and told `fault`.
std::string DescribePackFailure(const PackTyxArgs& args, TyxResult result, const PackFault& fault);
