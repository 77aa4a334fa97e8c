#pragma once
// A refused entry followed by a click on another tab, with real key and mouse events: the tab
// bar and the page below it must agree, and the refused box must be on screen with the focus.
#include <QApplication>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

// The tab the bar shows as current and the page on screen, as one index each.
struct TabAndPage {
    int bar, page;
};
inline TabAndPage ShownTab(QTabWidget* tabs) {
    auto* stack = tabs->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    return {tabs->currentIndex(), stack ? tabs->indexOf(stack->currentWidget()) : -1};
}

// Types `typed` over the box's text (its tab put in front first), then clicks tab `other` of the
// bar. The box's leave check is expected to refuse the entry.
inline void TypeThenClickTab(QTabWidget* tabs, QLineEdit* box, const QString& typed, int other) {
    QWidget* window = tabs->window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    for (QWidget* w = box; w && w != window; w = w->parentWidget())
        if (const int i = tabs->indexOf(w); i >= 0) tabs->setCurrentIndex(i);
    QApplication::processEvents();
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, typed);
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(other).center());
    QApplication::processEvents();
}

// Puts the box's tab in front, clicks into the box, types nothing, then clicks tab `other` of
// the bar (the box shows a stored value: leaving it must refuse nothing).
inline void ClickIntoThenClickTab(QTabWidget* tabs, QWidget* box, int other) {
    for (QWidget* w = box; w && w != tabs->window(); w = w->parentWidget())
        if (const int i = tabs->indexOf(w); i >= 0) tabs->setCurrentIndex(i);
    QApplication::processEvents();
    QTest::mouseClick(box, Qt::LeftButton);
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(other).center());
    QApplication::processEvents();
}

// The bar, the page and the focus after the click: all on the refused box's tab.
inline void ExpectRefusedBoxInFront(QTabWidget* tabs, QLineEdit* box, int boxTab) {
    const TabAndPage shown = ShownTab(tabs);
    EXPECT_EQ(shown.bar, boxTab);
    EXPECT_EQ(shown.page, boxTab);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), box);
}
