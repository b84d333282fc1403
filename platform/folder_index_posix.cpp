// Case-insensitive lookups of member names. A batch looks up thousands of
// members in one folder, and scanning the folder for each would make packing
// a folder quadratic; so each folder's listing is kept, keyed by its device,
// inode and modification time, and read again whenever any of them changes.
// A listing is trusted only when the folder had not changed for a while
// before it was read: the file system stamps times with a coarse clock, so
// an entry added in the same tick as the listing would leave the time as it
// was. Times without a fraction may come from a file system that counts
// whole seconds (or two), which needs the longer wait.
//
// A folder that keeps changing (a batch writing its outputs beside its
// inputs) would be listed again for every lookup. A short name is then
// answered by trying each of its case variants instead: on a case-sensitive
// system one found variant is exactly the one entry that matches. Several
// found variants (or a system that ignores case and finds them all) are
// settled by a listing.
#include "platform/folder_index.h"

#include <cerrno>
#include <dirent.h>
#include <mutex>
#include <sys/stat.h>
#include <time.h>
#include <unordered_map>

namespace {

constexpr long long kSettledFine = 50'000'000;      // above a kernel tick
constexpr long long kSettledCoarse = 3'000'000'000; // whole-second stamps
constexpr size_t kMaxFolders = 64;
constexpr size_t kProbeAlways = 64;    // variants tried rather than any listing
constexpr size_t kEntriesPerProbe = 4; // a lookup costs several listed entries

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

bool AsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Whether trying the case variants of `name` costs less than listing a
// folder of `entries` entries (0: size not known).
bool WorthProbing(const std::string& name, size_t entries) {
    size_t letters = 0;
    for (char c : name)
        letters += AsciiLetter(c);
    if (letters >= 8 * sizeof(size_t) - 2)
        return false;
    const size_t variants = size_t{1} << letters;
    return variants <= kProbeAlways || variants * kEntriesPerProbe <= entries;
}

// The case variants of `name` that exist in `folder` (with its separator),
// stopping at the second; false when a lookup fails for another reason than
// a missing name, which only a listing can settle.
bool ProbeVariants(const std::string& folder, const std::string& name,
                   std::vector<std::string>* found) {
    std::vector<size_t> letters;
    for (size_t i = 0; i < name.size(); ++i)
        if (AsciiLetter(name[i]))
            letters.push_back(i);
    const std::string lower = Folded(name);
    std::string variant = lower;
    for (size_t bits = 0; bits < (size_t{1} << letters.size()); ++bits) {
        for (size_t k = 0; k < letters.size(); ++k) {
            const char c = lower[letters[k]];
            variant[letters[k]] = (bits >> k) & 1 ? static_cast<char>(c - 'a' + 'A') : c;
        }
        struct stat st;
        if (lstat((folder + variant).c_str(), &st) == 0) {
            found->push_back(variant);
            if (found->size() > 1)
                return true;
        } else if (errno != ENOENT) {
            return false;
        }
    }
    return true;
}

std::vector<std::string> MatchesIn(const Listing& listing, const std::string& name) {
    std::vector<std::string> names;
    auto [first, last] = listing.byFoldedName.equal_range(Folded(name));
    for (auto it = first; it != last; ++it)
        names.push_back(it->second);
    return names;
}

// The folder's listing, read again when the folder has changed; null when it
// cannot be read. Call with g_mutex held.
const Listing* CurrentListing(const std::string& where, const struct stat& st) {
    Listing& listing = g_listings[where];
    if (SameFolder(listing, st))
        return &listing;
    if (g_listings.size() > kMaxFolders) {
        g_listings.clear();
        return CurrentListing(where, st);
    }
    if (!ReadListing(where, st, &listing)) {
        g_listings.erase(where);
        return nullptr;
    }
    return &listing;
}

} // namespace

std::vector<std::string> FolderEntriesIgnoringCase(const std::string& folder,
                                                   const std::string& name) {
    std::vector<std::string> names;
    const std::string where = folder.empty() ? "." : folder;
    struct stat st;
    if (name.empty() || stat(where.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return names;
    size_t knownEntries = 0;
    {
        std::lock_guard lock(g_mutex);
        const auto it = g_listings.find(where);
        if (it != g_listings.end()) {
            if (SameFolder(it->second, st))
                return MatchesIn(it->second, name);
            knownEntries = it->second.byFoldedName.size();
        }
    }
    const std::string prefix = where.back() == '/' ? where : where + '/';
    if (WorthProbing(name, knownEntries) && ProbeVariants(prefix, name, &names) && names.size() < 2)
        return names;
    names.clear();
    std::lock_guard lock(g_mutex);
    const Listing* listing = CurrentListing(where, st);
    return listing ? MatchesIn(*listing, name) : names;
}
