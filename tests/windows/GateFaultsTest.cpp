// Two ways of leaving an entry that no other test would miss if they broke: a box whose only event
// handler is its `entered` one (the PSN scroll text) is still judged by its field editor when it is
// left at a close, at SAVE or at a command; and the keypad's Enter ends the EON programme type's
// entry as Return does.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "NetworkTestSupport.h"
#include "PsnFixture.h"
#include "records/EonData.h"
#include "records/PsnData.h"
#include "windows/common/ControlEvents.h"
#include "windows/common/FeatureWindow.h"
#include "windows/network/EonLiForm.h"

namespace {

// ---- the scroll text, longer than a range narrowed after it was typed -------------------------

struct ScrollTextLeft : PsnFixture {
    // "ABCDEFGHIJ" typed for the range PSN 0 to 11, then the range narrowed to PSN 8 to 11 (four
    // names): the text, still being edited, is back in front with the focus.
    void typeTooLongText() {
        form->activateWindow();
        QApplication::setActiveWindow(form);
        for (auto [box, text] : {std::pair{form->scrollFromEdit, "0"}, {form->scrollToEdit, "11"}}) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(text));
            QTest::keyClick(box, Qt::Key_Tab);
        }
        QTest::mouseClick(form->scrollTextEdit, Qt::LeftButton);
        form->scrollTextEdit->selectAll();
        QTest::keyClicks(form->scrollTextEdit, QStringLiteral("ABCDEFGHIJ"));
        ASSERT_EQ(form->scrollTextEdit->text(), QStringLiteral("ABCDEFGHIJ"));
        QTest::mouseClick(form->scrollFromEdit, Qt::LeftButton);
        form->scrollFromEdit->selectAll();
        QTest::keyClicks(form->scrollFromEdit, QStringLiteral("8"));
        QTest::mouseClick(form->scrollTextEdit, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(TheConfigDataScrollFrom(), 8);
        ASSERT_EQ(form->focusWidget(), form->scrollTextEdit);
        messages().clear();
        frames().clear();
    }
    static int TheConfigDataScrollFrom() { return ThePsnData->ScrollFrom(); }
};

TEST_F(ScrollTextLeft, AScrollTextLongerThanTheRangeIsRefusedByNameHoweverItIsLeft) {
    const std::string said = "Scroll Text \"ABCDEFGHIJ\": the field takes at most 4 characters.";
    const struct {
        const char* way;
        std::function<bool(PsnRtPinAfForm*)> leave;  // true when the window is to stay open
    } ways[] = {
        {"the close box", [](PsnRtPinAfForm* f) { return !f->close(); }},
        {"the main window's SAVE, OPEN and NEW", [](PsnRtPinAfForm*) { return !LeaveEntriesOfOpenWindows(); }},
        {"Click'N'Go pressed without moving the focus", [](PsnRtPinAfForm* f) {
             f->scrollGoButton->click();
             return true;
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        typeTooLongText();
        if (HasFatalFailure()) return;
        const std::string name8 = ThePsnData->Data(8);
        const QPointer<PsnRtPinAfForm> alive(form);
        EXPECT_TRUE(way.leave(form));
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!alive || !alive->isVisible()) {
            if (!alive) form = nullptr;
            FAIL() << "the window closed and took the entry with it";
        }
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text, said);
        EXPECT_EQ(form->scrollTextEdit->text(), QStringLiteral("ABCDEFGHIJ"));
        EXPECT_EQ(form->focusWidget(), form->scrollTextEdit);
        EXPECT_EQ(ThePsnData->Data(8), name8);
        EXPECT_TRUE(frames().empty());
        // Mended to the range's four names, it goes.
        form->scrollTextEdit->selectAll();
        QTest::keyClicks(form->scrollTextEdit, QStringLiteral("WXYZ"));
        messages().clear();
        QTest::keyClick(form->scrollTextEdit, Qt::Key_Tab);
        EXPECT_TRUE(messages().empty());
    }
}

// ---- Return and the keypad's Enter in the EON programme type box ------------------------------

struct EonTypeEnter : ::testing::Test {
    std::unique_ptr<NetworkBench> net;
    EonLiForm* form = nullptr;
    void SetUp() override {
        net = std::make_unique<NetworkBench>(false, [](const std::string& file) { profile::Write(file, "EON", "Pty0", "01"); });
        form = OpenThroughMainWindow(*net, "EonLiForm", &OpenEonLiForm);
        ASSERT_TRUE(form);
    }
    void TearDown() override {
        CloseWindow(form, &OpenEonLiForm);
        net.reset();
    }
};

