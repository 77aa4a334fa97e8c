// The coder's side of the service-name records, generated from their field tables: a coder that
// holds, in a field of an item, each edge of the field's rule, a value beyond it and characters
// that are no digits. After the item is read as Read All reads it, the value is held as it then
// goes out (the send carries it), or the read names what it did: a message at the read, and the
// record still holds a value of the field. Sending the item afterwards is accepted whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "fakes/AfFrames.h"
#include "fakes/ScriptedCoder.h"
#include "link/LinkCodes.h"
#include "link/LinkState.h"
#include "records/AfAData.h"
#include "records/AfBData.h"
#include "records/PinData.h"
#include "records/PsnData.h"
#include "records/PsnPageData.h"
#include "records/RtData.h"

namespace {

// The characters of a rotation time on the line: '0' + value / 10, then the last digit.
std::string LinePair(long value) {
    return std::string(1, char('0' + value / 10)) + char('0' + value % 10);
}

// One field of one item as the coder holds and the record reads, holds and sends it.
struct CoderField {
    const char* name;
    record::FieldRule rule;
    // The reply of the coder holding `held` (the field's characters on the line) in the field.
    std::function<Bytes(const std::string& held)> reply;
    std::function<void()> read, send;
    std::function<long()> held;  // what the record holds now
    uint8_t code;
    // The field's value in the frame the send wrote.
    std::function<long(const Bytes&)> sent;
    // The field's characters on the line for a value: a decimal pair, or two hexadecimal digits.
    bool hex = false;
    // The characters of the field on the line (a flag of the plan has one).
    std::size_t digits = 2;
};

// The texts a coder can hold in a number field of `digits` characters on the line: each edge, one
// beyond the largest (where the line's characters reach it) and characters that are no digits.
std::vector<std::string> HeldTexts(const record::FieldRule& rule, const std::function<std::string(long)>& onLine,
                                   std::size_t digits) {
    std::vector<std::string> texts = {onLine(rule.min), onLine(rule.max), onLine(rule.max + 1)};
    texts.push_back(std::string(digits, 'x'));
    texts.push_back(std::string(digits - 1, '0') + "/");
    return texts;
}

struct PsnGroupCoder : ::testing::Test {
    std::unique_ptr<CoderBench> bench;
    std::unique_ptr<RtData> rt;
    std::unique_ptr<PsnData> psn;
    std::unique_ptr<PsnPageData> pages;
    std::unique_ptr<PinData> pin;

    void SetUp() override {
        bench = std::make_unique<CoderBench>();
        const bool linkOk = LinkOk;
        LinkOk = false;  // the list sizes of the file's defaults
        rt = std::make_unique<RtData>();
        psn = std::make_unique<PsnData>();
        pages = std::make_unique<PsnPageData>();
        pin = std::make_unique<PinData>();
        LinkOk = linkOk;
        psn->SetActive(4, true);
        pages->SetActive(1, 4, true);
    }
    void TearDown() override {
        pin.reset();
        pages.reset();
        psn.reset();
        rt.reset();
        bench.reset();
    }

    // A field of plan entry `plan`: the coder's entry around the field's characters, where the
    // field stands in the frame the send writes, and what the record holds.
    CoderField planField(const char* name, const record::FieldRule& rule, int16_t plan, std::size_t at,
                         std::function<std::string(const std::string&)> entry, std::function<long()> held,
                         std::size_t digits = 2) {
        CoderField f{name, rule,
                     [=](const std::string& h) { return Frame(command::PsnPlan, uint8_t(plan), entry(h)); },
                     [this, plan] { pages->GetOneRdsPlan(plan); }, [this, plan] { pages->SetOneRdsPlan(plan); },
                     held, command::PsnPlan,
                     [at, digits](const Bytes& b) {
                         return digits == 1 ? long(b[at] - '0') : long((b[at] - '0') * 10 + (b[at + 1] - '0'));
                     }};
        f.digits = digits;
        return f;
    }

