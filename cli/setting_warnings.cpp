/*
 * Writes a line to the error stream for each of two settings whose text was rejected, naming the
 * value used instead. The first call in the process does the work and later calls return at once.
 */
#include "cli/setting_warnings.h"

#include <atomic>
#include <string>

#include "container/inflation_limit.h"
#include "platform/thread_pool.h"

namespace {

void Warn(std::ostream& err, const char* name, const NumberSetting& setting, const char* wanted,
          const std::string& used) {
    if (setting.rejected())
        err << "tyxtool: " << name << "=\"" << *setting.text << "\" is not " << wanted << "; using "
            << used << '\n';
}

} // namespace

void WarnAboutRejectedSettings(std::ostream& err) {
    static std::atomic<bool> warned{false};
    // The exchange sets the flag and gives its old value in one step, so of two threads arriving
    // together just one goes on.
    if (warned.exchange(true))
        return;
    Warn(err, "TYX_THREADS", ThreadCountSetting(),
         ("a thread count from 1 to " + std::to_string(kMostThreads)).c_str(),
         std::to_string(DefaultThreadCount()) + " threads");
    Warn(err, "TYX_MAX_INFLATED", MaxInflatedSetting(), "a number of bytes above 0",
         std::to_string(kDefaultMaxInflated) + " bytes");
}
