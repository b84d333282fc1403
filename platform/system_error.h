// Texts for the system's error numbers (errno on POSIX, GetLastError codes on
// Windows), for messages that tell a person why a call failed.
#pragma once

#include <string>

// The system's own short description of `error`, in UTF-8, without a
// trailing period or line end; "system error N" when the system has none.
std::string SystemErrorText(int error);

// The system error number of the last failed C stream call (fwrite, fflush,
// fclose) of this thread, in the same numbering as LastSystemError(). Call
// ClearStreamError() before the calls it is to describe.
int LastStreamError();
void ClearStreamError();
