// The two AF tabs on the fake coder. Method A: the box check (25 kHz raster, LF and MF channels,
// room for two-byte entries), the rearrangement before a send and the burst. Method B: typing
// and shaping a frequency, choosing the list, the description and the list commands.
#include <QMouseEvent>
#include <QTest>
#include <QScrollBar>

#include "RefusedTabClick.h"
#include "link/LinkState.h"
#include "records/AfAData.h"
#include "records/AfBData.h"
#include "windows/common/Spinner.h"
#include "OperatorInput.h"
#include "PsnFixture.h"

namespace {

// What a read said: one message of `lines`, a line each, or nothing where there are none.
void ExpectSaid(const std::vector<ShownMessage>& messages, const std::vector<std::string>& lines) {
    if (lines.empty()) {
        EXPECT_TRUE(messages.empty()) << messages[0].text;
        return;
    }
    std::string said;
    for (const std::string& line : lines) said += (said.empty() ? "" : "\n") + line;
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, said);
}

struct AfATabTest : PsnFixture {
    AfAData& afa() { return *TheAfAData; }
    void SetUp() override {
        PsnFixture::SetUp();
        form->tabWidget->setCurrentIndex(PsnRtPinAfForm::AfATab);
    }
    void enter(int box, const QString& text) {
        form->afAFreqEdits[box]->setText(text);
        leave(form->afAFreqEdits[box]);
    }
    void clearAll() {
        for (int i = 0; i < 25; ++i) afa().SetFreq(int16_t(i), 0.0f);
        for (int i = 0; i < 25; ++i) form->ShowAfAFreq(i);
        form->EnableAfABoxes();
    }
};

TEST_F(AfATabTest, BoxCheckStoresRasterFrequenciesAndRefusesTheRest) {
    struct Case {
        const char* typed;
        bool accepted;
        float stored;
        const char* shown;
    } cases[] = {
        {"87,6", true, 87.6f, "087.600"},   {"100", true, 100.0f, "100.000"}, {"0", true, 0.0f, "000.000"},
        {"87.625", true, 87.625f, "087.625"}, {"87.65", true, 87.65f, "087.650"},
        {"107.975", true, 107.975f, "107.975"}, {"155", true, 153.0f, "153"}, {"600", true, 594.0f, "594"},
        {"1602", true, 1602.0f, "1602"},    {"153.5", true, 153.0f, "153"},
        {"", false, 98.0f, "098.000"},      {"87.62", false, 98.0f, "098.000"}, {"87.610", false, 98.0f, "098.000"},
        {"108", false, 98.0f, "098.000"},   {"300", false, 98.0f, "098.000"}, {"153.12", false, 98.0f, "098.000"},
        {"87.", false, 98.0f, "098.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        clearAll();
        afa().SetFreq(2, 98.0f);
        form->ShowAfAFreq(2);
        messages().clear();
        enter(2, c.typed);
        EXPECT_FLOAT_EQ(afa().Freq(2), c.stored);
        EXPECT_EQ(form->afAFreqEdits[2]->text(), c.shown);
        // A value the box brings to its channel is said once; a refusal names the field.
        const bool brought = c.accepted && QString(c.typed).replace(',', '.').toFloat() != c.stored;
        ASSERT_EQ(messages().size(), c.accepted && !brought ? 0u : 1u);
        if (brought) {
            EXPECT_EQ(messages()[0].text, "AF method A entry 02 frequency " + std::string(c.typed) + " is taken as " +
                                              c.shown + " kHz, the channel the line carries.");
        } else if (!c.accepted) {
            EXPECT_EQ(messages()[0].text, "WARNING! Not Allowed.\nAF method A entry 02 frequency " +
                                              std::string(*c.typed ? c.typed : "(empty)") +
                                              ": the field takes 0, 87.525 to 107.975 MHz on 25 kHz steps, or 153 to "
                                              "279 or 531 to 1602 kHz on 9 kHz channels.");
            EXPECT_EQ(form->tabWidget->currentIndex(), 3);
        }
    }
}

// A frequency the box refuses and a click on another tab: the AF method A tab stays in front, bar
// and page together, with the box on screen and the focus in it.
TEST_F(AfATabTest, ARefusedFrequencyAndATabClickKeepTheBarAndThePageTogether) {
    for (int other : {int(PsnRtPinAfForm::PsnTab), int(PsnRtPinAfForm::RtTab)}) {
        SCOPED_TRACE(other);
        messages().clear();
        TypeThenClickTab(form->tabWidget, form->afAFreqEdits[0], "108", other);
        ExpectRefusedBoxInFront(form->tabWidget, form->afAFreqEdits[0], PsnRtPinAfForm::AfATab);
        EXPECT_EQ(messages().size(), 1u);
    }
}

TEST_F(AfATabTest, TwoByteEntriesNeedRoomAndPushTheLastUsableBoxOut) {
    clearAll();
    for (int i = 0; i < 25; ++i) afa().SetFreq(int16_t(i), 90.0f + 0.1f * float(i));
    for (int i = 0; i < 25; ++i) form->ShowAfAFreq(i);
    enter(24, "89.125");
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_FLOAT_EQ(afa().Freq(24), 92.4f);
    enter(10, "89.125");
    // The entry box 24 held is cleared to make room, and said so.
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[1].text,
              "AF method A entry 10 frequency 089.125 takes two places, and the list has room for 24 entries: "
              "AF method A entry 24, which held 092.400, is cleared.");
    EXPECT_FLOAT_EQ(afa().Freq(10), 89.125f);
    EXPECT_FLOAT_EQ(afa().Freq(24), 0.0f);
    EXPECT_FALSE(form->afAFreqEdits[24]->isEnabled());
    EXPECT_TRUE(form->afAFreqEdits[23]->isEnabled());
    EXPECT_EQ(form->afAFreqEdits[24]->text(), "000.000");
    // The box just before the disabled one is now the last usable: no two-byte entry there.
    enter(23, "153");
    EXPECT_EQ(messages().size(), 3u);
}