// The two keys that end an entry as the operator ends it.
const struct {
    const char* key;
    Qt::Key code;
    Qt::KeyboardModifiers modifiers;
} EndKeys[] = {{"Return", Qt::Key_Return, Qt::NoModifier}, {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}};

TEST_F(EonTypeEnter, ReturnAndTheKeypadEnterEndTheTypedProgrammeType) {
    for (const auto& k : EndKeys) {
        SCOPED_TRACE(k.key);
        TheEonData->SetPty(1, 0);
        form->ShowEonList();
        form->activateWindow();
        QApplication::setActiveWindow(form);
        form->eonPtyCombo->setFocus();
        QApplication::processEvents();
        net->messages().clear();
        // A type's name: taken, shown in the box's own form, the focus staying.
        QTest::keyClick(form->eonPtyCombo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(form->eonPtyCombo, QStringLiteral("Sport"));
        QTest::keyClick(form->eonPtyCombo, k.code, k.modifiers);
        QApplication::processEvents();
        EXPECT_EQ(TheEonData->Pty(TheEonData->CurrentList()), 4);
        EXPECT_EQ(form->eonPtyCombo->currentText(), QStringLiteral("4    Sport"));
        EXPECT_TRUE(net->messages().empty()) << net->messages()[0].text;
        EXPECT_EQ(form->focusWidget(), form->eonPtyCombo);
        // No type's name: refused by name, the type kept.
        QTest::keyClick(form->eonPtyCombo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(form->eonPtyCombo, QStringLiteral("Spurt"));
        QTest::keyClick(form->eonPtyCombo, k.code, k.modifiers);
        QApplication::processEvents();
        EXPECT_EQ(TheEonData->Pty(TheEonData->CurrentList()), 4);
        ASSERT_EQ(net->messages().size(), 1u);
        EXPECT_NE(net->messages()[0].text.find("programme type \"Spurt\""), std::string::npos) << net->messages()[0].text;
    }
}

// The same step alone, on an editable combo box without a window's other guards: both keys run
// the leave step and go no further (the combo box would otherwise take the typed text as a choice).
TEST(ReturnEndsEntry, ReturnAndTheKeypadEnterRunTheLeaveStepAndGoNoFurther) {
    for (const auto& k : EndKeys) {
        SCOPED_TRACE(k.key);
        QComboBox combo;
        combo.setEditable(true);
        combo.setInsertPolicy(QComboBox::InsertAtBottom);
        combo.addItems({QStringLiteral("News"), QStringLiteral("Sport")});
        int left = 0;
        ReturnEndsEntry(&combo, [&] { ++left; });
        combo.lineEdit()->setText(QStringLiteral("Jazz"));
        QTest::keyClick(&combo, k.code, k.modifiers);
        EXPECT_EQ(left, 1);
        EXPECT_EQ(combo.count(), 2);  // not taken by the combo box as a new item
    }
}

}  // namespace

namespace {

// The operator's trial: From PSN "15" typed over 10, Click'N'Go pressed by a screen reader's
// "press" (the focus stays in the box): the names are generated from PSN 15, as the box shows.
TEST_F(ScrollTextLeft, ClickNGoPressedWithoutMovingTheFocusStartsWhereTheBoxShows) {
    ASSERT_GE(ThePsnData->MaxPsnNum(), 20);
    ThePsnData->SetScrollFrom(10);
    ThePsnData->SetScrollTo(19);
    for (int i = 10; i <= 19; ++i) ThePsnData->SetData(int16_t(i), "OLD NAME");
    open();
    form->activateWindow();
    QApplication::setActiveWindow(form);
    form->scrollTextEdit->setText(QStringLiteral("ABC"));
    QTest::mouseClick(form->scrollFromEdit, Qt::LeftButton);
    form->scrollFromEdit->selectAll();
    QTest::keyClicks(form->scrollFromEdit, QStringLiteral("15"));
    messages().clear();
    form->scrollGoButton->click();
    EXPECT_TRUE(messages().empty()) << messages()[0].text;
    EXPECT_EQ(ThePsnData->ScrollFrom(), 15);
    EXPECT_EQ(ThePsnData->Data(10), "OLD NAME");
    EXPECT_EQ(ThePsnData->Data(15), "       A");
    EXPECT_EQ(ThePsnData->Data(17), "     ABC");
    EXPECT_EQ(form->scrollFromEdit->text(), QStringLiteral("15"));
}

}  // namespace
