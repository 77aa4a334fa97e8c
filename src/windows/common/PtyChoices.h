#pragma once
// The 32 programme types as the immediate-command and EON windows offer them: the code, blanks
// and the name, in code order ("0    No program type or undefined" ... "31  Alarm").
extern const char* const PtyChoices[32];
