// Values a file or the coder gives that a window cannot show as they are, or the line cannot
// carry: each is held as a value the window shows and the line carries, and named with what it
// became, so the screen never shows one value while the line carries another. Driven as the
// operator does: keys into the boxes, clicks on the buttons.
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

#include "NetworkTestSupport.h"
#include "PsnFixture.h"
#include "StationFixture.h"
#include "fakes/AfFrames.h"
#include "records/AfAData.h"
#include "records/EonData.h"
#include "records/FrequencyChannels.h"
#include "records/RecordFiles.h"
#include "windows/common/PtyChoices.h"
#include "windows/network/EonLiForm.h"
#include "windows/network/TdcIhForm.h"
#include "windows/station/CtTpDiPiForm.h"
#include "windows/station/TaPtyMsForm.h"

namespace {

// Everything the operator can read of the messages shown: each text and what lies behind its
// details button.
std::string AllMessages(const std::vector<ShownMessage>& messages) {
    std::string all;
    for (const ShownMessage& m : messages) all += m.text + "\n" + m.details + "\n";
    return all;
}

// The operator replaces a box's text with keys: End, Backspace over the old text, the new text.
void TypeOver(QLineEdit* box, const QString& text) {
    QTest::keyClick(box, Qt::Key_End);
    for (int n = int(box->text().size()); n > 0; --n) QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

// ---- the EON programme type -------------------------------------------------------------------

struct EonProgrammeType : ::testing::Test {
    std::unique_ptr<NetworkBench> net;
    EonLiForm* form = nullptr;
    std::string loadMessages;

    void SetUp() override {
        net = std::make_unique<NetworkBench>(false, [](const std::string& file) {
            profile::Write(file, "EON", "Pty0", "40");
            profile::Write(file, "EON", "Pty1", "07");
        });
        loadMessages = AllMessages(net->messages());
        form = OpenThroughMainWindow(*net, "EonLiForm", &OpenEonLiForm);
        ASSERT_TRUE(form);
    }
    void TearDown() override {
        CloseWindow(form, &OpenEonLiForm);
        net.reset();
    }
    // The operator types an entry number over the one shown.
    void showEntry(int entry) {
        TypeOver(form->eonListEdit, QString::number(entry));
        ASSERT_EQ(TheEonData->CurrentList(), entry);
    }
    std::string shownPty() const { return form->eonPtyCombo->currentText().toStdString(); }
    // Send One List by mouse: the one frame it puts on the line.
    Bytes sendShownEntry() {
        net->coder().frames.clear();
        QTest::mouseClick(form->eonSendOneButton, Qt::LeftButton);
        EXPECT_EQ(net->coder().frames.size(), 1u);
        return net->coder().frames.empty() ? Bytes{} : net->coder().frames[0];
    }
    // The programme type an EON frame carries (bytes 10-11 of its entry).
    static int ptyOnTheLine(const Bytes& frame) { return frame.size() > 15 ? HexPairAt(frame, 3 + 10) : -1; }
};

const std::string NoProgrammeType = PtyChoices[0];

TEST_F(EonProgrammeType, BeyondThirtyOneInTheFileIsShownSavedAndSentAsNoProgrammeType) {
    EXPECT_NE(loadMessages.find("[EON] Pty0=40: the windows take 0 to 31; loaded as 0"), std::string::npos)
        << loadMessages;
    // The box shows entry 0's programme type, also after another entry was shown.
    showEntry(1);
    EXPECT_EQ(shownPty(), PtyChoices[7]);
    showEntry(0);
    EXPECT_EQ(shownPty(), NoProgrammeType);
    EXPECT_EQ(TheEonData->Pty(0), 0);
    EXPECT_EQ(ptyOnTheLine(sendShownEntry()), 0);
    EXPECT_TRUE(net->messages().empty());
    ASSERT_TRUE(TheEonData->SetIni());
    EXPECT_EQ(profile::Read(TheConfigData->Path() + "/" + TheConfigData->File(), "EON", "Pty0", ""), "00");
}

// Text typed into the programme type box either names a type, which is then shown, stored, sent
// and saved, or is refused by name, the box showing the type the network keeps: what the box
// shows is what goes on the line and into the file, whatever is typed.
TEST_F(EonProgrammeType, TypedTextPicksATypeOrIsRefusedByNameAndTheBoxShowsWhatIsSentAndSaved) {
    struct Case {
        const char* typed;
        const char* shown;  // the box once left
        int line;           // the programme type Send One List puts on the line
        const char* saved;  // Pty1 in the file
        const char* message;
    } cases[] = {
        {"Sport", "4    Sport", 0x04, "04", nullptr},
        {"jazz music", "24  Jazz Music", 0x18, "24", nullptr},
        {"24", "24  Jazz Music", 0x18, "24", nullptr},
        {"9", "9    Varied", 0x09, "09", nullptr},
        {"31 alarm", "31  Alarm", 0x1F, "31", nullptr},
        {"Jazz", "1    News", 0x01, "01",
         "EON network 1 programme type \"Jazz\": the field takes 0 to 31 or the name of a programme type (\"4\", "
         "\"Sport\"); the network keeps 1 News."},
        {"Spurt", "1    News", 0x01, "01",
         "EON network 1 programme type \"Spurt\": the field takes 0 to 31 or the name of a programme type (\"4\", "
         "\"Sport\"); the network keeps 1 News."},
        {"40", "1    News", 0x01, "01",
         "EON network 1 programme type \"40\": the field takes 0 to 31 or the name of a programme type (\"4\", "
         "\"Sport\"); the network keeps 1 News."},
        {"4 Rock Music", "1    News", 0x01, "01",
         "EON network 1 programme type \"4 Rock Music\": the field takes 0 to 31 or the name of a programme type "
         "(\"4\", \"Sport\"); the network keeps 1 News."},
    };
    showEntry(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The network's type is News, picked from the box's list with the keys.
        TheEonData->SetPty(1, 1);
        form->ShowEonList();
        ASSERT_EQ(shownPty(), "1    News");
        net->messages().clear();
        form->activateWindow();
        QApplication::setActiveWindow(form);
        form->eonPtyCombo->setFocus();
        QApplication::processEvents();
        QTest::keyClick(form->eonPtyCombo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(form->eonPtyCombo, QString::fromLatin1(c.typed));
        QTest::keyClick(form->eonPtyCombo, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(shownPty(), c.shown);
        if (c.message) {
            ASSERT_EQ(net->messages().size(), 1u) << AllMessages(net->messages());
            EXPECT_EQ(net->messages()[0].text, c.message);
        } else {
            EXPECT_TRUE(net->messages().empty()) << AllMessages(net->messages());
        }
        EXPECT_EQ(ptyOnTheLine(sendShownEntry()), c.line);
        EXPECT_EQ(shownPty(), c.shown);
        ASSERT_TRUE(SaveAsTheMainWindowDoes());
        EXPECT_EQ(profile::Read(TheConfigData->Path() + "/" + TheConfigData->File(), "EON", "Pty1", ""), c.saved);
    }
}

// Return ends the typed entry as leaving the box does; closing the window with a text that names
// no type keeps the window open once, showing the type kept, and closes it the next time.
TEST_F(EonProgrammeType, ReturnAndClosingJudgeTheTypedTextAsLeavingDoes) {
    showEntry(1);
    TheEonData->SetPty(1, 1);
    form->ShowEonList();
    form->activateWindow();
    QApplication::setActiveWindow(form);
    form->eonPtyCombo->setFocus();
    QApplication::processEvents();
    QTest::keyClick(form->eonPtyCombo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(form->eonPtyCombo, QStringLiteral("Weather"));
    EXPECT_EQ(TheEonData->Pty(1), 1);  // nothing is stored while it is typed
    QTest::keyClick(form->eonPtyCombo, Qt::Key_Return);
    EXPECT_EQ(TheEonData->Pty(1), 16);
    EXPECT_EQ(shownPty(), "16  Weather");
    net->messages().clear();
    QTest::keyClick(form->eonPtyCombo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(form->eonPtyCombo, QStringLiteral("Wether"));
    EXPECT_FALSE(form->close());
    QApplication::processEvents();
    ASSERT_EQ(net->messages().size(), 1u) << AllMessages(net->messages());
    EXPECT_EQ(net->messages()[0].text,
              "EON network 1 programme type \"Wether\": the field takes 0 to 31 or the name of a programme type "
              "(\"4\", \"Sport\"); the network keeps 16 Weather.");
    EXPECT_EQ(shownPty(), "16  Weather");
    EXPECT_EQ(TheEonData->Pty(1), 16);
}

TEST_F(EonProgrammeType, BeyondThirtyOneFromTheCoderIsShownAndSentAsNoProgrammeTypeAndSaid) {
    showEntry(1);
    ASSERT_EQ(shownPty(), PtyChoices[7]);
    net->messages().clear();
    // Two hexadecimal digits carry up to 255: the coder's entry 1 says 28 (40).
    net->coder().reply(Frame(22, 1, "NET ONE " "10" "28" "1234" "CDCDCDCDCDCDCDCDCDCDCDCD" "C201" "1"));
    QTest::mouseClick(form->eonReadOneButton, Qt::LeftButton);
    EXPECT_EQ(LastError, 0);
    EXPECT_EQ(form->eonPsnEdit->text(), "NET ONE ");  // the rest of the entry is read
    EXPECT_EQ(shownPty(), NoProgrammeType);
    EXPECT_EQ(TheEonData->Pty(1), 0);
    ASSERT_EQ(net->messages().size(), 1u);
    EXPECT_NE(net->messages()[0].text.find("programme type 40"), std::string::npos) << net->messages()[0].text;
    EXPECT_NE(net->messages()[0].text.find("read as 0"), std::string::npos) << net->messages()[0].text;
    net->messages().clear();
    EXPECT_EQ(ptyOnTheLine(sendShownEntry()), 0);
    EXPECT_TRUE(net->messages().empty());
}

TEST_F(EonProgrammeType, FlagsAndAProgrammeTypeBeyondTheirFieldsFromTheCoderAreNamedInOneMessage) {
    showEntry(1);
    net->messages().clear();
    // TP "2", TA "0", programme type 40, enable "x".
    net->coder().reply(Frame(22, 1, "NET ONE " "20" "28" "1234" "CDCDCDCDCDCDCDCDCDCDCDCD" "C201" "x"));
    QTest::mouseClick(form->eonReadOneButton, Qt::LeftButton);
    EXPECT_EQ(LastError, 0);
    EXPECT_FALSE(TheEonData->Tp(1));
    EXPECT_EQ(shownPty(), NoProgrammeType);
    ASSERT_EQ(net->messages().size(), 1u);
    EXPECT_EQ(net->messages()[0].text,
              "EON: EON network 1 of the coder holds the TP flag \"2\", which is none of 0 and 1; read as 0.\n"
              "EON: EON network 1 of the coder holds the programme type 40, which is none of 0 to 31; read as 0.\n"
              "EON: EON network 1 of the coder holds the enable flag \"x\", which is none of 0 and 1; read as 0.");
    EXPECT_FALSE(form->eonTpCheck->isChecked());
    EXPECT_FALSE(form->eonEnableCheck->isChecked());
}

// ---- the AF method A list of 25 offset entries -------------------------------------------------

struct AfAOffsetList : PsnFixture {
    // 088.025, 088.125, ... 090.425: each 25 kHz above its step.
    static std::string Entry(int i) {
        return record::AfAFrequency.Text(88.025f + 0.1f * float(i));
    }
    std::string loadMessages;

    void SetUp() override {
        start(false, {{"PSN Pages Enable", "Off"}, {"AF Method A", "On"}});
        std::string list;
        for (int i = 0; i < 25; ++i) list += Entry(i) + ";";  // 088.025;088.125;...;090.425;
        const std::string file = TheConfigData->Path() + "/" + TheConfigData->File();
        ASSERT_TRUE(profile::Write(file, "AF Method A", "FreqList", list));
        // Loaded as the main window's Open loads it.
        messages().clear();
        ReleaseRecords();
        const bool linkOk = LinkOk;
        LinkOk = false;
        CreateRecords();
        LinkOk = linkOk;
        loadMessages = AllMessages(messages());
        open();
        QTabBar* bar = form->tabWidget->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(PsnRtPinAfForm::AfATab).center());
        ASSERT_EQ(form->tabWidget->currentIndex(), PsnRtPinAfForm::AfATab);
        messages().clear();
    }
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (QLineEdit* box : form->afAFreqEdits) out.push_back(box->text().toStdString());
        return out;
    }
    // The operator types over a box's text and leaves the box.
    void typeInto(int box, const QString& text) {
        QLineEdit* edit = form->afAFreqEdits[box];
        QTest::mouseClick(edit, Qt::LeftButton);
        TypeOver(edit, text);
        leave(edit);
    }
};

TEST_F(AfAOffsetList, OnlyTheEntriesOneListCarriesAreLoadedShownAndSent) {
    // Each offset entry takes two of the 25 codes behind the count, and begins at an even one:
    // twelve fit, the load drops the other thirteen and names each.
    for (int i = 0; i < 25; ++i) {
        SCOPED_TRACE(i);
        const std::string named = "[AF Method A] FreqList field " + std::to_string(i + 1) + "=" + Entry(i) +
                                  ": the windows take as many entries as one list of 25 codes carries";
        EXPECT_EQ(loadMessages.find(named) != std::string::npos, i >= 12) << loadMessages;
        EXPECT_EQ(shown()[std::size_t(i)], i < 12 ? Entry(i) : "000.000");
        // Twelve offset entries leave boxes 0 to 12 to the operator.
        EXPECT_EQ(form->afAFreqEdits[i]->isEnabled(), i <= 12);
    }

    // The last usable box takes no further offset entry, but a frequency of one code.
    typeInto(12, "90.525");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "WARNING! Not Allowed.\nAF method A entry 12 frequency 90.525: an LF or MF frequency, "
                                  "or an FM one off the 100 kHz steps, takes two places, and the list has no room for it "
                                  "here.");
    EXPECT_EQ(shown()[12], "000.000");
    typeInto(12, "95.5");
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_EQ(shown()[12], "095.500");

    // What the boxes show after Send is what the line carries, every entry of it.
    coder().replyTo(Request(12, 0), Frame(12, 0, "01"));  // the coder holds list 0 only
    frames().clear();
    QTest::mouseClick(form->afASendButton, Qt::LeftButton);
    EXPECT_EQ(messages().size(), 1u) << AllMessages(messages());
    ASSERT_FALSE(subs(5).empty());
    ASSERT_EQ(subs(5)[0], 0);
    AfAData::Entries sent{};
    ASSERT_TRUE(AfAData::DecodeCodes(AfCodesOf(frames()[0]), sent));
    int carried = 0;
    for (int i = 0; i < 25; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(record::AfAFrequency.Text(sent[std::size_t(i)]), shown()[std::size_t(i)]);
        if (sent[std::size_t(i)] != 0.0f) ++carried;
    }
    EXPECT_EQ(carried, 13);
}

// ---- the PI parts beyond their digits ----------------------------------------------------------

struct StationShownAsSent : StationFixture {};

TEST_F(StationShownAsSent, APiPartBeyondItsDigitsLoadsAsItsDefaultAndIsSentAsShown) {
    const struct {
        const char* key;
        const char* value;
        const char* line;
    } cases[] = {
        {"Country", "16", "[PI] Country=16: the windows take 1 to F; loaded as 5."},
        {"Coverage", "1A", "[PI] Coverage=1A: the windows take 0 to F; loaded as 0."},
        {"Program Number", "300", "[PI] Program Number=300: the windows take 0 to FF; loaded as 0."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        start(false);
        const std::string file = TheConfigData->Path() + "/" + TheConfigData->File();
        ASSERT_TRUE(profile::Write(file, "PI", "Country", "5"));
        ASSERT_TRUE(profile::Write(file, "PI", "Coverage", "0"));
        ASSERT_TRUE(profile::Write(file, "PI", "Program Number", "0"));
        ASSERT_TRUE(profile::Write(file, "PI", c.key, c.value));
        messages().clear();
        TheConfigData->GetIni();
        TheConfigData->SetSatellite(false);
        EXPECT_NE(AllMessages(messages()).find(c.line), std::string::npos) << AllMessages(messages());
        messages().clear();
        ASSERT_TRUE(OpenRegisteredWindow("CtTpDiPiForm"));
        CtTpDiPiForm* form = CtTpDiPiForm::Current();
        ASSERT_TRUE(form);
        QTabBar* bar = form->tabWidget->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        EXPECT_EQ(form->piEdit->text(), "5000");
        frames().clear();
        QTest::mouseClick(form->piSendButton, Qt::LeftButton);
        EXPECT_EQ(frames(), std::vector<Bytes>{Frame(1, 0, "5000")});
        EXPECT_TRUE(messages().empty()) << AllMessages(messages());
        closeWindows();
    }
}

// The immediate programme type read from the coder: the same rule as the EON entry's.
TEST_F(StationShownAsSent, TheImmediateProgrammeTypeBeyondThirtyOneFromTheCoderIsShownAndSentAsNone) {
    TheConfigData->SetPty(12);
    ASSERT_TRUE(OpenRegisteredWindow("TaPtyMsForm"));
    TaPtyMsForm* form = TaPtyMsForm::Current();
    ASSERT_TRUE(form);
    ASSERT_EQ(form->ptyCombo->currentText().toStdString(), PtyChoices[12]);
    // The PTY reply says 28 (40); TA and M/S answer as usual.
    bench->coder.reply(Frame(13, 0, "28")).reply(Frame(14, 0, "0")).reply(Frame(15, 0, "1"));
    QTest::mouseClick(form->readButton, Qt::LeftButton);
    EXPECT_EQ(TheConfigData->Pty(), 0);
    EXPECT_EQ(form->ptyCombo->currentText().toStdString(), NoProgrammeType);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].text.find("programme type 40"), std::string::npos) << messages()[0].text;
    messages().clear();
    frames().clear();
    QTest::mouseClick(form->ptySendButton, Qt::LeftButton);
    EXPECT_EQ(frames(), std::vector<Bytes>{Frame(13, 0, "00")});
    EXPECT_TRUE(messages().empty());
    closeWindows();
}

// ---- values from the coder beyond their fields -------------------------------------------------

// The data-channel window over a coder whose replies hold values their fields do not take: each
// is read as one the window shows, named in one message under "Serial Management" with what it
// is read as, and what the window then shows is what its Send puts on the line.
struct ReadFromTheCoder : ::testing::Test {
    std::unique_ptr<NetworkBench> net;
    TdcIhForm* form = nullptr;

    void SetUp() override {
        TheTdcIhState() = {};
        net = std::make_unique<NetworkBench>(false, [](const std::string& file) {
            profile::Write(file, "RDS Setup", "TMC Enable", "On");
        });
        form = OpenThroughMainWindow(*net, "TdcIhForm", &OpenTdcIhForm);
        ASSERT_TRUE(form);
        form->activateWindow();
        QApplication::setActiveWindow(form);
    }
    void TearDown() override {
        CloseWindow(form, &OpenTdcIhForm);
        net.reset();
        TheTdcIhState() = {};
    }
    void clickTab(int tab) {
        QTabBar* bar = form->tabWidget->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        ASSERT_EQ(form->tabWidget->currentIndex(), tab);
    }
    std::vector<std::string> messageTexts() const {
        std::vector<std::string> texts;
        for (const ShownMessage& m : net->messages()) {
            EXPECT_EQ(m.title, "Serial Management");
            texts.push_back(m.text);
        }
        return texts;
    }
    // The frames a click puts on the line, with no message.
    std::vector<Bytes> framesOfClick(QPushButton* button) {
        net->coder().frames.clear();
        net->messages().clear();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(net->messages().empty()) << net->messages()[0].text;
        return net->coder().frames;
    }
};

TEST_F(ReadFromTheCoder, TmcSystemNumbersBeyondSixBitsAndFlagsOtherThanZeroOrOneAreNamed) {
    clickTab(TdcIhForm::TmcSystemTab);
    // LTN FF, SID 40, international 1, national 2, regional 0, urban 1.
    net->coder().reply(Frame(33, 0, "FF40" "1201"));
    QTest::mouseClick(form->tmcSystemReadButton, Qt::LeftButton);
    EXPECT_EQ(LastError, 0);
    EXPECT_EQ(form->ltnEdit->text(), "63");
    EXPECT_EQ(form->sidEdit->text(), "0");
    EXPECT_TRUE(form->internationalCheck->isChecked());
    EXPECT_FALSE(form->nationalCheck->isChecked());
    // One message for the reply, a line for each value.
    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{
                  "TMC System: the coder holds the location table number 255, which is none of 0 to 63; read as 63.\n"
                  "TMC System: the coder holds the service identifier 64, which is none of 0 to 63; read as 0.\n"
                  "TMC System: the coder holds the national flag \"2\", which is none of 0 and 1; read as 0."}));
    EXPECT_EQ(framesOfClick(form->tmcSystemSendButton), (std::vector<Bytes>{Frame(33, 0, "3F00" "1001")}));
}