TEST_F(AfATabTest, ArrangementMakesEveryTwoByteEntryStartAnEvenByte) {
    struct Case {
        std::vector<float> in, out;
    } cases[] = {
        {{0, 89.125f, 90.5f, 0, 91, 92.1f, 100.275f}, {90.5f, 89.125f, 91, 92.1f, 100.275f}},
        {{90.5f, 91.5f, 92.5f, 93.5f, 89.125f}, {90.5f, 91.5f, 92.5f, 89.125f, 93.5f}},
        {{153, 90.5f, 1602}, {90.5f, 153, 1602}},
        {{89.125f, 100.275f}, {0, 89.125f, 100.275f}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 25; ++i) afa().SetFreq(int16_t(i), i < int(c.in.size()) ? c.in[i] : 0.0f);
        PsnRtPinAfForm::ArrangeAfAList();
        for (int i = 0; i < 25; ++i)
            EXPECT_FLOAT_EQ(afa().Freq(i), i < int(c.out.size()) ? c.out[i] : 0.0f) << "entry " << i;
    }
}

TEST_F(AfATabTest, SendArrangesAndBurstSendsTheBurstCountPausing) {
    clearAll();
    afa().SetFreq(0, 89.125f);
    afa().SetFreq(1, 100.275f);
    form->sendAfA();
    EXPECT_FLOAT_EQ(afa().Freq(0), 0.0f);
    EXPECT_EQ(form->afAFreqEdits[1]->text(), "089.125");
    ASSERT_FALSE(frames().empty());
    EXPECT_EQ(frames()[0][2], 0);

    start(true, {{"PSN Pages Enable", "Off"}});
    open();
    TheConfigData->SetBurst(3);
    AddressSent = false;
    form->sendAfABurst();
    EXPECT_TRUE(frames().empty());
    EXPECT_EQ(messages().size(), 1u);
    AddressSent = true;
    const double t0 = bench->clock().t;
    form->sendAfABurst();
    const std::vector<int> sent = subs(command::Af);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), 0), 3);
    EXPECT_GE(bench->clock().t - t0, 3 * 0.2);
}

// Typed as the operator types: the box emptied in its window in front, the keys, then Tab.
void TypeAndTab(QWidget* window, QLineEdit* box, const QString& text) {
    EmptyBoxInFront(window, box);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
}

