// Every editable box and grid cell of the connection window and the service-name window against
// its field, through the shared check (FieldEditorHarness.h): keys outside the line's code page
// and control characters are dropped with a beep, such pastes and pastes or drops longer than the
// field are refused by name, a key beyond the field is dropped with a beep, and what the editor
// shows is what Send puts on the line. The lengths are the coder's protocol, written out.
#include <QApplication>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QTabBar>
#include <QTest>

#include "ConnectionBench.h"
#include "FieldEditorHarness.h"
#include "PsnFixture.h"
#include "link/LinkCodes.h"
#include "records/PinData.h"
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

}  // namespace
