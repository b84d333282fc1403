// Temporary and unfinished files left by a run that was killed (kill -9, a
// crash, a power cut), when no cleanup could run. A live run marks each such
// file as its own with a lock the system drops when the process ends,
// however it ends; a later run removes the ones nobody marks any more.
#pragma once

#include <string>

// While it lives, `path` is marked as in use by this process. POSIX: an
// open-file-description read lock, which no flock of the file layer meets.
// Windows marks nothing: no sweep runs there yet.
class MarkInUse {
public:
    explicit MarkInUse(const std::string& path);
    ~MarkInUse();
    MarkInUse(const MarkInUse&) = delete;
    MarkInUse& operator=(const MarkInUse&) = delete;

private:
    int m_fd = -1;
};

// Which leftovers a sweep removes: names `prefix` + upper-case hex digits +
// "." + an ending of up to `endingChars` characters.
struct LeftoverPattern {
    std::string prefix;
    size_t endingChars = 3;
    std::string ending; // when not empty, the ending must be exactly this
};

// Removes the files of `folder` (with its trailing separator, or empty for
// the working folder) that match `pattern` and that this run can prove
// are a dead run's own: plain files of this user, unchanged for at least
// `minAgeSeconds`, that no live process marks as in use. Gives how many
// went. Does nothing on Windows.
int RemoveStaleFiles(const std::string& folder, const LeftoverPattern& pattern, int minAgeSeconds);

// RemoveStaleFiles with kStaleAfterSeconds, at most once a process for each
// folder and pattern, however many outputs go there.
void RemoveStaleFilesOnce(const std::string& folder, const LeftoverPattern& pattern);

// The leftovers of the tool's own kinds: inflated containers and members in
// the temporary folder (SC<HEX>.TMP, .JPG, ...), and new outputs beside
// their targets (.tyx-<HEX>.new, .tyx-<HEX>.part).
LeftoverPattern TemporaryFilePattern();
LeftoverPattern NewOutputPattern();
LeftoverPattern PartialOutputPattern();

// The age RemoveStaleFiles is given by the tool: a run marks its files at
// once, so anything unmarked for this long is no one's.
inline constexpr int kStaleAfterSeconds = 60;