TEST_F(AfATabTest, AnEntryThatTakesTwoPlacesNamesTheEntryItClearsWithWhatItHeld) {
    // All 25 boxes full, 090.400 to 092.800 (box 23 092.700, box 24 092.800).
    for (int i = 0; i < 25; ++i) afa().SetFreq(int16_t(i), float((904 + i) / 10.0));
    for (int i = 0; i < 25; ++i) form->ShowAfAFreq(i);
    form->EnableAfABoxes();
    struct Case {
        int box;
        const char* typed;
        int cleared;
        const char* message;
    };
    const Case cases[] = {
        {0, "87.65", 24,
         "AF method A entry 00 frequency 087.650 takes two places, and the list has room for 24 entries: "
         "AF method A entry 24, which held 092.800, is cleared."},
        {1, "153", 23,
         "AF method A entry 01 frequency 153 takes two places, and the list has room for 23 entries: "
         "AF method A entry 23, which held 092.700, is cleared."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages().clear();
        TypeAndTab(form, form->afAFreqEdits[c.box], c.typed);
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text, c.message);
        EXPECT_FLOAT_EQ(afa().Freq(c.cleared), 0.0f);
        EXPECT_FALSE(form->afAFreqEdits[c.cleared]->isEnabled());
    }
    // A one-place entry in a box that held one clears nothing and says nothing.
    messages().clear();
    TypeAndTab(form, form->afAFreqEdits[5], "99.9");
    EXPECT_TRUE(messages().empty());
}

