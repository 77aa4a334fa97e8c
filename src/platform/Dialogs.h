#pragma once
// Modal message boxes and the beep, as the model needs them.
#include <string>

enum class MessageIcon { None, Critical };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Modal box with an OK button; texts are 8-bit (Windows-1252) bytes.
    virtual void messageBox(const std::string& text, const std::string& title, MessageIcon icon) = 0;
    virtual void beep() = 0;
};
