// Every editable box and grid cell of the connection window and the service-name window against
// its field, through the shared check (FieldEditorHarness.h): keys outside the line's code page
// and control characters are dropped with a beep, such pastes and pastes or drops longer than the
// field are refused by name, a key beyond the field is dropped with a beep, and what the editor
// shows is what Send puts on the line. The lengths are the coder's protocol, written out.
#include <QApplication>
#include <QInputMethodEvent>
#include <QTextCursor>
#include <functional>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QTabBar>
#include <QTest>

#include "ConnectionBench.h"
#include "FieldEditorHarness.h"
#include "PsnFixture.h"
#include "link/LinkCodes.h"
#include "platform/Profile.h"
#include "records/PinData.h"
#include "records/PsnData.h"
#include "windows/common/RefusedEntry.h"

namespace {

using editorharness::Chars;
using editorharness::Control;
using editorharness::Hooks;
using editorharness::Row;

// The characters [at, at + n) of the last frame of the command `code` (sub-index `sub`, or any
// when -1); empty when there is none.
std::string FieldOfLastFrame(const std::vector<Bytes>& frames, uint8_t code, int sub, std::size_t at, std::size_t n) {
    for (auto f = frames.rbegin(); f != frames.rend(); ++f)
        if (f->size() > at + n && (*f)[0] == STX && (*f)[1] == code && (sub < 0 || (*f)[2] == sub))
            return std::string(f->begin() + long(at), f->begin() + long(at + n));
    return {};
}

// ---- the connection window --------------------------------------------------------------------

struct ConnectionEditors : ConnectionBench {};

TEST_F(ConnectionEditors, EveryBoxTakesWhatItsFieldTakes) {
    ConnectionForm* form = startWithConnectionInFront();
    ASSERT_TRUE(form);
    struct Case {
        Row row;
        QLineEdit* ConnectionForm::*box;
        QPushButton* ConnectionForm::*send;
        int sub;
    } cases[] = {
        {{"CONNECTION", "", "addressEdit", Chars::Text, 5, "Coder address", "ABCDE"},
         &ConnectionForm::addressEdit, &ConnectionForm::sendAddressButton, 0},
        {{"CONNECTION", "", "newAddressEdit", Chars::Text, 5, "Coder new address", "F\xC3\x89GHI"},
         &ConnectionForm::newAddressEdit, &ConnectionForm::sendNewAddressButton, 1},
    };
    for (const Case& c : cases) {
        Hooks hooks;
        hooks.reach = [&] {
            QLineEdit* box = form->*c.box;
            QTest::mouseClick(box, Qt::LeftButton);
            QApplication::processEvents();
            return Control{box};
        };
        hooks.send = [&] {
            coder.frames.clear();
            QTest::mouseClick(form->*c.send, Qt::LeftButton);
            QApplication::processEvents();
            return FieldOfLastFrame(coder.frames, command::Address, c.sub, 3, 5);
        };
        editorharness::Check(c.row, hooks, platform.dialogs);
    }
}

// ---- a page box ------------------------------------------------------------------------------

// The windows here have no page box; the editor of one is the same piece, checked the same way.
TEST(PageBoxEditor, TakesWhatItsFieldTakes) {
    FakePlatform platform;
    QWidget window;
    auto* page = new QPlainTextEdit(&window);
    auto* next = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(page);
    layout->addWidget(next);
    static constexpr record::FieldRule Text{"text", record::FieldKind::Text, 0, 16, 0};
    fieldeditor::FieldEditor::On(page, Text, [] { return std::string("Page 01"); });
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    Hooks hooks;
    hooks.reach = [&] {
        page->setFocus();
        QApplication::processEvents();
        return Control{nullptr, page};
    };
    editorharness::Check({"(a page box)", "", "page", Chars::Text, 16, "Page 01 text", "Sixteen chars ok"}, hooks,
                         platform.dialogs);
    // Return types a line break, which a text field does not take.
    const int beeps = platform.dialogs.beeps;
    page->setFocus();
    editorharness::Key(page, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(platform.dialogs.beeps, beeps + 1);
    EXPECT_FALSE(page->toPlainText().contains(QChar('\n')));
}

// A refusal is said once the change it refuses is over, never from inside it: a modal message
// inside a box's judgement of a change would run the event loop there, with the box half changed
// (its text already the refused one) and its own change still to end. Each way in that the
// editor judges at the box's change (an input method's commit into a line box and into a page
// box), and a message handed over to be said after the change: nothing is said while the event
// is delivered, and once the event loop runs, the refusal once, the box holding what it held.
TEST(FieldEditorRefusal, IsSaidOnceTheChangeIsOver) {
    FakePlatform platform;
    QWidget window;
    auto* line = new QLineEdit(&window);
    auto* page = new QPlainTextEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(line);
    layout->addWidget(page);
    static constexpr record::FieldRule Text{"text", record::FieldKind::Text, 0, 16, 0};
    fieldeditor::FieldEditor::On(line, Text, [] { return std::string("Box 01"); });
    fieldeditor::FieldEditor::On(page, Text, [] { return std::string("Page 01"); });
    window.show();
    QApplication::processEvents();
    bool delivering = false;
    std::function<QString()> shown;
    QString held;
    platform.dialogs.onMessage = [&](const ShownMessage& m) {
        EXPECT_FALSE(delivering) << "said inside the change: " << m.text;
        if (shown) {
            EXPECT_EQ(shown(), held) << "said with the box still changed: " << m.text;
        }
    };
    // An input method's commit of a TAB into the box, as the platform delivers it.
    auto commit = [&](QWidget* target) {
        QInputMethodEvent event;
        event.setCommitString(QStringLiteral("A\tB"));
        QApplication::sendEvent(target, &event);
    };
    struct Case {
        const char* what;
        std::function<void()> deliver;
        std::function<QString()> shown;
        std::string said;
    } cases[] = {
        {"a line box's commit", [&] { commit(line); }, [&] { return line->text(); },
         "Box 01 text \"12A<TAB>B\": the field does not take <TAB>; it takes at most 16 characters."},
        {"a page box's commit", [&] { commit(page); }, [&] { return page->toPlainText(); },
         "Page 01 text \"12A<TAB>B\": the field does not take <TAB>; it takes at most 16 characters."},
        {"a message handed over", [] { fieldeditor::SayAfterChange("Said after."); }, {}, "Said after."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        line->setText("12");
        page->setPlainText("12");
        line->setFocus();
        line->setCursorPosition(2);
        QTextCursor end = page->textCursor();
        end.movePosition(QTextCursor::End);
        page->setTextCursor(end);
        platform.dialogs.messages.clear();
        shown = c.shown;
        held = QStringLiteral("12");
        delivering = true;
        c.deliver();
        delivering = false;
        EXPECT_TRUE(platform.dialogs.messages.empty());
        QApplication::processEvents();
        ASSERT_EQ(platform.dialogs.messages.size(), 1u);
        EXPECT_EQ(platform.dialogs.messages[0].text, c.said);
        if (c.shown) {
            EXPECT_EQ(c.shown(), QStringLiteral("12"));
        }
    }
    platform.dialogs.onMessage = nullptr;
}

// ---- the service-name window ------------------------------------------------------------------

struct PsnEditors : PsnFixture {
    void SetUp() override {}
    // The window opened afresh with the settings the row needs.
    void openWith(const Setup& setup) {
        start(false, setup);
        open();
        form->activateWindow();
        QApplication::setActiveWindow(form);
        QApplication::processEvents();
    }
    void showTab(int tab) {
        QTabBar* bar = form->tabWidget->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        QApplication::processEvents();
    }
    Control box(int tab, QLineEdit* box) {
        showTab(tab);
        QTest::mouseClick(box, Qt::LeftButton);
        QApplication::processEvents();
        return Control{box};
    }
    Control cell(int tab, UnboundGrid* grid, int col) {
        showTab(tab);
        // A click on the row's label cell, then the arrows to the field's column: no editor opens.
        const QRect label = grid->visualRect(grid->model()->index(0, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, label.center());
        for (int c = 0; c < col; ++c) QTest::keyClick(grid, Qt::Key_Right);
        QApplication::processEvents();
        return Control{nullptr, nullptr, grid};
    }
    std::string sent(QPushButton* send, uint8_t code, std::size_t at, std::size_t n) {
        frames().clear();
        QTest::mouseClick(send, Qt::LeftButton);
        QApplication::processEvents();
        return FieldOfLastFrame(frames(), code, -1, at, n);
    }
};

// A cell of the grid's row `row` (its label cell clicked, then the arrows to the column).
Control CellOfRow(UnboundGrid* grid, int row, int col) {
    const QRect label = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, label.center());
    for (int c = 0; c < col; ++c) QTest::keyClick(grid, Qt::Key_Right);
    QApplication::processEvents();
    return Control{nullptr, nullptr, grid};
}

const char* const Rt64 = "The quick brown fox jumps over the lazy dog; 0123456789 \xC3\xA0\xC3\xA9\xC3\xAE\xC3\xB6\xC3\xBC \xE2\x82\xAC!";

TEST_F(PsnEditors, EveryBoxAndCellTakesWhatItsFieldTakes) {
    using F = PsnRtPinAfForm;
    const Setup single{{"PSN Pages Enable", "Off"}, {"AF Method A", "On"}, {"PTYN Enable", "On"}};
    const Setup methodB{{"PSN Pages Enable", "Off"}, {"AF Method A", "Off"}};
    const Setup pages{{"PSN Pages Enable", "On"}, {"PSN Plan Enable", "On"}};
    struct Case {
        Row row;
        const Setup* setup;
        std::function<Control(PsnEditors&)> reach;
        std::function<std::string(PsnEditors&)> send;
    };
    const Case cases[] = {
        {{"PSN", "PSN", "psnGrid 2", Chars::Text, 8, "PSN 00 name", "RADIO \xC3\x84\xC3\x96"}, &single,
         [](PsnEditors& t) { return t.cell(F::PsnTab, t.form->psnGrid, 2); },
         [](PsnEditors& t) { return t.sent(t.form->psnSendOneButton, command::Psn, 5, 8); }},
        // An inactive name goes out with the rotation time 00 (the Activate column): no Send here.
        {{"PSN", "PSN", "psnGrid 1", Chars::Digits, 3, "PSN 00 rotation time", "125"}, &single,
         [](PsnEditors& t) { return t.cell(F::PsnTab, t.form->psnGrid, 1); }, nullptr},
        {{"PSN", "PSN", "pageEdit", Chars::Digits, 2, "PSN active page", "09", "9"}, &pages,
         [](PsnEditors& t) { return t.box(F::PsnTab, t.form->pageEdit); }, nullptr},
        {{"PSN", "PSN", "psnGrid 2 (a page)", Chars::Text, 8, "PSN 00 name", "PAGE NAM"}, &pages,
         [](PsnEditors& t) { return t.cell(F::PsnTab, t.form->psnGrid, 2); }, nullptr},
        {{"PSN", "PSN", "scrollFromEdit", Chars::Digits, 2, "Scroll From PSN", "05"}, &single,
         [](PsnEditors& t) { return t.box(F::PsnTab, t.form->scrollFromEdit); }, nullptr},
        {{"PSN", "PSN", "scrollToEdit", Chars::Digits, 2, "Scroll To PSN", "09"}, &single,
         [](PsnEditors& t) { return t.box(F::PsnTab, t.form->scrollToEdit); }, nullptr},
        {{"PSN", "PSN", "scrollTimeEdit", Chars::Digits, 2, "Scroll Time (sec)", "15"}, &single,
         [](PsnEditors& t) { return t.box(F::PsnTab, t.form->scrollTimeEdit); }, nullptr},
        {{"PSN", "RT", "rtGrid 2", Chars::Text, 64, "RT 00 text", Rt64}, &single,
         [](PsnEditors& t) { return t.cell(F::RtTab, t.form->rtGrid, 2); },
         [](PsnEditors& t) { return t.sent(t.form->rtSendOneButton, command::Rt, 5, 64); }},
        {{"PSN", "RT", "rtGrid 1", Chars::Digits, 3, "RT 00 rotation time", "099", "99"}, &single,
         [](PsnEditors& t) { return t.cell(F::RtTab, t.form->rtGrid, 1); },
         [](PsnEditors& t) { return t.sent(t.form->rtSendOneButton, command::Rt, 3, 2); }},
        {{"PSN", "PIN", "pinGrid 1", Chars::Digits, 2, "PIN 00 day", "15"}, &single,
         [](PsnEditors& t) { return t.cell(F::PinTab, t.form->pinGrid, 1); }, nullptr},
        {{"PSN", "PIN", "pinGrid 2", Chars::Shown, 5, "PIN 00 time", "12:34"}, &single,
         [](PsnEditors& t) {
             // A day the row check takes beside the time.
             ThePinData->SetMonthDay(0, 15);
             t.form->pinGrid->Refresh();
             return t.cell(F::PinTab, t.form->pinGrid, 2);
         },
         nullptr},
        {{"PSN", "AF method A", "afAFreqEdits 0", Chars::Shown, 7, "AF method A entry 00 frequency", "107.900"},
         &single, [](PsnEditors& t) { return t.box(F::AfATab, t.form->afAFreqEdits[0]); }, nullptr},
        {{"PSN", "AF method B", "afBListEdit", Chars::Digits, 2, "AF list", "01"}, &methodB,
         [](PsnEditors& t) { return t.box(F::AfBTab, t.form->afBListEdit); }, nullptr},
        {{"PSN", "AF method B", "afBFreqEdits 0", Chars::Shown, 5, "AF list 00 main frequency", "107.9"}, &methodB,
         [](PsnEditors& t) { return t.box(F::AfBTab, t.form->afBFreqEdits[0]); }, nullptr},
        {{"PSN", "AF method B", "afBDescriptionCombo", Chars::Text, 1023, "AF list 00 description", nullptr}, &methodB,
         [](PsnEditors& t) { return t.box(F::AfBTab, t.form->afBDescriptionCombo->lineEdit()); }, nullptr},
        {{"PSN", "PTYN", "ptynEdit", Chars::Text, 8, "PTYN 00 name", "JAZZ \xC2\xA3\xC2\xA9\xC2\xBD"}, &single,
         [](PsnEditors& t) { return t.box(F::PtynTab, t.form->ptynEdit); },
         [](PsnEditors& t) { return t.sent(t.form->ptynSendButton, command::Ptyn, 3, 8); }},
        {{"PSN", "PSN plan", "planGrid 1", Chars::Shown, 5, "Plan 000 time", "12:34"}, &pages,
         [](PsnEditors& t) { return t.cell(F::PsnPlanTab, t.form->planGrid, 1); }, nullptr},
        {{"PSN", "PSN plan", "planGrid 2", Chars::Shown, 10, "Plan 000 date", "24-12-2026"}, &pages,
         [](PsnEditors& t) { return t.cell(F::PsnPlanTab, t.form->planGrid, 2); }, nullptr},
        {{"PSN", "PSN plan", "planGrid 10", Chars::Digits, 2, "Plan 000 PSN Page", "02", "2"}, &pages,
         [](PsnEditors& t) { return t.cell(F::PsnPlanTab, t.form->planGrid, 10); }, nullptr},
    };
    for (const Case& c : cases) {
        openWith(*c.setup);
        if (!form) return;
        Hooks hooks;
        hooks.reach = [&] { return c.reach(*this); };
        if (c.send) hooks.send = [&] { return c.send(*this); };
        editorharness::Check(c.row, hooks, bench->platform.dialogs);
        // A row left refused (a failure above) must not hold the next window open.
        for (QLineEdit* box : form->findChildren<QLineEdit*>()) ReleaseRefusedEntry(box);
    }
}

// Every refusal of a paste or of a box left names what was refused (the characters the field
// does not take, by their names; or the value) and what the box takes at that moment: a scroll
// box's range follows the list's size (20 names: 0 to 19) at the paste as at the leave. The pastes
// come through the context menu, the leaves with Tab.
TEST_F(PsnEditors, EachRefusalNamesWhatWasRefusedAndWhatTheBoxTakesNow) {
    using F = PsnRtPinAfForm;
    start(false, {{"PSN Pages Enable", "Off"}, {"PTYN Enable", "On"}});
    ASSERT_TRUE(profile::Write(TheConfigData->Path() + "/" + TheConfigData->File(), "PSN Pages", "MaxPsnNum", "20"));
    ReleaseRecords();
    const bool linkOk = LinkOk;
    LinkOk = false;  // the list's size from the file
    CreateRecords();
    LinkOk = linkOk;
    ASSERT_EQ(ThePsnData->MaxPsnNum(), 20);
    open();
    form->activateWindow();
    QApplication::setActiveWindow(form);
    QApplication::processEvents();
    const QString letters80(80, QLatin1Char('A'));
    struct Case {
        const char* what;
        std::function<Control(PsnEditors&)> reach;
        QString entry;
        bool leave;  // typed and left with Tab; otherwise pasted
        std::string said;
    } cases[] = {
        {"Scroll Time blanks", [](PsnEditors& t) { return t.box(F::PsnTab, t.form->scrollTimeEdit); }, " 12 ", false,
         "Scroll Time (sec) \" 12 \": the field does not take the blank; it takes 1 to 99."},
        {"Scroll Time 0x", [](PsnEditors& t) { return t.box(F::PsnTab, t.form->scrollTimeEdit); }, "0x12", false,
         "Scroll Time (sec) \"0x12\": the field does not take \"x\"; it takes 1 to 99."},
        {"Scroll From blanks", [](PsnEditors& t) { return t.box(F::PsnTab, t.form->scrollFromEdit); }, " 12 ", false,
         "Scroll From PSN \" 12 \": the field does not take the blank; it takes 0 to 19."},
        {"Scroll From beyond", [](PsnEditors& t) { return t.box(F::PsnTab, t.form->scrollFromEdit); }, "25", true,
         "Scroll From PSN \"25\": the field takes 0 to 19."},
        {"Scroll To TAB", [](PsnEditors& t) { return t.box(F::PsnTab, t.form->scrollToEdit); }, "1\t2", false,
         "Scroll To PSN \"1<TAB>2\": the field does not take <TAB>; it takes 0 to 19."},
        {"Scroll To LF", [](PsnEditors& t) { return t.box(F::PsnTab, t.form->scrollToEdit); }, "0x\n1", false,
         "Scroll To PSN \"0x<LF>1\": the field does not take \"x\" and <LF>; it takes 0 to 19."},
        {"RT 03 rotation time",
         [](PsnEditors& t) {
             t.showTab(F::RtTab);
             return CellOfRow(t.form->rtGrid, 3, 1);
         },
         "0x12", false, "RT 03 rotation time \"0x12\": the field does not take \"x\"; it takes 0 to 255."},
        {"RT 03 text line break",
         [](PsnEditors& t) {
             t.showTab(F::RtTab);
             return CellOfRow(t.form->rtGrid, 3, 2);
         },
         "AB\nCD", false, "RT 03 text \"AB<LF>CD\": the field does not take <LF>; it takes 64 characters."},
        {"RT 03 text 80 letters",
         [](PsnEditors& t) {
             t.showTab(F::RtTab);
             return CellOfRow(t.form->rtGrid, 3, 2);
         },
         letters80, false, "RT 03 text \"" + std::string(80, 'A') + "\": the field takes 64 characters."},
        {"PSN 05 name line break",
         [](PsnEditors& t) {
             t.showTab(F::PsnTab);
             return CellOfRow(t.form->psnGrid, 5, 2);
         },
         "AB\nCD", false, "PSN 05 name \"AB<LF>CD\": the field does not take <LF>; it takes 8 characters."},
        {"PSN 05 name 80 letters",
         [](PsnEditors& t) {
             t.showTab(F::PsnTab);
             return CellOfRow(t.form->psnGrid, 5, 2);
         },
         letters80, false, "PSN 05 name \"" + std::string(80, 'A') + "\": the field takes 8 characters."},
        {"PTYN name TAB", [](PsnEditors& t) { return t.box(F::PtynTab, t.form->ptynEdit); }, "JA\tZZ", false,
         "PTYN 00 name \"JA<TAB>ZZ\": the field does not take <TAB>; it takes at most 8 characters."},
    };
    auto& dialogs = bench->platform.dialogs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Control control = c.reach(*this);
        QWidget* editor = editorharness::OpenEditor(control, c.entry[0]);
        ASSERT_TRUE(editor);
        editorharness::SelectAll(control);
        const QString before = editorharness::TextOf(control);
        dialogs.messages.clear();
        if (c.leave) {
            editorharness::Type(editor, c.entry);
            editorharness::Key(editor, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        } else {
            ASSERT_TRUE(editorharness::Enter(editorharness::Way::ContextMenu, editor, c.entry));
            EXPECT_EQ(editorharness::TextOf(control), before) << "the editor unchanged";
        }
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, c.said);
        // Nothing of the refused entry stays behind for the next case.
        if (editorharness::EditorOf(control)) editorharness::Key(editor, Qt::Key_Escape, Qt::NoModifier, QString());
        // A box keeps an entry it refused when left: the program fills it again.
        for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
            if (HoldsRefusedEntry(box)) {
                box->setText(QString());
                box->setModified(false);
            }
            ReleaseRefusedEntry(box);
        }
    }
}

}  // namespace