// The coder's list as Read takes it through the tab: a code that stands for no entry (0, 206 to
// 249, 251, 252) and a prefix with no code behind it are read as no frequency and named in the
// read's one message, with the entry that shows none and that Send leaves out; Send then puts the
// list on the line as the tab shows it. The codes, hexadecimal as the line carries them: 205 (CD)
// a filler, 224 + n (E0 + n) the count, 250 (FA) before an LF/MF code.
TEST_F(AfATabTest, ReadNamesEveryCodeItReadsAsNoFrequencyAndSendPutsWhatTheTabShows) {
    auto fillers = [](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += "CD";
        return s;
    };
    const std::string noEntry = ", which is none of 1 to 204 (a frequency), 205 (none), 250 and 253 to 255 (before a "
                                "frequency); read as no frequency: AF method A entry ";
    const std::string leftOut = " shows 000.000, and Send leaves the code out.";
    const struct {
        const char* name;
        std::string read;                          // the 26 codes of the coder's list 0
        std::vector<std::string> said;             // the read's message, a line each
        std::vector<std::pair<int, const char*>> shown;  // entries the tab shows, the others 000.000
        std::string sent;                          // the codes Send puts on the line
    } cases[] = {
        {"code 0", "E2" "00" "71" + fillers(23),
         {"AF: the coder's list holds the FM frequency code 0 at position 1, which is none of 1 to 204; read as no "
          "frequency: AF method A entry 00" + leftOut},
         {{1, "098.800"}},
         "E1" "71" + fillers(24)},
        {"codes 206, 249 and 251", "E4" "CE" "71" "F9" "FB" + fillers(21),
         {"AF: the coder's list holds the code 206 at position 1" + noEntry + "00" + leftOut,
          "AF: the coder's list holds the code 249 at position 3" + noEntry + "02" + leftOut,
          "AF: the coder's list holds the code 251 at position 4" + noEntry + "03" + leftOut},
         {{1, "098.800"}},
         "E1" "71" + fillers(24)},
        {"an LF prefix in the last position", "E1" "71" + fillers(23) + "FA",
         {"AF: the coder's list holds the prefix 250 at position 25, the last, without the code it stands before; "
          "read as no frequency: AF method A entry 24" + leftOut},
         {{0, "098.800"}},
         "E1" "71" + fillers(24)},
        {"a filler keeps its place without a word", "E2" "71" "CD" "8A" + fillers(22), {},
         {{0, "098.800"}, {2, "101.300"}},
         "E2" "71" "8A" + fillers(23)},
    };
    // The coder holds list 0 only: the first send fills no other list.
    coder().replyTo(Request(command::AfCount, 0), Frame(command::AfCount, 0, "01"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearAll();
        messages().clear();
        coder().replyTo(Request(command::Af, 0), Frame(command::Af, 0, c.read));
        QTest::mouseClick(form->afAReadButton, Qt::LeftButton);
        EXPECT_EQ(LastError, 0);
        ASSERT_NO_FATAL_FAILURE(ExpectSaid(messages(), c.said));
        for (int i = 0; i < 25; ++i) {
            const char* shown = "000.000";
            for (const auto& [entry, text] : c.shown)
                if (entry == i) shown = text;
            EXPECT_EQ(form->afAFreqEdits[i]->text().toStdString(), shown) << "entry " << i;
        }
        messages().clear();
        frames().clear();
        QTest::mouseClick(form->afASendButton, Qt::LeftButton);
        EXPECT_EQ(LastError, 0);
        EXPECT_TRUE(messages().empty()) << messages()[0].text;
        ASSERT_FALSE(frames().empty());
        EXPECT_EQ(frames().front(), Frame(command::Af, 0, c.sent));
    }
}

struct AfBTabTest : PsnFixture {
    AfBData& afb() { return *TheAfBData; }
    void SetUp() override {
        start(false, {{"PSN Pages Enable", "Off"}, {"AF Method A", "Off"}});
        open();
        form->tabWidget->setCurrentIndex(PsnRtPinAfForm::AfBTab);
    }
};

TEST_F(AfBTabTest, TypingShapesTheFrequencyAndLeavingStoresIt) {
    struct Case {
        const char* keys;
        const char* shaped;
        bool accepted;
        float stored;
        const char* shown;
    } cases[] = {
        {"1079", "107.9", true, 107.9f, "107.9"}, {"98.55", "98.55", true, 98.5f, "098.5"},
        {"98,5", "98.5", true, 98.5f, "098.5"},  {"875", "875", false, 0.0f, "000.0"},
        {"87.4", "87.4", false, 0.0f, "000.0"},  {"108", "108", false, 0.0f, "000.0"},
        {"87.5", "87.5", false, 0.0f, "000.0"},  // goes out as no frequency (code 0 is not used)
        {"0", "0", true, 0.0f, "000.0"},
        {"", "", false, 0.0f, "000.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        afb().SetListFreq(0, 0, 0.0f);
        form->ShowAfBList();
        messages().clear();
        QLineEdit* box = form->afBFreqEdits[1];
        box->clear();
        type(box, c.keys);
        EXPECT_EQ(box->text(), c.shaped);
        leave(box);
        EXPECT_FLOAT_EQ(afb().ListFreq(0, 0), c.stored);
        EXPECT_EQ(box->text(), c.shown);
        // A second decimal stays while typed; leaving brings it to the channel and says so once.
        const bool brought = c.accepted && QString(c.shaped).replace(',', '.').toFloat() != c.stored;
        ASSERT_EQ(messages().size(), c.accepted && !brought ? 0u : 1u);
        if (brought) {
            EXPECT_EQ(messages()[0].text, "AF list 00 frequency 01 98.55 is taken as 98.5 MHz, the channel the line carries.");
        }
        if (!c.accepted) {
            EXPECT_EQ(messages()[0].text, "WARNING! Not Allowed.\nAF list 00 frequency 01 " +
                                              std::string(*c.shaped ? c.shaped : "(empty)") +
                                              ": the field takes 0 or 87.6 to 107.9 MHz on 100 kHz steps.");
        }
    }
    // A fifth digit does not fit.
    QLineEdit* box = form->afBFreqEdits[2];
    box->clear();
    type(box, "1079");
    const int before = beeps();
    type(box, "1");
    EXPECT_EQ(beeps(), before + 1);
    EXPECT_EQ(box->text(), "107.9");
}

TEST_F(AfBTabTest, NoMainFrequencyClearsTheAlternatives) {
    afb().SetMainFreq(0, 98.0f);
    for (int k = 0; k < 13; ++k) afb().SetListFreq(0, int16_t(k), 90.0f);
    form->ShowAfBList();
    // Pasted words are no number, not even the ones a number parser might read as a value.
    for (const char* pasted : {"nan", "inf", "-inf", "0x10"}) {
        SCOPED_TRACE(pasted);
        messages().clear();
        form->afBFreqEdits[0]->setText(pasted);
        leave(form->afBFreqEdits[0]);
        EXPECT_EQ(messages().size(), 1u);
        EXPECT_FLOAT_EQ(afb().MainFreq(0), 98.0f);
        EXPECT_FLOAT_EQ(afb().ListFreq(0, 0), 90.0f);
        EXPECT_EQ(form->afBFreqEdits[0]->text(), "098.0");
    }
    form->afBFreqEdits[3]->setText("0");
    leave(form->afBFreqEdits[3]);
    EXPECT_FLOAT_EQ(afb().ListFreq(0, 2), 0.0f);
    EXPECT_FLOAT_EQ(afb().ListFreq(0, 3), 90.0f);
    form->afBFreqEdits[0]->setText("0");
    leave(form->afBFreqEdits[0]);
    for (int k = 0; k < 12; ++k) EXPECT_FLOAT_EQ(afb().ListFreq(0, int16_t(k)), 0.0f) << k;
    EXPECT_FLOAT_EQ(afb().ListFreq(0, 12), 90.0f);  // the thirteenth has no box
    for (int k = 1; k < 13; ++k) EXPECT_EQ(form->afBFreqEdits[k]->text(), "000.0");
}

// Clicking the spinner is leaving the box: the typed frequency is stored in the list it was
// typed for before the next list is shown.
TEST_F(AfBTabTest, ClickingTheSpinnerStoresTheTypedFrequencyFirst) {
    afb().SetCurrentAfBListNum(0);
    afb().SetListFreq(0, 0, 0.0f);
    afb().SetListFreq(1, 0, 90.0f);
    form->afBListSpinnerChanged(0);
    form->activateWindow();
    QApplication::processEvents();
    QLineEdit* box = form->afBFreqEdits[1];
    box->setFocus();
    QApplication::processEvents();
    if (!box->hasFocus()) GTEST_SKIP() << "no keyboard focus on this platform";
    box->clear();
    type(box, "98.5");
    // A real click focuses a control that takes focus by click before the press reaches it
    // (events sent here are not spontaneous, so the test does that step itself).
    ASSERT_TRUE(form->afBListSpinner->focusPolicy() & Qt::ClickFocus);
    form->afBListSpinner->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    const QPoint upperArrow(form->afBListSpinner->width() / 2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, upperArrow, form->afBListSpinner->mapToGlobal(upperArrow), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form->afBListSpinner, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, upperArrow, form->afBListSpinner->mapToGlobal(upperArrow),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form->afBListSpinner, &release);
    QApplication::processEvents();
    EXPECT_EQ(afb().CurrentAfBListNum(), 1);
    EXPECT_FLOAT_EQ(afb().ListFreq(0, 0), 98.5f);
    EXPECT_FLOAT_EQ(afb().ListFreq(1, 0), 90.0f);
    EXPECT_EQ(box->text(), "090.0");
}

TEST_F(AfBTabTest, ChoosingTheListBySpinnerNumberAndDescription) {
    afb().SetDescr(99, "LAST");
    afb().SetDescr(7, "SEVEN");
    afb().SetMainFreq(7, 101.1f);
    form->afBDescriptionCombo->setItemText(99, "LAST");
    form->afBDescriptionCombo->setItemText(7, "SEVEN");
    afb().SetCurrentAfBListNum(99);
    form->afBListSpinner->triggerAction(QAbstractSlider::SliderSingleStepSub);  // upper arrow
    EXPECT_EQ(afb().CurrentAfBListNum(), 0);
    EXPECT_EQ(form->afBListEdit->text(), "00");
    form->afBListSpinner->triggerAction(QAbstractSlider::SliderSingleStepAdd);  // lower arrow
    EXPECT_EQ(afb().CurrentAfBListNum(), 99);
    EXPECT_EQ(form->afBListEdit->text(), "99");
    EXPECT_EQ(form->afBDescriptionCombo->currentText(), "LAST");
    form->afBListEdit->setText("7");
    leave(form->afBListEdit);
    EXPECT_EQ(afb().CurrentAfBListNum(), 7);
    EXPECT_EQ(form->afBListEdit->text(), "07");
    EXPECT_EQ(form->afBDescriptionCombo->currentText(), "SEVEN");
    EXPECT_EQ(form->afBFreqEdits[0]->text(), "101.1");
    form->afBListEdit->setText("150");
    leave(form->afBListEdit);
    EXPECT_EQ(afb().CurrentAfBListNum(), 7);
    EXPECT_EQ(form->afBListEdit->text(), "07");
    // Entering and leaving the description without typing keeps it; typing renames the list.
    leave(form->afBDescriptionCombo);
    EXPECT_EQ(afb().Descr(7), "SEVEN");
    form->afBDescriptionCombo->setEditText("RENAMED");
    leave(form->afBDescriptionCombo);
    EXPECT_EQ(afb().Descr(7), "RENAMED");
    EXPECT_EQ(form->afBDescriptionCombo->itemText(7), "RENAMED");
    // The list shows the description as stored: characters the file's code page lacks become "?".
    form->afBDescriptionCombo->setEditText(QString::fromUtf8("\u0141\u00f3d\u017a"));
    leave(form->afBDescriptionCombo);
    EXPECT_EQ(afb().Descr(7), "?\xf3" "d?");
    EXPECT_EQ(form->afBDescriptionCombo->itemText(7), QString::fromUtf8("?\u00f3d?"));
    EXPECT_EQ(form->afBDescriptionCombo->currentText(), form->afBDescriptionCombo->itemText(7));
    // Choosing a description makes its list current.
    form->afBDescriptionCombo->setCurrentIndex(99);
    form->afBDescriptionComboPicked();
    EXPECT_EQ(afb().CurrentAfBListNum(), 99);
    EXPECT_EQ(form->afBListEdit->text(), "99");
}

TEST_F(AfBTabTest, SendAllBurstsMakesOneMorePassThanTheBurstCountAndStopsAtAnError) {
    start(true, {{"PSN Pages Enable", "Off"}, {"AF Method A", "Off"}});
    open();
    TheConfigData->SetBurst(3);
    AddressSent = true;
    const double t0 = bench->clock().t;
    form->sendAllAfBListsBurst();
    EXPECT_EQ(count(command::Af), 4 * 100);
    EXPECT_GE(bench->clock().t - t0, 400 * 0.2);
    // Local: an error on list 5 ends Send All Lists.
    start(false, {{"PSN Pages Enable", "Off"}, {"AF Method A", "Off"}});
    open();
    for (int i = 0; i < 5; ++i) coder().ack();
    coder().nak(2);
    form->sendAllAfBLists();
    EXPECT_EQ(subs(command::Af), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(messages().size(), 1u);
}

// The coder's list as Read takes it through the tab: what the list's form leaves out (a pair
// without the main frequency, a pair with a code that is no frequency, codes behind a missing main
// frequency or behind the filler pair that ends the list) and a main frequency without an
// alternative, which the tab shows but Send puts out as none, are named in the read's one message;
// Send then puts on the line what the message said. The codes, hexadecimal as the line carries
// them: 224 + n (E0 + n) the count, then the main frequency, then pairs; 205 (CD) a filler;
// 87.5 + 0.1 x code MHz (3D 93.6, 44 94.3, 71 98.8, 23 91.0).
TEST_F(AfBTabTest, ReadNamesWhatTheListLeavesOutAndWhatSendPutsOnTheLine) {
    auto fillers = [](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += "CD";
        return s;
    };
    const std::string what = "AF: AF list 00 of the coder holds ";
    const std::string mainAlone =
        " and no alternative frequency; read as it stands, which Send puts out as an empty list, without the main "
        "frequency: a list is sent only with a valid main frequency and at least one valid alternative frequency.";
    const std::string wentEmpty = "AF list 00 went out empty: a list is sent only with a valid main frequency and at "
                                  "least one valid alternative frequency.";
    const std::string withoutIt = "; read without it, and Send puts the list out without it.";
    const struct {
        const char* name;
        std::string read;               // the 26 codes of the coder's list 0
        std::vector<std::string> said;  // the read's message, a line each
        const char *main, *first;       // the main frequency and frequency 01 the tab shows
        std::string sent;               // the codes Send puts on the line
        std::string sendSays;           // Send's own message
    } cases[] = {
        {"a main frequency and no pair", "E1" "3D" + fillers(24),
         {what + "the main frequency 093.6" + mainAlone}, "093.6", "000.0", "E0" + fillers(25), wentEmpty},
        {"a pair without a main frequency", "E2" "CD" "44" "71" + fillers(22),
         {what + "no main frequency (the main frequency code 205, where one of 1 to 204 gives one) and behind it the "
                 "codes 68, 113 at positions 2 to 3; read without them, and Send puts the list out without them."},
         "000.0", "000.0", "E0" + fillers(25), ""},
        {"a pair without the main frequency", "E5" "44" "0A" "0B" "44" "71" + fillers(20),
         {what + "the pair 10, 11 at positions 2 and 3, which has the main frequency code 68 in neither place" + withoutIt},
         "094.3", "098.8", "E3" "44" "44" "71" + fillers(22), ""},
        {"a pair with a code that is no frequency", "E5" "44" "44" "CD" "44" "71" + fillers(20),
         {what + "the pair 68, 205 at positions 2 and 3, whose frequency code 205 is none of 1 to 204" + withoutIt},
         "094.3", "098.8", "E3" "44" "44" "71" + fillers(22), ""},
        {"a pair behind the filler pair that ends the list", "E7" "44" "44" "71" "CD" "CD" "23" "44" + fillers(18),
         {what + "the pair 35, 68 at positions 6 and 7, behind the filler pair that ends the list at positions 4 and 5" +
          withoutIt},
         "094.3", "098.8", "E3" "44" "44" "71" + fillers(22), ""},
        {"a pair left out leaves the main frequency alone", "E3" "44" "0A" "0B" + fillers(22),
         {what + "the pair 10, 11 at positions 2 and 3, which has the main frequency code 68 in neither place" + withoutIt,
          what + "the main frequency 094.3" + mainAlone},
         "094.3", "000.0", "E0" + fillers(25), wentEmpty},
        {"a whole list", "E5" "44" "44" "71" "23" "44" + fillers(20), {}, "094.3", "098.8",
         "E5" "44" "44" "71" "23" "44" + fillers(20), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        afb().SetMainFreq(0, 0.0f);
        for (int16_t k = 0; k < 13; ++k) afb().SetListFreq(0, k, 0.0f);
        form->ShowAfBList();
        messages().clear();
        coder().replyTo(Request(command::Af, 0), Frame(command::Af, 0, c.read));
        QTest::mouseClick(form->afBReadButton, Qt::LeftButton);
        EXPECT_EQ(LastError, 0);
        ASSERT_NO_FATAL_FAILURE(ExpectSaid(messages(), c.said));
        EXPECT_EQ(form->afBFreqEdits[0]->text().toStdString(), c.main);
        EXPECT_EQ(form->afBFreqEdits[1]->text().toStdString(), c.first);
        messages().clear();
        frames().clear();
        QTest::mouseClick(form->afBSendOneButton, Qt::LeftButton);
        EXPECT_EQ(LastError, 0);
        ASSERT_EQ(frames().size(), 1u);
        EXPECT_EQ(frames()[0], Frame(command::Af, 0, c.sent));
        if (c.sendSays.empty()) {
            EXPECT_TRUE(messages().empty()) << messages()[0].text;
        } else {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].text, c.sendSays);
        }
    }
}

// A list goes out empty without a valid main frequency or without a valid alternative; the tab
// shows frequencies there, so the send says which lists went out empty. A main frequency with
// its first alternative goes out as one pair, without a word.
TEST_F(AfBTabTest, SendSaysWhereAListGoesOutEmptyWhileTheTabShowsFrequencies) {
    struct Case {
        const char *main, *alternative;
        bool empty;
    } cases[] = {{"98.0", "", true}, {"", "99.1", true}, {"98.0", "99.1", false}, {"", "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.main) + " / " + c.alternative);
        afb().SetMainFreq(0, 0.0f);
        afb().SetListFreq(0, 0, 0.0f);
        form->ShowAfBList();
        for (auto [box, keys] : {std::pair{form->afBFreqEdits[0], c.main}, std::pair{form->afBFreqEdits[1], c.alternative}}) {
            if (!*keys) continue;
            box->clear();
            type(box, keys);
            leave(box);
        }
        messages().clear();
        frames().clear();
        QTest::mouseClick(form->afBSendOneButton, Qt::LeftButton);
        ASSERT_EQ(count(command::Af), 1);
        const Bytes& sent = frames().back();
        const bool wentEmpty = sent.size() > 4 && sent[3] == 'E' && sent[4] == '0';  // 224 in hexadecimal
        EXPECT_EQ(wentEmpty, c.empty || !*c.main);
        if (c.empty) {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].text, "AF list 00 went out empty: a list is sent only with a valid main frequency "
                                          "and at least one valid alternative frequency.");
        } else {
            EXPECT_TRUE(messages().empty()) << messages()[0].text;
        }
    }
}

// Send All names the lists that went out empty in one message at its end.
TEST_F(AfBTabTest, SendAllNamesEveryListThatWentOutEmptyOnce) {
    afb().SetMainFreq(0, 98.0f);
    afb().SetMainFreq(3, 101.1f);
    afb().SetMainFreq(5, 94.3f);
    afb().SetListFreq(5, 0, 98.8f);
    form->ShowAfBList();
    messages().clear();
    QTest::mouseClick(form->afBSendAllButton, Qt::LeftButton);
    EXPECT_EQ(count(command::Af), afb().MaxAfBListNum());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "AF lists 00, 03 went out empty: a list is sent only with a valid main frequency "
                                  "and at least one valid alternative frequency.");
}

