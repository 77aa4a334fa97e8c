/*
 * Makes the plain named controls a window's tabs are built from, and lays out each tab as its
 * fields, a row of command buttons, then the logos. NewTabPages creates the tab widget, has its
 * switches guarded, and returns one empty page per caption for the window to fill through
 * LayOutTab.
 */
#include "windows/common/TabControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "windows/common/EntrySwitch.h"

QPushButton* NewCommandButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    return button;
}

QLineEdit* NewTextBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

QLabel* NewLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

void LayOutTab(QWidget* tab, QLayout* fields, std::initializer_list<QPushButton*> buttons, QWidget* logos,
               TabFields room) {
    auto* column = new QVBoxLayout(tab);
    // Grow gives the fields stretch factor 1 so they take the spare height; Keep adds a stretch
    // after them instead, so the spare height lies between the fields and the buttons.
    if (room == TabFields::Grow) {
        column->addLayout(fields, 1);
    } else {
        column->addLayout(fields);
        column->addStretch();
    }
    auto* row = new QHBoxLayout;
    for (QPushButton* button : buttons) row->addWidget(button);
    column->addLayout(row);
    column->addWidget(logos);
}

void SwitchTabsByKeyboard(QTabWidget* tabs) { GuardTabSwitch(tabs); }

// The pages are made without a parent; addTab makes the tab widget their parent. Captions are read
// as Latin-1.
std::vector<QWidget*> NewTabPages(QTabWidget*& tabs, QWidget* window, std::initializer_list<const char*> captions) {
    tabs = new QTabWidget(window);
    tabs->setObjectName("tabWidget");
    SwitchTabsByKeyboard(tabs);
    std::vector<QWidget*> pages;
    for (const char* caption : captions) {
        pages.push_back(new QWidget);
        tabs->addTab(pages.back(), QString::fromLatin1(caption));
    }
    return pages;
}
