// Closing a feature window with an edit still pending, typed with real keys into the real
// controls: a grid writes back the row whose cell was confirmed with Return but not left, a box
// still being typed in is checked and stored as leaving it would, and what SAVE writes holds the
// typed value. A refused entry keeps the window open with its one message (or beep), and the
// record keeps its value.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string>

#include "records/AfAData.h"
#include "records/AfBData.h"
#include "records/GroupsData.h"
#include "records/PinData.h"
#include "records/PsnData.h"
#include "records/PsnPageData.h"
#include "records/PtynData.h"
#include "records/RtData.h"
#include "windows/common/Spinner.h"
#include "windows/station/CtTpDiPiForm.h"
#include "windows/station/EditGroupsForm.h"
#include "windows/station/TaPtyMsForm.h"
#include "PsnFixture.h"
#include "StationFixture.h"

namespace {

// Gives a box the focus with a click and replaces its text by typing; the focus stays in it.
void TypeIntoBox(QLineEdit* box, const QString& text) {
    // The click moves the focus into the box, so leaving it later is what a real user would do.
    QTest::mouseClick(box, Qt::LeftButton);
    // Selecting everything first makes the typed keys replace the old text rather than add to it.
    box->selectAll();
    QTest::keyClicks(box, text);
}

// Types into a grid's cell with real keys: a digit opens the cell's editor, Backspace empties
// it, then the text and Return, which ends the cell's edit but does not leave the row.
void TypeIntoCell(UnboundGrid* grid, int row, int col, const QString& text) {
    // The grid needs the focus so that the key events below reach its cell editor.
    grid->setFocus();
    PsnFixture::select(grid, row, col);
    // The digit is sent to whatever editorOf returns for the grid and is meant to open the
    // selected cell's editor, so the cell's old text may now be followed by '1'.
    QTest::keyClick(PsnFixture::editorOf(grid), '1');
    // ASSERT_TRUE inside a void helper returns from the helper only, so the calling case goes on
    // and fails on its own checks.
    auto* editor = qobject_cast<QLineEdit*>(PsnFixture::editorOf(grid));
    ASSERT_TRUE(editor);
    // Putting the cursor at the end lets each Backspace remove one character, whatever the cell
    // held.
    editor->end(false);
    // The count is taken once from the current text, so a cell holding "4" plus the typed '1' gets
    // exactly two Backspaces.
    for (int n = int(editor->text().size()); n > 0; --n) QTest::keyClick(editor, Qt::Key_Backspace);
    ASSERT_TRUE(editor->text().isEmpty());
    QTest::keyClicks(editor, text);
    // Return ends the cell's edit while the row stays current, which is the pending state the
    // closing tests need.
    QTest::keyClick(editor, Qt::Key_Return);
    // Handles the events queued by the keys before the caller goes on.
    QApplication::processEvents();
}

// Writes a record to the configuration file as SAVE does and loads it back as the next opening
// of the file does (the coder is not asked for list sizes).
void SaveAndLoad(const std::function<void()>& save, const std::function<void()>& load) {
    save();
    // LinkOk is kept false only while loading, then given back its earlier value so later steps
    // see it unchanged.
    const bool linkOk = LinkOk;
    LinkOk = false;
    load();
    LinkOk = linkOk;
}

// ---- the service-name window --------------------------------------------------------------

struct ClosingPsn : PsnFixture {
    void SetUp() override {}  // every case starts its own coder and records
    // Opens the window, makes it active so focus changes behave as for a user, then shows the
    // given tab.
    void openOn(int tab) {
        open();
        form->activateWindow();
        form->tabWidget->setCurrentIndex(tab);
        QApplication::processEvents();
    }
    // Both parts are needed: a window that still exists but is hidden counts as closed.
    bool stillOpen() const { return OpenPsnRtPinAfForm() && OpenPsnRtPinAfForm()->isVisible(); }
};

// Formats with three decimals so floats are compared as strings, e.g. 98.5 becomes "98.500" and
// 99.1 becomes "99.100".
std::string Text(float f) { return QString::number(double(f), 'f', 3).toStdString(); }

// Each case starts a fresh coder with its setup, edits without leaving the control, closes the
// window and expects the value stored, with no message or beep, and unchanged after saving and
// loading.
TEST_F(ClosingPsn, StoresTheEditStillPendingInEveryControl) {
    using F = PsnRtPinAfForm;
    // Setups are key/value pairs passed to start; "pages" and "plan" turn PSN pages on, and
    // methodB also switches AF Method A off.
    const Setup list = {{"PSN Pages Enable", "Off"}}, pages = {{"PSN Pages Enable", "On"}},
                methodB = {{"PSN Pages Enable", "Off"}, {"AF Method A", "Off"}},
                plan = {{"PSN Pages Enable", "On"}, {"PSN Plan Enable", "On"}};
    // Expected texts show how values are stored: "NEWS" is kept padded to eight characters, and
    // the plan time typed "0945" is read back as "09:45".
    const struct {
        const char* name;
        Setup setup;
        int tab;
        std::function<void(F*)> edit;
        std::function<std::string()> stored;
        std::string expected;
        // SAVE writes it (and the next opening reads it back); none for what is never saved.
        std::function<void()> save, load;
    } cases[] = {
        {"PSN grid row", list, F::PsnTab, [](F* f) { TypeIntoCell(f->psnGrid, 2, 2, "NEWS"); },
         [] { return ThePsnData->Data(2); }, "NEWS    ", [] { ThePsnData->SetIni(); }, [] { ThePsnData->GetIni(); }},
        {"PSN page grid row", pages, F::PsnTab, [](F* f) { TypeIntoCell(f->psnGrid, 3, 2, "PAGED"); },
         [] { return ThePsnPageData->Data(ThePsnPageData->CurrentPage(), 3); }, "PAGED   ",
         [] { ThePsnPageData->SetIni(); }, [] { ThePsnPageData->GetIni(); }},
        {"RT grid row", list, F::RtTab, [](F* f) { TypeIntoCell(f->rtGrid, 2, 2, "HELLO"); },
         [] { return TheRtData->Data(2).substr(0, 6); }, "HELLO ", [] { TheRtData->SetIni(); },
         [] { TheRtData->GetIni(); }},
        {"PIN grid row", list, F::PinTab, [](F* f) { TypeIntoCell(f->pinGrid, 2, 1, "12"); },
         [] { return std::to_string(ThePinData->MonthDay(2)); }, "12", [] { ThePinData->SetIni(); },
         [] { ThePinData->GetIni(); }},
        {"PTYN name box", list, F::PtynTab,
         [](F* f) {
             // Choosing entry 3 first makes the typed name belong to that programme type, which is
             // the one the check reads.
             f->ptynPtyCombo->setCurrentIndex(3);
             TypeIntoBox(f->ptynEdit, "INFO");
         },
         [] { return ThePtynData->Ptyn(3); }, "INFO    ", {}, {}},
        {"AF method A box", list, F::AfATab, [](F* f) { TypeIntoBox(f->afAFreqEdits[1], "98.5"); },
         [] { return Text(TheAfAData->Freq(1)); }, "98.500", [] { TheAfAData->SetIni(); },
         [] { TheAfAData->GetIni(); }},
        // An alternative frequency goes out only with a main frequency: the main one first.
        {"AF method B box", methodB, F::AfBTab,
         [](F* f) {
             // Typed first so the alternative frequency in the next box has a main frequency to go
             // out with.
             TypeIntoBox(f->afBFreqEdits[0], "94.3");
             // The check reads entry 0 of the current AF list and expects this value, 99.1.
             TypeIntoBox(f->afBFreqEdits[1], "99.1");
         },
         [] { return Text(TheAfBData->ListFreq(TheAfBData->CurrentAfBListNum(), 0)); }, "99.100",
         [] { TheAfBData->SetIni(); }, [] { TheAfBData->GetIni(); }},
        {"AF method B description", methodB, F::AfBTab,
         [](F* f) {
             // The description is an editable combo, so its line edit is clicked and typed into
             // like a plain box.
             QTest::mouseClick(f->afBDescriptionCombo->lineEdit(), Qt::LeftButton);
             f->afBDescriptionCombo->lineEdit()->selectAll();
             QTest::keyClicks(f->afBDescriptionCombo->lineEdit(), "NORTH");
         },
         [] { return TheAfBData->Descr(TheAfBData->CurrentAfBListNum()); }, "NORTH", [] { TheAfBData->SetIni(); },
         [] { TheAfBData->GetIni(); }},
        {"PSN plan grid row", plan, F::PsnPlanTab, [](F* f) { TypeIntoCell(f->planGrid, 3, 1, "0945"); },
         [] { return ThePsnPageData->Time(3); }, "09:45", [] { ThePsnPageData->SetIni(); },
         [] { ThePsnPageData->GetIni(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting anew for each case gives every case its own records with their default values.
        start(false, c.setup);
        openOn(c.tab);
        // A tab the setup disables could not take the edit, so the case would prove nothing.
        ASSERT_TRUE(form->tabWidget->isTabEnabled(c.tab));
        const std::string before = c.stored();
        // The starting value must differ from the expected one, or a lost edit would go unnoticed.
        ASSERT_NE(before, c.expected);
        c.edit(form);
        // The control still has the focus, so nothing may be written before closing.
        ASSERT_EQ(c.stored(), before);  // not stored yet: the control was not left
        // Only messages raised by closing are to be counted.
        messages().clear();
        closeWindow();
        // The form pointer is empty once the window has really closed.
        ASSERT_FALSE(form);
        EXPECT_EQ(c.stored(), c.expected);
        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(beeps(), 0);
        // Cases with no save step, such as the PTYN name, stop after the stored check.
        if (c.save) {
            SaveAndLoad(c.save, c.load);
            EXPECT_EQ(c.stored(), c.expected);
        }
    }
}

// Each case types a value the field refuses, checks that closing fails with exactly one message
// and the stored value unchanged, then mends the box if needed and closes.
TEST_F(ClosingPsn, ARefusedEntryKeepsTheWindowOpenWithOneMessage) {
    using F = PsnRtPinAfForm;
    const Setup methodA = {{"PSN Pages Enable", "Off"}}, methodB = {{"PSN Pages Enable", "Off"}, {"AF Method A", "Off"}};
    const struct {
        const char* name;
        Setup setup;
        int tab;
        std::function<void(F*)> edit;
        std::function<std::string()> stored;
        const char* message;
        // Makes the window closable again: none where the refusal put the stored value back.
        std::function<void(F*)> mend;
    } cases[] = {
        {"AF method A off the raster", methodA, F::AfATab, [](F* f) { TypeIntoBox(f->afAFreqEdits[4], "87.62"); },
         [] { return Text(TheAfAData->Freq(4)); },
         "WARNING! Not Allowed.\nAF method A entry 04 frequency 87.62: the field takes 0, 87.525 to 107.975 MHz on 25 kHz "
         "steps, or 153 to 279 or 531 to 1602 kHz on 9 kHz channels.",
         [](F* f) { TypeIntoBox(f->afAFreqEdits[4], "0"); }},
        {"AF method A two-byte entry in the last box", methodA, F::AfATab,
         [](F* f) { TypeIntoBox(f->afAFreqEdits[24], "89.125"); }, [] { return Text(TheAfAData->Freq(24)); },
         "WARNING! Not Allowed.\nAF method A entry 24 frequency 89.125: an LF or MF frequency, or an FM one off the 100 "
         "kHz steps, takes two places, and the list has no room for it here.", [](F*) {}},
        {"AF method B out of range", methodB, F::AfBTab, [](F* f) { TypeIntoBox(f->afBFreqEdits[2], "120"); },
         [] { return Text(TheAfBData->ListFreq(TheAfBData->CurrentAfBListNum(), 1)); },
         "WARNING! Not Allowed.\nAF list 00 frequency 02 120: the field takes 0 or 87.6 to 107.9 MHz on 100 kHz steps.",
         [](F*) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(false, c.setup);
        openOn(c.tab);
        const std::string before = c.stored();
        c.edit(form);
        messages().clear();
        // close returns false when the window refuses to close.
        EXPECT_FALSE(form->close());
        // Runs any pending deferred deletion so a window deleted by the close attempt would show
        // as gone.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(stillOpen());
        // The main window stays disabled while the feature window is open.
        EXPECT_FALSE(mainWindow->isEnabled());
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text, c.message);
        // The refused value must not reach the record.
        EXPECT_EQ(c.stored(), before);
        // For the first case, typing 0 into the same box gives a value the field takes, so the
        // next close can succeed.
        c.mend(form);
        messages().clear();
        closeWindow();
        EXPECT_FALSE(form);
        EXPECT_TRUE(messages().empty());
        EXPECT_TRUE(mainWindow->isEnabled());
    }
}

// ---- the station windows --------------------------------------------------------------------

struct ClosingStation : StationFixture {
    // Order matters here: the groups record is dropped before the fixture starts with both group
    // settings on, and a new one is made afterwards.
    void SetUp() override {
        TheCtTpDiPiState() = CtTpDiPiState{};
        TheGroupsData.reset();
        StationFixture::start(false, {{"Groups Enable", "On"}, {"Groups B Enable", "On"}});
        TheGroupsData = std::make_unique<GroupsData>();
    }
    // The fixture is torn down before the groups record is released.
    void TearDown() override {
        StationFixture::TearDown();
        TheGroupsData.reset();
    }
    // Opens a registered window by name and returns its current instance; any name other than the
    // first two is taken to be EditGroupsForm.
    FeatureWindow* open(const char* name) {
        EXPECT_TRUE(OpenRegisteredWindow(name));
        FeatureWindow* window = std::string(name) == "CtTpDiPiForm" ? static_cast<FeatureWindow*>(CtTpDiPiForm::Current())
                                : std::string(name) == "TaPtyMsForm" ? static_cast<FeatureWindow*>(TaPtyMsForm::Current())
                                                                     : EditGroupsForm::Current();
        // Activation is skipped when the window did not open, so the caller's check reports it.
        if (window) window->activateWindow();
        QApplication::processEvents();
        return window;
    }
};

void SaveConfig() { TheConfigData->SetIni(); }
void LoadConfig() { TheConfigData->GetIni(); }

// Same pattern as the service-name window, but for windows whose values live in the configuration
// and groups records.
TEST_F(ClosingStation, StoresTheEditStillPendingInEveryControl) {
    const struct {
        const char* name;
        const char* window;
        std::function<void(FeatureWindow*)> edit;
        std::function<std::string()> stored;
        std::string expected;
        std::function<void()> save, load;
    } cases[] = {
        {"PI box", "CtTpDiPiForm",
         [](FeatureWindow* w) {
             auto* f = static_cast<CtTpDiPiForm*>(w);
             f->tabWidget->setCurrentIndex(1);
             TypeIntoBox(f->piEdit, "7a0b");
         },
         [] {
             // Splits the PI into its parts: "7a0b" gives country 7, coverage 0xA = 10 and
             // programme 0x0B = 11, hence "7/10/11".
             return std::to_string(TheConfigData->Country()) + "/" + std::to_string(TheConfigData->Coverage()) + "/" +
                    std::to_string(TheConfigData->ProgramNum());
         },
         "7/10/11", SaveConfig, LoadConfig},
        {"Date PSN box", "CtTpDiPiForm",
         [](FeatureWindow* w) { TypeIntoBox(static_cast<CtTpDiPiForm*>(w)->datePsnEdit, "15"); },
         [] { return std::to_string(TheConfigData->DatePsn()); }, "15", SaveConfig, LoadConfig},
        {"Hour PSN box", "CtTpDiPiForm",
         [](FeatureWindow* w) { TypeIntoBox(static_cast<CtTpDiPiForm*>(w)->hourPsnEdit, "16"); },
         [] { return std::to_string(TheConfigData->HourPsn()); }, "16", SaveConfig, LoadConfig},
        // The offset box only shows the offset; its spinner changes it, here by the keyboard.
        {"clock offset spinner", "CtTpDiPiForm",
         [](FeatureWindow* w) {
             auto* f = static_cast<CtTpDiPiForm*>(w);
             // The spinner gets the focus as if by Tab, and each Up key raises the offset from the
             // 4 set below, so two reach 6.
             f->ctOffsetSpinner->setFocus(Qt::TabFocusReason);
             QTest::keyClick(f->ctOffsetSpinner, Qt::Key_Up);
             QTest::keyClick(f->ctOffsetSpinner, Qt::Key_Up);
         },
         [] { return std::to_string(TheConfigData->CtOffset()); }, "6", SaveConfig, LoadConfig},
        {"programme type box", "TaPtyMsForm",
         [](FeatureWindow* w) {
             auto* f = static_cast<TaPtyMsForm*>(w);
             f->ptyCombo->setFocus(Qt::TabFocusReason);
             // Three Down keys move the programme type from the 0 set below to 3.
             for (int i = 0; i < 3; ++i) QTest::keyClick(f->ptyCombo, Qt::Key_Down);
         },
         [] { return std::to_string(TheConfigData->Pty()); }, "3", SaveConfig, LoadConfig},
        {"group active and repetitions", "EditGroupsForm",
         [](FeatureWindow* w) {
             auto* f = static_cast<EditGroupsForm*>(w);
             f->activeButtons[5]->setFocus(Qt::TabFocusReason);
             // Space toggles group 5 from off to on, and the two Up keys raise its repetitions
             // from 0 to 2.
             QTest::keyClick(f->activeButtons[5], Qt::Key_Space);
             f->repetitionSpinners[5]->setFocus(Qt::TabFocusReason);
             QTest::keyClick(f->repetitionSpinners[5], Qt::Key_Up);
             QTest::keyClick(f->repetitionSpinners[5], Qt::Key_Up);
         },
         [] {
             return std::string(TheGroupsData->Active(5) ? "on/" : "off/") + std::to_string(TheGroupsData->Repetitions(5));
         },
         "on/2", [] { TheGroupsData->SetIni(); }, [] { TheGroupsData->GetIni(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarts the fixture so each case begins from fresh records.
        SetUp();
        // Known start values that differ from every expected result.
        TheConfigData->SetCtOffset(4);
        TheConfigData->SetPty(0);
        TheConfigData->SetDatePsn(8);
        TheConfigData->SetHourPsn(9);
        TheGroupsData->SetActive(5, false);
        TheGroupsData->SetRepetitions(5, 0);
        FeatureWindow* window = open(c.window);
        ASSERT_TRUE(window);
        // The guarded pointer becomes null when the window is deleted, which is checked after the
        // deferred deletion runs.
        QPointer<FeatureWindow> alive = window;
        ASSERT_NE(c.stored(), c.expected);
        c.edit(window);
        messages().clear();
        // Beeps are counted from here, so any beep during the edit itself is not blamed on
        // closing.
        const int beepsBefore = beeps();
        EXPECT_TRUE(window->close());
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(alive);
        EXPECT_TRUE(mainWindow->isEnabled());
        EXPECT_EQ(c.stored(), c.expected);
        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(beeps(), beepsBefore);
        // Every case here has a save step, so each one goes through saving and loading.
        SaveAndLoad(c.save, c.load);
        EXPECT_EQ(c.stored(), c.expected);
    }
}

// A wrong PI still being typed: the window stays open with the box's one beep, the PI is kept; a
// country code the field does not take is named.
TEST_F(ClosingStation, ARefusedPiKeepsTheWindowOpenWithOneBeep) {
    struct Case {
        const char* typed;
        std::vector<std::string> said;
    } cases[] = {{"0a0b", {"PI 0A0B country code 0: the field takes 1 to F."}}, {"7a0", {"Station PI 7A0: the field takes 4 hexadecimal digits, 1000 to FFFF."}}};
    for (const Case& c : cases) {
        const char* typed = c.typed;
        SCOPED_TRACE(typed);
        SetUp();
        // Gives the PI a known value, country 2, coverage 0 and programme 7, so the checks below
        // can see it kept.
        storePi(2, 0, 7);
        auto* f = static_cast<CtTpDiPiForm*>(open("CtTpDiPiForm"));
        ASSERT_TRUE(f);
        f->tabWidget->setCurrentIndex(1);
        TypeIntoBox(f->piEdit, typed);
        messages().clear();
        const int before = beeps();
        EXPECT_FALSE(f->close());
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(CtTpDiPiForm::Current(), f);
        EXPECT_TRUE(f->isVisible());
        EXPECT_FALSE(mainWindow->isEnabled());
        // Exactly one beep, from the box, is expected for the refused close.
        EXPECT_EQ(beeps() - before, 1);
        std::vector<std::string> said;
        // Collects every shown message so both their number and their text are compared.
        for (const ShownMessage& m : messages()) said.push_back(m.text);
        EXPECT_EQ(said, c.said);
        EXPECT_EQ(TheConfigData->Country(), 2);
        EXPECT_EQ(TheConfigData->Coverage(), 0);
        EXPECT_EQ(TheConfigData->ProgramNum(), 7);
        // "2007" gives country 2, coverage 0 and programme 07, a value the field takes, so this
        // close succeeds and enables the main window again.
        TypeIntoBox(f->piEdit, "2007");
        EXPECT_TRUE(f->close());
        EXPECT_TRUE(mainWindow->isEnabled());
    }
}

}  // namespace
