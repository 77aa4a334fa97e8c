#pragma once
// The controls that change what a window shows without the box being edited losing the focus
// first. A click on another box moves the focus, and leaving the box checks and stores its entry
// (or refuses it and keeps the focus). Other inputs reach a control while the focus stays where
// it is: a spinner takes no focus, the mouse wheel turns a spinner or a combo box under it, a
// combo box's keys and its list pick another item while the text typed into the combo is still
// there, and a text dropped onto a box goes in without the focus. Each of them changes which
// entry, list, page or value the tab shows.
//
// So every such input first leaves the entry being edited (`LeaveEntryBeingEdited`, which runs
// the leave check of the box being edited, or of the combo box itself when the text being typed
// is its own): a value the check takes is stored where it was typed, then the input goes through;
// a value it refuses has said so once, the box keeps its text and the focus, and the input is
// dropped, so the switching control still shows the entry in use. A dropped text is then entered
// and left at once: the box's own leave handler judges it, as if the operator had typed it there
// and moved on.
//
// Return in a text box leaves its entry without moving the focus (LeaveFocusedEntry): taken and
// stored, or refused by name, as Tab would.
//
// The guard sits on the control itself (one event filter, set up once), so no handler of a
// window can be reached by these inputs before the entry being edited was left.
class QWidget;

// Guards one control (a spinner, a combo box or a text box); guarding it again does nothing.
void GuardEntrySwitch(QWidget* control);

// Guards every spinner, combo box and text box of the window: a feature window does this when
// it is shown, so a control added to any window later passes through the same step.
void GuardEntrySwitches(QWidget* window);
