// The frequency boxes of the EON tab and of the two AF tabs, typed into and left with Tab as the
// operator does: what a box shows is what the record keeps, what Save writes and what Send puts
// on the line, or the entry is refused. Values of a hand-edited file off their channels show as
// the channel they go out as, pass through their box unchanged, and the program's own saved file
// opens again without a report.
#include <QApplication>
#include <QTest>
#include <array>
#include <gtest/gtest.h>

#include "NetworkTestSupport.h"
#include "PsnFixture.h"
#include "fakes/AfFrames.h"
#include "link/LinkCodes.h"
#include "link/LinkState.h"
#include "link/Utility.h"
#include "records/AfAData.h"
#include "records/AfBData.h"
#include "records/EonData.h"
#include "records/IniManagement.h"
#include "windows/network/EonLiForm.h"

namespace {

// Into the box with a click, its text rubbed out and the keys typed (nothing rubbed out or typed
// when there are none: the operator passes through), out with Tab. False when this platform gives
// no keyboard focus.
bool TypeAndTab(QWidget* window, QLineEdit* box, const QString& keys) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
    QTest::mouseClick(box, Qt::LeftButton);
    if (!box->hasFocus()) return false;
    if (!keys.isEmpty()) {
        QTest::keyClick(box, Qt::Key_End);
        for (int n = int(box->text().size()); n > 0; --n) QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, keys);
    }
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
    return true;
}

// Loads a record again from the file, as Open does (list sizes from the file, not the coder).
template <class Load>
void Reload(Load load) {
    profile::ClearCache();
    const bool linkOk = LinkOk;
    LinkOk = false;
    load();
    LinkOk = linkOk;
}

// Every message text shown, one a line.
std::string Shown(const std::vector<ShownMessage>& messages) {
    std::string all;
    for (const ShownMessage& m : messages) all += m.text + "\n";
    return all;
}

// The line of the load report that names `what`, from the value given on.
std::string ReportLine(const std::string& report, const std::string& what) {
    const std::size_t at = report.find(what);
    if (at == std::string::npos) return "<not named>";
    return report.substr(at, report.find('\n', at) - at);
}

// The first frame of a command for this sub-index that the coder saw.
Bytes FirstFrame(const std::vector<Bytes>& frames, uint8_t code, uint8_t sub) {
    for (const Bytes& f : frames)
        if (f.size() > 2 && f[1] == code && f[2] == sub) return f;
    return {};
}

