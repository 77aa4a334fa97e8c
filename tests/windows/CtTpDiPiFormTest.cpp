// The identification and clock window on the fake coder: the country and language tables, the
// opening from the main window, clock time, PI typing and choosing, ECC and LIC, TP and DI.
#include <QTest>
#include <QAbstractItemView>
#include <QTabBar>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <set>

#include "RefusedTabClick.h"
#include "link/Commands.h"
#include "link/Utility.h"
#include "windows/common/SerialCommunicationForm.h"
#include "windows/common/Spinner.h"
#include "windows/station/CtTpDiPiForm.h"
#include "OperatorInput.h"
#include "StationFixture.h"

namespace {

std::vector<std::string> Names(const QListWidget* list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
    return out;
}

TEST(CountryTablesTest, OrdersByCharacterCodeAndKeepsTheLastOfSharedKeys) {
    CountryTables t;
    t.LoadCountryTables();
    ASSERT_EQ(t.CountryTable.size(), 274u);
    auto sortedName = [&](int p) { return t.CountryTable[t.CountryOrder[p]].Name; };
    EXPECT_EQ(sortedName(0), "Afghanistan");
    EXPECT_EQ(sortedName(1), "Albania");
    EXPECT_EQ(sortedName(4), "Angola");
    EXPECT_EQ(sortedName(273), "Zimbabwe");
    auto position = [&](const std::string& name) {
        for (int p = 0; p < CountryRows; ++p)
            if (sortedName(p) == name) return p;
        return -1;
    };
    // Character codes, not the locale: upper-case letters come before lower-case ones.
    EXPECT_GT(position("St Pierre and Miquelon"), position("Sri Lanka"));
    EXPECT_LT(position("UAE"), position("Uganda"));
    for (int p = 1; p < CountryRows; ++p) EXPECT_LT(sortedName(p - 1), sortedName(p));

    std::map<int, int> rowsPerKey;
    for (const CountryRow& row : t.CountryTable) ++rowsPerKey[CountryKey(row.Ecc, row.Code)];
    EXPECT_EQ(rowsPerKey.size(), 243u);
    EXPECT_EQ(std::count_if(rowsPerKey.begin(), rowsPerKey.end(), [](auto& kv) { return kv.second > 1; }), 17);

    struct Case {
        uint8_t code, ecc;
        const char* combo;  // nullptr: no entry
        const char* list;
    } cases[] = {
        {8, 0xE4, "Portugal", "Portugal"},
        {9, 0xE1, "Faroe(Denmark)", "Faroe(Denmark)"},
        {0xE, 0xE2, "Spain", "Spain"},
        {0xF, 0xA5, "Virgin Islands [British]", "Mexico 4"},
        {1, 0xA0, "Virgin Islands [USA] 01", "Puerto Rico 01"},
        {5, 0xA0, "Virgin Islands [USA] 05", "Puerto Rico 05"},
        {0xB, 0xA1, "Canada 1", "Canada 1"},
        // A pair no country has shows none, never another country.
        {1, 0xE5, nullptr, nullptr},
        {3, 0xE4, nullptr, nullptr},
        {5, 0xA7, nullptr, nullptr},
        {1, 0xB0, nullptr, nullptr},
        {1, 0x00, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + "/" + std::to_string(c.ecc));
        const int key = CountryKey(c.ecc, c.code);
        const int p = t.ComboIndexOf(c.ecc, c.code);
        if (c.combo) {
            ASSERT_NE(p, NoEntry);
            EXPECT_EQ(sortedName(p), c.combo);
            EXPECT_EQ(t.CountryTable[t.CountryRowByKey[key]].Name, c.list);
        } else {
            EXPECT_EQ(p, NoEntry);
            EXPECT_TRUE(!IsCountryKey(key) || t.CountryRowByKey[key] == NoEntry);
        }
    }
    EXPECT_EQ(t.ComboIndexOf(0xE0, 0), -1);  // code 0: no lookup
    EXPECT_EQ(t.SameCodeNames(5),
              (std::vector<std::string>{"Puerto Rico 05", "Barbados", "Guiana", "Montserrat", "Mali",
                                        "Sao Tome & Principe", "Swaziland", "Rwanda", "Italy", "Jordan", "Slovakia",
                                        "Tajikistan", "South Australia", "Fiji", "India"}));
    EXPECT_TRUE(t.SameCodeNames(0).empty());
    EXPECT_TRUE(t.SameCodeNames(16).empty());

    // Languages: 102 named codes in order, the unnamed ones after them.
    EXPECT_EQ(t.LanguageTable[t.LanguageOrder[0]], "Albanian");
    EXPECT_EQ(t.LanguageTable[t.LanguageOrder[4]], "Assamese");
    EXPECT_EQ(t.LanguageTable[t.LanguageOrder[101]], "Zulu");
    EXPECT_TRUE(t.LanguageTable[t.LanguageOrder[102]].empty());
    EXPECT_EQ(t.LanguageTable[0x15], "Italian");
    EXPECT_EQ(t.LanguageTable[0x0F], "French");
    for (int code : {0x00, 0x2C, 0x30, 0x44}) EXPECT_GE(t.LanguageComboIndex[code], NamedLanguages) << code;
    for (int p = 0; p < LanguageCodes; ++p) EXPECT_EQ(t.LanguageComboIndex[t.LanguageOrder[p]], p);
}

// The names as the public tables spell them, and the allocations they add: each name is one row
// with its code and ECC, found again from its pair; the old spellings are gone.
TEST(CountryTablesTest, NamesAndPairsOfThePublicTables) {
    CountryTables t;
    t.LoadCountryTables();
    const struct {
        const char* name;
        uint8_t code, ecc;
    } countries[] = {
        {"Seychelles", 0x8, 0xD3}, {"Mauritius", 0xA, 0xD3},        {"Djibouti", 0x3, 0xD0},
        {"Kiribati", 0x1, 0xF1},   {"Kyrgyzstan", 0x3, 0xE5},       {"Solomon Islands", 0xA, 0xF1},
        {"Serbia", 0xD, 0xE2},     {"Montenegro", 0x1, 0xE3},       {"Kosovo", 0x7, 0xE4},
        {"Eritrea", 0xF, 0xD2},    {"South Sudan", 0xA, 0xD4},      {"China 1", 0xC, 0xF0},
        {"China 2", 0x8, 0xF3},    {"China 3", 0x9, 0xF4},          {"Marshall Islands", 0xB, 0xF4},
    };
    for (const auto& c : countries) {
        SCOPED_TRACE(c.name);
        const auto rows = std::count_if(t.CountryTable.begin(), t.CountryTable.end(),
                                        [&](const CountryRow& r) { return r.Name == c.name; });
        ASSERT_EQ(rows, 1);
        const int p = t.ComboIndexOf(c.ecc, c.code);
        ASSERT_NE(p, NoEntry);
        EXPECT_EQ(t.CountryTable[t.CountryOrder[p]].Name, c.name);
        const auto same = t.SameCodeNames(c.code);
        EXPECT_NE(std::find(same.begin(), same.end(), c.name), same.end());
    }
    for (const char* old : {"Sechelles", "Maurituis", "Djiboiti", "Kibirati", "Kyrghyzstan", "Soloman Islands",
                            "Yugoslavia", "China"})
        for (const CountryRow& r : t.CountryTable) EXPECT_NE(r.Name, old);

    const struct {
        uint8_t lic;
        const char* name;
    } languages[] = {{0x47, "Uzbek"}, {0x5C, "Oriya"}, {0x49, "Ukrainian"}, {0x7B, "Azerbaijani"}};
    for (const auto& l : languages) {
        EXPECT_EQ(t.LanguageTable[l.lic], l.name);
        EXPECT_EQ(t.LanguageOrder[t.LanguageComboIndex[l.lic]], l.lic);
    }
    // Still in the order of their character codes.
    for (int p = 1; p < NamedLanguages; ++p)
        EXPECT_LT(t.LanguageTable[t.LanguageOrder[p - 1]], t.LanguageTable[t.LanguageOrder[p]]);
}

struct CtTpDiPi : StationFixture {
    CtTpDiPiForm* form = nullptr;
    void SetUp() override {
        TheCtTpDiPiState() = CtTpDiPiState{};
        StationFixture::SetUp();
    }
    void TearDown() override {
        // A refused PI holds the window open; a valid one lets it close before the settings go.
        if (CtTpDiPiForm* f = CtTpDiPiForm::Current(); f && f->isVisible()) {
            f->piEdit->setText("5A01");
            f->piEditLostFocus();
        }
        StationFixture::TearDown();
    }
    CtTpDiPiForm* open() {
        EXPECT_TRUE(OpenRegisteredWindow("CtTpDiPiForm"));
        form = CtTpDiPiForm::Current();
        EXPECT_TRUE(form);
        frames().clear();
        return form;
    }
    std::string comboText(QComboBox* c) const { return c->currentIndex() < 0 ? "" : c->currentText().toStdString(); }
    void choose(QComboBox* c, const QString& text) {
        const int i = c->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        c->setCurrentIndex(i);
    }
};

TEST_F(CtTpDiPi, OpensFromTheMainWindowShowingTheStoredValues) {
    TheConfigData->SetEcc(0xE0);
    TheConfigData->SetCountry(5);
    TheConfigData->SetCoverage(10);
    TheConfigData->SetProgramNum(1);
    TheConfigData->SetLic(0x0F);
    open();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(mainWindow->isEnabled());
    EXPECT_EQ(form->countryCombo->count(), 274);
    EXPECT_EQ(form->licCombo->count(), 102);
    EXPECT_EQ(comboText(form->countryCombo), "Italy");
    EXPECT_EQ(comboText(form->coverageCombo), "Regional 7 + ARI");
    EXPECT_EQ(comboText(form->licCombo), "French");
    EXPECT_EQ(form->piEdit->text(), "5A01");
    EXPECT_EQ(form->idNumberEdit->text(), "001");
    EXPECT_EQ(form->eccEdit->text(), "E0");
    EXPECT_EQ(form->countryList->count(), 15);
    EXPECT_EQ(form->datePsnEdit->text(), "08");
    EXPECT_EQ(form->hourPsnEdit->text(), "09");
    EXPECT_EQ(form->ctOffsetEdit->text(), "+01.0");
    // First opening: today's date at the PC's hour and minute (the fake wall clock).
    EXPECT_EQ(form->clockEdit->text(), "10:30");
    EXPECT_EQ(TheConfigData->DateValue(), (DateTime{2026, 12, 12, 10, 30, 0}));
    EXPECT_EQ(form->calendar->selectedDate(), QDate(2026, 12, 12));
    EXPECT_EQ(form->tpDiChecks[2]->isChecked(), TheConfigData->Mono());
    EXPECT_EQ(form->tpDiChecks[3]->isChecked(), !TheConfigData->Mono());
    EXPECT_TRUE(frames().empty());  // opening sends nothing
    form->close();
    EXPECT_TRUE(mainWindow->isEnabled());
}

TEST_F(CtTpDiPi, PairsWithoutANameLeaveTheirComboEmptyAndTheLoadGoesOn) {
    TheConfigData->SetCountry(1);
    TheConfigData->SetEcc(0xE5);
    TheConfigData->SetLic(0x30);
    open();
    EXPECT_EQ(form->countryCombo->currentIndex(), -1);
    EXPECT_EQ(form->licCombo->currentIndex(), -1);
    EXPECT_EQ(form->piEdit->text(), "1000");
    EXPECT_EQ(form->eccEdit->text(), "E5");
    EXPECT_EQ(Names(form->countryList).front(), "Puerto Rico 01");
    // The stored values stay as they were.
    EXPECT_EQ(TheConfigData->Ecc(), 0xE5);
    EXPECT_EQ(TheConfigData->Lic(), 0x30);
}

// An ECC the tables do not list for the PI digit shows no country (never another one), and
// showing it does not replace the stored ECC: not on opening, not after a read, not on leaving
// the combo.
TEST_F(CtTpDiPi, AnEccOutsideTheTableShowsNoCountryAndIsNeverRewritten) {
    TheConfigData->SetCountry(5);
    TheConfigData->SetEcc(0xB0);
    open();
    EXPECT_EQ(comboText(form->countryCombo), "");
    EXPECT_EQ(TheConfigData->Ecc(), 0xB0);
    EXPECT_EQ(form->eccEdit->text(), "B0");
    form->countryComboLostFocus();
    EXPECT_EQ(TheConfigData->Ecc(), 0xB0);
    bench->coder.replyTo(Request(25, 0), Frame(25, 0, "C5"));
    form->eccReadButton->click();
    EXPECT_EQ(TheConfigData->Ecc(), 0xC5);
    EXPECT_EQ(form->eccEdit->text(), "C5");
    EXPECT_EQ(comboText(form->countryCombo), "");
    // E5 from the coder: Kyrgyzstan with digit 3, no country with digit 5.
    bench->coder.replyTo(Request(25, 0), Frame(25, 0, "E5"));
    form->eccReadButton->click();
    EXPECT_EQ(comboText(form->countryCombo), "");
    TheConfigData->SetCountry(3);
    bench->coder.replyTo(Request(25, 0), Frame(25, 0, "E5"));
    form->eccReadButton->click();
    EXPECT_EQ(comboText(form->countryCombo), "Kyrgyzstan");
    bench->coder.replyTo(Request(25, 0), Frame(25, 0, "C5"));
    form->eccReadButton->click();
    EXPECT_EQ(comboText(form->countryCombo), "");
    form->piEdit->setText("5A01");
    form->piEditLostFocus();
    EXPECT_EQ(TheConfigData->Ecc(), 0xC5);
    // Choosing a country by name does set its ECC.
    choose(form->countryCombo, "Italy");
    EXPECT_EQ(TheConfigData->Ecc(), 0xE0);
}

TEST_F(CtTpDiPi, SecondOpeningKeepsTheEditedHourAndMinute) {
    open();
    form->hourSpinnerChanged(1);
    form->minuteSpinnerChanged(-1);
    EXPECT_EQ(form->clockEdit->text(), "11:29");
    form->close();
    bench->platform.clock.wall = DateTime{2027, 1, 5, 18, 45, 0};
    open();
    EXPECT_EQ(form->clockEdit->text(), "11:29");
    EXPECT_EQ(TheConfigData->DateValue(), (DateTime{2026, 12, 12, 11, 29, 0}));
}

TEST_F(CtTpDiPi, EnablingFollowsLinkModeAndTheEccAndLicEnables) {
    struct Case {
        bool satellite, ecc, lic;
    } cases[] = {{false, true, true}, {true, true, true}, {false, false, false}, {true, false, true}, {true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.satellite) + std::to_string(c.ecc) + std::to_string(c.lic));
        start(c.satellite, {{"ECC Enable", c.ecc ? "On" : "Off"}, {"LIC Enable", c.lic ? "On" : "Off"}});
        open();
        const bool s = c.satellite;
        for (QPushButton* read : {form->clockReadButton, form->tpDiReadButton, form->piReadButton}) EXPECT_EQ(read->isEnabled(), !s);
        EXPECT_EQ(form->eccReadButton->isEnabled(), !s && c.ecc);
        EXPECT_EQ(form->licReadButton->isEnabled(), !s && c.lic);
        EXPECT_EQ(form->piSendBurstButton->isEnabled(), s);
        EXPECT_EQ(form->tpDiSendBurstButton->isEnabled(), s);
        EXPECT_EQ(form->eccSendBurstButton->isEnabled(), s && c.ecc);
        EXPECT_EQ(form->licSendBurstButton->isEnabled(), s && c.lic);
        EXPECT_EQ(form->eccSendButton->isEnabled(), c.ecc);
        EXPECT_EQ(form->eccEdit->isEnabled(), c.ecc);
        EXPECT_EQ(form->licSendButton->isEnabled(), c.lic);
        EXPECT_EQ(form->licCombo->isEnabled(), c.lic);
        for (QPushButton* send : {form->clockSendButton, form->tpDiSendButton, form->piSendButton}) EXPECT_TRUE(send->isEnabled());
    }
}

