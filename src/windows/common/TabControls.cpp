#include "windows/common/TabControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>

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

void SwitchTabsByKeyboard(QTabWidget* tabs) {
    const auto step = [tabs](int by) {
        const int n = tabs->count();
        for (int i = 1; i < n; ++i) {
            const int index = ((tabs->currentIndex() + by * i) % n + n) % n;
            if (tabs->isTabEnabled(index)) {
                tabs->setCurrentIndex(index);
                return;
            }
        }
    };
    const auto shortcut = [tabs](QKeyCombination keys, const std::function<void()>& action) {
        auto* s = new QShortcut(QKeySequence(keys), tabs);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(s, &QShortcut::activated, tabs, action);
        // Another shortcut on the same keys elsewhere in the window must not leave them dead.
        QObject::connect(s, &QShortcut::activatedAmbiguously, tabs, action);
    };
    shortcut(Qt::CTRL | Qt::Key_Tab, [step] { step(1); });
    // Shift+Tab comes as Backtab, which Qt also matches as Shift+Tab; X11 offers the keys as
    // Ctrl+Shift+Tab or Ctrl+Backtab, never as Ctrl+Shift+Backtab. One sequence only: two on the
    // same keys would make both ambiguous.
    shortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, [step] { step(-1); });
}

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
