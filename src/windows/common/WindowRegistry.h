#pragma once
// The main window opens the other windows by name ("ConnectionForm", "PsnRtPinAfForm", ...).
// Each group of windows registers its openers in its own Register...Windows() function, which
// the program calls once at start; the main window's buttons then reach them through
// OpenRegisteredWindow.
#include <functional>
#include <string>

void RegisterWindow(const std::string& name, std::function<void()> open);
// False when no window of that name is registered.
bool OpenRegisteredWindow(const std::string& name);
// Forgets every registration (tests).
void ClearWindowRegistry();

// One per group of windows, each defined beside its windows.
void RegisterMainGroupWindows();     // connection and setup windows
void RegisterServiceNameWindows();   // PSN, RT, PIN, AF and PTYN window
void RegisterStationWindows();       // identification/clock, TA-PTY-MS and group-timing windows
void RegisterNetworkWindows();       // EON/LI and TDC/IH/TMC windows

// All four, in that order.
void RegisterAllWindows();
