#pragma once
// Texts stay Windows-1252 bytes in the model (configuration and language files, frames); they
// are decoded only for the screen and encoded again from what the operator typed.
#include <string>

class QString;

// Windows-1252 bytes to the screen's text.
QString FromAnsi(const std::string& bytes);
// The screen's text to Windows-1252 bytes; a character without a code there becomes "?".
std::string ToAnsi(const QString& text);
