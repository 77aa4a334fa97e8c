#pragma once
// The plain controls of a tab, named for the window's handlers, and the layout the tabs share:
// the tab's fields, the row of command buttons below them, then the brand logos.
#include <QString>
#include <initializer_list>
#include <vector>

class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

// A new command button named for the window's handlers (its caption comes from the texts).
QPushButton* NewCommandButton(QWidget* parent, const char* name);
// A new empty text box named for the window's handlers.
QLineEdit* NewTextBox(QWidget* parent, const char* name);
// A new label named for the window's handlers, with its design text (if any).
QLabel* NewLabel(QWidget* parent, const char* name, const QString& text = {});

// Ctrl+Tab and Ctrl+Page Down put the next enabled tab in front, Ctrl+Shift+Tab and Ctrl+Page Up
// the previous one, from anywhere in the tab widget, also from inside a grid or a cell editor
// (which would otherwise take the keys to move a cell); every switch of the tabs first leaves the
// entry being edited (GuardTabSwitch, EntrySwitch.h).
void SwitchTabsByKeyboard(QTabWidget* tabs);

// A new tab widget in `window`, named "tabWidget", with one empty page per caption in that order;
// the pages, to be filled by the window's tab builders. Its tabs switch by keyboard as above.
std::vector<QWidget*> NewTabPages(QTabWidget*& tabs, QWidget* window, std::initializer_list<const char*> captions);

// How a tab's fields take the room the tab has: they keep their size (the buttons stay at the
// bottom) or they grow (grids and page texts).
enum class TabFields { Keep, Grow };
// Lays out a tab: its fields, below them the row of command buttons, then the brand logos.
void LayOutTab(QWidget* tab, QLayout* fields, std::initializer_list<QPushButton*> buttons, QWidget* logos,
               TabFields room);
