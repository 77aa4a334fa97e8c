#pragma once
// The one gate every command of every window passes: a button, a check box, a radio button or a
// lamp acts only once the entry being typed in its window is left, taken whole or refused by name,
// however the command is started. A click with the mouse moves the focus first, and leaving the
// box does the rest; a caption's Alt+letter moves it too. The keyboard's Space on a button, and a
// screen reader's "press" (QAbstractButton::click()), start the command without the focus ever
// leaving the box: the command would act on the value stored before, while the box shows another.
//
// So the windows connect their command controls only through this gate (a tree test holds them to
// it): the gate first leaves the entry being edited (LeaveFocusedEntry: the box with the focus runs
// its leave step, which stores the entry or refuses it by name and keeps it, with the focus), then
// lets a command run only while no box of the window holds a refused entry (CommandMayRun). A
// refused entry stops the command: nothing of it runs, and a check box or radio button is put back
// as it was, without any of its handlers seeing the change.
//
// A grid row being edited is not written here: a coder command judges it itself (a send writes it
// through its row check, a read replaces what it shows: RunCoderOperation).
#include <functional>

class QAbstractButton;
class QObject;
class QWidget;

// Leaves the entry being edited in the window of `control` before a command acts. False when it
// was refused (said once; the box keeps the entry and the focus) or a box still holds a refused
// entry: the command must not act.
bool LeaveBeforeCommand(QWidget* control);

// `handler` runs on the operator's press of `control` (its `clicked`), once the gate let it.
void OnCommand(QAbstractButton* control, QObject* context, std::function<void()> handler);

// `handler` runs whenever the check state of `control` changes: by the program (filling the window
// from a record) and by the operator's press once the gate let it. A press the gate refuses changes
// nothing: the box shows its state as before and `handler` does not run.
void OnToggled(QAbstractButton* control, QObject* context, std::function<void(bool on)> handler);

// A command that acts on no entry of its window and must work whatever a box holds: it passes
// without leaving the entry being edited. Only two: the modem's Hang up (the line is let go, and
// the number box is locked while it is dialled) and the progress window's Cancel (it only asks the
// running exchange to stop).
void OnCommandNeedingNoEntry(QAbstractButton* control, QObject* context, std::function<void()> handler);
