// How the process's allocator hands memory back to the system.
#pragma once

// Keeps freed memory for reuse instead of returning it to the system at
// once. For a process that repeats the same allocations on many threads (a
// batch): mapping and unmapping memory takes a lock of the whole process, so
// every thread's page faults wait behind every other thread's frees.
void KeepFreedMemoryForReuse();