// ---- clock time

TEST_F(CtTpDiPi, HourMinuteAndOffsetSpinnersWrapOrStop) {
    open();
    auto& state = TheCtTpDiPiState();
    state.CtMinute = 59;
    form->minuteSpinnerChanged(1);
    EXPECT_EQ(form->clockEdit->text(), "10:00");
    state.CtHour = 0;
    form->hourSpinnerChanged(-1);
    EXPECT_EQ(form->clockEdit->text(), "23:00");
    EXPECT_EQ(TheConfigData->DateValue(), (DateTime{2026, 12, 12, 23, 0, 0}));  // the date does not move
    struct Case {
        int16_t start;
        int step;
        int16_t stored;
        const char* shown;
    } cases[] = {{24, 1, 24, "+12.0"}, {-24, -1, -24, "-12.0"}, {2, 1, 3, "+01.5"}, {-2, -1, -3, "-01.5"},
                 {1, -1, 0, "+00.0"},
                 // From a hand-edited file: the first step brings it back into range.
                 {30, -1, 24, "+12.0"}, {30, 1, 24, "+12.0"}, {-30, 1, -24, "-12.0"}, {-300, -1, -24, "-12.0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        TheConfigData->SetCtOffset(c.start);
        form->ctOffsetSpinnerChanged(c.step);
        EXPECT_EQ(TheConfigData->CtOffset(), c.stored);
        EXPECT_EQ(form->ctOffsetEdit->text().toStdString(), c.shown);
        form->ctOffsetEditLostFocus();  // leaving the box keeps half hours
        EXPECT_EQ(TheConfigData->CtOffset(), c.stored);
    }
}

// An offset the window cannot step to (beyond +-12 h, kept by a record) is shown as it is, and
// opening, looking at the clock tab and closing change nothing; the first click on an arrow
// brings it to the nearer end.
TEST_F(CtTpDiPi, OpeningAndClosingNeverChangesAnOffsetBeyondTheSpinnersRange) {
    struct Case {
        int16_t stored;
        const char* shown;
        int16_t stepped;  // after a click on the upper arrow
        const char* steppedShown;
    } cases[] = {{-30, "-15.0", -24, "-12.0"}, {30, "+15.0", 24, "+12.0"}, {25, "+12.5", 24, "+12.0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        TheConfigData->SetCtOffset(c.stored);
        open();
        form->activateWindow();
        QApplication::setActiveWindow(form);
        QTabBar* bar = form->tabWidget->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        EXPECT_EQ(form->ctOffsetEdit->text().toStdString(), c.shown);
        QTest::mouseClick(form->ctOffsetEdit, Qt::LeftButton);
        QTest::mouseClick(form->datePsnEdit, Qt::LeftButton);
        EXPECT_EQ(TheConfigData->CtOffset(), c.stored);
        EXPECT_TRUE(form->close());
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(TheConfigData->CtOffset(), c.stored);
        open();
        QTest::mouseClick(form->ctOffsetSpinner, Qt::LeftButton, {}, QPoint(form->ctOffsetSpinner->width() / 2, 2));
        EXPECT_EQ(TheConfigData->CtOffset(), c.stepped);
        EXPECT_EQ(form->ctOffsetEdit->text().toStdString(), c.steppedShown);
        EXPECT_TRUE(form->close());
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A Date PSN loaded from a hand-edited file beyond what its box takes: Send refuses it with a
// message that names it, and sends nothing.
TEST_F(CtTpDiPi, SendRefusesAClockValueOutsideItsRangeByName) {
    TheConfigData->SetDatePsn(150);
    TheConfigData->SetHourPsn(9);
    open();
    form->clockSendButton->click();
    EXPECT_TRUE(frames().empty());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "CT: Date PSN 150 is outside 0 to 99, nothing sent.");
    form->activateWindow();
    QApplication::setActiveWindow(form);
    TypeOver(form->datePsnEdit, "12");
    QTest::mouseClick(form->clockSendButton, Qt::LeftButton);  // leaves the box, which stores 12
    EXPECT_EQ(TheConfigData->DatePsn(), 12);
    EXPECT_EQ(count(16), 1);
}

// A Date PSN of a hand-edited file already longer than its box's field ("150") is edited without
// shortening it (its 5 replaced by 4, or a digit deleted): each key goes in without a beep, since
// the entry grows no longer, and the whole entry is judged when the box is left: "140" refused by
// name (the box keeps it), "10" taken.
TEST_F(CtTpDiPi, AnEntryAlreadyTooLongIsEditedFreelyAndJudgedWhenLeft) {
    struct Case {
        const char* what;
        std::function<void(QLineEdit*)> edit;  // from the box's start, as the operator edits
        const char* shown;                     // the box after the edit, and once left
        int16_t stored;
        const char* said;
    } cases[] = {
        {"the 5 replaced by 4",
         [](QLineEdit* box) {
             QTest::keyClick(box, Qt::Key_Right);
             QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
             QTest::keyClick(box, '4');
         },
         "140", 150, "CT Date PSN 140: the field takes 0 to 99 other than the Hour PSN 09."},
        {"the 5 deleted",
         [](QLineEdit* box) {
             QTest::keyClick(box, Qt::Key_Right);
             QTest::keyClick(box, Qt::Key_Delete);
         },
         "10", 10, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TheConfigData->SetDatePsn(150);
        TheConfigData->SetHourPsn(9);
        open();
        form->activateWindow();
        QApplication::setActiveWindow(form);
        QLineEdit* box = form->datePsnEdit;
        ASSERT_EQ(box->text(), "150");
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_Home);
        messages().clear();
        const int beeps = bench->platform.dialogs.beeps;
        c.edit(box);
        EXPECT_EQ(box->text(), c.shown);
        EXPECT_EQ(bench->platform.dialogs.beeps, beeps);
        EXPECT_TRUE(messages().empty()) << messages()[0].text;
        EXPECT_EQ(TheConfigData->DatePsn(), 150);  // nothing stored while it is typed
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(box->text(), c.shown);
        EXPECT_EQ(TheConfigData->DatePsn(), c.stored);
        if (c.said) {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].text, c.said);
            box->setText("12");  // the program's filling: the window closes
        } else {
            EXPECT_TRUE(messages().empty()) << messages()[0].text;
        }
        EXPECT_TRUE(form->close());
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The Date PSN and Hour PSN boxes, each taking 0 to 99 other than the other's number, typed key
// by key: while the box is typed in nothing is said, refused or put back (with the Hour PSN 09,
// "95" passes through "9"); when it is left a value the field takes is stored and shown in its own
// form, and one it does not take is named, and the box keeps it and the focus.
TEST_F(CtTpDiPi, PsnNumberBoxesAreJudgedWhenLeftNeverWhileTyped) {
    struct Case {
        bool date;          // typed into the Date PSN box (else the Hour PSN box)
        int16_t other;      // the other box's stored number
        const char* keys;   // typed into the emptied box, one key at a time
        int16_t stored;     // the box's number once it is left
        const char* shown;  // the box's text once it is left
        const char* said;   // the message when it is left (nullptr: none)
    } cases[] = {
        {true, 9, "95", 95, "95", nullptr},
        {true, 9, "90", 90, "90", nullptr},
        {true, 9, "7", 7, "07", nullptr},
        {true, 10, "01", 1, "01", nullptr},
        {false, 8, "81", 81, "81", nullptr},
        {false, 8, "0", 0, "00", nullptr},
        {true, 9, "9", 8, "9", "CT Date PSN 9: the field takes 0 to 99 other than the Hour PSN 09."},
        {true, 9, "09", 8, "09", "CT Date PSN 09: the field takes 0 to 99 other than the Hour PSN 09."},
        {true, 10, "10", 8, "10", "CT Date PSN 10: the field takes 0 to 99 other than the Hour PSN 10."},
        {true, 9, "", 8, "", "CT Date PSN : the field takes 0 to 99 other than the Hour PSN 09."},
        {false, 8, "8", 9, "8", "CT Hour PSN 8: the field takes 0 to 99 other than the Date PSN 08."},
        {false, 8, "08", 9, "08", "CT Hour PSN 08: the field takes 0 to 99 other than the Date PSN 08."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.date ? "Date PSN \"" : "Hour PSN \"") + c.keys + "\"");
        TheConfigData->SetDatePsn(c.date ? 8 : c.other);
        TheConfigData->SetHourPsn(c.date ? c.other : 9);
        open();
        form->activateWindow();
        QApplication::setActiveWindow(form);
        QLineEdit* box = c.date ? form->datePsnEdit : form->hourPsnEdit;
        auto stored = [&] { return c.date ? TheConfigData->DatePsn() : TheConfigData->HourPsn(); };
        const int16_t before = stored();
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        std::string typed;
        for (const char* k = c.keys; *k; ++k) {
            QTest::keyClick(box, *k);
            typed += *k;
            EXPECT_EQ(box->text().toStdString(), typed);
            EXPECT_EQ(stored(), before);
            EXPECT_EQ(QApplication::focusWidget(), box);
        }
        EXPECT_TRUE(messages().empty()) << messages()[0].text;
        EXPECT_EQ(beeps(), 0);
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(stored(), c.stored);
        EXPECT_EQ(box->text().toStdString(), c.shown);
        if (c.said) {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].text, c.said);
            EXPECT_EQ(QApplication::focusWidget(), box);
        } else {
            EXPECT_TRUE(messages().empty()) << messages()[0].text;
            EXPECT_NE(QApplication::focusWidget(), box);
        }
        closeWindows();
        messages().clear();
    }
}

