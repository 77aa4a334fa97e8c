// The coder's side of the text fields: every text the coder can be read from, holding a character
// its field does not take (the control characters NUL, TAB, LF, CR and DEL, and codes the line's
// code page has no character for). The read names the character and reads it as a blank (a CR or
// LF alone in the IH page, which takes line breaks, as a line break); the
// record holds the text with the blank, Send puts that text on the line, and the record's save
// writes that same text (the IH page, which no SAVE writes, is written by its WRITE Page as the
// record holds it).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fakes/ScriptedCoder.h"
#include "link/LinkCodes.h"
#include "link/LinkState.h"
#include "records/EonData.h"
#include "records/FieldRules.h"
#include "records/IhData.h"
#include "records/IniManagement.h"
#include "records/PsnData.h"
#include "records/PsnPageData.h"
#include "records/PtynData.h"
#include "records/Records.h"
#include "records/RtData.h"

namespace {

std::string FileContents() {
    std::ifstream in(CurrentConfigFile(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The value of `key` as the file's line holds it, up to the line's end; "<none>" without such a line.
std::string FileLine(const std::string& key) {
    std::string text(1, '\n');
    text += FileContents();
    std::string start(1, '\n');
    start.append(key).push_back('=');
    const std::size_t at = text.find(start);
    if (at == std::string::npos) return "<none>";
    const std::size_t from = at + start.size();
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    if (end > from && text[end - 1] == '\r') --end;
    return text.substr(from, end - from);
}

// What stands after the n-th ";" of a value.
std::string AfterSeparators(const std::string& value, int n) {
    std::size_t at = 0;
    for (int i = 0; i < n; ++i) {
        at = value.find(';', at);
        if (at == std::string::npos) return "<no field>";
        ++at;
    }
    return value.substr(at);
}

// One text field as the coder holds it and the record reads, sends and saves it.
struct CoderText {
    const char* name;
    std::string item;   // how the read's message names the item
    std::string field;  // and the field
    std::string plain;  // a text the field takes, as the coder holds it around the odd character
    std::size_t at;     // where the odd character stands in it
    // Makes the coder hold `text` (scripts its replies).
    std::function<void(const std::string& text)> hold;
    std::function<void()> read, send;
    std::function<std::string()> held;  // what the record holds now
    // The text that the send put on the line (the coder's frames since they were cleared).
    std::function<std::string(const std::vector<Bytes>&)> sent;
    // The saved form: writes the record and gives what the file (or the page's file) holds.
    std::function<std::string()> saved;
};

std::string Slice(const Bytes& frame, std::size_t from, std::size_t count) {
    if (frame.size() < from + count) return "<short frame>";
    return std::string(frame.begin() + long(from), frame.begin() + long(from + count));
}

// The records of the file's defaults (none asks the coder for its list size), on a coder bench.
struct CoderTexts : ::testing::Test {
    std::unique_ptr<CoderBench> bench;

    void SetUp() override {
        bench = std::make_unique<CoderBench>();
        LinkOk = false;
        CreateRecords();
        LinkOk = true;
    }
    void TearDown() override {
        ReleaseRecords();
        bench.reset();
    }

    std::vector<CoderText> Texts() {
        ScriptedCoder& coder = bench->coder;
        const std::string rtText = "NOW ON AIR: THE MORNING SHOW WITH ANNA AND BEN, UNTIL NINE O'CLK";
        // EON entry after the name: TP, TA, PTY, PIN, twelve frequency codes, PI, enable.
        const std::string eonRest = "10" "0A" "1234" + std::string(22, '0') + "01" "5158" "1";
        std::string page(2048, 'p');
        return {
            {"RT text", "RT: RT 08", "the text", rtText, 20,
             [&coder](const std::string& t) { coder.reply(Frame(command::Rt, 8, "05" + t)); },
             [] { TheRtData->GetOneRds(8); }, [] { TheRtData->SetOneRds(8); }, [] { return TheRtData->Data(8); },
             [](const std::vector<Bytes>& f) { return Slice(f.back(), 5, 64); },
             [] { TheRtData->SetIni(); return AfterSeparators(FileLine("Rt08"), 1).substr(0, 64); }},
            {"PSN name", "PSN: PSN 04", "the name", "RADIO 1X", 5,
             [&coder](const std::string& t) { coder.reply(Frame(command::Psn, 4, "05" + t)); },
             [] { ThePsnData->GetOneRds(4); }, [] { ThePsnData->SetOneRds(4); }, [] { return ThePsnData->Data(4); },
             [](const std::vector<Bytes>& f) { return Slice(f.back(), 5, 8); },
             [] { ThePsnData->SetIni(); return AfterSeparators(FileLine("Psn00.04"), 2).substr(0, 8); }},
            {"PSN page name", "PSNPage: page 1 PSN 04", "the name", "PAGENAME", 3,
             [&coder](const std::string& t) { coder.reply(Frame(command::PsnPage, 4, "1" "05" + t)); },
             [] { ThePsnPageData->GetOneRds(1, 4); }, [] { ThePsnPageData->SetOneRds(1, 4); },
             [] { return ThePsnPageData->Data(1, 4); }, [](const std::vector<Bytes>& f) { return Slice(f.back(), 6, 8); },
             [] { ThePsnPageData->SetIni(); return AfterSeparators(FileLine("Psn01.04"), 2).substr(0, 8); }},
            {"EON name", "EON: EON network 3", "the name", "RADIO ON", 0,
             [&coder, eonRest](const std::string& t) { coder.reply(Frame(command::Eon, 3, t + eonRest)); },
             [] { TheEonData->GetOneRds(3); }, [] { TheEonData->SetOneRds(3); }, [] { return TheEonData->Psn(3); },
             [](const std::vector<Bytes>& f) { return Slice(f.back(), 3, 8); },
             [] { TheEonData->SetIni(); return FileLine("Psn3"); }},
            {"IH page", "IH: IH page 02", "the page", page, 700,
             [&coder](const std::string& t) {
                 for (uint8_t b = 0; b < 16; ++b) coder.reply(Frame(command::Ih, b, "002" + t.substr(b * 128u, 128)));
                 coder.reply(Frame(command::Ih, 0, "002" "0012"));
             },
             [] { TheIhData->GetOneRds(2); }, [] { TheIhData->SetOneRds(2); }, [] { return TheIhData->Page(2); },
             [](const std::vector<Bytes>& f) {
                 std::string sent;
                 for (std::size_t b = 0; b < 16 && b < f.size(); ++b) sent += Slice(f[b], 6, 128);
                 return sent;
             },
             // WRITE Page writes the page as the record holds it.
             [] { return TheIhData->Page(2); }},
            {"PTY name", "PTYN: PTY 05", "the name", "ROCK  XY", 7,
             [&coder](const std::string& t) { coder.reply(Frame(command::Ptyn, 5, t)); },
             [] { ThePtynData->GetOneRds(5); }, [] { ThePtynData->SetOneRds(5); }, [] { return ThePtynData->Ptyn(5); },
             [](const std::vector<Bytes>& f) { return Slice(f.back(), 3, 8); },
             [] { ThePtynData->SetIni(); return FileLine("PtyN05"); }},
        };
    }
};

TEST_F(CoderTexts, ACharacterTheFieldDoesNotTakeIsNamedAtTheReadAndReadAsABlankThatSendAndSaveCarry) {
    // NUL, TAB, LF, CR, DEL, and two codes of the code page without a character.
    const struct {
        unsigned char code;
        const char* named;
    } odd[] = {{0x00, "00"}, {0x09, "09"}, {0x0A, "0A"}, {0x0D, "0D"}, {0x7F, "7F"}, {0x81, "81"}, {0x9D, "9D"}};
    for (const CoderText& t : Texts()) {
        for (const auto& o : odd) {
            // A page of several lines reads a CR or LF alone as a line break, CR LF, not as a
            // blank (IhDataCoder.APageOfSeveralLinesGoesOutAndComesBackAsItIs).
            if (std::string(t.name) == "IH page" && (o.code == 0x0A || o.code == 0x0D)) continue;
            SCOPED_TRACE(std::string(t.name) + " holding the character " + o.named);
            std::string held = t.plain;
            held[t.at] = char(o.code);
            std::string expected = t.plain;
            expected[t.at] = ' ';
            LastError = 0;
            bench->messages().clear();
            t.hold(held);
            t.read();
            EXPECT_EQ(LastError, 0);
            ASSERT_EQ(bench->messages().size(), 1u) << "read as \"" << t.held() << "\" without one message";
            EXPECT_EQ(bench->messages()[0].text,
                      t.item + " of the coder holds " + t.field + " with the character " + o.named + " at " +
                          std::to_string(t.at + 1) + ", which the field does not take; read as a blank.");
            EXPECT_EQ(t.held(), expected);

            bench->messages().clear();
            bench->coder.frames.clear();
            LastError = 0;
            t.send();
            EXPECT_EQ(LastError, 0);
            EXPECT_TRUE(bench->messages().empty());
            ASSERT_FALSE(bench->coder.frames.empty());
            const std::string sent = t.sent(bench->coder.frames);
            EXPECT_EQ(sent, expected) << "Send puts another text on the line";
            EXPECT_EQ(t.saved(), sent) << "the save writes another text than Send sends";
        }
    }
}

// Several such characters in one text: one message for the reply, with the reply's other values
// read as another, each code named once with its first place and how often it comes; every one
// read as a blank.
TEST_F(CoderTexts, SeveralCharactersOfOneReplyAreNamedInOneMessage) {
    const std::string name = "A\r\nB\rCD\x81";
    // TP "x", TA, PTY, PIN, twelve frequency codes, PI, enable.
    bench->coder.reply(Frame(command::Eon, 3, name + "x0" "0A" "1234" + std::string(22, '0') + "01" "5158" "1"));
    TheEonData->GetOneRds(3);
    EXPECT_EQ(LastError, 0);
    ASSERT_EQ(bench->messages().size(), 1u);
    EXPECT_EQ(bench->messages()[0].text,
              "EON: EON network 3 of the coder holds the name with the characters 0D at 2 (2 times), 0A at 3 and 81 at 8, "
              "which the field does not take; read as blanks.\n"
              "EON: EON network 3 of the coder holds the TP flag \"x\", which is none of 0 and 1; read as 0.");
    EXPECT_EQ(TheEonData->Psn(3), "A  B CD ");
}

// A text the field takes whole is read as the coder holds it, without a word: the whole code page
// from the blank up, the five codes without a character and DEL aside.
TEST_F(CoderTexts, EveryCharacterTheFieldTakesIsReadAsHeld) {
    std::string all;
    for (int c = 0x20; c <= 0xFF; ++c)
        if (c != 0x7F && c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D) all += char(c);
    for (std::size_t from = 0; from < all.size(); from += 64) {
        std::string held = all.substr(from, 64);
        held.resize(64, ' ');
        bench->messages().clear();
        bench->coder.reply(Frame(command::Rt, 1, "05" + held));
        TheRtData->GetOneRds(1);
        EXPECT_EQ(LastError, 0);
        EXPECT_TRUE(bench->messages().empty()) << bench->messages()[0].text;
        EXPECT_EQ(TheRtData->Data(1), held);
    }
}

}  // namespace

// A field shorter than its form on the line (a radiotext of 32 characters going out in the 64 of
// the frame, filled with blanks): what the coder holds beyond the field's length is the fill, read
// without a word, or the coder holds a longer text than the field takes, which is read as its
// first characters and said, never cut unsaid.
TEST(CoderTextLength, ATextLongerThanItsFieldIsNamedAndReadAsItsFirstCharacters) {
    CoderBench bench;
    constexpr record::FieldRule Short32 =
        record::FieldRule{"text", record::FieldKind::Tail, 32, 32, 32, nullptr, 1}.GoesAs(line::RtText);
    const std::string r32(32, 'R');
    const struct {
        const char* name;
        std::string held;  // the 64 characters of the frame
        std::string said;  // "" when nothing is said
    } cases[] = {
        {"32 characters and the fill", r32 + std::string(32, ' '), ""},
        {"64 characters", std::string(64, 'Q'),
         "RT: RT 06 of the coder holds the text with 64 characters, which the field does not take; read as its first 32."},
        {"40 characters and the fill", std::string(40, 'X') + std::string(24, ' '),
         "RT: RT 06 of the coder holds the text with 40 characters, which the field does not take; read as its first 32."},
        {"a line feed beyond the field", r32 + "\n" + std::string(31, ' '),
         "RT: RT 06 of the coder holds the text with 33 characters, which the field does not take; read as its first 32."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bench.messages().clear();
        std::string read;
        {
            ReadAsReport report;
            read = record::TextFromCoder(report, Short32, c.held, "RT: RT 06 of the coder");
        }
        EXPECT_EQ(read, c.held.substr(0, 32));
        if (c.said.empty()) {
            EXPECT_TRUE(bench.messages().empty());
        } else {
            ASSERT_EQ(bench.messages().size(), 1u);
            EXPECT_EQ(bench.messages()[0].text, c.said);
        }
    }
}
