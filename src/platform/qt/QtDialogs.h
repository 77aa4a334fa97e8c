#pragma once
#include "platform/Dialogs.h"

// Message boxes with QMessageBox (OK button, stop icon for Critical) and QApplication::beep.
class QtDialogs : public Dialogs {
public:
    void messageBox(const std::string& text, const std::string& title, MessageIcon icon) override;
    // QMessageBox's "Show Details..." button shows the details.
    void detailedMessageBox(const std::string& text, const std::string& details, const std::string& title,
                            MessageIcon icon) override;
    // Yes and No, No the default and the escape button.
    bool question(const std::string& text, const std::string& title) override;
    void beep() override;
};