TEST_F(CtTpDiPi, SendCarriesTheComposedClockTimeWithItsWeekday) {
    open();
    TheConfigData->SetCtOffset(3);
    form->calendar->setSelectedDate(QDate(2026, 12, 13));  // a Sunday, picked by the operator
    EXPECT_EQ(TheConfigData->DateValue(), (DateTime{2026, 12, 13, 10, 30, 0}));
    form->clockSendButton->click();
    ASSERT_EQ(frames().size(), 1u);
    // yymmdd, weekday, hhmm, Date PSN, Hour PSN, offset + 24.
    EXPECT_EQ(frames()[0], Frame(16, 0, "261213" "7" "1030" "08" "09" "27"));
    EXPECT_EQ(TheConfigData->DayOfWeek(), 7);
    EXPECT_TRUE(form->isEnabled());
}

TEST_F(CtTpDiPi, SendInSatelliteWithoutAddressRefusesAndStillResetsTheCalendar) {
    start(true);
    AddressSent = false;
    open();
    // The calendar drifted from the stored date without a pick (the control moved it).
    QSignalBlocker quiet(form->calendar);
    form->calendar->setSelectedDate(QDate(2026, 1, 1));
    form->sendClock();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "Before send Address");
    EXPECT_TRUE(frames().empty());
    EXPECT_EQ(form->calendar->selectedDate(), QDate(2026, 12, 12));
}

