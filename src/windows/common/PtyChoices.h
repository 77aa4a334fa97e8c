#pragma once
// The 32 programme types as the immediate-command and EON windows offer them: the code, blanks
// and the name, in code order ("0    No program type or undefined" ... "31  Alarm").
#include <QString>
#include <optional>

extern const char* const PtyChoices[32];

// The programme type a text typed into a chooser names: an item as it stands, the code alone
// ("4", "04"), the name alone ("Sport", "jazz music": letter case and blanks around it aside), or
// the code and then the name of that same type ("24 Jazz Music"); nullopt for a text that names
// no type or two different ones.
std::optional<int> PtyOfText(const QString& text);
