// The settings tyxtool takes from the environment, said once when one is
// set to something it cannot use, with what is used instead.
#pragma once

#include <ostream>

// Warns on `err` about TYX_THREADS and TYX_MAX_INFLATED, at most once a process.
void WarnAboutRejectedSettings(std::ostream& err);
