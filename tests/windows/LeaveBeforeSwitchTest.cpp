// A value typed into a box and not left, then a control beside it that changes what the tab
// shows: a spinner's arrow or the mouse wheel over it, an entry or page number typed or dropped
// onto its box, a combo box's list picked with the mouse, opened with Alt+Down or stepped with
// its keys or the wheel. The box is left first. A value its check takes is stored where it was
// typed and then the tab moves on; a value it refuses is said once, the tab does not move, the
// box keeps the focus and what was typed, and the switching control still shows the entry in
// use. Never is a typed value silently lost. Real mouse, wheel and key events, and a text dropped
// as a drag and drop delivers it.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <QWheelEvent>
#include <qtestspontaneevent.h>

#include "records/AfBData.h"
#include "records/EonData.h"
#include "records/PsnPageData.h"
#include "records/PtynData.h"
#include "records/TmcData.h"
#include "windows/common/Spinner.h"
#include "windows/network/EonLiForm.h"
#include "windows/network/TdcIhForm.h"
#include "windows/station/CtTpDiPiForm.h"
#include "NetworkTestSupport.h"
#include "OperatorInput.h"
#include "PsnFixture.h"

namespace {

std::string Name8(const std::string& s) { return s + std::string(8 - s.size(), ' '); }

// A text dragged from elsewhere and dropped onto a box, at the end of its text.
void DropText(QWidget* box, const QString& text) {
    DropTextAt(box, QPoint(box->width() - 3, box->height() / 2), text);
}

// A click into a number box, then its text typed over (select all, the number): the keys go
// wherever the focus is after the click.
void ClickAndTypeNumber(QLineEdit* box, const QString& number) {
    QTest::mouseClick(box, Qt::LeftButton);
    // A refused entry keeps the focus where it was: the operator reads the message and types
    // nothing into the number box.
    if (QApplication::focusWidget() != box) return;
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, number);
}

