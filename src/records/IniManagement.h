#pragma once
// One key of the current configuration file (TheConfigData->Path() + "/" + File(), taken at
// every call, so the access follows the main window's open and save).
#include <string>
#include <string_view>

// The file the next ReadIni or WriteIni uses.
std::string CurrentConfigFile();

// The key's value (at most 1023 bytes), or "" when the file, section or key is missing.
std::string ReadIni(const std::string& section, const std::string& key);

// Stores the key, creating the file and section as needed. False when it could not be written.
// Inside a profile::Batch the key goes to the pending copy and the Batch's Commit reports.
// `form` says what each field of the value is (record::SavedValue::Form).
bool WriteIni(const std::string& section, const std::string& key, const std::string& value, std::string_view form = {});

// Lets the event loop handle pending events between keys of a long load or save, at most every
// few milliseconds, so that thousands of keys stay fast while the windows stay alive.
void KeepEventsFlowing();