TEST_F(CtTpDiPi, ReadShowsTheCodersClockTime) {
    open();
    bench->coder.replyTo(Request(16, 0), Frame(16, 0, "270304" "4" "2215" "12" "13" "20"));
    form->clockReadButton->click();
    EXPECT_EQ(form->clockEdit->text(), "22:15");
    EXPECT_EQ(form->calendar->selectedDate(), QDate(2027, 3, 4));
    EXPECT_EQ(form->datePsnEdit->text(), "12");
    EXPECT_EQ(form->hourPsnEdit->text(), "13");
    EXPECT_EQ(form->ctOffsetEdit->text(), "-02.0");
    EXPECT_EQ(TheCtTpDiPiState().CtHour, 22);
    EXPECT_EQ(TheConfigData->DatePsn(), 12);
}

// ---- PI, ECC and LIC

TEST_F(CtTpDiPi, TypingAPiStoresItsPartsOrBeepsAndKeepsTheFocus) {
    struct Case {
        const char* typed;
        uint8_t ecc;
        bool stored;
        int16_t country, coverage, programNum;
        const char* combo;  // "" for no entry
        const char* box;
    } cases[] = {
        {"5A01", 0xE0, true, 5, 10, 1, "Italy", "5A01"},
        {"5a0f", 0xE0, true, 5, 10, 15, "Italy", "5A0F"},
        {"F123", 0xE1, true, 15, 1, 0x23, "France", "F123"},
        {"F123", 0xA0, true, 15, 1, 0x23, "", "F123"},
        {"0A01", 0xE0, false, 0, 0, 0, "", "0A01"},
        {"5A0", 0xE0, false, 0, 0, 0, "", "5A0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        start(false);
        storePi(2, 0, 7);
        TheConfigData->SetEcc(c.ecc);
        open();
        const int beepsBefore = beeps();
        form->piEdit->clear();
        type(form->piEdit, c.typed);
        EXPECT_EQ(form->piEdit->text().toStdString(), c.box);
        form->piEditLostFocus();
        EXPECT_EQ(TheConfigData->Ecc(), c.ecc);  // never changed by a typed PI
        if (c.stored) {
            EXPECT_EQ(beeps(), beepsBefore);
            EXPECT_EQ(TheConfigData->Country(), c.country);
            EXPECT_EQ(TheConfigData->Coverage(), c.coverage);
            EXPECT_EQ(TheConfigData->ProgramNum(), c.programNum);
            EXPECT_EQ(comboText(form->countryCombo), c.combo);
            EXPECT_EQ(form->coverageCombo->currentIndex(), c.coverage);
            EXPECT_EQ(form->idNumberEdit->text(), QString::asprintf("%03d", c.programNum));
            EXPECT_EQ(Names(form->countryList),
                      TheCtTpDiPiState().Tables.SameCodeNames(c.country));
        } else {
            EXPECT_EQ(beeps(), beepsBefore + 1);
            EXPECT_EQ(TheConfigData->Country(), 2);
            EXPECT_EQ(TheConfigData->ProgramNum(), 7);
            EXPECT_EQ(form->piEdit->text().toStdString(), c.box);
            // Left again untouched, the refused entry is still the operator's: refused again.
            form->piEditLostFocus();
            EXPECT_EQ(beeps(), beepsBefore + 2);
            EXPECT_EQ(TheConfigData->Country(), 2);
        }
    }
}

TEST_F(CtTpDiPi, PiKeyFilterRefusesOtherKeysAndAFifthDigit) {
    open();
    form->piEdit->setText("12AB");
    const int before = beeps();
    type(form->piEdit, "3g \r");  // a fifth digit, a letter beyond F, a blank, Enter
    EXPECT_EQ(form->piEdit->text(), "12AB");
    EXPECT_EQ(beeps(), before + 4);
    type(form->piEdit, QString(QChar(8)) + "c");  // Backspace, then room for one more digit
    EXPECT_EQ(form->piEdit->text(), "12AC");
    // Delete edits without a beep (the key event carries a DEL character on some systems).
    form->piEdit->setCursorPosition(0);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7F)));
    QApplication::sendEvent(form->piEdit, &del);
    EXPECT_EQ(form->piEdit->text(), "2AC");
    form->piEdit->selectAll();
    type(form->piEdit, "d");  // a selection is replaced
    EXPECT_EQ(form->piEdit->text(), "D");
    EXPECT_EQ(beeps(), before + 4);
    // Pasted text that is no hexadecimal number is refused like a wrong length.
    form->piEdit->selectAll();
    form->piEdit->insert("XY12");  // as the context menu's Paste puts it in
    form->piEditLostFocus();
    EXPECT_EQ(beeps(), before + 5);
}

