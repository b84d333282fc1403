// The JSON report of a pack, for CI: one record per sprite in input order.
#pragma once

#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/pack_one.h"

// {"sprites": [{"input", "output", "status", "reason", "depfile", "members",
//               "jpeg_error": [{"view", "largest", "mean"}]}],
//  "packed": n, "unchanged": n, "failed": n, "not_started": n}. Status is
// "packed", "unchanged", "failed" or "not started" (after an interrupt);
// "reason" only for a failure, "depfile" and "members" only for a sprite
// packed or unchanged, "jpeg_error" only for one packed from art.
std::string PackReportText(const PackOptions& options, const std::vector<std::string>& depfiles,
                           const std::vector<PackOutcome>& outcomes);

// Writes it to options.report; false with the reason in `error`.
bool WritePackReport(const PackOptions& options, const std::vector<std::string>& depfiles,
                     const std::vector<PackOutcome>& outcomes, std::string* error);
