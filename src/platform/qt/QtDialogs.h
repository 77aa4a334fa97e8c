#pragma once
#include "platform/Dialogs.h"

// Message boxes with QMessageBox (OK button, stop icon for Critical, "Show Details..." for the
// details) and QApplication::beep. A box keeps within the screen: a run of characters without a
// blank may break every 40 characters, so that lines wrap to the box's width; where the message's
// box would be taller than the screen's available height, it shows fewer of the list's lines
// (and then shorter ones), the rest counted and every line in its details.
class QtDialogs : public Dialogs {
public:
    void beep() override;

protected:
    void show(const BoxMessage& message) override;
    // Yes and No, No the default and the escape button.
    bool ask(const BoxMessage& message) override;
};
