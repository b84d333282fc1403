// Writing a new version of a file the user named.
#pragma once

enum class ReplaceMethod {
    // Write a new file beside it and rename that over it: an existing file
    // stays whole until the new one is complete.
    ByRename,
    // Write into the file itself: what the user asked for, when a rename
    // would change more than the content (the owner, other hard links, a
    // special file) or cannot be done (a folder the user may not write).
    InPlace,
};

// ByRename for a path that does not exist yet, or for a regular file owned by
// the user, with one link, in a folder the user may write; InPlace otherwise
// (a link or a folder is then refused by the open that follows).
ReplaceMethod ChooseReplaceMethod(const char* path);

// Renames `from` over `to`. An existing regular `to` passes its permission
// bits on to `from` first (Windows: MoveFileExW, replacing). False when the
// rename fails.
bool RenameOver(const char* from, const char* to);
