#pragma once
// The item a window's Send One and Read One act on: the one the operator last changed or picked,
// never one the focus only passed over on its way to a button. An item is picked by
//  - a click on one of its controls (or the focus a click or a shortcut gives it),
//  - a key typed in one of them, its own arrow keys and Space included,
//  - the mouse wheel turning one of them (a spinner or a combo box under the mouse).
// Tab and Shift+Tab only move on: the focus that comes by them, by the window being activated
// again or by the program itself picks nothing. The window shows which item is current: its mark
// (a label, a box, a grid) is drawn in the selection colours, and only that item's.
//
// A grid is one control whose items are its rows: its current row is the one the operator
// clicked or moved to with the arrow keys (Tab leaves the grid from its current cell, see
// UnboundGrid.h), and the grid marks it itself. Where a tab holds two grids, an ItemChoice over
// the grids says which of them the commands act on; the other one shows no current row.
#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <vector>

class QEvent;
class QWidget;

// True when `event`, reaching `control`, is the operator picking or changing it (above).
bool PicksControl(const QWidget* control, const QEvent* event);

// Draws a mark in the selection colours (current) or as it was (not current). A grid shows or
// hides the mark of its current row.
void ShowAsCurrent(QWidget* mark, bool current);
// True while `mark` is drawn as the current item's.
bool ShownAsCurrent(const QWidget* mark);

class ItemChoice : public QObject {
    Q_OBJECT
public:
    explicit ItemChoice(QObject* parent);

    // The controls of item `item`: an input that picks one of them (PicksControl) makes the item
    // current before the control sees the input.
    void Add(int item, const std::vector<QWidget*>& controls);
    // What shows item `item` as the current one (ShowAsCurrent).
    void AddMark(int item, QWidget* mark);
    // The window's commands on the current item (Send One, Read One, in the order they stand):
    // in the keyboard's Tab order they follow the last control given for the current item, so
    // that Tab from the item just changed reaches them, and the next item's controls follow them.
    void SetCommands(const std::vector<QWidget*>& commands);

    // The current item; -1 when none.
    int Current() const { return current_; }
    // Sets the current item from the program (opening a window) and shows it; -1 shows none.
    void SetCurrent(int item);

    // Runs after the current item changed.
    std::function<void(int item)> Changed;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QObject* object, int item);
    void putCommandsAfter(int item);
    std::map<const QObject*, int> items_;
    std::map<int, QPointer<QWidget>> lastControls_;
    std::vector<QPointer<QWidget>> commands_;
    std::multimap<int, QPointer<QWidget>> marks_;
    int current_ = -1;
    // The control whose focus, given by a click, picked its item (and the item before it), until
    // the click's press or a key confirms it.
    QPointer<QWidget> focusPick_;
    int beforeFocusPick_ = -1;
};