// A sentence names eight lists and counts the others; the message's details then name every list
// the send carried with less than the tab shows, one line each, so that none goes unnamed. Eight
// lists are named in the sentence and need no details.
TEST_F(AfBTabTest, SendAllNamesInItsDetailsEveryListTheSentenceOnlyCounts) {
    const struct {
        const char* name;
        int emptyLists;     // lists 00 onwards with a main frequency and no alternative
        bool fewerList20;   // list 20 with 13 alternatives
        std::string text, details;
    } cases[] = {
        {"eight empty", 8, false,
         "AF lists 00, 01, 02, 03, 04, 05, 06, 07 went out empty: a list is sent only with a valid main frequency "
         "and at least one valid alternative frequency.",
         ""},
        {"nine empty", 9, false,
         "AF lists 00, 01, 02, 03, 04, 05, 06, 07 and 1 more went out empty: a list is sent only with a valid main "
         "frequency and at least one valid alternative frequency.",
         "AF list 00 went out empty.\nAF list 01 went out empty.\nAF list 02 went out empty.\n"
         "AF list 03 went out empty.\nAF list 04 went out empty.\nAF list 05 went out empty.\n"
         "AF list 06 went out empty.\nAF list 07 went out empty.\nAF list 08 went out empty."},
        {"eleven empty, one with fewer", 11, true,
         "AF lists 00, 01, 02, 03, 04, 05, 06, 07 and 3 more went out empty: a list is sent only with a valid main "
         "frequency and at least one valid alternative frequency.\n"
         "AF list 20 went out with its first 12 alternative frequencies: a list carries at most 12.",
         "AF list 00 went out empty.\nAF list 01 went out empty.\nAF list 02 went out empty.\n"
         "AF list 03 went out empty.\nAF list 04 went out empty.\nAF list 05 went out empty.\n"
         "AF list 06 went out empty.\nAF list 07 went out empty.\nAF list 08 went out empty.\n"
         "AF list 09 went out empty.\nAF list 10 went out empty.\n"
         "AF list 20 went out with its first 12 alternative frequencies."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int16_t list = 0; list < afb().MaxAfBListNum(); ++list) {
            afb().SetMainFreq(list, 0.0f);
            for (int16_t k = 0; k < 13; ++k) afb().SetListFreq(list, k, 0.0f);
        }
        for (int16_t list = 0; list < c.emptyLists; ++list) afb().SetMainFreq(list, 98.0f);
        if (c.fewerList20) {
            afb().SetMainFreq(20, 94.3f);
            for (int16_t k = 0; k < 13; ++k) afb().SetListFreq(20, k, 88.0f + 0.5f * float(k));
        }
        form->ShowAfBList();
        messages().clear();
        QTest::mouseClick(form->afBSendAllButton, Qt::LeftButton);
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text, c.text);
        EXPECT_EQ(messages()[0].details, c.details);
    }
}