    std::vector<CoderField> Fields() {
        auto pair = [](const Bytes& f, std::size_t at) { return long((f[at] - '0') * 10 + (f[at + 1] - '0')); };
        const std::string text64(64, 'T'), name8 = "NAME    ";
        const record::FieldRule page = psnplan::PageRule(pages->MaxPsnPageNum());
        const std::string planBefore = "0" "07" "30" "00" "00" "00" "0000000";  // enable, hh, mm, dd, mm, yy, Mo..Su
        return {
            {"RT rotation time", RtFields::RotationTime,
             [=](const std::string& held) { return Frame(command::Rt, 8, held + text64); },
             [this] { rt->GetOneRds(8); }, [this] { rt->SetOneRds(8); }, [this] { return long(rt->RotationTime(8)); },
             command::Rt, [=](const Bytes& f) { return pair(f, 3); }},
            {"PSN rotation time", psn::Fields::RotationTime,
             [=](const std::string& held) { return Frame(command::Psn, 4, held + name8); },
             [this] { psn->GetOneRds(4); }, [this] { psn->SetOneRds(4); },
             [this] { return long(psn->RotationTime(4)); }, command::Psn, [=](const Bytes& f) { return pair(f, 3); }},
            {"PSN page rotation time", psn::Fields::RotationTime,
             [=](const std::string& held) { return Frame(command::PsnPage, 4, "1" + held + name8); },
             [this] { pages->GetOneRds(1, 4); }, [this] { pages->SetOneRds(1, 4); },
             [this] { return long(pages->RotationTime(1, 4)); }, command::PsnPage,
             [=](const Bytes& f) { return pair(f, 4); }},
            {"plan page", page,
             [=](const std::string& held) { return Frame(command::PsnPlan, 2, planBefore + held); },
             [this] { pages->GetOneRdsPlan(2); }, [this] { pages->SetOneRdsPlan(2); },
             [this] { return long(pages->Page(2)); }, command::PsnPlan,
             [](const Bytes& f) { return std::stol(std::string(f.begin() + 21, f.begin() + 23), nullptr, 16); }, true},
            // The plan's time and date, each in an entry of its own: enable, hh, mm, dd, mm, yy,
            // Mo..Su, page.
            planField("plan hour", psnplan::Fields::Hour, 3, 4, [](const std::string& h) {
                return "1" + h + "30" "15" "06" "26" "0000000" "00";
            }, [this] { return long(pages->Hour(3)); }),
            planField("plan minute", psnplan::Fields::Minute, 4, 6, [](const std::string& h) {
                return "1" "07" + h + "15" "06" "26" "0000000" "00";
            }, [this] { return long(pages->Minute(4)); }),
            planField("plan day", psnplan::Fields::Day, 5, 8, [](const std::string& h) {
                return "1" "07" "30" + h + "06" "26" "0000000" "00";
            }, [this] { return long(pages->Day(5)); }),
            planField("plan month", psnplan::Fields::Month, 6, 10, [](const std::string& h) {
                return "1" "07" "30" "15" + h + "26" "0000000" "00";
            }, [this] { return long(pages->Month(6)); }),
            planField("plan weekday We", psnplan::OnLine(psnplan::Fields::Weekday, "We"), 7, 16,
                      [](const std::string& h) { return "1" "07" "30" "00" "00" "00" "00" + h + "0000" "00"; },
                      [this] { return long(pages->Wednesday(7)); }, 1),
            planField("plan enable", psnplan::OnLine(psnplan::Fields::Enable, "enable"), 8, 3,
                      [](const std::string& h) { return h + "07" "30" "15" "06" "26" "0000000" "00"; },
                      [this] { return long(pages->Enable(8)); }, 1),
            {"PIN programme type", PinFields::ProgramType,
             [](const std::string& held) { return Frame(command::Pin, 1, "01" + held + "7A9E"); },
             [this] { pin->GetOneRds(1); }, [this] { pin->SetOneRds(1); }, [this] { return long(pin->ProgramType(1)); },
             command::Pin,
             [](const Bytes& f) { return std::stol(std::string(f.begin() + 5, f.begin() + 7), nullptr, 16); }, true},
        };
    }
};

TEST_F(PsnGroupCoder, EveryValueReadIsHeldAsItGoesOutOrNamedAtTheRead) {
    // As Read All and Send All run: every item is read, each from a coder holding the case's
    // value in its field, and then every item is sent.
    const std::vector<CoderField> fields = Fields();
    std::vector<std::vector<std::string>> held;
    for (const CoderField& field : fields) {
        const bool hex = field.hex;
        const std::size_t digits = field.digits;
        const auto onLine = [hex, digits](long v) {
            if (digits == 1) return std::string(1, char('0' + v));
            if (!hex) return LinePair(v);
            char two[3];
            std::snprintf(two, sizeof two, "%02lX", v & 0xFF);
            return std::string(two);
        };
        held.push_back(HeldTexts(field.rule, onLine, digits));
    }
    for (std::size_t n = 0; n < held.front().size(); ++n) {
        std::vector<long> now(fields.size());
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const CoderField& field = fields[i];
            SCOPED_TRACE(std::string(field.name) + " held as \"" + held[i][n] + "\"");
            LastError = 0;
            bench->messages().clear();
            const long before = field.held();
            bench->coder.reply(field.reply(held[i][n]));
            field.read();
            now[i] = field.held();
            // A value the line carries in digits is read, never refused with the whole reply.
            const bool digits = held[i][n].find_first_not_of(field.hex ? "0123456789ABCDEF" : "0123456789") ==
                                std::string::npos;
            if (digits) {
                EXPECT_EQ(LastError, 0) << "the reply refused for one field";
            }
            if (bench->messages().empty()) {
                // Taken without a word: the value is one of the field, and it is the coder's.
                EXPECT_EQ(LastError, 0);
                EXPECT_TRUE(field.rule.Holds(now[i])) << now[i];
            } else {
                // Said at the read; the record holds a value of its field (the one before, or
                // the one the message says it is read as).
                const std::string& text = bench->messages().front().text;
                EXPECT_TRUE(field.rule.Holds(now[i])) << now[i];
                if (LastError == 0) {
                    EXPECT_NE(text.find(field.rule.name), std::string::npos) << text;
                    EXPECT_NE(text.find("read as " + field.rule.Written(now[i])), std::string::npos) << text;
                } else {
                    EXPECT_EQ(now[i], before) << "a refused reply changed the record";
                }
            }
        }
        // Every item then goes out whole, carrying what the record holds.
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const CoderField& field = fields[i];
            SCOPED_TRACE(std::string(field.name) + " held as \"" + held[i][n] + "\", sent");
            LastError = 0;
            bench->messages().clear();
            bench->coder.frames.clear();
            field.send();
            EXPECT_EQ(LastError, 0);
            EXPECT_TRUE(bench->messages().empty()) << bench->messages().front().text;
            ASSERT_FALSE(bench->coder.frames.empty());
            EXPECT_EQ(field.sent(bench->coder.frames.back()), now[i]);
        }
    }
}

