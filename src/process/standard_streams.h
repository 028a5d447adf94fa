#pragma once
// The standard streams a program may find closed when it starts.

namespace qlv {

// Opens /dev/null in place of each standard stream that is closed, so that no file the program
// opens later (the toolkit's event descriptors, the display connection) takes its number: standard
// input for reading, so it reads as empty, and standard output and error for reading only, so that
// a write to them still fails. Call it first thing in main, before anything opens a file.
void ReopenClosedStandardStreams();

} // namespace qlv
