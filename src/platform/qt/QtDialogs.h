#pragma once
#include "platform/Dialogs.h"

// Message boxes with QMessageBox (OK button, stop icon for Critical, "Show Details..." for the
// details) and QApplication::beep. A box keeps within the screen's available height: where the
// message's box would be taller, it shows fewer of the list's lines (and then shorter ones), the
// rest counted and every line in its details.
class QtDialogs : public Dialogs {
public:
    void beep() override;

protected:
    void show(const BoxMessage& message) override;
};