// The AF lists: a coder holding in a frequency code each edge of its field and one beyond it. The
// list read is the one that then goes out (its codes sent read back as the record holds it), or
// the read names the field and reads the entry as none; the send is accepted.
std::vector<uint8_t> CodesOf(const Bytes& frame) {
    std::vector<uint8_t> codes;
    for (std::size_t at = 3; at + 1 < frame.size() && codes.size() < 26; at += 2)
        codes.push_back(uint8_t(std::stoi(std::string(frame.begin() + long(at), frame.begin() + long(at + 2)), nullptr, 16)));
    return codes;
}

TEST_F(PsnGroupCoder, EveryAfCodeReadGoesOutAsReadOrIsNamedAtTheRead) {
    const bool linkOk = LinkOk;
    LinkOk = false;
    AfAData afa;
    AfBData afb;
    LinkOk = linkOk;
    // The first method A send asks how many lists the coder has, to fill the others: one.
    bench->coder.replyTo(Request(12, 0), Frame(12, 0, "01"));
    struct Case {
        const char* name;
        record::FieldRule rule;
        std::function<std::vector<int>(int)> list;  // the coder's list holding the code
        bool methodA;
    };
    const Case cases[] = {
        {"method B main frequency", AfBFields::Main, [](int c) { return std::vector<int>{227, c, c, 113}; }, false},
        {"method B frequency", AfBFields::Frequency, [](int c) { return std::vector<int>{227, 68, 68, c}; }, false},
        {"method A FM", AfAFields::FmCode, [](int c) { return std::vector<int>{226, c, 113}; }, true},
        {"method A LF/MF", AfAFields::LfMfCode, [](int c) { return std::vector<int>{227, 250, c, 113}; }, true},
        {"method A offset", AfAFields::OffsetCode, [](int c) { return std::vector<int>{227, 254, c, 113}; }, true},
    };
    for (const Case& c : cases) {
        for (long code : {c.rule.min, c.rule.max, c.rule.max + 1, c.rule.min - 1}) {
            SCOPED_TRACE(std::string(c.name) + " code " + std::to_string(code));
            LastError = 0;
            bench->messages().clear();
            bench->coder.reply(Frame(command::Af, c.methodA ? 0 : 3, AfPayload(c.list(int(code)))));
            c.methodA ? afa.GetOneRds() : afb.GetOneRds(3);
            EXPECT_EQ(LastError, 0);
            for (const ShownMessage& m : bench->messages()) {
                EXPECT_NE(m.text.find(c.rule.name), std::string::npos) << m.text;
                EXPECT_NE(m.text.find(c.rule.Takes()), std::string::npos) << m.text;
            }
            // The list then goes out as the record holds it.
            bench->messages().clear();
            bench->coder.frames.clear();
            c.methodA ? afa.SetOneRds() : afb.SetOneRds(3);
            EXPECT_EQ(LastError, 0);
            EXPECT_TRUE(bench->messages().empty()) << bench->messages().front().text;
            ASSERT_FALSE(bench->coder.frames.empty());
            const std::vector<uint8_t> sent = CodesOf(bench->coder.frames.front());
            if (c.methodA) {
                AfAData::Entries back{};
                ASSERT_TRUE(AfAData::DecodeCodes(Bytes(sent.begin(), sent.end()), back));
                for (int16_t i = 0; i < AfAData::EntryCount; ++i) {
                    if (afa.Freq(i) != 0.0f) {
                        EXPECT_NE(std::find(back.begin(), back.end(), afa.Freq(i)), back.end()) << i;
                    }
                }
            } else {
                AfBItem back;
                ASSERT_TRUE(AfBData::DecodeCodes(Bytes(sent.begin(), sent.end()), back));
                // A list with a main frequency but no entry goes out empty (the window says so).
                const bool entries = afb.ListFreq(3, 0) != 0.0f;
                EXPECT_EQ(back.MainFreq, entries ? afb.MainFreq(3) : 0.0f);
                for (int16_t k = 0; k < AfBData::FreqCount; ++k) EXPECT_EQ(back.ListFreq[std::size_t(k)], afb.ListFreq(3, k)) << k;
            }
        }
    }
}

// The plan's page: one beyond the page count is read as page 0 and said with the plan entry.
TEST_F(PsnGroupCoder, APlanPageBeyondThePageCountIsReadAsTheFirstPage) {
    bench->coder.reply(Frame(command::PsnPlan, 2, "1" "07" "30" "00" "00" "00" "0000000" "0C"));
    pages->GetOneRdsPlan(2);
    EXPECT_EQ(LastError, 0);
    EXPECT_EQ(pages->Page(2), 0);
    ASSERT_EQ(bench->messages().size(), 1u);
    EXPECT_NE(bench->messages()[0].text.find("Plan 002 of the coder holds the PSN Page 12, which is none of 0 to 9; read as 0."),
              std::string::npos)
        << bench->messages()[0].text;
}

}  // namespace