TEST_F(AfBTabTest, NoMainFrequencyNamesEveryAlternativeItClearsWithWhatItHeld) {
    afb().SetMainFreq(0, 98.0f);
    for (int k = 0; k < 12; ++k) afb().SetListFreq(0, int16_t(k), 88.0f + 0.5f * float(k));
    form->ShowAfBList();
    TypeAndTab(form, form->afBFreqEdits[0], "0");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text,
              "AF list 00 has no main frequency, and so no alternative frequencies: these 12 were cleared:\n"
              "frequency 01 088.0\nfrequency 02 088.5\nfrequency 03 089.0\nfrequency 04 089.5\n"
              "frequency 05 090.0\nfrequency 06 090.5\nfrequency 07 091.0\nfrequency 08 091.5\n"
              "frequency 09 092.0\nfrequency 10 092.5\nfrequency 11 093.0\nfrequency 12 093.5");
    for (int k = 0; k < 12; ++k) EXPECT_FLOAT_EQ(afb().ListFreq(0, int16_t(k)), 0.0f) << k;
    // Only the ones that held a frequency are named; with none, nothing is said.
    afb().SetMainFreq(0, 98.0f);
    afb().SetListFreq(0, 6, 101.5f);
    form->ShowAfBList();
    messages().clear();
    TypeAndTab(form, form->afBFreqEdits[0], "0");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text,
              "AF list 00 has no main frequency, and so no alternative frequencies: its one was cleared:\n"
              "frequency 07 101.5");
    messages().clear();
    TypeAndTab(form, form->afBFreqEdits[0], "0");
    EXPECT_TRUE(messages().empty());
}

}  // namespace
