#pragma once
// Start-up and shut-down of the program's three long-lived windows.

#include <functional>

namespace qlv {

// Creates MainForm, then FEncode (hidden), then FDecode (hidden), whose construction applies the
// interface language and gives the wizard its level symbols. Nothing is shown. The windows belong
// to start-up until DestroyWindows; the references only point at them. Throws if the windows
// already exist; if a construction throws, the windows made so far are destroyed again.
void CreateWindows();

// Destroys the windows and empties their references; harmless when they do not exist.
void DestroyWindows();

// The program after the application object exists: creates the windows with createWindows, shows
// the main window and runs the event loop until the main window has closed. An error while the
// windows are created is shown in the error box and ends the run. Always returns 0, the exit status.
int RunProgram(const std::function<void()> &createWindows = CreateWindows);

} // namespace qlv
