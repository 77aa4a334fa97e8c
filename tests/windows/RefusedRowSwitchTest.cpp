// The radiotext grid by keyboard: a rotation time the row check refuses, typed into RT 02 and
// confirmed with Return, then refused by a key that tries to leave the row (Up, Ctrl+Home). The
// row stays a changed row that shows what the record does not hold, so whatever leaves it next
// judges it again, once: every tab switch keeps RT in front with one message, Send All sends
// nothing and says so once (not once per row), the close box keeps the window. Messages are modal
// boxes after which the window is not the active one again (ModalMessages.h): the keys reach the
// window as a window system without a window manager hands them on.
#include <QApplication>
#include <QTabBar>
#include <QTest>

#include "ModalMessages.h"
#include "PsnFixture.h"
#include "RefusedTabClick.h"
#include "records/RtData.h"

namespace {

const char* const Refusal = "RT 02 rotation time 300: the field takes 0 to 255.";

struct RefusedRowSwitch : PsnFixture {
    void TearDown() override {
        bench->platform.dialogs.onMessage = nullptr;
        if (form) form->rtGrid->AbandonRow();
        PsnFixture::TearDown();
    }

    // RT in front, RT 02's rotation time given "300" with F2 and Return, then `key` (refused).
    void refuseByKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        open();
        ShowMessagesModally(bench->platform.dialogs);
        form->tabWidget->setCurrentIndex(PsnRtPinAfForm::RtTab);
        form->activateWindow();
        QApplication::setActiveWindow(form);
        QApplication::processEvents();
        UnboundGrid* grid = form->rtGrid;
        grid->setFocus();
        select(grid, 2, 1);
        QApplication::processEvents();
        KeyInWindow(form, Qt::Key_F2);
        KeyInWindow(form, Qt::Key_A, Qt::ControlModifier);
        for (const Qt::Key digit : {Qt::Key_3, Qt::Key_0, Qt::Key_0}) KeyInWindow(form, digit);
        KeyInWindow(form, Qt::Key_Return);
        ASSERT_EQ(grid->ColumnText(1), "300");
        ASSERT_TRUE(grid->HasPendingRow());
        messages().clear();
        KeyInWindow(form, key, modifiers);
        ASSERT_EQ(messages().size(), 1u);
        ASSERT_EQ(messages()[0].text, Refusal);
        ASSERT_TRUE(grid->HasPendingRow());
        messages().clear();
        frames().clear();
    }

    // The row as the refusal left it: RT in front (bar and page), RT 02 current showing 300, the
    // window's focus in the grid, the record's rotation time as before, nothing on the line.
    void expectRowKept(int16_t storedTime) {
        const TabAndPage shown = ShownTab(form->tabWidget);
        EXPECT_EQ(shown.bar, PsnRtPinAfForm::RtTab);
        EXPECT_EQ(shown.page, PsnRtPinAfForm::RtTab);
        UnboundGrid* grid = form->rtGrid;
        EXPECT_TRUE(grid->HasPendingRow());
        EXPECT_EQ(grid->Bookmark(), "2");
        EXPECT_EQ(grid->ColumnText(1), "300");
        QWidget* focus = form->focusWidget();
        EXPECT_TRUE(focus == grid || grid->isAncestorOf(focus));
        EXPECT_EQ(TheRtData->RotationTime(2), storedTime);
        EXPECT_TRUE(frames().empty());
    }
};

TEST_F(RefusedRowSwitch, EverySwitchAndSendJudgesTheRowAgainOnce) {
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } refusingKeys[] = {{"Up", Qt::Key_Up, Qt::NoModifier}, {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier}};
    const struct {
        const char* name;
        std::function<void(PsnRtPinAfForm*)> act;
    } ways[] = {
        {"Ctrl+Tab", [](PsnRtPinAfForm* f) { KeyInWindow(f, Qt::Key_Tab, Qt::ControlModifier); }},
        {"Ctrl+Shift+Tab", [](PsnRtPinAfForm* f) { KeyInWindow(f, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier); }},
        {"Ctrl+Shift+Tab as Backtab",
         [](PsnRtPinAfForm* f) { KeyInWindow(f, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier); }},
        {"Ctrl+Page Down", [](PsnRtPinAfForm* f) { KeyInWindow(f, Qt::Key_PageDown, Qt::ControlModifier); }},
        {"Ctrl+Page Up", [](PsnRtPinAfForm* f) { KeyInWindow(f, Qt::Key_PageUp, Qt::ControlModifier); }},
        {"a click on the PIN tab",
         [](PsnRtPinAfForm* f) {
             QTabBar* bar = f->tabWidget->tabBar();
             QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(PsnRtPinAfForm::PinTab).center());
             QApplication::processEvents();
         }},
        {"Send All", [](PsnRtPinAfForm* f) {
             f->rtSendAllButton->click();
             QApplication::processEvents();
         }},
        {"the close box", [](PsnRtPinAfForm* f) {
             f->close();
             QApplication::processEvents();
         }},
    };
    for (const auto& k : refusingKeys) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(k.name) + " refused, then " + way.name);
            refuseByKey(k.key, k.modifiers);
            if (HasFatalFailure()) return;
            const int16_t stored = TheRtData->RotationTime(2);
            way.act(form);
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_EQ(OpenPsnRtPinAfForm(), form) << "the window closed with the row";
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].text, Refusal);
            expectRowKept(stored);
            // Given up with Escape, the row lets the same way through.
            KeyInWindow(form, Qt::Key_Escape);
            EXPECT_FALSE(form->rtGrid->HasPendingRow());
            EXPECT_EQ(form->rtGrid->ColumnText(1), QString::number(stored));
        }
    }
}

// Send All once the row is refused by a key, a switch refused it again and the window is the
// active one again: still nothing on the line, and not a word per row.
TEST_F(RefusedRowSwitch, SendAllAfterARefusedSwitchSendsNothing) {
    refuseByKey(Qt::Key_Up, Qt::NoModifier);
    if (HasFatalFailure()) return;
    KeyInWindow(form, Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(messages().size(), 1u);
    form->activateWindow();
    QApplication::setActiveWindow(form);
    QApplication::processEvents();
    messages().clear();
    const int16_t stored = TheRtData->RotationTime(2);
    form->rtSendAllButton->click();
    QApplication::processEvents();
    // Nothing goes out, and the operator is told why, once.
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].text.find("RT 02 rotation time 300"), std::string::npos) << messages()[0].text;
    expectRowKept(stored);
}

}  // namespace