// Where countries share a code and an ECC, the one the operator chose stays shown when the combo
// is left.
TEST_F(CtTpDiPi, ChoosingACountryStoresCodeAndEccAndLeavingKeepsTheChosenEntry) {
    TheConfigData->SetCoverage(0);
    TheConfigData->SetProgramNum(0);
    open();
    choose(form->countryCombo, "Madeira(Portugal)");
    EXPECT_EQ(TheConfigData->Country(), 8);
    EXPECT_EQ(TheConfigData->Ecc(), 0xE4);
    EXPECT_EQ(form->piEdit->text(), "8000");
    EXPECT_EQ(form->eccEdit->text(), "E4");
    form->countryComboLostFocus();
    EXPECT_EQ(comboText(form->countryCombo), "Madeira(Portugal)");
    const struct {
        const char* chosen;
        uint8_t code, ecc;
    } shared[] = {{"Mexico 4", 0xF, 0xA5},        {"Virgin Islands [British]", 0xF, 0xA5},
                  {"Azores(Portugal)", 8, 0xE4},  {"Denmark", 9, 0xE1},
                  {"Canaries(Spain)", 0xE, 0xE2}, {"United States of America 05", 5, 0xA0}};
    for (const auto& c : shared) {
        choose(form->countryCombo, c.chosen);
        form->countryComboLostFocus();
        EXPECT_EQ(comboText(form->countryCombo), c.chosen);
        EXPECT_EQ(TheConfigData->Country(), c.code);
        EXPECT_EQ(TheConfigData->Ecc(), c.ecc);
    }
    choose(form->countryCombo, "Madeira(Portugal)");
    choose(form->coverageCombo, "National");
    EXPECT_EQ(TheConfigData->Coverage(), 2);
    EXPECT_EQ(form->piEdit->text(), "8200");
    choose(form->licCombo, "Italian");
    EXPECT_EQ(TheConfigData->Lic(), 0x15);
    // No typing in the lists.
    const int before = beeps();
    type(form->countryCombo, "S");
    type(form->licCombo, "E");
    EXPECT_EQ(beeps(), before + 2);
    EXPECT_EQ(comboText(form->countryCombo), "Madeira(Portugal)");
    EXPECT_EQ(comboText(form->licCombo), "Italian");
}

