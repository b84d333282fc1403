// Case-insensitive lookups of member names. A batch looks up thousands of
// members in one folder, and scanning the folder for each would make packing
// a folder quadratic; so each folder's listing is kept, keyed by its device,
// inode and modification time, and read again whenever any of them changes.
// A listing is trusted only when the folder had not changed for a while
// before it was read: the file system stamps times with a coarse clock, so
// an entry added in the same tick as the listing would leave the time as it
// was. Times without a fraction may come from a file system that counts
// whole seconds (or two), which needs the longer wait.
#include "platform/folder_index.h"

#include <dirent.h>
#include <mutex>
#include <sys/stat.h>
#include <time.h>
#include <unordered_map>

namespace {

constexpr long long kSettledFine = 50'000'000;      // above a kernel tick
constexpr long long kSettledCoarse = 3'000'000'000; // whole-second stamps
constexpr size_t kMaxFolders = 64;

long long Nanoseconds(const timespec& t) {
    return static_cast<long long>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

std::string Folded(const std::string& name) {
    std::string folded = name;
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

struct Listing {
    dev_t device = 0;
    ino_t inode = 0;
    long long modified = 0;
    bool settled = false; // read long enough after the last change to be kept
    std::unordered_multimap<std::string, std::string> byFoldedName;
};

bool SameFolder(const Listing& listing, const struct stat& st) {
    return listing.settled && listing.device == st.st_dev && listing.inode == st.st_ino &&
           listing.modified == Nanoseconds(st.st_mtim);
}

bool ReadListing(const std::string& folder, const struct stat& st, Listing* listing) {
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return false;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    listing->device = st.st_dev;
    listing->inode = st.st_ino;
    listing->modified = Nanoseconds(st.st_mtim);
    const long long wait = st.st_mtim.tv_nsec ? kSettledFine : kSettledCoarse;
    listing->settled = Nanoseconds(now) - listing->modified > wait;
    listing->byFoldedName.clear();
    while (struct dirent* entry = readdir(dir))
        listing->byFoldedName.emplace(Folded(entry->d_name), entry->d_name);
    closedir(dir);
    return true;
}

std::mutex g_mutex;
std::unordered_map<std::string, Listing> g_listings; // guarded by g_mutex

} // namespace

std::vector<std::string> FolderEntriesIgnoringCase(const std::string& folder,
                                                   const std::string& name) {
    std::vector<std::string> names;
    const std::string where = folder.empty() ? "." : folder;
    struct stat st;
    if (name.empty() || stat(where.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return names;
    std::lock_guard lock(g_mutex);
    Listing& listing = g_listings[where];
    if (!SameFolder(listing, st)) {
        if (g_listings.size() > kMaxFolders) {
            g_listings.clear();
            return FolderEntriesIgnoringCase(folder, name);
        }
        if (!ReadListing(where, st, &listing)) {
            g_listings.erase(where);
            return names;
        }
    }
    auto [first, last] = listing.byFoldedName.equal_range(Folded(name));
    for (auto it = first; it != last; ++it)
        names.push_back(it->second);
    return names;
}