// The item after the current one taken from a combo box's list with the mouse: a press on its
// arrow opens the list (when the entry being edited lets it), a click takes the item.
void PickNextWithMouse(QComboBox* combo) {
    QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 6, combo->height() / 2));
    QApplication::processEvents();
    QAbstractItemView* list = combo->view();
    if (!list->isVisible()) return;
    const QRect item = list->visualRect(list->model()->index(combo->currentIndex() + 1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QApplication::processEvents();
}

// The same from the keyboard: Alt+Down opens the list, Down moves in it, Return takes the item.
void PickNextWithKeys(QComboBox* combo) {
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    QApplication::processEvents();
    QAbstractItemView* list = combo->view();
    if (!list->isVisible()) return;
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QApplication::processEvents();
}

// One way of making a control switch what its tab shows.
struct Way {
    const char* name;
    std::function<void()> act;             // the operator's mouse, wheel and keys
    std::function<bool()> switched = {};   // the tab shows what this way chose (default: the row's)
    int tries = 1;                         // times the operator asks (a double click asks twice):
                                           // a refusal is said once for each
    const char* refused = nullptr;         // the input itself is refused by name (this message):
                                           // nothing switches
};

// One control that changes what its tab shows, beside a box that takes typing.
struct Row {
    const char* name;
    const char* window;                  // registered name
    std::function<void()> prepare;       // the records, before opening
    std::function<QWidget*()> form;      // the open window
    int tab;
    std::function<QWidget*()> box;       // where the value is typed (a grid: its cell, selected)
    const char* valid;                   // taken by the box's check
    const char* invalid;                 // refused by it (nullptr: the check refuses nothing)
    bool refusalBeeps;                   // the refusal beeps besides its message
    bool keepsTyped;                     // a refused box keeps what was typed (or shows the
                                         // stored value again)
    std::vector<Way> ways;
    std::function<bool()> stored;        // the valid value is in the record where it was typed
    std::function<bool()> switched;      // the tab shows the next item
    std::function<bool()> showsInUse = [] { return true; };  // the switching controls show the
                                                             // entry the tab shows
};

struct LeaveBeforeSwitchTest : PsnFixture {
    void SetUp() override {
        TheCtTpDiPiState() = CtTpDiPiState{};
        TheTdcIhState() = {};
        start(false, {{"PSN Pages Enable", "On"}, {"AF Method A", "Off"}});
        RegisterNetworkWindows();
        RegisterStationWindows();
    }
    void TearDown() override {
        CloseFeatureWindows();
        form = nullptr;
        PsnFixture::TearDown();
        TheCtTpDiPiState() = CtTpDiPiState{};
        TheTdcIhState() = {};
    }
    static EonLiForm* eonForm() { return OpenEonLiForm(); }
    static PsnRtPinAfForm* psnForm() { return OpenPsnRtPinAfForm(); }
    static CtTpDiPiForm* ctForm() { return CtTpDiPiForm::Current(); }
    static TdcIhForm* tdcForm() { return OpenTdcIhForm(); }

    // The cell of PSN row 2 with its editor open and its text typed over.
    static QWidget* psnNameCell() {
        UnboundGrid* grid = psnForm()->psnGrid;
        select(grid, 2, 2);
        grid->setFocus();
        typeCell(grid, "1");
        for (int i = 0; i < 9; ++i) type(editorOf(grid), QString(QChar(8)));
        return editorOf(grid);
    }

    static QString listNumber(int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar('0')); }
    // The AF method B list number and description show the list in use.
    static bool afBShowsInUse() {
        const int16_t cur = TheAfBData->CurrentAfBListNum();
        return psnForm()->afBListEdit->text() == listNumber(cur) &&
               psnForm()->afBDescriptionCombo->currentText().toStdString() == TheAfBData->Descr(cur);
    }
    static bool eonShowsInUse() { return eonForm()->eonListEdit->text() == QString::number(TheEonData->CurrentList()); }
    static bool pageShowsInUse() {
        return psnForm()->pageEdit->text() == QString::number(ThePsnPageData->CurrentPage());
    }

    // The ways of the entry spinners: the upper arrow, the wheel turned up.
    template <class Spin>
    static std::vector<Way> spinnerWays(Spin spinner) {
        return {{"arrow click", [spinner] { ClickUpperArrow(spinner()); }},
                {"mouse wheel", [spinner] { TurnWheel(spinner(), true); }}};
    }
    static std::vector<Way> withWay(std::vector<Way> ways, Way more) {
        ways.push_back(std::move(more));
        return ways;
    }
    // The ways of a combo box that is not being typed in: its list with the mouse, the wheel.
    template <class Combo>
    static std::vector<Way> comboWays(Combo combo) {
        return {{"list picked with the mouse", [combo] { PickNextWithMouse(combo()); }},
                {"mouse wheel", [combo] { TurnWheel(combo(), false); }}};
    }

    std::vector<Row> rows() {
        EonData& eon = *TheEonData;
        const auto eonSpinner = [] { return eonForm()->eonListSpinner; };
        const auto afBSpinner = [] { return psnForm()->afBListSpinner; };
        const auto afBCombo = [] { return psnForm()->afBDescriptionCombo; };
        const auto prepareAfB = [] {
            TheAfBData->SetCurrentAfBListNum(0);
            TheAfBData->SetMainFreq(0, 90.0f);
            TheAfBData->SetListFreq(0, 1, 0.0f);
            TheAfBData->SetDescr(0, "NORTH");
            TheAfBData->SetDescr(1, "EAST");
            TheAfBData->SetDescr(2, "WEST");
        };
        const auto eonListWays = [&eon] {
            return std::vector<Way>{
                {"number typed", [] { ClickAndTypeNumber(eonForm()->eonListEdit, "3"); }},
                // Onto "1": the box reads 13, the entry that number names.
                {"number dropped", [] { DropText(eonForm()->eonListEdit, "3"); },
                 [&eon] { return eon.CurrentList() == 13 % eon.MaxListNum(); }}};
        };
        return {
            {"EON entry spinner, AF method A box", "EonLiForm",
             [&eon] {
                 eon.SetCurrentList(1);
                 eon.SetAfA(0.0f, 1, 0);
             },
             [] { return eonForm(); }, EonLiForm::EonTab, [] { return eonForm()->eonAfAEdits[0]; }, "99.1", "200", false, true,
             spinnerWays(eonSpinner), [&eon] { return eon.AfA(1, 0) == 99.1f; }, [&eon] { return eon.CurrentList() == 2; },
             eonShowsInUse},
            {"EON entry spinner, PI box", "EonLiForm", [&eon] {
                 eon.SetCurrentList(1);
                 eon.SetPi(0x5158, 1);
             },
             [] { return eonForm(); },
             EonLiForm::EonTab, [] { return eonForm()->eonPiEdit; }, "A1B2", "A1B", false, true, spinnerWays(eonSpinner),
             [&eon] { return eon.Pi(1) == 0xA1B2; }, [&eon] { return eon.CurrentList() == 2; }, eonShowsInUse},
            {"EON entry number box, AF method B box", "EonLiForm",
             [&eon] {
                 eon.SetCurrentList(1);
                 eon.SetAfB(0.0f, 1, 3);
             },
             [] { return eonForm(); }, EonLiForm::EonTab, [] { return eonForm()->eonAfBEdits[3]; }, "98.5", "153", false, true,
             eonListWays(), [&eon] { return eon.AfB(1, 3) == 98.5f; }, [&eon] { return eon.CurrentList() == 3; },
             eonShowsInUse},
            {"PSN page spinner, name cell", "PsnRtPinAfForm", [] {
                 ThePsnPageData->SetCurrentPage(0);
                 ThePsnPageData->SetData(0, 2, "OLD");
             },
             [] { return psnForm(); }, PsnRtPinAfForm::PsnTab, [] { return psnNameCell(); }, "EDIT", nullptr, false, false,
             spinnerWays([] { return psnForm()->pageSpinner; }),
             [] { return ThePsnPageData->Data(0, 2) == Name8("EDIT"); },
             [] { return ThePsnPageData->CurrentPage() == 1; }, pageShowsInUse},
            {"PSN page box, name cell", "PsnRtPinAfForm", [] {
                 ThePsnPageData->SetCurrentPage(0);
                 ThePsnPageData->SetData(0, 2, "OLD");
             },
             [] { return psnForm(); }, PsnRtPinAfForm::PsnTab, [] { return psnNameCell(); }, "EDIT", nullptr, false, false,
             // Its number is taken when the box is left with it.
             {{"number typed and left", [] {
                   ClickAndTypeNumber(psnForm()->pageEdit, "3");
                   if (psnForm()->pageEdit->hasFocus()) QTest::keyClick(psnForm()->pageEdit, Qt::Key_Tab);
               }},
              // Onto "0": the box reads 03, page 3.
              {"number dropped", [] { DropText(psnForm()->pageEdit, "3"); }}},
             [] { return ThePsnPageData->Data(0, 2) == Name8("EDIT"); },
             [] { return ThePsnPageData->CurrentPage() == 3; }, pageShowsInUse},
            {"AF method B list spinner, frequency box", "PsnRtPinAfForm", prepareAfB,
             [] { return psnForm(); }, PsnRtPinAfForm::AfBTab, [] { return psnForm()->afBFreqEdits[2]; }, "98.5", "200",
             false, false,
spinnerWays(afBSpinner),
             [] { return TheAfBData->ListFreq(0, 1) == 98.5f; }, [] { return TheAfBData->CurrentAfBListNum() == 1; },
             afBShowsInUse},
            {"AF method B list number box, frequency box", "PsnRtPinAfForm", prepareAfB,
             [] { return psnForm(); }, PsnRtPinAfForm::AfBTab, [] { return psnForm()->afBFreqEdits[2]; }, "98.5", "200",
             false, false,
             // Its number is taken when the box is left; its key filter takes two digits, so the
             // text is selected with the keys and typed over.
             {{"number typed and left", [] {
                   QLineEdit* number = psnForm()->afBListEdit;
                   QTest::mouseClick(number, Qt::LeftButton);
                   if (!number->hasFocus()) return;  // the click was refused: nothing to type
                   QTest::keyClick(number, Qt::Key_Home);
                   QTest::keyClick(number, Qt::Key_End, Qt::ShiftModifier);
                   QTest::keyClicks(number, "1");
                   QTest::keyClick(number, Qt::Key_Tab);
               }},
              // Onto "00": the box would read 001, beyond the list number's two digits: the drop
              // is refused by name, after the frequency box was left (and stored).
              {"number dropped", [] { DropText(psnForm()->afBListEdit, "1"); }, {}, 1,
               "AF list \"001\": the field takes 0 to 99."}},
             [] { return TheAfBData->ListFreq(0, 1) == 98.5f; }, [] { return TheAfBData->CurrentAfBListNum() == 1; },
             afBShowsInUse},
            {"AF method B description list, frequency box", "PsnRtPinAfForm", prepareAfB,
             [] { return psnForm(); }, PsnRtPinAfForm::AfBTab, [] { return psnForm()->afBFreqEdits[2]; }, "98.5", "200",
             false, false, comboWays(afBCombo),
             [] { return TheAfBData->ListFreq(0, 1) == 98.5f; }, [] { return TheAfBData->CurrentAfBListNum() == 1; },
             afBShowsInUse},
            // The description being typed is itself the entry: it goes to the list it was typed
            // on before the list changes, whichever way the list changes.
            {"AF method B description list, its own description", "PsnRtPinAfForm", prepareAfB,
             [] { return psnForm(); }, PsnRtPinAfForm::AfBTab, afBCombo, "SOUTH", nullptr, false, false,
             {{"list picked with the mouse", [afBCombo] { PickNextWithMouse(afBCombo()); }},
              {"list opened with Alt+Down", [afBCombo] { PickNextWithKeys(afBCombo()); }},
              {"Down key", [afBCombo] { QTest::keyClick(afBCombo(), Qt::Key_Down); }},
              {"Page Down key", [afBCombo] { QTest::keyClick(afBCombo(), Qt::Key_PageDown); }},
              {"mouse wheel", [afBCombo] { TurnWheel(afBCombo(), false); }},
              {"list spinner", [afBSpinner] { ClickUpperArrow(afBSpinner()); }}},
             [] { return TheAfBData->Descr(0) == "SOUTH" && psnForm()->afBDescriptionCombo->itemText(0) == "SOUTH"; },
             [] { return TheAfBData->CurrentAfBListNum() == 1; }, afBShowsInUse},
            // The keys that step back need a list before the one in use.
            {"AF method B description list on list 2, its own description", "PsnRtPinAfForm",
             [prepareAfB] {
                 prepareAfB();
                 TheAfBData->SetCurrentAfBListNum(2);
             },
             [] { return psnForm(); }, PsnRtPinAfForm::AfBTab, afBCombo, "SOUTH", nullptr, false, false,
             {{"Up key", [afBCombo] { QTest::keyClick(afBCombo(), Qt::Key_Up); }},
              {"Page Up key", [afBCombo] { QTest::keyClick(afBCombo(), Qt::Key_PageUp); }}},
             [] { return TheAfBData->Descr(2) == "SOUTH" && psnForm()->afBDescriptionCombo->itemText(2) == "SOUTH"; },
             [] { return TheAfBData->CurrentAfBListNum() == 1; }, afBShowsInUse},
            {"programme type name list, name box", "PsnRtPinAfForm", [] { ThePtynData->SetCurrentPtyn(0); },
             [] { return psnForm(); }, PsnRtPinAfForm::PtynTab, [] { return psnForm()->ptynEdit; }, "MYNAME", nullptr, false,
             false, comboWays([] { return psnForm()->ptynPtyCombo; }),
             [] { return ThePtynData->Ptyn(0) == Name8("MYNAME"); }, [] { return ThePtynData->CurrentPtyn() == 1; },
             [] { return psnForm()->ptynPtyCombo->currentIndex() == ThePtynData->CurrentPtyn(); }},
            {"programme number spinner, PI box", "CtTpDiPiForm",
             [] {
                 TheConfigData->SetCountry(5);
                 TheConfigData->SetCoverage(1);
                 TheConfigData->SetProgramNum(0x58);
             },
             [] { return ctForm(); }, 1, [] { return ctForm()->piEdit; }, "12AB", "12", true, true,
             withWay(spinnerWays([] { return ctForm()->idNumberSpinner; }),
                     // Two steps once the entry is taken; none while it is refused.
                     {"double click on the arrow", [] { DoubleClickUpperArrow(ctForm()->idNumberSpinner); },
                      [] {
                          return TheConfigData->Country() == 1 ? TheConfigData->ProgramNum() == 0xAD
                                                               : TheConfigData->ProgramNum() != 0x58;
                      },
                      2}),
             [] { return TheConfigData->Country() == 1 && TheConfigData->Coverage() == 2; },
             [] { return TheConfigData->ProgramNum() == (TheConfigData->Country() == 1 ? 0xAC : 0x59); }},
            {"clock offset spinner, date PSN box", "CtTpDiPiForm",
             [] {
                 TheConfigData->SetCtOffset(0);
                 TheConfigData->SetHourPsn(9);
             },
             [] { return ctForm(); }, 0, [] { return ctForm()->datePsnEdit; }, "7", nullptr, false, false,
             spinnerWays([] { return ctForm()->ctOffsetSpinner; }), [] { return TheConfigData->DatePsn() == 7; },
             [] { return TheConfigData->CtOffset() == 1 && ctForm()->ctOffsetEdit->text() == "+00.5"; }},
            {"clock hour spinner, hour PSN box", "CtTpDiPiForm",
             [] {
                 TheCtTpDiPiState().CtHour = 4;
                 TheConfigData->SetHourPsn(9);
             },
             [] { return ctForm(); }, 0, [] { return ctForm()->hourPsnEdit; }, "11", nullptr, false, false,
             spinnerWays([] { return ctForm()->hourSpinner; }), [] { return TheConfigData->HourPsn() == 11; },
             [] { return TheCtTpDiPiState().CtHour == 5 && ctForm()->clockEdit->text().startsWith("05:"); }},
            // The location table number only shows the number: nothing typed there, and its
            // spinner steps as before.
            {"TMC location table spinner, its number box", "TdcIhForm", [] { TheTmcData->SetLtn(5); },
             [] { return tdcForm(); }, TdcIhForm::TmcSystemTab, [] { return tdcForm()->ltnEdit; }, "", nullptr, false, false,
             spinnerWays([] { return tdcForm()->ltnSpinner; }), [] { return true; },
             [] { return TheTmcData->Ltn() == 6 && tdcForm()->ltnEdit->text() == "6"; }},
        };
    }

    // Opens the row's window with its tab in front and types `text` into its box, not left.
    QWidget* typeInto(const Row& r, const QString& text) {
        CloseFeatureWindows();
        form = nullptr;
        r.prepare();
        EXPECT_TRUE(OpenRegisteredWindow(r.window));
        QWidget* window = r.form();
        if (!window) return nullptr;
        window->resize(1000, 700);
        window->findChild<QTabWidget*>()->setCurrentIndex(r.tab);
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
        QWidget* box = r.box();
        box->setFocus();
        QApplication::processEvents();
        if (auto* line = qobject_cast<QLineEdit*>(box)) line->selectAll();
        if (auto* combo = qobject_cast<QComboBox*>(box)) combo->lineEdit()->selectAll();
        QTest::keyClicks(box, text);
        messages().clear();
        bench->platform.dialogs.beeps = 0;
        return box;
    }
};

