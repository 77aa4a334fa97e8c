// The other-network window (EON, LI and TA EON tabs) on the fake coder, opened through the main
// window's registry.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

#include "RefusedTabClick.h"
#include "link/Utility.h"
#include "records/EonData.h"
#include "records/LiData.h"
#include "windows/common/Logos.h"
#include "windows/common/Spinner.h"
#include "windows/network/EonLiForm.h"
#include "windows/common/FlagBoxes.h"
#include "NetworkTestSupport.h"

namespace {
// The short entries of the hexadecimal boxes, refused by name (the EON entry shown is 0).
const std::string kShortPi = "EON network 0 PI A1B: the field takes 4 hexadecimal digits, 0000 to FFFF.";
const std::string kShortPin = "EON network 0 PIN 1: the field takes 4 hexadecimal digits, 0000 to FFFF.";
const std::string kShortLsn = "LI linkage set number 50: the field takes 3 hexadecimal digits, 000 to FFF.";
}  // namespace

namespace {

const QColor Green(0, 255, 0), Red(255, 0, 0);

struct EonLiTest : ::testing::Test {
    std::unique_ptr<NetworkBench> net;
    EonLiForm* form = nullptr;

    void open(bool satellite = false) {
        close();
        if (!net) net = std::make_unique<NetworkBench>(satellite);
        form = OpenThroughMainWindow(*net, "EonLiForm", &OpenEonLiForm);
        ASSERT_TRUE(form);
    }
    void close() { CloseWindow(form, &OpenEonLiForm); }
    void TearDown() override {
        close();
        net.reset();
    }
    EonData& eon() { return *TheEonData; }
    int frames(uint8_t code) const { return net->framesWithCode(code); }
    std::vector<std::string> messageTexts() const {
        std::vector<std::string> out;
        for (const auto& m : net->bench.platform.dialogs.messages) out.push_back(m.text);
        return out;
    }
};

TEST_F(EonLiTest, OpensWithButtonsByLinkModeAndTheTabsFilled) {
    for (bool satellite : {false, true}) {
        SCOPED_TRACE(satellite ? "Satellite" : "Local");
        close();
        net.reset();
        net = std::make_unique<NetworkBench>(satellite);
        TheLiData->SetLsn(0x0A5);
        TheLiData->SetEgi(true);
        eon().SetCurrentList(4);
        eon().SetTa(true, 2);
        open(satellite);
        EXPECT_EQ(form->windowTitle(), "Enhanced Other Network - Linkage Information");
        for (QPushButton* read : {form->eonReadOneButton, form->eonReadAllButton, form->liReadButton,
                                  form->taEonReadOneButton, form->taEonReadAllButton})
            EXPECT_EQ(read->isEnabled(), !satellite) << read->objectName().toStdString();
        for (QPushButton* burst : {form->eonSendAllBurstButton, form->liSendBurstButton, form->taEonSendAllBurstButton})
            EXPECT_EQ(burst->isEnabled(), satellite) << burst->objectName().toStdString();
        for (QPushButton* send : {form->eonSendOneButton, form->eonSendAllButton, form->liSendButton,
                                  form->taEonSendOneButton, form->taEonSendAllButton})
            EXPECT_TRUE(send->isEnabled());
        EXPECT_EQ(form->eonListEdit->text(), "4");
        EXPECT_EQ(form->eonPsnEdit->text(), "EON PSN ");
        EXPECT_EQ(form->eonPiEdit->text(), "5158");
        EXPECT_EQ(form->eonAfAEdits[0]->text(), "000.0");
        EXPECT_EQ(form->eonAfBEdits[9]->text(), "000");
        EXPECT_EQ(form->liLsnEdit->text(), "0A5");
        EXPECT_TRUE(form->liEgiCheck->isChecked());
        EXPECT_EQ(PaintedColour(form->liEgiCheck), Green);
        EXPECT_EQ(PaintedColour(form->liLaCheck), Red);
        // The TA EON boxes show the stored flags; none is selected.
        for (int k = 0; k < EonLiForm::TaEonBoxes; ++k) {
            EXPECT_EQ(form->taEonChecks[k]->isChecked(), k == 2) << k;
            EXPECT_EQ(PaintedColour(form->taEonChecks[k]), k == 2 ? Green : Red) << k;
        }
        EXPECT_EQ(form->SelectedTaEonList, -1);
        EXPECT_TRUE(eon().Ta(2));
        // Default texts; neutral edition: no logo on any tab.
        EXPECT_EQ(form->eonAfLabels[6]->text(), "AF Method A FM");
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(form->eonAfLabels[i]->text(), "AF Method B FM");
        EXPECT_EQ(form->eonAfLabels[5]->text(), "AF Method B AM");
        EXPECT_EQ(form->taEonSendAllButton->text(), "Send All Lists");
        EXPECT_EQ(form->eonAfBEdits[9]->toolTip(), "Alternative Frequency AM of the other network");
        for (LogoSet* logos : form->Logos)
            for (Brand b : kAllBrands) EXPECT_TRUE(logos->logo(b)->isHidden());
    }
}

TEST_F(EonLiTest, SecondOpeningShowsTheEntryLastShown) {
    open();
    form->eonListSpinner->triggerAction(QAbstractSlider::SliderSingleStepSub);  // upper arrow: next
    form->eonListSpinner->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(form->eonListEdit->text(), "2");
    EnterControl(form->taEonChecks[5]);
    form->taEonChecks[5]->setChecked(true);
    EXPECT_EQ(form->SelectedTaEonList, 5);
    open();
    EXPECT_EQ(eon().CurrentList(), 2);
    EXPECT_EQ(form->eonListEdit->text(), "2");
    EXPECT_EQ(form->SelectedTaEonList, -1);
    EXPECT_TRUE(eon().Ta(5));  // the record keeps what the box stored, and the box shows it
    EXPECT_TRUE(form->taEonChecks[5]->isChecked());
    form->readSelectedTaEon();
    form->sendSelectedTaEon();
    EXPECT_TRUE(net->coder().frames.empty());  // no box selected since this opening
}

TEST_F(EonLiTest, ChoosingTheEntryWrapsAroundTheList) {
    open();
    struct Case {
        const char* name;
        int start;
        std::function<void(EonLiForm*)> act;
        int entry;
        const char* box;
    } cases[] = {
        {"upper arrow on the last", 9, [](EonLiForm* f) { f->eonListSpinner->triggerAction(QAbstractSlider::SliderSingleStepSub); }, 0, "0"},
        {"lower arrow on the first", 0, [](EonLiForm* f) { f->eonListSpinner->triggerAction(QAbstractSlider::SliderSingleStepAdd); }, 9, "9"},
        {"number beyond the list", 0, [](EonLiForm* f) { f->eonListEdit->setText("12"); }, 2, "2"},
        {"negative number", 0, [](EonLiForm* f) { f->eonListEdit->setText("-3"); }, 9, "9"},
        {"letters", 5, [](EonLiForm* f) { f->eonListEdit->setText("abc"); }, 0, "0"},
        {"beyond 16 bits", 5, [](EonLiForm* f) { f->eonListEdit->setText("99999"); }, 5, "99999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eon().SetPsn("NET " + std::to_string(c.entry), int16_t(c.entry));
        eon().SetCurrentList(int16_t(c.start));
        form->ShowEonList();
        c.act(form);
        EXPECT_EQ(eon().CurrentList(), c.entry);
        EXPECT_EQ(form->eonListEdit->text().toStdString(), c.box);
        EXPECT_EQ(form->eonListSpinner->value(), Spinner::Rest);
        EXPECT_EQ(form->eonPsnEdit->text().toStdString(), eon().Psn(int16_t(c.entry)));
    }
}

TEST_F(EonLiTest, HexadecimalBoxesTakeOnlyTheirDigitsAndWarnWhenLeftShort) {
    open();
    eon().SetCurrentList(1);
    eon().SetPi(0x0123, 1);
    eon().SetPin(0x0123, 1);
    TheLiData->SetLsn(0x0A5);
    form->ShowEonList();
    form->ShowLi();
    struct Case {
        const char* name;
        QLineEdit* box;
        int digits;
        std::function<int32_t()> stored;
        int32_t before;
        const char* shown;  // the stored value as shown (leading zeros kept)
        const char* refused;  // the refusal's words before the entry
        const char* takes;    // and after it
        const char* range;    // what a paste's refusal says the field takes
    } cases[] = {
        {"PI", form->eonPiEdit, 4, [this] { return eon().Pi(1); }, 0x0123, "0123", "EON network 1 PI ",
         ": the field takes 4 hexadecimal digits, 0000 to FFFF.", "0 to FFFF."},
        {"PIN", form->eonPinEdit, 4, [this] { return eon().Pin(1); }, 0x0123, "0123", "EON network 1 PIN ",
         ": the field takes 4 hexadecimal digits, 0000 to FFFF.", "0 to FFFF."},
        {"LSN", form->liLsnEdit, 3, [] { return int32_t(TheLiData->Lsn()); }, 0x0A5, "0A5", "LI linkage set number ",
         ": the field takes 3 hexadecimal digits, 000 to FFF.", "0 to FFF."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->tabWidget->setCurrentIndex(c.box == form->liLsnEdit ? 1 : 0);
        EXPECT_EQ(c.box->text().toStdString(), c.shown);
        // The stored form left unedited passes silently and keeps the value.
        net->messages().clear();
        LeaveControl(c.box);
        EXPECT_TRUE(net->messages().empty());
        EXPECT_EQ(c.stored(), c.before);
        // A short entry is refused by name, with what the field takes, and keeps the value.
        c.box->clear();
        TypeKeys(c.box, "12");
        LeaveControl(c.box);
        EXPECT_EQ(messageTexts(), std::vector<std::string>{std::string(c.refused) + "12" + c.takes});
        EXPECT_EQ(c.stored(), c.before);
        // Typed keys: lower case becomes upper case, Backspace is dropped, the text stops at its
        // length; a key the field cannot take ("-", "g", one beyond the length) is dropped with a
        // beep.
        c.box->clear();
        const int beepsBefore = net->bench.platform.dialogs.beeps;
        TypeKeys(c.box, "a1-gb2c7");
        PressBackspace(c.box);
        const std::string typed = std::string("A1B2C7").substr(0, c.digits);
        EXPECT_EQ(c.box->text().toStdString(), typed);
        EXPECT_EQ(net->bench.platform.dialogs.beeps - beepsBefore, c.digits == 4 ? 4 : 5);
        EXPECT_EQ(c.stored(), c.before);  // stored when the box is left, never while it is typed
        net->messages().clear();
        LeaveControl(c.box);
        EXPECT_EQ(c.stored(), HexToInt(typed));
        EXPECT_TRUE(net->messages().empty());
        // Pasted text with a character that is no hexadecimal digit is refused by name where it is
        // pasted, the "G" named: the box keeps what it held, nothing is stored, and leaving says
        // nothing more.
        const std::string pasted = std::string("12G4").substr(0, std::size_t(c.digits));
        c.box->selectAll();
        net->messages().clear();
        c.box->insert(QString::fromStdString(pasted));  // what the menu's Paste does
        QApplication::processEvents();
        EXPECT_EQ(messageTexts(), std::vector<std::string>{std::string(c.refused) + "\"" + pasted +
                                                           "\": the field does not take \"G\"; it takes " + c.range});
        EXPECT_EQ(c.box->text().toStdString(), typed);
        EXPECT_EQ(c.stored(), HexToInt(typed));
        net->messages().clear();
        LeaveControl(c.box);
        EXPECT_TRUE(net->messages().empty());
    }
}

// A text longer than a hexadecimal box, pasted over its text or dropped onto it, is neither cut
// nor stored: it is refused whole as it comes, with the field's name, the entry it would make and
// what the field takes, and the box keeps the stored value. A key typed into the middle of a full
// box is dropped with a beep. Never does the box show one value while the record keeps (and saves
// and sends) the one before, unsaid.
TEST_F(EonLiTest, AnOverLongEntryIsRefusedByNameNeverCut) {
    open();
    form->resize(900, 600);
    form->activateWindow();
    QApplication::setActiveWindow(form);
    struct Box {
        const char* name;
        QLineEdit* box;
        std::function<void()> fill;  // the stored value: 5158 (LI: 515)
        std::function<int32_t()> stored;
        int tab;
        QWidget* elsewhere;  // another control of its tab
    } boxes[] = {
        {"PI", form->eonPiEdit, [this] { eon().SetPi(0x5158, eon().CurrentList()); },
         [this] { return eon().Pi(eon().CurrentList()); }, EonLiForm::EonTab, form->eonPsnEdit},
        {"PIN", form->eonPinEdit, [this] { eon().SetPin(0x5158, eon().CurrentList()); },
         [this] { return eon().Pin(eon().CurrentList()); }, EonLiForm::EonTab, form->eonPsnEdit},
        {"LI set number", form->liLsnEdit, [] { TheLiData->SetLsn(0x515); }, [] { return int32_t(TheLiData->Lsn()); },
         EonLiForm::LiTab, form->liLaCheck},
    };
    struct Entry {
        const char* name;
        std::function<void(QLineEdit*, QWidget* elsewhere)> enter;
        const char* refused;   // the entry named in the refusal, four digits stored (nullptr: none)
        const char* refused3;  // three digits stored (the LI)
    } entries[] = {
        // The text selected, then Shift+Insert pastes over it.
        {"pasted over the text", [](QLineEdit* box, QWidget*) {
             QApplication::clipboard()->setText("A1B2C");
             box->setFocus();
             box->selectAll();
             QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
         }, "A1B2C", "A1B2C"},
        // The caret after the second digit, one more typed.
        {"typed into the middle", [](QLineEdit* box, QWidget*) {
             box->setFocus();
             QTest::keyClick(box, Qt::Key_Home);
             QTest::keyClick(box, Qt::Key_Right);
             QTest::keyClick(box, Qt::Key_Right);
             QTest::keyClick(box, Qt::Key_A);
         }, nullptr, nullptr},
        // Dragged from elsewhere and dropped in front of the text, the box not being edited.
        {"dropped in front of the text", [](QLineEdit* box, QWidget* elsewhere) {
             elsewhere->setFocus();
             QMimeData data;
             data.setText("A1B2C");
             const QPoint at(1, box->height() / 2);
             QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(box, &enter);
             QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(box, &drop);
         }, "A1B2C5158", "A1B2C515"},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.name);
        const int digits = b.box == form->liLsnEdit ? 3 : 4;
        for (const Entry& e : entries) {
            SCOPED_TRACE(e.name);
            form->tabWidget->setCurrentIndex(b.tab);
            b.fill();
            form->ShowEonList();
            form->ShowLi();
            QApplication::processEvents();
            ASSERT_EQ(b.box->text().size(), digits);
            const int32_t before = b.stored();
            const std::string shown = b.box->text().toStdString();
            const int beepsBefore = net->bench.platform.dialogs.beeps;
            net->messages().clear();
            e.enter(b.box, b.elsewhere);
            QApplication::processEvents();
            EXPECT_EQ(b.box->text().toStdString(), shown);
            EXPECT_EQ(b.stored(), before);
            const char* refused = digits == 3 ? e.refused3 : e.refused;
            if (!refused) {
                EXPECT_TRUE(net->messages().empty());
                EXPECT_EQ(net->bench.platform.dialogs.beeps - beepsBefore, 1);
            } else {
                const std::string item = b.box == form->liLsnEdit ? "LI linkage set number \"" : "EON network " + std::to_string(eon().CurrentList()) + " " + b.name + " \"";
                const std::string takes = digits == 3 ? "0 to FFF" : "0 to FFFF";
                EXPECT_EQ(messageTexts(), std::vector<std::string>{item + refused + "\": the field takes " + takes + "."});
            }
            net->messages().clear();
            LeaveControl(b.box);
            EXPECT_TRUE(net->messages().empty());
            EXPECT_EQ(b.box->text().toStdString(), shown);
            EXPECT_EQ(b.stored(), before);
        }
    }
}

// Every box with a leave check shows its stored value in a form the check takes (leading zeros
// kept); a value of a hand-edited file beyond the box shows whole and is left unchanged. Clicked
// into and left with Tab or for another tab, with nothing typed: no message, no beep, the stored
// value unchanged, and the window closes.
TEST_F(EonLiTest, StoredValuesPassThroughTheirBoxes) {
    struct Case {
        const char* name;
        std::function<void()> store;
        std::function<QLineEdit*(EonLiForm*)> box;
        int tab;
        const char* shown;
        std::function<double()> stored;
    } cases[] = {
        {"PI 0ABC", [this] { eon().SetPi(0x0ABC, 1); }, [](EonLiForm* f) { return f->eonPiEdit; }, 0, "0ABC",
         [this] { return eon().Pi(1); }},
        {"PI 0", [this] { eon().SetPi(0, 1); }, [](EonLiForm* f) { return f->eonPiEdit; }, 0, "0000",
         [this] { return eon().Pi(1); }},
        {"default PIN", [this] { eon().SetPin(0, 1); }, [](EonLiForm* f) { return f->eonPinEdit; }, 0, "0000",
         [this] { return eon().Pin(1); }},
        {"LSN 5", [] { TheLiData->SetLsn(5); }, [](EonLiForm* f) { return f->liLsnEdit; }, 1, "005",
         [] { return TheLiData->Lsn(); }},
        {"LSN FFF", [] { TheLiData->SetLsn(0xFFF); }, [](EonLiForm* f) { return f->liLsnEdit; }, 1, "FFF",
         [] { return TheLiData->Lsn(); }},
        // Beyond the box: values a hand-edited file can give.
        {"PI beyond four digits", [this] { eon().SetPi(0x12345, 1); }, [](EonLiForm* f) { return f->eonPiEdit; }, 0,
         "12345", [this] { return eon().Pi(1); }},
        {"PI of no digits", [this] { eon().SetPi(-1, 1); }, [](EonLiForm* f) { return f->eonPiEdit; }, 0, "FFFFFFFF",
         [this] { return eon().Pi(1); }},
        {"LSN beyond three digits", [] { TheLiData->SetLsn(0x1000); }, [](EonLiForm* f) { return f->liLsnEdit; }, 1,
         "1000", [] { return TheLiData->Lsn(); }},
        {"AF method A out of the band", [this] { eon().SetAfA(120.0f, 1, 0); },
         [](EonLiForm* f) { return f->eonAfAEdits[0]; }, 0, "120.0", [this] { return eon().AfA(1, 0); }},
        {"AF method B AM out of the bands", [this] { eon().SetAfB(2000.0f, 1, 9); },
         [](EonLiForm* f) { return f->eonAfBEdits[9]; }, 0, "2000", [this] { return eon().AfB(1, 9); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        eon().SetCurrentList(1);
        c.store();
        form->ShowEonList();
        form->ShowLi();
        const double before = c.stored();
        form->activateWindow();
        QApplication::setActiveWindow(form);
        form->tabWidget->setCurrentIndex(c.tab);
        QApplication::processEvents();
        QLineEdit* box = c.box(form);
        EXPECT_EQ(box->text().toStdString(), c.shown);
        net->messages().clear();
        // In with a click, out with Tab; in again, out with a click on another tab.
        QTest::mouseClick(box, Qt::LeftButton);
        if (!box->hasFocus()) GTEST_SKIP() << "no keyboard focus on this platform";
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_FALSE(box->hasFocus());
        QTest::mouseClick(box, Qt::LeftButton);
        QTabBar* bar = form->tabWidget->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
        QApplication::processEvents();
        EXPECT_EQ(ShownTab(form->tabWidget).bar, 2);
        EXPECT_EQ(ShownTab(form->tabWidget).page, 2);
        EXPECT_TRUE(messageTexts().empty());
        EXPECT_EQ(int(net->bench.platform.dialogs.beeps), 0);
        EXPECT_EQ(c.stored(), before);
        EXPECT_EQ(box->text().toStdString(), c.shown);
        close();
        EXPECT_TRUE(messageTexts().empty());
    }
}

TEST_F(EonLiTest, TaFollowsTpOnTheEonTabOnly) {
    open();
    eon().SetTp(false, 2);
    eon().SetTa(true, 2);
    form->eonListEdit->setText("2");
    // Shown: an entry with TA but no TP loses its TA.
    EXPECT_FALSE(eon().Ta(2));
    EXPECT_FALSE(form->eonTaCheck->isChecked());
    EXPECT_EQ(PaintedColour(form->eonTaCheck), Red);
    form->eonTaCheck->setChecked(true);  // undoes itself while TP is clear
    EXPECT_FALSE(form->eonTaCheck->isChecked());
    EXPECT_FALSE(eon().Ta(2));
    form->eonTpCheck->setChecked(true);
    form->eonTaCheck->setChecked(true);
    EXPECT_TRUE(eon().Tp(2));
    EXPECT_TRUE(eon().Ta(2));
    EXPECT_EQ(PaintedColour(form->eonTpCheck), Green);
    EXPECT_EQ(PaintedColour(form->eonTaCheck), Green);
    form->eonTpCheck->setChecked(false);  // clearing TP clears TA
    EXPECT_FALSE(eon().Ta(2));
    EXPECT_FALSE(form->eonTaCheck->isChecked());
    EXPECT_EQ(PaintedColour(form->eonTaCheck), Red);
    // The TA EON tab sets TA without TP.
    form->taEonChecks[2]->setChecked(true);
    EXPECT_TRUE(eon().Ta(2));
    EXPECT_FALSE(eon().Tp(2));
    EXPECT_EQ(PaintedColour(form->taEonChecks[2]), Green);
    form->eonEnableCheck->setChecked(true);
    EXPECT_TRUE(eon().Enable(2));
    EXPECT_EQ(PaintedColour(form->eonEnableCheck), Green);
    form->eonPsnEdit->selectAll();
    TypeKeys(form->eonPsnEdit, "OTHER NETWORK");
    EXPECT_EQ(form->eonPsnEdit->text(), "OTHER NE");
    EXPECT_EQ(eon().Psn(2), "EON PSN ");  // stored when the box is left
    LeaveControl(form->eonPsnEdit);
    EXPECT_EQ(eon().Psn(2), "OTHER NE");
    form->eonPtyCombo->setCurrentIndex(24);
    EXPECT_EQ(eon().Pty(2), 24);
    form->eonPtyCombo->setEditText("no such type");
    EXPECT_EQ(eon().Pty(2), 24);
}

TEST_F(EonLiTest, FrequencyBoxesCheckSnapAndReformat) {
    open();
    eon().SetCurrentList(3);
    form->ShowEonList();
    struct Case {
        const char* name;
        bool methodA;
        int k;
        const char* typed;
        bool stored;
        float value;
        const char* shown;
    } cases[] = {
        {"B FM", false, 3, "98.5", true, 98.5f, "098.5"},
        {"FM in the AM box", false, 9, "98.5", false, 0, "98.5"},  // refused: kept as typed
        {"LF snaps down", false, 9, "160", true, 153, "153"},
        {"MF snaps down", false, 9, "1000", true, 999, "999"},
        {"between LF and MF", false, 9, "300", false, 0, "300"},
        {"LF in an FM box", false, 2, "153", false, 0, "153"},
        {"above the B limit", false, 0, "107.95", false, 0, "107.95"},
        {"method A limit", true, 0, "107.95", true, 107.9f, "107.9"},  // its code (half to even) is 107.9's
        {"method A top", true, 1, "107.975", false, 0, "107.975"},     // code 205: no frequency, refused
        {"below the band", true, 1, "87.4", false, 0, "87.4"},
        {"empty A box", true, 1, "", true, 0, "000.0"},
        {"empty AM box", false, 9, "", true, 0, "000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit* box = c.methodA ? form->eonAfAEdits[c.k] : form->eonAfBEdits[c.k];
        auto value = [&] { return c.methodA ? eon().AfA(3, int16_t(c.k)) : eon().AfB(3, int16_t(c.k)); };
        const float marker = c.k == 9 && !c.methodA ? 531.0f : 100.0f;
        if (c.methodA)
            eon().SetAfA(marker, 3, int16_t(c.k));
        else
            eon().SetAfB(marker, 3, int16_t(c.k));
        box->clear();
        TypeKeys(box, QString::fromLatin1(c.typed) + "x-");  // other keys are dropped, with a beep each
        EXPECT_EQ(box->text(), QString::fromLatin1(c.typed));
        net->messages().clear();
        LeaveControl(box);
        EXPECT_EQ(value(), c.stored ? c.value : marker);
        // A refusal, an empty box, or a value brought to its channel (said once).
        const bool brought = c.stored && QString::fromLatin1(c.typed).toFloat() != c.value;
        const bool warned = !c.stored || std::string(c.typed).empty() || brought;
        EXPECT_EQ(net->messages().size(), warned ? 1u : 0u);
        EXPECT_EQ(box->text().toStdString(), c.shown);
    }
    EXPECT_EQ(int(net->bench.platform.dialogs.beeps), 2 * int(std::size(cases)));
    // The refused entries still on screen give way to the stored values, so the window closes.
    form->ShowEonList();
}

TEST_F(EonLiTest, EonCommandsOnTheLine) {
    open();
    eon().SetCurrentList(7);
    form->ShowEonList();
    // Send One: the entry shown.
    form->sendEonList();
    ASSERT_EQ(net->coder().frames.size(), 1u);
    EXPECT_EQ(net->coder().frames[0], Frame(22, 7, eon().Entry(7)));
    // Read One without an answer: one message, the tab unchanged.
    net->coder().frames.clear();
    net->coder().autoAck = false;
    form->eonPsnEdit->selectAll();
    TypeKeys(form->eonPsnEdit, "KEEP");
    LeaveControl(form->eonPsnEdit);
    form->readEonList();
    net->coder().autoAck = true;
    EXPECT_EQ(net->messages().size(), 1u);
    EXPECT_EQ(form->eonPsnEdit->text(), "KEEP    ");
    EXPECT_TRUE(form->isEnabled());
    // Read One with an answer: the tab shows it.
    net->messages().clear();
    net->coder().reply(Frame(22, 7, "NET 7   " "11" "05" "1234" "00" "FF" "CDCDCDCDCDCDCDCD" "7D" "88" "C201" "0"));
    form->readEonList();
    EXPECT_EQ(LastError, 0);
    EXPECT_EQ(form->eonPsnEdit->text(), "NET 7   ");
    EXPECT_EQ(form->eonPinEdit->text(), "1234");
    EXPECT_EQ(form->eonPiEdit->text(), "C201");
    EXPECT_TRUE(form->eonTaCheck->isChecked());
    // Read All stops at the failing entry; entries before it were read 0.2 s apart.
    net->coder().frames.clear();
    for (int i = 0; i < 3; ++i) net->coder().reply(Frame(22, uint8_t(i), eon().Entry(int16_t(i))));
    net->coder().nak(4);
    const double t0 = net->bench.clock().t;
    form->readAllEonLists();
    EXPECT_EQ(frames(22), 4);
    EXPECT_EQ(LastError, 4);
    EXPECT_GE(net->bench.clock().t - t0, 3 * 0.2);
}

TEST_F(EonLiTest, EonSendsStopAndBurstAsStated) {
    open();
    // Send All: stops at the entry the coder refuses.
    net->coder().ack().ack().nak(3);
    form->sendAllEonLists();
    EXPECT_EQ(frames(22), 3);
    EXPECT_EQ(net->messages().size(), 1u);
    // Burst with the count 2: three passes over the ten entries, 0.2 s after each.
    net->coder().frames.clear();
    TheConfigData->SetBurst(2);
    const double t0 = net->bench.clock().t;
    form->sendAllEonListsBurst();
    EXPECT_EQ(frames(22), 30);
    EXPECT_GE(net->bench.clock().t - t0, 30 * 0.2);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(net->coder().frames[i][2], i % 10);
    // A failure in the second pass ends the burst there.
    net->coder().frames.clear();
    for (int i = 0; i < 12; ++i) net->coder().ack();
    net->coder().nak(5);
    form->sendAllEonListsBurst();
    EXPECT_EQ(frames(22), 13);
}

TEST_F(EonLiTest, SatelliteSendsWaitForTheAddressExceptThePlainTaEonSends) {
    open(true);
    AddressSent = false;
    struct Case {
        const char* name;
        std::function<void()> press;
        uint8_t code;
        int frames;
    } cases[] = {
        {"Send One List", [this] { form->sendEonList(); }, 22, 0},
        {"Send All Lists", [this] { form->sendAllEonLists(); }, 22, 0},
        {"Send All Burst", [this] { form->sendAllEonListsBurst(); }, 22, 0},
        {"LI Send", [this] { form->sendLi(); }, 27, 0},
        {"LI Send Burst", [this] { form->sendLiBurst(); }, 27, 0},
        {"TA EON Send All Burst", [this] { form->sendAllTaEonBurst(); }, 24, 0},
        {"TA EON Send One", [this] { form->sendSelectedTaEon(); }, 24, 1},
        {"TA EON Send All Lists", [this] { form->sendAllTaEon(); }, 24, 10},
    };
    EnterControl(form->taEonChecks[3]);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        net->coder().frames.clear();
        net->messages().clear();
        c.press();
        EXPECT_EQ(frames(c.code), c.frames);
        if (c.frames == 0) {
            ASSERT_EQ(net->messages().size(), 1u);
            EXPECT_EQ(net->messages()[0].text, "Before send Address");
        } else {
            EXPECT_TRUE(net->messages().empty());
        }
        EXPECT_TRUE(form->isEnabled());
    }
}

TEST_F(EonLiTest, LinkageInformation) {
    open();
    // Flags: green and set, red and clear, independently.
    struct Flag {
        QCheckBox* box;
        std::function<bool()> stored;
    } flags[] = {{form->liLaCheck, [] { return TheLiData->La(); }},
                 {form->liEgiCheck, [] { return TheLiData->Egi(); }},
                 {form->liIlCheck, [] { return TheLiData->Il(); }}};
    for (auto& f : flags) {
        f.box->setChecked(true);
        EXPECT_TRUE(f.stored());
        EXPECT_EQ(PaintedColour(f.box), Green);
    }
    form->liEgiCheck->setChecked(false);
    EXPECT_FALSE(TheLiData->Egi());
    EXPECT_TRUE(TheLiData->La());
    EXPECT_TRUE(TheLiData->Il());
    EXPECT_EQ(PaintedColour(form->liEgiCheck), Red);
    form->liLsnEdit->clear();
    TypeKeys(form->liLsnEdit, "50f");
    EXPECT_EQ(TheLiData->Lsn(), 0x501);  // stored when the box is left, never while it is typed
    LeaveControl(form->liLsnEdit);
    QApplication::processEvents();  // a box of a tab not in front is left once the tabs have changed
    EXPECT_EQ(TheLiData->Lsn(), 0x50F);
    form->sendLi();
    EXPECT_EQ(net->coder().frames.back(), Frame(27, 0, "10150F"));
    // Read: the boxes show the coder's values.
    net->coder().reply(Frame(27, 0, "010FFF"));
    form->readLi();
    EXPECT_FALSE(form->liLaCheck->isChecked());
    EXPECT_TRUE(form->liEgiCheck->isChecked());
    EXPECT_EQ(PaintedColour(form->liEgiCheck), Green);
    EXPECT_EQ(form->liLsnEdit->text(), "FFF");
    // Burst with the count 5: six sends 0.2 s apart; an error on the second ends it.
    net->coder().frames.clear();
    TheConfigData->SetBurst(5);
    const double t0 = net->bench.clock().t;
    form->sendLiBurst();
    EXPECT_EQ(frames(27), 6);
    EXPECT_GE(net->bench.clock().t - t0, 6 * 0.2);
    net->coder().frames.clear();
    net->coder().ack().nak(2);
    form->sendLiBurst();
    EXPECT_EQ(frames(27), 2);
}

TEST_F(EonLiTest, TaEonFlagsOnTheLine) {
    open();
    // Read One before any box had the focus: nothing read, the boxes stay red.
    form->readSelectedTaEon();
    EXPECT_TRUE(net->coder().frames.empty());
    // Box 3 clicked (it takes the focus, then is checked): Send One sends its flag alone.
    EnterControl(form->taEonChecks[3]);
    form->taEonChecks[3]->setChecked(true);
    EXPECT_TRUE(eon().Ta(3));
    EXPECT_EQ(PaintedColour(form->taEonChecks[3]), Green);
    form->sendSelectedTaEon();
    ASSERT_EQ(net->coder().frames.size(), 1u);
    EXPECT_EQ(net->coder().frames[0], Frame(24, 3, "1"));
    // Read All failing at network 4: 0-3 show the coder's flags, 4 the stored flag, 5-9 unchanged.
    for (int k = 0; k < 10; ++k) eon().SetTa(k == 4 || k == 7, int16_t(k));
    form->taEonChecks[7]->setChecked(false);
    eon().SetTa(true, 7);
    for (int k = 0; k < 4; ++k) net->coder().reply(Frame(24, uint8_t(k), k % 2 ? "1" : "0"));
    net->coder().nak(6);
    net->coder().frames.clear();
    form->readAllTaEon();
    EXPECT_EQ(frames(24), 5);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(form->taEonChecks[k]->isChecked(), k % 2 == 1) << k;
    EXPECT_TRUE(form->taEonChecks[4]->isChecked());
    EXPECT_FALSE(form->taEonChecks[7]->isChecked());
    EXPECT_TRUE(eon().Ta(7));
    // Send All Burst with the count 3 (Satellite): the ten flags four times, 0.2 s apart.
    TheConfigData->SetSatellite(true);
    AddressSent = true;
    TheConfigData->SetBurst(3);
    net->coder().frames.clear();
    const double t0 = net->bench.clock().t;
    form->sendAllTaEonBurst();
    EXPECT_EQ(frames(24), 40);
    EXPECT_GE(net->bench.clock().t - t0, 40 * 0.2);
}

TEST(EonLiFewerNetworks, BoxesBeyondTheListAreUnusable) {
    NetworkBench net(false, [](const std::string& file) { profile::Write(file, "EON", "MaxListNum", "4"); });
    ASSERT_TRUE(OpenRegisteredWindow("EonLiForm"));
    EonLiForm* form = OpenEonLiForm();
    ASSERT_TRUE(form);
    const int networks = TheEonData->MaxListNum();
    ASSERT_EQ(networks, 4);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(form->taEonChecks[k]->isEnabled(), k < networks);
    form->sendAllTaEon();
    EXPECT_EQ(net.framesWithCode(24), networks);
    form->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

namespace {

TEST_F(EonLiTest, AShortBoxWarnsOnlyWhenTheOperatorLeavesIt) {
    open();
    form->activateWindow();
    QApplication::processEvents();
    form->eonPiEdit->setFocus();
    QApplication::processEvents();
    if (!form->eonPiEdit->hasFocus()) GTEST_SKIP() << "no keyboard focus on this platform";
    form->eonPiEdit->selectAll();
    QTest::keyClicks(form->eonPiEdit, "12");
    // A send started while the box is typed in takes the box's entry first, as leaving it would:
    // refused by name, and nothing goes out (the stored PI is not what the box shows).
    form->sendEonList();
    EXPECT_EQ(net->messages().size(), 1u);
    EXPECT_EQ(frames(22), 0);
    EXPECT_TRUE(form->eonPiEdit->hasFocus());
    // Moving on to another box warns once and puts the focus back.
    form->eonPiEdit->setFocus();
    QApplication::processEvents();
    net->messages().clear();
    form->eonPinEdit->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(net->messages().size(), 1u);
    EXPECT_TRUE(form->eonPiEdit->hasFocus());
    // So does closing the window, which stays open.
    net->messages().clear();
    EXPECT_FALSE(form->close());
    EXPECT_EQ(net->messages().size(), 1u);
    form->eonPiEdit->selectAll();
    QTest::keyClicks(form->eonPiEdit, "12AB");
    close();
    EXPECT_EQ(eon().Pi(eon().CurrentList()), 0x12AB);
}

// A click on a command while a box holds an entry it refuses: the box warns once and keeps the
// focus and what was typed (for the operator to mend), the click does not go through and nothing
// is sent. Keys typed at the end of a frequency box's "000.0" must not come back rounded to the
// box's picture ("000.099" shown as "000.1", neither the entry nor the stored value).
TEST_F(EonLiTest, ARefusedEntryKeepsItsBoxAndTheClickSendsNothing) {
    open();
    form->activateWindow();
    QApplication::setActiveWindow(form);
    eon().SetAfA(0.0f, eon().CurrentList(), 0);
    eon().SetAfB(0.0f, eon().CurrentList(), 3);
    form->ShowEonList();
    QApplication::processEvents();
    const struct {
        const char* name;
        QLineEdit* box;
        bool atEnd;  // typed after the box's text instead of over it
        QString text, shown, mended;
    } cases[] = {
        {"short PI", form->eonPiEdit, false, "A1B", "A1B", "A1B2"},
        {"short PIN", form->eonPinEdit, false, "1", "1", "0001"},
        {"AF out of band", form->eonAfAEdits[1], false, "200", "200", "098.5"},
        {"AF A below the band, typed at the end", form->eonAfAEdits[0], true, "99", "000.099", "099.0"},
        {"AF B below the band, typed at the end", form->eonAfBEdits[3], true, "99", "000.099", "099.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->tabWidget->setCurrentIndex(0);
        if (c.atEnd) {
            EXPECT_EQ(c.box->text(), "000.0");
        }
        QTest::mouseClick(c.box, Qt::LeftButton);
        c.box->setFocus();
        QApplication::processEvents();
        if (c.atEnd)
            QTest::keyClick(c.box, Qt::Key_End);
        else
            c.box->selectAll();
        QTest::keyClicks(c.box, c.text);
        net->messages().clear();
        const int sent = frames(22);
        QTest::mouseClick(form->eonSendOneButton, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(net->messages().size(), 1u);
        EXPECT_EQ(frames(22), sent);
        EXPECT_TRUE(c.box->hasFocus());
        EXPECT_EQ(c.box->text(), c.shown);
        c.box->selectAll();
        QTest::keyClicks(c.box, c.mended);
        QTest::mouseClick(form->eonSendOneButton, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(net->messages().size(), 1u);
        EXPECT_EQ(frames(22), sent + 1);
    }
}

TEST_F(EonLiTest, LeavingABoxForAnotherTabChecksItToo) {
    open();
    const std::string network = "EON network " + std::to_string(eon().CurrentList());
    form->activateWindow();
    QApplication::processEvents();
    struct Case {
        const char* name;
        QLineEdit* box;
        int tab, otherTab;
        QString text;
        bool refused;
        QString valid;  // what the box is left with for the next case
        std::string said;
    } cases[] = {
        {"short PI", form->eonPiEdit, 0, 1, "A1B", true, "A1B2", kShortPi},
        {"short PIN", form->eonPinEdit, 0, 2, "1", true, "0001", kShortPin},
        {"short LSN", form->liLsnEdit, 1, 0, "50", true, "501", kShortLsn},
        {"empty frequency", form->eonAfAEdits[1], 0, 2, "", true, "000.0",
         "WARNING! Not Allowed.\n" + network + " method A frequency 1 (empty): the field takes 0 or 87.5 to 107.9 MHz on 100 kHz steps."},
        {"whole PI", form->eonPiEdit, 0, 1, "A1B2", false, "A1B2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->tabWidget->setCurrentIndex(c.tab);
        c.box->setFocus();
        QApplication::processEvents();
        if (!c.box->hasFocus()) GTEST_SKIP() << "no keyboard focus on this platform";
        c.box->selectAll();
        if (c.text.isEmpty())
            QTest::keyClick(c.box, Qt::Key_Delete);
        else
            QTest::keyClicks(c.box, c.text);
        net->messages().clear();
        form->tabWidget->setCurrentIndex(c.otherTab);
        QApplication::processEvents();
        // A refused entry: one warning, its tab back in front and the focus back in the box.
        ASSERT_EQ(net->messages().size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(net->messages()[0].text, c.said);
        }
        EXPECT_EQ(form->tabWidget->currentIndex(), c.refused ? c.tab : c.otherTab);
        if (c.refused) {
            EXPECT_TRUE(c.box->hasFocus());
        }
        c.box->setText(c.valid);
    }
}

// The same refusals with a real click on another tab: the bar and the page agree on the refused
// box's tab, the box is on screen with the focus.
TEST_F(EonLiTest, ARefusedEntryAndATabClickKeepTheBarAndThePageTogether) {
    open();
    const std::string network = "EON network " + std::to_string(eon().CurrentList());
    struct Case {
        const char* name;
        QLineEdit* box;
        int tab, otherTab;
        QString typed, valid;
        std::string said;
    } cases[] = {
        {"short PI", form->eonPiEdit, 0, 1, "A1B", "A1B2", kShortPi},
        {"short PIN", form->eonPinEdit, 0, 2, "1", "0001", kShortPin},
        {"short LSN", form->liLsnEdit, 1, 0, "50", "501", kShortLsn},
        {"frequency out of range", form->eonAfAEdits[1], 0, 2, "50", "000.0",
         "WARNING! Not Allowed.\n" + network + " method A frequency 1 50: the field takes 0 or 87.5 to 107.9 MHz on 100 kHz steps."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        net->messages().clear();
        TypeThenClickTab(form->tabWidget, c.box, c.typed, c.otherTab);
        ExpectRefusedBoxInFront(form->tabWidget, c.box, c.tab);
        EXPECT_EQ(messageTexts(), std::vector<std::string>{c.said});
        c.box->selectAll();
        QTest::keyClicks(c.box, c.valid);
    }
}

// Closing moves no focus: the entry still being typed (the box not left) is checked and stored as
// leaving its box would, and a refused one keeps the window open with its one message.
TEST_F(EonLiTest, ClosingStoresTheEntryStillBeingTyped) {
    const int16_t c = 3;
    const struct {
        const char* name;
        std::function<QLineEdit*(EonLiForm*)> box;
        int tab;
        const char* typed;
        std::function<double()> stored;
        double expected;
    } cases[] = {
        {"AF method A", [](EonLiForm* f) { return f->eonAfAEdits[1]; }, 0, "98.5",
         [this] { return eon().AfA(c, 1); }, 98.5},
        {"AF method B FM", [](EonLiForm* f) { return f->eonAfBEdits[3]; }, 0, "101.2",
         [this] { return eon().AfB(c, 3); }, 101.2},
        {"AF method B AM", [](EonLiForm* f) { return f->eonAfBEdits[9]; }, 0, "1000",
         [this] { return eon().AfB(c, 9); }, 999},  // the MF channel at or below
        {"PI", [](EonLiForm* f) { return f->eonPiEdit; }, 0, "5a5a", [this] { return eon().Pi(c); }, 0x5A5A},
        {"LSN", [](EonLiForm* f) { return f->liLsnEdit; }, 1, "3f1", [] { return TheLiData->Lsn(); }, 0x3F1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        open();
        eon().SetCurrentList(c);
        form->ShowEonList();
        form->activateWindow();
        form->tabWidget->setCurrentIndex(k.tab);
        QApplication::processEvents();
        QLineEdit* box = k.box(form);
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClicks(box, k.typed);
        net->messages().clear();
        close();
        EXPECT_NEAR(k.stored(), k.expected, 1e-3);
        // A frequency off its channel is brought to it, and said once.
        if (k.expected == 999) {
            EXPECT_EQ(messageTexts(), std::vector<std::string>{"EON network 3 method B frequency 9 1000 is taken as 999 "
                                                               "kHz, the channel the line carries."});
        } else {
            EXPECT_TRUE(net->messages().empty());
        }
    }
    // A frequency out of range: the window stays open, once, and the record keeps its value.
    open();
    eon().SetAfB(0.0f, eon().CurrentList(), 2);
    form->ShowEonList();
    form->activateWindow();
    QApplication::processEvents();
    QTest::mouseClick(form->eonAfBEdits[2], Qt::LeftButton);
    form->eonAfBEdits[2]->selectAll();
    QTest::keyClicks(form->eonAfBEdits[2], "200");
    net->messages().clear();
    EXPECT_FALSE(form->close());
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"WARNING! Not Allowed.\nEON network " +
                                                       std::to_string(eon().CurrentList()) +
                                                       " method B frequency 2 200: the field takes 0 or 87.5 to 107.9 MHz on 100 kHz steps."});
    EXPECT_TRUE(OpenEonLiForm());
    EXPECT_FLOAT_EQ(eon().AfB(eon().CurrentList(), 2), 0.0f);
    form->eonAfBEdits[2]->selectAll();
    QTest::keyClicks(form->eonAfBEdits[2], "99.9");
    close();
    EXPECT_NEAR(eon().AfB(eon().CurrentList(), 2), 99.9, 1e-3);
}

}  // namespace