TEST_F(ReadFromTheCoder, ATdcFlagOtherThanZeroOrOneIsReadAsOffAndNamed) {
    struct Case {
        const char* name;
        bool subChannels;
        int row;
        uint8_t channelByte;
        const char* reply;
        const char* message;
        const char* sent;
    } cases[] = {
        {"channel 5", false, 4, 5, "2" "80000001",
         "TDC: TDC channel 05 of the coder holds the On flag \"2\", which is none of 0 and 1; read as 0.", "0" "80000001"},
        {"sub-channel 3 of channel 0", true, 3, 34, "A" "12300001",
         "TDC: TDC sub-channel 03 of the coder holds the On flag \"A\", which is none of 0 and 1; read as 0.",
         "0" "12300001"},
    };
    clickTab(TdcIhForm::TdcTab);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UnboundGrid* grid = c.subChannels ? form->tdc0Grid : form->tdcGrid;
        SelectCell(grid, c.row, 0);
        EnterControl(grid);
        net->messages().clear();
        net->coder().reply(Frame(17, c.channelByte, c.reply));
        QTest::mouseClick(form->tdcReadOneButton, Qt::LeftButton);
        EXPECT_EQ(LastError, 0);
        EXPECT_EQ(messageTexts(), std::vector<std::string>{c.message});
        EXPECT_EQ(grid->ColumnText(c.subChannels ? 3 : 2), "0");
        EXPECT_EQ(framesOfClick(form->tdcSendOneButton), (std::vector<Bytes>{Frame(17, c.channelByte, c.sent)}));
    }
}

}  // namespace