TEST_F(LeaveBeforeSwitchTest, TheBoxBeingEditedIsLeftFirst) {
    // A combo box's list ignores a release that comes within a double-click time of its opening.
    const int doubleClick = QApplication::doubleClickInterval();
    QApplication::setDoubleClickInterval(0);
    for (const Row& r : rows()) {
        SCOPED_TRACE(r.name);
        for (const Way& way : r.ways) {
            SCOPED_TRACE(way.name);
            const auto switched = way.switched ? way.switched : r.switched;
            {
                SCOPED_TRACE("a value the box takes");
                QWidget* box = typeInto(r, r.valid);
                ASSERT_TRUE(box);
                if (!box->hasFocus()) GTEST_SKIP() << "no keyboard focus on this platform";
                way.act();
                QApplication::processEvents();
                EXPECT_TRUE(r.stored());
                EXPECT_NE(switched(), way.refused != nullptr);
                EXPECT_TRUE(r.showsInUse());
                if (way.refused) {
                    ASSERT_EQ(messages().size(), 1u);
                    EXPECT_EQ(messages()[0].text, way.refused);
                } else {
                    EXPECT_TRUE(messages().empty());
                }
                EXPECT_EQ(beeps(), 0);
            }
            if (!r.invalid) continue;
            {
                SCOPED_TRACE("a value the box refuses");
                auto* box = qobject_cast<QLineEdit*>(typeInto(r, r.invalid));
                ASSERT_TRUE(box);
                way.act();
                QApplication::processEvents();
                EXPECT_FALSE(r.stored());
                EXPECT_FALSE(switched());
                EXPECT_TRUE(r.showsInUse());
                EXPECT_EQ(messages().size(), std::size_t(way.tries));
                EXPECT_EQ(beeps(), r.refusalBeeps ? way.tries : 0);
                EXPECT_TRUE(box->hasFocus());
                if (r.keepsTyped) {
                    EXPECT_TRUE(box->text().startsWith(r.invalid)) << box->text().toStdString();
                }
            }
        }
    }
    QApplication::setDoubleClickInterval(doubleClick);
}

}  // namespace

