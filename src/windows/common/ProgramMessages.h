#pragma once
// Plain messages under the program's title.
#include <string>
#include <vector>

namespace record {
class SendShortfall;
}

// A modal message with only an OK button, no icon, under the program's title.
void ShowProgramMessage(const std::string& text);
// The same with a lead and a list: the box shows the list's first lines, its details every one.
void ShowProgramList(const std::string& lead, const std::vector<std::string>& lines);
// "WARNING! Not Allowed." in a modal box with only an OK button, no icon, under the program's
// title.
void ShowNotAllowed();
// What the sends of a command carried with less than the window shows, in one message at the
// command's end (nothing when they carried it all).
void ShowSendShortfall(const record::SendShortfall& shortfall);
