#pragma once
// Plain messages under the program's title.
#include <string>

// A modal message with only an OK button, no icon, under the program's title.
void ShowProgramMessage(const std::string& text);
// "WARNING! Not Allowed." in a modal box with only an OK button, no icon, under the program's
// title.
void ShowNotAllowed();
