#include <ostream>

#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/pack_diagnosis.h"

int RunPack(const CreateValues& values, std::ostream& out, std::ostream& err) {
    PackTyxArgs args;
    TyxResult result = MakePackTyxArgs(values, &args);
    std::string reason;
    if (result != S_OK) {
        reason = DescribeRefusedValues(values);
    } else {
        result = CallPackTyx(args);
        if (result != S_OK)
            reason = DescribePackFailure(args, result);
    }
    if (result != S_OK) {
        err << CreateFailureText(args.outputPath, result) << '\n' << reason << '\n';
        return kExitFailed;
    }
    out << args.outputPath << '\n';
    return kExitOk;
}