TEST_F(CtTpDiPi, ProgrammeNumberSpinnerStopsAtItsLimits) {
    open();
    struct Case {
        int16_t start;
        int step;
        const char* shown;
    } cases[] = {{255, 1, "255"}, {0, -1, "000"}, {254, 1, "255"}, {1, -1, "000"}, {9, 1, "010"}};
    for (const auto& c : cases) {
        TheConfigData->SetProgramNum(c.start);
        form->idNumberSpinnerChanged(c.step);
        EXPECT_EQ(form->idNumberEdit->text().toStdString(), c.shown);
        EXPECT_EQ(form->piEdit->text().right(2), QString::fromStdString(IntToHex(TheConfigData->ProgramNum(), 2)));
    }
}

TEST_F(CtTpDiPi, SendsAndBurstsOfPiEccAndLic) {
    TheConfigData->SetCountry(5);
    TheConfigData->SetCoverage(10);
    TheConfigData->SetProgramNum(1);
    TheConfigData->SetEcc(0xE0);
    TheConfigData->SetLic(0x15);
    open();
    form->piSendButton->click();
    form->eccSendButton->click();
    form->licSendButton->click();
    EXPECT_EQ(frames(), (std::vector<Bytes>{Frame(1, 0, "5A01"), Frame(25, 0, "E0"), Frame(26, 0, "15")}));

    start(true);
    AddressSent = true;
    TheConfigData->SetBurst(3);
    open();
    form->piSendBurstButton->click();
    form->eccSendBurstButton->click();
    form->licSendBurstButton->click();
    EXPECT_EQ(count(1), 3);  // the burst count, not one more
    EXPECT_EQ(count(25), 3);
    EXPECT_EQ(count(26), 3);

    // Local coder refusing the second pass: the burst ends there.
    start(false);
    TheConfigData->SetBurst(3);
    open();
    bench->coder.ack().nak(4);
    form->sendPiBurst();
    EXPECT_EQ(count(1), 2);
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(CtTpDiPi, ReadsShowWhatTheCoderHolds) {
    TheConfigData->SetCountry(0xB);
    open();
    bench->coder.replyTo(Request(25, 0), Frame(25, 0, "A1"));
    bench->coder.replyTo(Request(26, 0), Frame(26, 0, "0F"));
    bench->coder.replyTo(Request(1, 0), Frame(1, 0, "8203"));
    form->eccReadButton->click();
    EXPECT_EQ(comboText(form->countryCombo), "Canada 1");
    EXPECT_EQ(form->eccEdit->text(), "A1");
    form->licReadButton->click();
    EXPECT_EQ(comboText(form->licCombo), "French");
    form->piReadButton->click();
    EXPECT_EQ(TheConfigData->Country(), 8);
    EXPECT_EQ(form->piEdit->text(), "8203");
    EXPECT_EQ(form->idNumberEdit->text(), "003");
    EXPECT_EQ(form->coverageCombo->currentIndex(), 2);
    EXPECT_EQ(comboText(form->countryCombo), "");  // no country has code 8 with A1
    EXPECT_EQ(Names(form->countryList).size(), TheCtTpDiPiState().Tables.SameCodeNames(8).size());
}

// ---- TP and DI

TEST_F(CtTpDiPi, EitherBoxOfAPairTogglesItsFlag) {
    TheConfigData->SetMono(true);
    open();
    ASSERT_TRUE(form->tpDiChecks[2]->isChecked());
    form->tpDiChecks[2]->click();
    EXPECT_FALSE(TheConfigData->Mono());
    EXPECT_FALSE(form->tpDiChecks[2]->isChecked());
    EXPECT_TRUE(form->tpDiChecks[3]->isChecked());
    form->tpDiChecks[3]->click();
    EXPECT_TRUE(TheConfigData->Mono());
    EXPECT_TRUE(form->tpDiChecks[2]->isChecked());
    EXPECT_FALSE(form->tpDiChecks[3]->isChecked());
    form->tpDiChecks[10]->click();  // "NO TRAFFIC PROGRAM" (checked) becomes unchecked: TP on
    EXPECT_EQ(TheConfigData->Tp(), !form->tpDiChecks[10]->isChecked());
    EXPECT_EQ(form->tpDiChecks[1]->isChecked(), TheConfigData->Tp());
}

TEST_F(CtTpDiPi, TpBurstSendsBurstPlusOneTpFramesThenOneDi) {
    struct Case {
        int16_t burst;
        int failingTp;  // 1-based TP frame the coder refuses; 0 none
        int tpFrames, diFrames;
    } cases[] = {{3, 0, 4, 1}, {10, 0, 11, 1}, {3, 2, 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.burst);
        start(false);
        TheConfigData->SetBurst(c.burst);
        open();
        for (int i = 1; i < c.failingTp; ++i) bench->coder.ack();
        if (c.failingTp) bench->coder.nak(2);
        form->sendTpDiBurst();
        EXPECT_EQ(count(2), c.tpFrames);
        EXPECT_EQ(count(4), c.diFrames);
        if (c.diFrames) {
            EXPECT_EQ(frames().back()[0], STX);
        }
    }
}

TEST_F(CtTpDiPi, TpSendFailingLeavesDiUnsent) {
    open();
    bench->coder.nak(3);
    form->tpDiSendButton->click();
    EXPECT_EQ(count(2), 1);
    EXPECT_EQ(count(4), 0);
    // With the coder acknowledging, both go out: TP then the DI value.
    TheConfigData->SetTp(true);
    TheConfigData->SetMono(false);
    TheConfigData->SetArtificialHead(false);
    TheConfigData->SetCompressed(true);
    TheConfigData->SetStaticPty(true);
    frames().clear();
    form->tpDiSendButton->click();
    EXPECT_EQ(frames(), (std::vector<Bytes>{Frame(2, 0, "1"), Frame(4, 0, "5")}));
}

TEST_F(CtTpDiPi, ReadShowsTpAndDiInTheTenBoxes) {
    TheConfigData->SetTp(false);
    open();
    bench->coder.replyTo(Request(2, 0), Frame(2, 0, "1"));
    bench->coder.replyTo(Request(4, 0), Frame(4, 0, "B"));  // stereo, artificial head, dynamic PTY
    form->tpDiReadButton->click();
    EXPECT_EQ(count(2), 1);
    EXPECT_EQ(count(4), 1);
    const bool expected[11] = {false, true, false, true, true, false, false, true, false, true, false};
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(form->tpDiChecks[i]->isChecked(), expected[i]) << i;
}

}  // namespace

