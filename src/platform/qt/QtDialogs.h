#pragma once
#include "platform/Dialogs.h"

// Message boxes with QMessageBox (OK button, stop icon for Critical, "Show Details..." for the
// details) and QApplication::beep. A box shows its text as it is and keeps within the screen: its
// lines wrap at the box's width, at blanks and, in a run without a blank (a file path), anywhere,
// with no character added; where the box would be taller than the screen's available height, it
// shows fewer of the list's lines (and then shorter ones), the rest counted and every line in its
// details. What the box holds, what a screen reader reads of it and what Ctrl+C copies (the text,
// then the details) are the message's own characters.
class QtDialogs : public Dialogs {
public:
    void beep() override;

protected:
    void show(const BoxMessage& message) override;
    // Yes and No, No the default and the escape button.
    bool ask(const BoxMessage& message) override;
};