// A typed value the box took: said once when it went out as another channel, unsaid otherwise.
void ExpectBroughtSaid(const std::string& said, const char* typed, float kept) {
    if (QString::fromLatin1(typed).toFloat() == kept) {
        EXPECT_EQ(said, "");
        return;
    }
    EXPECT_NE(said.find(std::string(" ") + typed + " is taken as "), std::string::npos) << said;
    EXPECT_NE(said.find(", the channel the line carries.\n"), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "said more than once: " << said;
}

// Keys of a hand-edited file: section, key, value.
using Keys = std::vector<std::array<std::string, 3>>;
void WriteKeys(const std::string& file, const Keys& keys) {
    for (const auto& [section, key, value] : keys) ASSERT_TRUE(profile::Write(file, section, key, value));
    profile::ClearCache();
}

// ---- EON tab -------------------------------------------------------------------------------

struct EonBox {
    bool methodA;
    int k;
    QLineEdit* box(EonLiForm* f) const { return methodA ? f->eonAfAEdits[k] : f->eonAfBEdits[k]; }
    float held() const { return methodA ? TheEonData->AfA(0, int16_t(k)) : TheEonData->AfB(0, int16_t(k)); }
    // The field as Save writes it.
    std::string saved() const {
        TheEonData->SetIni();
        const std::string key = std::string(methodA ? "AfMethodA0" : "AfMethodB0");
        return GetField(profile::Read(CurrentConfigFile(), "EON", key, ""), k);
    }
    // The field's code in an EON frame (STX, 22, entry, then the 45 characters).
    int code(const Bytes& frame) const { return HexPairAt(frame, 3 + std::size_t(methodA ? 16 + 2 * k : 20 + 2 * k)); }
};

struct FrequencyBoxesEon : ::testing::Test {
    std::unique_ptr<NetworkBench> net;
    EonLiForm* form = nullptr;
    std::string loadReport;

    void open(const Keys& keys = {}) {
        net = std::make_unique<NetworkBench>(false, [&](const std::string& file) { WriteKeys(file, keys); });
        loadReport = Shown(net->messages());
        form = OpenThroughMainWindow(*net, "EonLiForm", &OpenEonLiForm);
        ASSERT_TRUE(form);
        TheEonData->SetCurrentList(0);
        form->ShowEonList();
    }
    void TearDown() override {
        CloseWindow(form, &OpenEonLiForm);
        net.reset();
    }
    Bytes sendOne() {
        net->coder().frames.clear();
        QTest::mouseClick(form->eonSendOneButton, Qt::LeftButton);
        QApplication::processEvents();
        return FirstFrame(net->coder().frames, 22, 0);
    }
};

TEST_F(FrequencyBoxesEon, TypedValuesAreShownKeptSavedAndSentAsOne) {
    open();
    struct Case {
        const char* name;
        EonBox where;
        const char* typed;
        bool refused;
        const char* shown;  // also the saved field
        float kept;
        int code;
    } cases[] = {
        {"A off the channel", {true, 0}, "98.75", false, "098.7", 98.7f, 112},
        {"A with a code of no frequency", {true, 1}, "107.97", true, "107.97", 0, 0},
        {"A at the top of the box", {true, 1}, "107.975", true, "107.975", 0, 0},
        {"A half a step below 108", {true, 0}, "107.95", false, "107.9", 107.9f, 204},
        {"A on the channel", {true, 0}, "98.8", false, "098.8", 98.8f, 113},
        {"A at 87.5", {true, 1}, "87.5", false, "087.5", 87.5f, 0},
        {"B off the channel, half to even down", {false, 0}, "88.75", false, "088.7", 88.7f, 12},
        {"B off the channel, half to even up", {false, 1}, "98.25", false, "098.3", 98.3f, 108},
        {"B on the channel", {false, 3}, "101.1", false, "101.1", 101.1f, 136},
        {"AM off the channel", {false, 9}, "160", false, "153", 153.0f, 1},
        {"AM off the MF channel", {false, 9}, "1000", false, "999", 999.0f, 68},
        {"AM on the channel", {false, 9}, "1602", false, "1602", 1602.0f, 135},
        {"AM between the bands", {false, 9}, "300", true, "300", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.where.methodA)
            TheEonData->SetAfA(0.0f, 0, int16_t(c.where.k));
        else
            TheEonData->SetAfB(0.0f, 0, int16_t(c.where.k));
        form->ShowEonList();
        net->messages().clear();
        QLineEdit* box = c.where.box(form);
        if (!TypeAndTab(form, box, QString::fromLatin1(c.typed))) GTEST_SKIP() << "no keyboard focus on this platform";
        EXPECT_EQ(box->text().toStdString(), c.shown);
        if (c.refused) {
            ASSERT_EQ(net->messages().size(), 1u);
            EXPECT_EQ(net->messages()[0].text.rfind("WARNING! Not Allowed.\nEON network 0 method ", 0), 0u)
                << net->messages()[0].text;
            EXPECT_EQ(c.where.held(), 0.0f);
            form->ShowEonList();  // the stored value back in the box before the next case
            continue;
        }
        ExpectBroughtSaid(Shown(net->messages()), c.typed, c.kept);
        EXPECT_EQ(c.where.held(), c.kept);
        EXPECT_EQ(c.where.saved(), c.shown);
        const Bytes frame = sendOne();
        ASSERT_FALSE(frame.empty());
        EXPECT_EQ(c.where.code(frame), c.code);
    }
    // The program's own file opens without a report.
    TheEonData->SetIni();
    net->messages().clear();
    Reload([] { TheEonData->GetIni(); });
    EXPECT_EQ(Shown(net->messages()), "");
}

TEST_F(FrequencyBoxesEon, FileValuesOffTheirChannelShowAsTheChannelSentAndPassThroughTheirBox) {
    open({{"EON", "AfMethodA0", "098.75;108.0;"}, {"EON", "AfMethodB0", "088.75;098.25;098.8;;;;;;;160;"}});
    const std::string fm = ": the windows take 0 or 87.5 to 107.9 MHz on 100 kHz steps; loaded as ";
    const std::string am = ": the windows take 0, or 153 to 279 or 531 to 1602 kHz on 9 kHz channels; loaded as ";
    struct Case {
        EonBox where;
        std::string report;  // the line of the load report naming it; empty for a value on its channel
        const char* shown;   // also the saved field
        float kept;
        int code;
    } cases[] = {
        {{true, 0}, "[EON] AfMethodA0 field 1=098.75" + fm + "098.7.", "098.7", 98.7f, 112},
        {{true, 1}, "[EON] AfMethodA0 field 2=108.0" + fm + "000.0.", "000.0", 0.0f, 205},
        {{false, 0}, "[EON] AfMethodB0 field 1=088.75" + fm + "088.7.", "088.7", 88.7f, 12},
        {{false, 1}, "[EON] AfMethodB0 field 2=098.25" + fm + "098.3.", "098.3", 98.3f, 108},
        {{false, 2}, "", "098.8", 98.8f, 113},
        {{false, 9}, "[EON] AfMethodB0 field 10=160" + am + "162.", "162", 162.0f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        if (!c.report.empty()) {
            EXPECT_EQ(ReportLine(loadReport, c.report.substr(0, c.report.find(':'))), c.report);
        }
        QLineEdit* box = c.where.box(form);
        EXPECT_EQ(box->text().toStdString(), c.shown);
        net->messages().clear();
        if (!TypeAndTab(form, box, "")) GTEST_SKIP() << "no keyboard focus on this platform";  // passes through
        EXPECT_TRUE(net->messages().empty());
        EXPECT_EQ(box->text().toStdString(), c.shown);
        EXPECT_EQ(c.where.held(), c.kept);
        EXPECT_EQ(c.where.saved(), c.shown);
        EXPECT_EQ(c.where.code(sendOne()), c.code);
    }
    EXPECT_EQ(loadReport.find("field 3="), std::string::npos);  // on its channel: not named
    net->messages().clear();
    Reload([] { TheEonData->GetIni(); });
    EXPECT_EQ(Shown(net->messages()), "");
}

// ---- AF tabs -------------------------------------------------------------------------------

struct FrequencyBoxesAf : PsnFixture {
    // Loads the AF sections from the file, as Open does, and opens the window on tab `tab`.
    void openWith(bool methodA, const Keys& keys, std::string& report) {
        start(false, {{"PSN Pages Enable", "Off"}, {"AF Method A", methodA ? "On" : "Off"}});
        WriteKeys(CurrentConfigFile(), keys);
        messages().clear();
        Reload([] {
            TheAfAData->GetIni();
            TheAfBData->GetIni();
        });
        report = Shown(messages());
        open();
        form->tabWidget->setCurrentIndex(methodA ? PsnRtPinAfForm::AfATab : PsnRtPinAfForm::AfBTab);
        messages().clear();
    }
    std::string savedA(int i) {
        TheAfAData->SetIni();
        return GetField(profile::Read(CurrentConfigFile(), "AF Method A", "FreqList", ""), i);
    }
    std::string savedB(int field) {
        TheAfBData->SetIni();
        return GetField(profile::Read(CurrentConfigFile(), "AF Method B", "List00", ""), field);
    }
    Bytes send(QPushButton* button) {
        frames().clear();
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        const Bytes frame = FirstFrame(frames(), command::Af, 0);
        if (frame.size() < 57) return {};
        return AfCodesOf(frame);
    }
    void reopenQuietly() {
        TheAfAData->SetIni();
        TheAfBData->SetIni();
        messages().clear();
        Reload([] {
            TheAfAData->GetIni();
            TheAfBData->GetIni();
        });
        EXPECT_EQ(Shown(messages()), "");
    }

    // A value typed into a box of an AF list and left with Tab.
    struct Typed {
        const char* typed;
        bool refused;
        const char* shown;  // also the saved field
        float kept;
        Bytes line;  // the list's codes as the send puts them out
    };
    // Types c.typed into the box and leaves it: the box shows c.shown, and the entry is either
    // refused once with the warning, or kept (held()), saved (saved()) and sent (sendButton) as
    // that one value. False when the box could not get the keyboard focus.
    template <class Held, class Saved>
    bool typeAndJudge(QLineEdit* box, const Typed& c, Held held, Saved saved, QPushButton* sendButton) {
        messages().clear();
        if (!TypeAndTab(form, box, QString::fromLatin1(c.typed))) return false;
        EXPECT_EQ(box->text().toStdString(), c.shown);
        EXPECT_EQ(held(), c.kept);
        if (c.refused) {
            EXPECT_EQ(messages().size(), 1u);
            if (!messages().empty()) {
                EXPECT_EQ(messages()[0].text.rfind("WARNING! Not Allowed.\nAF ", 0), 0u) << messages()[0].text;
            }
            return true;
        }
        ExpectBroughtSaid(Shown(messages()), c.typed, c.kept);
        EXPECT_EQ(saved(), c.shown);
        EXPECT_EQ(send(sendButton), c.line);
        return true;
    }
};

TEST_F(FrequencyBoxesAf, MethodAListTypedValuesAreShownKeptSavedAndSentAsOne) {
    std::string report;
    openWith(true, {}, report);
    // The list alone in the first box, arranged for the send.
    const Typed cases[] = {
        {"98.75", false, "098.750", 98.75f, AfCodeList({226, 205, 254, 112})},
        {"87.6251", false, "087.625", 87.625f, AfCodeList({226, 205, 253, 1})},
        {"98.8", false, "098.800", 98.8f, AfCodeList({225, 113})},
        {"107.975", false, "107.975", 107.975f, AfCodeList({226, 205, 255, 204})},
        {"1000", false, "999", 999.0f, AfCodeList({225, 205, 250, 68})},
        {"160", false, "153", 153.0f, AfCodeList({225, 205, 250, 1})},
        {"153.4", false, "153", 153.0f, AfCodeList({225, 205, 250, 1})},
        {"87.5", true, "000.000", 0.0f, {}},  // goes out as no frequency
    };
    QLineEdit* box = form->afAFreqEdits[0];
    for (const Typed& c : cases) {
        SCOPED_TRACE(c.typed);
        for (int16_t i = 0; i < 25; ++i) TheAfAData->SetFreq(i, 0.0f);
        for (int i = 0; i < 25; ++i) form->ShowAfAFreq(i);
        form->EnableAfABoxes();
        if (!typeAndJudge(box, c, [] { return TheAfAData->Freq(0); }, [&] { return savedA(0); }, form->afASendButton))
            GTEST_SKIP() << "no keyboard focus on this platform";
    }
    reopenQuietly();
}

TEST_F(FrequencyBoxesAf, MethodAListFileValuesOffTheirChannelShowAsTheChannelSent) {
    std::string report;
    openWith(true, {{"AF Method A", "FreqList", "1000;160;153.4;098.75;"}}, report);
    const std::string takes =
        "the windows take 0, 87.525 to 107.975 MHz on 25 kHz steps, or 153 to 279 or 531 to 1602 kHz on 9 kHz channels";
    EXPECT_EQ(ReportLine(report, "[AF Method A] FreqList field 1="),
              "[AF Method A] FreqList field 1=1000: " + takes + "; loaded as 999.");
    EXPECT_EQ(ReportLine(report, "[AF Method A] FreqList field 2="),
              "[AF Method A] FreqList field 2=160: " + takes + "; loaded as 153.");
    EXPECT_EQ(ReportLine(report, "[AF Method A] FreqList field 3="),
              "[AF Method A] FreqList field 3=153.4: " + takes + "; loaded as 153.");
    EXPECT_EQ(report.find("entry 4="), std::string::npos);  // 25 kHz steps are kept
    const char* shown[] = {"999", "153", "153", "098.750"};
    const float kept[] = {999, 153, 153, 98.75f};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        QLineEdit* box = form->afAFreqEdits[i];
        EXPECT_EQ(box->text().toStdString(), shown[i]);
        if (!TypeAndTab(form, box, "")) GTEST_SKIP() << "no keyboard focus on this platform";  // passes through
        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(box->text().toStdString(), shown[i]);
        EXPECT_EQ(TheAfAData->Freq(i), kept[i]);
        EXPECT_EQ(savedA(i), shown[i]);
    }
    // All four take two codes: an empty entry goes first.
    EXPECT_EQ(send(form->afASendButton), AfCodeList({229, 205, 250, 68, 250, 1, 250, 1, 254, 112}));
    reopenQuietly();
}

TEST_F(FrequencyBoxesAf, MethodBListTypedAndFileValuesAreShownKeptSavedAndSentAsOne) {
    std::string report;
    openWith(false, {{"AF Method B", "MaxAfBListNum", "2"}, {"AF Method B", "List00", "090.0;087.65;"}}, report);
    EXPECT_EQ(ReportLine(report, "[AF Method B] List00 field 2="),
              "[AF Method B] List00 field 2=087.65: the windows take 0 or 87.6 to 107.9 MHz on 100 kHz steps; "
              "loaded as 087.6.");
    QLineEdit* box = form->afBFreqEdits[1];
    // The file's value passes through its box as the channel it goes out as.
    EXPECT_EQ(box->text(), "087.6");
    if (!TypeAndTab(form, box, "")) GTEST_SKIP() << "no keyboard focus on this platform";
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(box->text(), "087.6");
    EXPECT_EQ(TheAfBData->ListFreq(0, 0), 87.6f);
    EXPECT_EQ(savedB(1), "087.6");
    EXPECT_EQ(send(form->afBSendOneButton), AfCodeList({227, 25, 1, 25}));

    const Typed cases[] = {
        {"98.25", false, "098.2", 98.2f, AfCodeList({227, 25, 25, 107})},  // brought to its channel, and said
        {"88.75", false, "088.7", 88.7f, AfCodeList({227, 25, 12, 25})},
        {"98.8", false, "098.8", 98.8f, AfCodeList({227, 25, 25, 113})},
        {"107.9", false, "107.9", 107.9f, AfCodeList({227, 25, 25, 204})},
        {"87.5", true, "000.0", 0.0f, {}},  // goes out as no frequency
    };
    for (const Typed& c : cases) {
        SCOPED_TRACE(c.typed);
        TheAfBData->SetListFreq(0, 0, 0.0f);
        form->ShowAfBList();
        if (!typeAndJudge(box, c, [] { return TheAfBData->ListFreq(0, 0); }, [&] { return savedB(1); },
                          form->afBSendOneButton))
            GTEST_SKIP() << "no keyboard focus on this platform";
    }
    reopenQuietly();
}

}  // namespace
