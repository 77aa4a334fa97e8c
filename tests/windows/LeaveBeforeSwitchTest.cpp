// A value typed into a box and not left, then a control beside it that changes what the tab
// shows (a spinner's arrow, a typed entry or page number): the box is left first. A value its
// check takes is stored where it was typed and then the tab moves on; a value it refuses is said
// once, the tab does not move and the box keeps the focus and what was typed. Never is a typed
// value silently lost. Real mouse clicks and key presses.
#include <QApplication>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "records/AfBData.h"
#include "records/EonData.h"
#include "records/PsnPageData.h"
#include "records/TmcData.h"
#include "windows/common/Spinner.h"
#include "windows/network/EonLiForm.h"
#include "windows/network/TdcIhForm.h"
#include "windows/station/CtTpDiPiForm.h"
#include "NetworkTestSupport.h"
#include "PsnFixture.h"

namespace {

std::string Name8(const std::string& s) { return s + std::string(8 - s.size(), ' '); }

// A click on the spinner's upper arrow (next item) as the mouse gives it.
void ClickUpperArrow(QScrollBar* spinner) { QTest::mouseClick(spinner, Qt::LeftButton, {}, QPoint(spinner->width() / 2, 2)); }

// A click into a number box, then its text typed over (select all, the number): the keys go
// wherever the focus is after the click.
void ClickAndTypeNumber(QLineEdit* box, const QString& number) {
    QTest::mouseClick(box, Qt::LeftButton);
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focus, number);
}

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
    bool refusalBeeps;                   // the refusal beeps instead of a message
    bool keepsTyped;                     // a refused box keeps what was typed (or shows the
                                         // stored value again)
    std::function<void()> switchNow;     // the operator's mouse and keys
    std::function<bool()> stored;        // the valid value is in the record where it was typed
    std::function<bool()> switched;      // the tab shows the next item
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

    std::vector<Row> rows() {
        EonData& eon = *TheEonData;
        return {
            {"EON entry spinner, AF method A box", "EonLiForm",
             [&eon] {
                 eon.SetCurrentList(1);
                 eon.SetAfA(0.0f, 1, 0);
             },
             [] { return eonForm(); }, EonLiForm::EonTab, [] { return eonForm()->eonAfAEdits[0]; }, "99.1", "200", false, true,
             [] { ClickUpperArrow(eonForm()->eonListSpinner); },
             [&eon] { return eon.AfA(1, 0) == 99.1f; }, [&eon] { return eon.CurrentList() == 2; }},
            {"EON entry spinner, PI box", "EonLiForm", [&eon] {
                 eon.SetCurrentList(1);
                 eon.SetPi(0x5158, 1);
             },
             [] { return eonForm(); },
             EonLiForm::EonTab, [] { return eonForm()->eonPiEdit; }, "A1B2", "A1B", false, true,
             [] { ClickUpperArrow(eonForm()->eonListSpinner); }, [&eon] { return eon.Pi(1) == 0xA1B2; },
             [&eon] { return eon.CurrentList() == 2; }},
            {"EON entry number box, AF method B box", "EonLiForm",
             [&eon] {
                 eon.SetCurrentList(1);
                 eon.SetAfB(0.0f, 1, 3);
             },
             [] { return eonForm(); }, EonLiForm::EonTab, [] { return eonForm()->eonAfBEdits[3]; }, "98.5", "153", false, true,
             [] { ClickAndTypeNumber(eonForm()->eonListEdit, "3"); }, [&eon] { return eon.AfB(1, 3) == 98.5f; },
             [&eon] { return eon.CurrentList() == 3; }},
            {"PSN page spinner, name cell", "PsnRtPinAfForm", [] {
                 ThePsnPageData->SetCurrentPage(0);
                 ThePsnPageData->SetData(0, 2, "OLD");
             },
             [] { return psnForm(); }, PsnRtPinAfForm::PsnTab, [] { return psnNameCell(); }, "EDIT", nullptr, false, false,
             [] { ClickUpperArrow(psnForm()->pageSpinner); },
             [] { return ThePsnPageData->Data(0, 2) == Name8("EDIT"); },
             [] { return ThePsnPageData->CurrentPage() == 1; }},
            {"PSN page box, name cell", "PsnRtPinAfForm", [] {
                 ThePsnPageData->SetCurrentPage(0);
                 ThePsnPageData->SetData(0, 2, "OLD");
             },
             [] { return psnForm(); }, PsnRtPinAfForm::PsnTab, [] { return psnNameCell(); }, "EDIT", nullptr, false, false,
             [] { ClickAndTypeNumber(psnForm()->pageEdit, "3"); },
             [] { return ThePsnPageData->Data(0, 2) == Name8("EDIT"); },
             [] { return ThePsnPageData->CurrentPage() == 3 && psnForm()->pageEdit->text() == "3"; }},
            {"AF method B list spinner, frequency box", "PsnRtPinAfForm",
             [] {
                 TheAfBData->SetCurrentAfBListNum(0);
                 TheAfBData->SetMainFreq(0, 90.0f);
                 TheAfBData->SetListFreq(0, 1, 0.0f);
             },
             [] { return psnForm(); }, PsnRtPinAfForm::AfBTab, [] { return psnForm()->afBFreqEdits[2]; }, "98.5", "200",
             false, false, [] { ClickUpperArrow(psnForm()->afBListSpinner); },
             [] { return TheAfBData->ListFreq(0, 1) == 98.5f; }, [] { return TheAfBData->CurrentAfBListNum() == 1; }},
            {"programme number spinner, PI box", "CtTpDiPiForm",
             [] {
                 TheConfigData->SetCountry(5);
                 TheConfigData->SetCoverage(1);
                 TheConfigData->SetProgramNum(0x58);
             },
             [] { return ctForm(); }, 1, [] { return ctForm()->piEdit; }, "12AB", "12", true, true,
             [] { ClickUpperArrow(ctForm()->idNumberSpinner); },
             [] { return TheConfigData->Country() == 1 && TheConfigData->Coverage() == 2; },
             [] { return TheConfigData->ProgramNum() == (TheConfigData->Country() == 1 ? 0xAC : 0x59); }},
            {"clock offset spinner, date PSN box", "CtTpDiPiForm",
             [] {
                 TheConfigData->SetCtOffset(0);
                 TheConfigData->SetHourPsn(9);
             },
             [] { return ctForm(); }, 0, [] { return ctForm()->datePsnEdit; }, "7", nullptr, false, false,
             [] { ClickUpperArrow(ctForm()->ctOffsetSpinner); }, [] { return TheConfigData->DatePsn() == 7; },
             [] { return TheConfigData->CtOffset() == 1 && ctForm()->ctOffsetEdit->text() == "+00.5"; }},
            // The location table number only shows the number: nothing typed there, and its
            // spinner steps as before.
            {"TMC location table spinner, its number box", "TdcIhForm", [] { TheTmcData->SetLtn(5); },
             [] { return tdcForm(); }, TdcIhForm::TmcSystemTab, [] { return tdcForm()->ltnEdit; }, "", nullptr, false, false,
             [] { ClickUpperArrow(tdcForm()->ltnSpinner); }, [] { return true; },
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
        QTest::keyClicks(box, text);
        messages().clear();
        bench->platform.dialogs.beeps = 0;
        return box;
    }
};

TEST_F(LeaveBeforeSwitchTest, TheBoxBeingEditedIsLeftFirst) {
    for (const Row& r : rows()) {
        SCOPED_TRACE(r.name);
        {
            SCOPED_TRACE("a value the box takes");
            QWidget* box = typeInto(r, r.valid);
            ASSERT_TRUE(box);
            if (!box->hasFocus()) GTEST_SKIP() << "no keyboard focus on this platform";
            r.switchNow();
            QApplication::processEvents();
            EXPECT_TRUE(r.stored());
            EXPECT_TRUE(r.switched());
            EXPECT_TRUE(messages().empty());
            EXPECT_EQ(beeps(), 0);
        }
        if (!r.invalid) continue;
        {
            SCOPED_TRACE("a value the box refuses");
            auto* box = qobject_cast<QLineEdit*>(typeInto(r, r.invalid));
            ASSERT_TRUE(box);
            r.switchNow();
            QApplication::processEvents();
            EXPECT_FALSE(r.stored());
            EXPECT_FALSE(r.switched());
            EXPECT_EQ(messages().size(), r.refusalBeeps ? 0u : 1u);
            EXPECT_EQ(beeps(), r.refusalBeeps ? 1 : 0);
            EXPECT_TRUE(box->hasFocus());
            if (r.keepsTyped) {
                EXPECT_TRUE(box->text().startsWith(r.invalid)) << box->text().toStdString();
            }
        }
    }
}

}  // namespace