namespace {

// The focus events reach the handlers: leaving the PI box with a wrong PI brings the focus back,
// leaving a combo shows the stored choice again.
TEST_F(CtTpDiPi, LeavingBoxesByFocusRunsTheirChecks) {
    open();
    form->activateWindow();
    QApplication::processEvents();
    form->tabWidget->setCurrentIndex(1);
    form->piEdit->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), form->piEdit);
    form->piEdit->selectAll();
    type(form->piEdit, "5A0");
    const int before = beeps();
    form->piSendButton->setFocus();
    EXPECT_EQ(beeps(), before + 1);
    EXPECT_EQ(QApplication::focusWidget(), form->piEdit);
    form->piEdit->selectAll();
    type(form->piEdit, "7A0B");
    form->piSendButton->setFocus();
    EXPECT_EQ(TheConfigData->Country(), 7);
    EXPECT_EQ(QApplication::focusWidget(), form->piSendButton);
    // Madeira chosen, then leaving the combo: Madeira stays, though Portugal shares its pair.
    form->countryCombo->setFocus();
    form->countryCombo->setCurrentIndex(form->countryCombo->findText("Madeira(Portugal)"));
    form->piSendButton->setFocus();
    EXPECT_EQ(form->countryCombo->currentText(), "Madeira(Portugal)");
}

// A PI the box refuses keeps the box whatever the operator does next: a click on Send PI (or on
// any other control) does not go through and the stored PI is not sent, while the box still
// shows the refused entry. Once the entry is mended, the same click sends it.
TEST_F(CtTpDiPi, ARefusedPiKeepsTheFocusAndItsClickSendsNothing) {
    TheConfigData->SetCountry(5);
    TheConfigData->SetCoverage(10);
    TheConfigData->SetProgramNum(1);
    open();
    form->activateWindow();
    QApplication::setActiveWindow(form);
    form->tabWidget->setCurrentIndex(1);
    QApplication::processEvents();
    const struct {
        const char* typed;
        QWidget* clicked;
    } cases[] = {{"0B2C", form->piSendButton},  {"5B2", form->piSendButton}, {"0B2C", form->piReadButton},
                 {"0B2C", form->eccSendButton}, {"0B2C", form->licSendButton}, {"0B2C", form->coverageCombo}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + std::to_string(&c - cases));
        form->tabWidget->setCurrentIndex(1);
        form->piEdit->setFocus();
        form->piEdit->selectAll();
        QTest::keyClicks(form->piEdit, c.typed);
        ASSERT_EQ(form->piEdit->text(), c.typed);
        const int before = beeps();
        frames().clear();
        QTest::mouseClick(c.clicked, Qt::LeftButton, {}, QPoint(5, c.clicked->height() / 2));
        QApplication::processEvents();
        EXPECT_EQ(beeps(), before + 1);
        EXPECT_EQ(form->tabWidget->currentIndex(), 1);
        EXPECT_EQ(QApplication::focusWidget(), form->piEdit);
        EXPECT_EQ(form->piEdit->text(), c.typed);
        EXPECT_TRUE(frames().empty());
        EXPECT_FALSE(form->coverageCombo->view()->isVisible());
        // Whatever starts a command meanwhile (a shortcut, a key) leaves it unrun.
        form->sendPi();
        EXPECT_TRUE(frames().empty());
        EXPECT_EQ(QApplication::focusWidget(), form->piEdit);
        EXPECT_EQ(TheConfigData->Country(), 5);
    }
    // Another tab put in front: the PI tab comes back.
    QTabBar* bar = form->tabWidget->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    QApplication::processEvents();
    EXPECT_EQ(form->tabWidget->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), form->piEdit);
    // Mended: the click leaves the box, stores the PI and sends it.
    form->piEdit->selectAll();
    QTest::keyClicks(form->piEdit, "7B2C");
    QTest::mouseClick(form->piSendButton, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(frames(), (std::vector<Bytes>{Frame(1, 0, "7B2C")}));
    form->sendPi();
    EXPECT_EQ(count(1), 2);
}

