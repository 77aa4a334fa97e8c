#pragma once
// A box that refuses the entry it is left with keeps the focus, whatever moved it away: Tab, a
// click on a button or another control, another tab put in front. The click that moved the focus
// does not go through, and no coder command of the window runs while the box holds the refused
// entry: the command would act on the value stored before, not on the one on screen.
#include <functional>
#include <string>

class QWidget;

// The box refused its entry: its tab comes to the front, the focus goes back to it, and the
// mouse click that took the focus away (if one did) is dropped. Call it from the box's leave
// check, before any message about the refusal.
void HoldRefusedEntry(QWidget* box);
// The box's entry was taken (or replaced by the stored value): it no longer holds the focus.
void ReleaseRefusedEntry(QWidget* box);
bool HoldsRefusedEntry(const QWidget* box);
// An entry that cannot be taken: the box's tab comes to the front, the focus goes back to the
// box and stays there (HoldRefusedEntry), then "WARNING! Not Allowed.".
void RefuseEntry(QWidget* box);
// As RefuseEntry, with the line that names the item, the field and what it takes after
// "WARNING! Not Allowed.".
void RefuseEntry(QWidget* box, const std::string& named);

// Runs the leave check of a control the focus is leaving for another control of its window;
// `passes` returns false when the check refuses the entry. A refusal holds the entry
// (HoldRefusedEntry), and the click that took the focus is dropped even when the check showed a
// modal message meanwhile; an entry taken releases the control. True when taken.
bool CheckLeavingEntry(QWidget* control, const std::function<bool()>& passes);

// Run before a command of `window` acts: false while the control that has the window's focus,
// or the control it is part of (a grid's cell editor), holds a refused entry (the focus stays
// there); true otherwise.
bool CommandMayRun(QWidget* window);
