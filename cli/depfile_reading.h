// Reading back the depfiles pack writes, to tell whether a sprite is current.
#pragma once

#include <string>
#include <vector>

// The outputs and inputs of "OUT...: IN ..." as export/depfile.h spells them
// (escaped spaces and '#', "$$", continued lines). False when the text holds
// no rule.
bool ParseDepfileText(const std::string& text, std::vector<std::string>* outputs,
                      std::vector<std::string>* inputs);
