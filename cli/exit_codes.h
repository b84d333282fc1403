// tyxtool's exit statuses.
#pragma once

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1; // the work failed; the reason is on stderr
inline constexpr int kExitUsage = 2;  // the command line was wrong
