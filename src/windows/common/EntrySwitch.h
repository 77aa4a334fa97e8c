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
//
// A tab widget changes what the window shows in the same way: a click or a double click on
// another tab, the wheel over its bar, the bar's own keys, a tab's mnemonic (Alt and the tab's
// underlined letter), Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+Page Down and Ctrl+Page Up. None of them
// moves the focus out of the entry being edited before the tab changes (the page that goes takes
// the focus with it, and while the window is not the active one no change of the focus is seen
// at all). So each of them asks one gate first (LeaveBeforeTabSwitch): the entry being edited is
// left as Tab leaves it (a grid's changed row through its row check, also a row its check refused
// already, when a key tried to leave it; the box with the focus through its leave step), and a
// refusal drops the input: the message names the item once, the entry and the focus stay, and the
// tab in front does not change (its bar and its page together). The program's own changes of the
// tab (a refused entry bringing its tab back) do not pass the gate.
class QTabWidget;
class QWidget;

// Guards one control (a spinner, a combo box or a text box); guarding it again does nothing.
void GuardEntrySwitch(QWidget* control);

// Guards every spinner, combo box, text box and tab widget of the window: a feature window does
// this when it is shown, so a control added to any window later passes through the same step.
void GuardEntrySwitches(QWidget* window);

// Guards one tab widget (above): its bar's clicks, wheel, keys and mnemonics, and the keys that
// step through its tabs (Ctrl+Tab and Ctrl+Page Down to the next enabled tab, Ctrl+Shift+Tab and
// Ctrl+Page Up to the previous one, from anywhere in the tab widget, also from inside a grid or a
// cell editor, which would otherwise take the keys to move a cell). Guarding it again does nothing.
void GuardTabSwitch(QTabWidget* tabs);

// The one gate every tab switch the operator starts passes: leaves the entry being edited in the
// window of `tabs`. False when it was refused (said once): the tab in front must not change.
bool LeaveBeforeTabSwitch(QTabWidget* tabs);

// Puts the next (`by` 1) or previous (-1) enabled tab in front, once the gate let it.
void StepTabs(QTabWidget* tabs, int by);
