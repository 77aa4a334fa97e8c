#pragma once
// Modal message boxes and the beep, as the model needs them.
#include <string>

enum class MessageIcon { None, Critical };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Modal box with an OK button; texts are 8-bit (Windows-1252) bytes.
    virtual void messageBox(const std::string& text, const std::string& title, MessageIcon icon) = 0;
    // The same box with `details` behind a button that shows them (every line of a list the text
    // names only in part); without details, the plain box.
    virtual void detailedMessageBox(const std::string& text, const std::string& details, const std::string& title,
                                    MessageIcon icon) {
        (void)details;
        messageBox(text, title, icon);
    }
    // Modal box asking Yes or No before something that cannot be taken back, No being the default
    // button (Enter and Escape both keep things as they are); true for Yes.
    virtual bool question(const std::string& text, const std::string& title) = 0;
    virtual void beep() = 0;
};