namespace {

// A number box that names no entry with what it is given (other characters, a number beyond the
// lists) keeps the entry in use and shows its number again, whether the text was dropped onto it
// or pasted while it was being typed in. A drop or paste the box's field cannot take (a letter, a
// third digit) is refused by name, the letter named.
TEST_F(LeaveBeforeSwitchTest, ANumberThatNamesNoEntryKeepsTheEntryInUse) {
    struct Case {
        const char* name;
        int tab;
        QLineEdit* (*box)();
        bool dropped;     // dropped onto the box (else pasted with the box being typed in)
        const char* text;
        std::function<bool()> inUse;  // the entry in use is still the first and the box says so
        const char* named = nullptr;  // what the refusal names, if one is said
    } cases[] = {
        {"PSN page box, letters dropped", PsnRtPinAfForm::PsnTab, [] { return psnForm()->pageEdit; }, true, "x",
         [] { return ThePsnPageData->CurrentPage() == 0 && psnForm()->pageEdit->text() == "0"; },
         "PSN active page \"x0\": the field does not take \"x\"; it takes 0 to 9."},
        {"PSN page box, letters pasted", PsnRtPinAfForm::PsnTab, [] { return psnForm()->pageEdit; }, false, "1a",
         [] { return ThePsnPageData->CurrentPage() == 0 && psnForm()->pageEdit->text() == "0"; },
         "PSN active page \"1a\": the field does not take \"a\"; it takes 0 to 9."},
        // In front of 00: list 100, beyond the lists.
        {"AF method B list box, number beyond the lists dropped", PsnRtPinAfForm::AfBTab,
         [] { return psnForm()->afBListEdit; }, true, "1",
         [] { return TheAfBData->CurrentAfBListNum() == 0 && psnForm()->afBListEdit->text() == "00"; },
         "AF list \"100\": the field takes 0 to 99."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloseFeatureWindows();
        ThePsnPageData->SetCurrentPage(0);
        TheAfBData->SetCurrentAfBListNum(0);
        ASSERT_TRUE(OpenRegisteredWindow("PsnRtPinAfForm"));
        psnForm()->tabWidget->setCurrentIndex(c.tab);
        psnForm()->activateWindow();
        QApplication::setActiveWindow(psnForm());
        QApplication::processEvents();
        QLineEdit* box = c.box();
        ASSERT_TRUE(c.inUse());
        messages().clear();
        if (c.dropped) {
            DropTextAt(box, QPoint(1, box->height() / 2), c.text);
        } else {
            // The menu's Paste over the selected text: the key filter sees no pasted characters.
            box->setFocus();
            box->selectAll();
            box->insert(c.text);
        }
        QApplication::processEvents();
        EXPECT_TRUE(c.inUse()) << box->text().toStdString();
        if (c.named) {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].text, c.named);
        } else {
            EXPECT_TRUE(messages().empty());
        }
    }
}

}  // namespace