// The refusal as the operator meets it: the message is a modal box over the window, closed with
// its OK button. A refused PI and a click on Send PI: the message and the beep, nothing sent, and
// once the box is closed the keyboard is in the PI box again.
TEST_F(CtTpDiPi, ARefusedPiClickedAwayGetsTheFocusBackAfterItsMessage) {
    storePi(5, 10, 1);
    open();
    form->activateWindow();
    QApplication::setActiveWindow(form);
    form->tabWidget->setCurrentIndex(1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    bench->platform.dialogs.onMessage = [](const ShownMessage& m) {
        QMessageBox box(QMessageBox::NoIcon, "rdsdesk", QString::fromStdString(m.text), QMessageBox::Ok,
                        QApplication::activeWindow());
        QTimer::singleShot(0, &box, [&box] { QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton); });
        box.exec();
    };
    TypeOver(form->piEdit, "0B2C");
    ASSERT_EQ(form->piEdit->text(), "0B2C");
    const int before = beeps();
    frames().clear();
    messages().clear();
    QTest::mouseClick(form->piSendButton, Qt::LeftButton);
    QApplication::processEvents();
    bench->platform.dialogs.onMessage = nullptr;
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "PI 0B2C country code 0: the field takes 1 to F.");
    EXPECT_EQ(beeps(), before + 1);
    EXPECT_TRUE(frames().empty());
    EXPECT_EQ(form->piEdit->text(), "0B2C");
    EXPECT_EQ(QApplication::focusWidget(), form->piEdit);
    EXPECT_TRUE(form->piEdit->hasFocus());
    // The keys go on in the box: the entry mended there is what Send PI sends.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QTest::keyClicks(QApplication::focusWidget(), "7");
    EXPECT_EQ(form->piEdit->text(), "7B2C");
    QTest::mouseClick(form->piSendButton, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(frames(), (std::vector<Bytes>{Frame(1, 0, "7B2C")}));
}

// A refused PI and a click on another tab: the PI tab stays in front, bar and page together, with
// the box and its entry on screen and the focus in it; once mended, the tab click goes through.
TEST_F(CtTpDiPi, ARefusedPiAndATabClickKeepTheBarAndThePageTogether) {
    storePi(5, 10, 1);
    open();
    for (const char* typed : {"0B2C", "5B2"}) {
        for (int other : {0, 2}) {
            SCOPED_TRACE(std::string(typed) + " then tab " + std::to_string(other));
            const int before = beeps();
            TypeThenClickTab(form->tabWidget, form->piEdit, typed, other);
            ExpectRefusedBoxInFront(form->tabWidget, form->piEdit, 1);
            EXPECT_EQ(beeps(), before + 1);
            EXPECT_EQ(form->piEdit->text(), typed);
            // A second click on the same tab is refused the same way, and a click on the box's
            // own tab changes nothing.
            QTabBar* bar = form->tabWidget->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(other).center());
            QApplication::processEvents();
            ExpectRefusedBoxInFront(form->tabWidget, form->piEdit, 1);
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
            QApplication::processEvents();
            ExpectRefusedBoxInFront(form->tabWidget, form->piEdit, 1);
        }
    }
    form->piEdit->selectAll();
    QTest::keyClicks(form->piEdit, "7B2C");
    QTabBar* bar = form->tabWidget->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    QApplication::processEvents();
    EXPECT_EQ(ShownTab(form->tabWidget).bar, 0);
    EXPECT_EQ(ShownTab(form->tabWidget).page, 0);
    EXPECT_EQ(TheConfigData->Country(), 7);
}

// The PI box shows the stored PI as four digits; a PI a hand-edited file gave a country code
// the box would not take (0, or 13 in "[PI] Country=13") shows whole and is left unchanged:
// clicked into and left for another tab, or with Tab, nothing beeps, nothing is stored, and the
// window closes.
TEST_F(CtTpDiPi, AStoredPiPassesThroughItsBoxUnchanged) {
    const struct {
        const char* name;
        int16_t country, coverage, programNum;
        const char* shown;
    } cases[] = {
        {"a PI the box takes", 5, 10, 1, "5A01"},
        {"country code 0", 0, 3, 0x88, "0388"},
        {"country code 13", 0x13, 3, 0x88, "13388"},
        {"country code FF", 0xFF, 15, 0xFF, "FFFFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(false);
        storePi(c.country, c.coverage, c.programNum);
        open();
        form->activateWindow();
        QApplication::setActiveWindow(form);
        form->tabWidget->setCurrentIndex(1);
        QApplication::processEvents();
        EXPECT_EQ(form->piEdit->text().toStdString(), c.shown);
        QTest::mouseClick(form->piEdit, Qt::LeftButton);
        if (!form->piEdit->hasFocus()) GTEST_SKIP() << "no keyboard focus on this platform";
        QTabBar* bar = form->tabWidget->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
        QApplication::processEvents();
        EXPECT_EQ(ShownTab(form->tabWidget).bar, 2);
        EXPECT_EQ(ShownTab(form->tabWidget).page, 2);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        QApplication::processEvents();
        QTest::mouseClick(form->piEdit, Qt::LeftButton);
        QTest::keyClick(form->piEdit, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_FALSE(form->piEdit->hasFocus());
        EXPECT_EQ(beeps(), 0);
        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(TheConfigData->Country(), c.country);
        EXPECT_EQ(TheConfigData->Coverage(), c.coverage);
        EXPECT_EQ(TheConfigData->ProgramNum(), c.programNum);
        EXPECT_EQ(form->piEdit->text().toStdString(), c.shown);
        QTest::mouseClick(form->piEdit, Qt::LeftButton);
        EXPECT_TRUE(form->close());
        EXPECT_EQ(beeps(), 0);
    }
}

// A PI typed into the box and not yet left is not lost when the window closes: a valid one is
// stored as on leaving the box; a wrong one keeps the window open with the box's one beep.
TEST_F(CtTpDiPi, ClosingKeepsAValidPiStillBeingTyped) {
    const struct {
        const char* typed;
        int16_t country, coverage, programNum;
        bool refused;
    } cases[] = {{"7A0B", 7, 10, 0x0B, false}, {"0A0B", 2, 0, 7, true}, {"7A0", 2, 0, 7, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        start(false);
        storePi(2, 0, 7);
        open();
        form->activateWindow();
        QApplication::processEvents();
        form->tabWidget->setCurrentIndex(1);
        form->piEdit->setFocus();
        form->piEdit->selectAll();
        type(form->piEdit, c.typed);
        const int before = beeps();
        EXPECT_EQ(form->close(), !c.refused);
        EXPECT_EQ(TheConfigData->Country(), c.country);
        EXPECT_EQ(TheConfigData->Coverage(), c.coverage);
        EXPECT_EQ(TheConfigData->ProgramNum(), c.programNum);
        EXPECT_EQ(beeps() - before, c.refused ? 1 : 0);
        EXPECT_EQ(mainWindow->isEnabled(), !c.refused);
        if (c.refused) {
            form->piEdit->selectAll();
            type(form->piEdit, "2007");
            EXPECT_TRUE(form->close());
            EXPECT_EQ(TheConfigData->ProgramNum(), 7);
        }
    }
}

}  // namespace