namespace {

// What is typed into the AF method B description is the name of the list in use, however it was
// typed: key by key (a combo box would complete "W" to another list's "WEST"), or edited into
// another list's name. Return stores it there and stays on that list; a list's keys store it
// there first and then step from that list. One text on screen, one outcome.
TEST_F(LeaveBeforeSwitchTest, ATypedDescriptionIsTheNameOfTheListInUse) {
    const struct {
        const char* name;
        int16_t list;     // the list in use
        QString keys;     // typed over the selected description; Backspace is "\b"
        const char* typed;
        Qt::Key then;
        int16_t shown;    // the list in use afterwards
    } cases[] = {
        {"another list's name key by key, Return", 0, "WEST", "WEST", Qt::Key_Return, 0},
        {"another list's name key by key, Enter", 0, "WEST", "WEST", Qt::Key_Enter, 0},
        {"another list's name by editing, Return", 0, "WESTX\b", "WEST", Qt::Key_Return, 0},
        {"an earlier list's name, Return", 2, "EAST", "EAST", Qt::Key_Return, 2},
        {"its first letters, Return", 0, "WE", "WE", Qt::Key_Return, 0},
        {"another list's name key by key, Down", 0, "WEST", "WEST", Qt::Key_Down, 1},
        {"another list's name, Down from list 2", 2, "EAST", "EAST", Qt::Key_Down, 3},
    };
    const std::string names[] = {"NORTH", "EAST", "WEST", ""};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CloseFeatureWindows();
        for (int16_t list = 0; list < 4; ++list) TheAfBData->SetDescr(list, names[list]);
        TheAfBData->SetMainFreq(c.list, 90.0f);
        TheAfBData->SetMainFreq(c.shown, c.shown == c.list ? 90.0f : 100.0f);
        TheAfBData->SetCurrentAfBListNum(c.list);
        ASSERT_TRUE(OpenRegisteredWindow("PsnRtPinAfForm"));
        PsnRtPinAfForm* window = psnForm();
        window->tabWidget->setCurrentIndex(PsnRtPinAfForm::AfBTab);
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
        QComboBox* combo = window->afBDescriptionCombo;
        combo->setFocus();
        QApplication::processEvents();
        if (!combo->hasFocus()) GTEST_SKIP() << "no keyboard focus on this platform";
        combo->lineEdit()->selectAll();
        for (const QChar ch : c.keys) {
            if (ch == QChar('\b'))
                QTest::keyClick(combo, Qt::Key_Backspace);
            else
                QTest::keyClicks(combo, QString(ch));
        }
        ASSERT_EQ(combo->currentText().toStdString(), c.typed) << "on screen before the key";
        QTest::keyClick(combo, c.then);
        QApplication::processEvents();
        EXPECT_EQ(TheAfBData->Descr(c.list), c.typed);
        EXPECT_EQ(combo->itemText(c.list).toStdString(), c.typed);
        for (int16_t list = 0; list < 4; ++list) {
            if (list != c.list) {
                EXPECT_EQ(TheAfBData->Descr(list), names[list]) << "list " << list;
            }
        }
        EXPECT_EQ(TheAfBData->CurrentAfBListNum(), c.shown);
        EXPECT_EQ(window->afBListEdit->text(), listNumber(c.shown));
        EXPECT_EQ(combo->currentText().toStdString(), TheAfBData->Descr(c.shown));
        EXPECT_EQ(window->afBFreqEdits[0]->text(), c.shown == c.list ? "090.0" : "100.0");
        EXPECT_TRUE(messages().empty());
    }
}

}  // namespace
