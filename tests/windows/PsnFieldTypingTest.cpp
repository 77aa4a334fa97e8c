// Typing into the editable cells and boxes of the service-name window, generated from the
// records' field tables: each field gets the values at the edges of its rule, one beyond it and
// characters it does not take, typed with key events, then Send One. Each value is taken and
// goes out as typed (the frame the coder got carries it), or it is refused with a message that
// names the field and what it takes, or a key is dropped as it is typed with a beep (the cell
// never shows it); no cell or box changes a typed value without a word.
#include <QTest>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "link/LinkCodes.h"
#include "platform/qt/AnsiText.h"
#include "fakes/AfFrames.h"
#include "records/AfAData.h"
#include "records/AfBData.h"
#include "records/FrequencyChannels.h"
#include "records/PinData.h"
#include "records/PsnData.h"
#include "records/PsnPageData.h"
#include "records/PtynData.h"
#include "records/RtData.h"
#include "OperatorInput.h"
#include "PsnFixture.h"

namespace {

// One editable control, as the test drives it: the field rule it takes its values by (from the
// record's table), where it is, how its Send One is clicked and where its value stands in the
// frame that goes out.
struct TypedControl {
    const char* name;
    std::function<record::FieldRule()> rule;
    int tab;
    std::function<UnboundGrid*(PsnRtPinAfForm*)> grid;  // nullptr for a box
    std::function<QLineEdit*(PsnRtPinAfForm*)> box;     // nullptr for a grid cell
    int row, col;
    std::function<QPushButton*(PsnRtPinAfForm*)> sendOne;
    uint8_t code;
    std::function<std::string(const Bytes&)> sent;  // the field's value in the frame, as text
    // A field that is one part of its cell (the plan's time and date): the cell's text around a
    // typed part, the part of what the cell shows while typed, the number a typed part stands for
    // (a year of two digits for the year it comes back as), and the rules of the cell's other parts (a message
    // naming one of them names the typed value too, when a typed character moved it there).
    std::function<std::string(const std::string&)> compose = nullptr;
    std::function<std::string(const std::string&)> part = nullptr;
    std::function<long(long)> shownAs = nullptr;
    std::vector<record::FieldRule> cellRules = {};
    // A refusal that puts the stored value back and lets the row be written (the PIN grid): the
    // send after it carries the stored value.
    bool putsBack = false;
};

std::string DecimalPair(const Bytes& f, std::size_t at) {
    return std::to_string((int(f[at]) - '0') * 10 + (int(f[at + 1]) - '0'));
}
std::string Chars(const Bytes& f, std::size_t at, std::size_t count) {
    return f.size() >= at + count ? std::string(f.begin() + long(at), f.begin() + long(at + count)) : std::string();
}

// The values a rule calls for: each edge, one beyond each, and characters it does not take.
// True when `kept` is `typed` less some of its characters.
bool KeptOf(const std::string& typed, const std::string& kept) {
    std::size_t at = 0;
    for (char c : typed)
        if (at < kept.size() && kept[at] == c) ++at;
    return at == kept.size();
}

// The plan frame's decimal pair at `at` (hour 4, minute 6, day 8, month 10, year 12).
std::string PlanPair(const Bytes& f, std::size_t at) { return f.size() > at + 1 ? DecimalPair(f, at) : ""; }

std::vector<std::string> ValuesFor(const record::FieldRule& rule) {
    if (rule.kind == record::FieldKind::Number) {
        std::vector<std::string> v = {std::to_string(rule.min), std::to_string(rule.max), std::to_string(rule.max + 1),
                                      "x", "7.5"};
        if (rule.min > 0) v.push_back(std::to_string(rule.min - 1));
        v.push_back("-1");
        return v;
    }
    return {std::string(std::size_t(rule.max), 'A'), std::string(std::size_t(rule.max) + 1, 'B'),
            std::string(std::size_t(rule.min > 0 ? rule.min - 1 : 0), 'C') + "D"};
}

// What a field compares: a number by its value, a text without the blanks that pad it.
std::string Canonical(const record::FieldRule& rule, const std::string& text) {
    if (rule.kind == record::FieldKind::Number) {
        const auto n = rule.NumberOf(text);
        return n ? std::to_string(*n) : "<" + text + ">";
    }
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

const std::vector<TypedControl>& Controls() {
    using F = PsnRtPinAfForm;
    static const std::vector<TypedControl> controls = {
        {"RT rotation time", [] { return RtFields::RotationTime; }, F::RtTab, [](F* f) { return f->rtGrid; }, nullptr, 8,
         1, [](F* f) { return f->rtSendOneButton; }, command::Rt, [](const Bytes& b) { return DecimalPair(b, 3); }},
        {"RT text", [] { return RtFields::Text; }, F::RtTab, [](F* f) { return f->rtGrid; }, nullptr, 8, 2,
         [](F* f) { return f->rtSendOneButton; }, command::Rt, [](const Bytes& b) { return Chars(b, 5, 64); }},
        {"PSN rotation time", [] { return psn::Fields::RotationTime; }, F::PsnTab, [](F* f) { return f->psnGrid; },
         nullptr, 3, 1, [](F* f) { return f->psnSendOneButton; }, command::PsnPage,
         [](const Bytes& b) { return DecimalPair(b, 4); }},
        {"PSN name", [] { return psn::Fields::Name; }, F::PsnTab, [](F* f) { return f->psnGrid; }, nullptr, 3, 2,
         [](F* f) { return f->psnSendOneButton; }, command::PsnPage, [](const Bytes& b) { return Chars(b, 6, 8); }},
        {"PTY name", [] { return PtynFields::Name; }, F::PtynTab, nullptr, [](F* f) { return f->ptynEdit; }, 0, 0,
         [](F* f) { return f->ptynSendButton; }, command::Ptyn, [](const Bytes& b) { return Chars(b, 3, 8); }},
        {"plan page", [] { return psnplan::PageRule(ThePsnPageData->MaxPsnPageNum()); }, F::PsnPlanTab,
         [](F* f) { return f->planGrid; }, nullptr, 2, 10, [](F* f) { return f->planSendOneButton; }, command::PsnPlan,
         [](const Bytes& b) { return std::to_string(std::stoi(Chars(b, 21, 2), nullptr, 16)); }},
        {"PIN day", [] { return PinFields::GivenDay; }, F::PinTab, [](F* f) { return f->pinGrid; }, nullptr, 2, 1,
         [](F* f) { return f->pinSendOneButton; }, command::Pin,
         [](const Bytes& b) { return std::to_string(std::stoi(Chars(b, 7, 4), nullptr, 16) >> 11); }, nullptr, nullptr,
         nullptr, {}, true},
        {"plan hour", [] { return psnplan::Fields::Hour; }, F::PsnPlanTab, [](F* f) { return f->planGrid; }, nullptr,
         2, 1, [](F* f) { return f->planSendOneButton; }, command::PsnPlan,
         [](const Bytes& b) { return PlanPair(b, 4); }, [](const std::string& v) { return v + ":30"; },
         [](const std::string& shown) { return shown.substr(0, shown.find(':')); }},
        {"plan minute", [] { return psnplan::Fields::Minute; }, F::PsnPlanTab, [](F* f) { return f->planGrid; },
         nullptr, 2, 1, [](F* f) { return f->planSendOneButton; }, command::PsnPlan,
         [](const Bytes& b) { return PlanPair(b, 6); }, [](const std::string& v) { return "12:" + v; },
         [](const std::string& shown) { return shown.substr(shown.find(':') + 1); }, nullptr,
         {psnplan::Fields::Hour}},
        {"plan day", [] { return psnplan::Fields::DatedDay; }, F::PsnPlanTab, [](F* f) { return f->planGrid; },
         nullptr, 2, 2, [](F* f) { return f->planSendOneButton; }, command::PsnPlan,
         [](const Bytes& b) { return PlanPair(b, 8); }, [](const std::string& v) { return v + "-06-2026"; },
         [](const std::string& shown) { return shown.substr(0, shown.find('-')); }, nullptr,
         {psnplan::Fields::DatedMonth, psnplan::Fields::ShownYear}},
        {"plan month", [] { return psnplan::Fields::DatedMonth; }, F::PsnPlanTab, [](F* f) { return f->planGrid; },
         nullptr, 2, 2, [](F* f) { return f->planSendOneButton; }, command::PsnPlan,
         [](const Bytes& b) { return PlanPair(b, 10); }, [](const std::string& v) { return "15-" + v + "-2026"; },
         [](const std::string& shown) {
             const std::size_t from = shown.find('-') + 1;
             return shown.substr(from, shown.find('-', from) - from);
         },
         nullptr,
         {psnplan::Fields::DatedDay, psnplan::Fields::ShownYear}},
        {"plan year", [] { return psnplan::Fields::ShownYear; }, F::PsnPlanTab, [](F* f) { return f->planGrid; },
         nullptr, 2, 2, [](F* f) { return f->planSendOneButton; }, command::PsnPlan,
         [](const Bytes& b) {
             const std::string two = PlanPair(b, 12);
             return two.empty() ? two : std::to_string(psnplan::FullYear(std::stoi(two)));
         },
         [](const std::string& v) { return "15-06-" + v; }, [](const std::string& shown) { return shown.substr(6); },
         [](long typed) { return typed < 100 ? long(psnplan::FullYear(int(typed))) : typed; },
         {psnplan::Fields::LineYear}},
    };
    return controls;
}

const TypedControl& Control(const std::string& name) {
    for (const TypedControl& c : Controls())
        if (name == c.name) return c;
    throw std::logic_error("no control " + name);
}

struct PsnFieldTyping : PsnFixture {
    // The plan's page rule depends on the page count: three pages (one digit) or twelve (two).
    void startWithPages(int pages) {
        start(false, {{"PSN Pages Enable", "On"}, {"PSN Plan Enable", "On"}});
        const std::string file = TheConfigData->Path() + "/" + TheConfigData->File();
        ASSERT_TRUE(profile::Write(file, "PSN Pages", "MaxPsnPagesNum", std::to_string(pages)));
        profile::ClearCache();
        const bool linkOk = LinkOk;
        LinkOk = false;
        ThePsnPageData->GetIni();
        LinkOk = linkOk;
        ThePsnPageData->SetActive(0, 3, true);  // an inactive name goes out with rotation time 0
        open();
    }

    // Types `typed` into the control, clicks Send One, and judges what became of it.
    void TypeAndSend(const TypedControl& c, const std::string& typed) {
        SCOPED_TRACE(std::string(c.name) + " typed \"" + typed + "\"");
        const record::FieldRule rule = c.rule();
        form->activateWindow();
        QApplication::setActiveWindow(form);
        form->tabWidget->setCurrentIndex(c.tab);
        QApplication::processEvents();
        messages().clear();
        frames().clear();
        const int beepsBefore = beeps();
        QString shown, stored;
        if (c.grid) {
            UnboundGrid* g = c.grid(form);
            select(g, c.row, c.col);
            stored = g->ColumnText(c.col);
            g->setFocus();
            typeCell(g, "0");
            // Empties the cell: as many Backspaces as it holds.
            for (int i = 0; i < 70; ++i) type(editorOf(g), QString(QChar(8)));
            typeCell(g, QString::fromStdString(c.compose ? c.compose(typed) : typed));
            shown = g->Text();
        } else {
            QLineEdit* box = c.box(form);
            stored = box->text();
            box->setFocus();
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClicks(box, QString::fromStdString(typed));
            shown = box->text();
        }
        const std::string kept = ToAnsi(shown);
        const int dropped = int(typed.size()) - int(kept.size());
        QTest::mouseClick(c.sendOne(form), Qt::LeftButton);
        QApplication::processEvents();

        bool named = false;
        std::vector<record::FieldRule> rules = c.cellRules;
        rules.push_back(rule);
        for (const ShownMessage& m : messages())
            for (const record::FieldRule& r : rules)
                named = named || (m.text.find(std::string(" ") + r.name + " ") != std::string::npos &&
                                  m.text.find("takes " + r.Takes() + ".") != std::string::npos);
        const Bytes* frame = nullptr;
        for (const Bytes& f : frames())
            if (f.size() > 2 && f[1] == c.code) frame = &f;
        if (named && c.putsBack) {
            // Refused by name and put back: what goes out is the stored value.
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(Canonical(rule, c.sent(*frame)), Canonical(rule, ToAnsi(stored)));
        } else if (named) {
            // Refused by name: the row stays in edit, and Send One sends nothing meanwhile.
            EXPECT_EQ(frame, nullptr) << "sent " << c.sent(*frame) << " after the refusal";
        } else if (c.compose) {
            // Taken: the part shows the typed number (less the keys the grid drops, which are no
            // digits), and that goes out.
            std::string digits;
            for (char ch : typed)
                if (ch >= '0' && ch <= '9') digits += ch;
            const std::string part = c.part(kept);
            const auto number = rule.NumberOf(digits);
            ASSERT_TRUE(number.has_value()) << "shown " << kept << " for no digit typed, unsaid";
            EXPECT_EQ(Canonical(rule, part), std::to_string(*number)) << "shown " << kept;
            ASSERT_NE(frame, nullptr) << "nothing sent and nothing said";
            EXPECT_EQ(Canonical(rule, c.sent(*frame)), std::to_string(c.shownAs ? c.shownAs(*number) : *number))
                << "sent otherwise than typed";
        } else {
            // Taken: the cell shows what was typed, less the keys refused with a beep, and that
            // goes out.
            EXPECT_TRUE(KeptOf(typed, kept)) << "shown " << kept;
            // A key the field does not take is dropped with a beep, or (the plan grid drops
            // keys silently) it is no digit of a number field.
            bool silentOnly = c.code == command::PsnPlan && rule.kind == record::FieldKind::Number;
            for (std::size_t i = 0, k = 0; i < typed.size(); ++i) {
                if (k < kept.size() && kept[k] == typed[i]) {
                    ++k;
                } else if (typed[i] >= '0' && typed[i] <= '9') {
                    silentOnly = false;
                }
            }
            if (!silentOnly) {
                EXPECT_EQ(beeps() - beepsBefore, dropped) << "keys dropped without a beep";
            }
            ASSERT_NE(frame, nullptr) << "nothing sent and nothing said";
            // Every key refused: nothing was typed, and the stored value stays.
            const std::string goesOut = kept.empty() ? ToAnsi(stored) : kept;
            EXPECT_EQ(Canonical(rule, c.sent(*frame)), Canonical(rule, goesOut)) << "sent otherwise than typed, unsaid";
        }
        // The edit goes: the next value starts from the stored one.
        if (c.grid) {
            UnboundGrid* g = c.grid(form);
            QApplication::processEvents();
            g->AbandonRow();
        }
    }

    void TypeEveryValue(const char* only = nullptr) {
        for (const TypedControl& c : Controls()) {
            if (only && std::string(only) != c.name) continue;
            for (const std::string& v : ValuesFor(c.rule())) TypeAndSend(c, v);
        }
    }
};

TEST_F(PsnFieldTyping, EveryFieldTakesWhatItsRuleTakesOrNamesItWithThreePages) {
    startWithPages(3);
    TypeEveryValue();
}

TEST_F(PsnFieldTyping, APlanPageOfTwoDigitsWithTwelvePages) {
    startWithPages(12);
    TypeEveryValue("plan page");
    TypeAndSend(Control("plan page"), "11");
}

// The cases the record's rule and the old grid disagreed on, pinned: RT 08's rotation time 150
// goes out as typed ("?0" on the line), and a plan page beyond the page count is named.
TEST_F(PsnFieldTyping, RotationTime150GoesOutAsTyped) {
    startWithPages(3);
    const TypedControl& rt = Control("RT rotation time");
    TypeAndSend(rt, "150");
    EXPECT_EQ(TheRtData->RotationTime(8), 150);
    ASSERT_FALSE(frames().empty());
    EXPECT_EQ(Chars(frames().back(), 3, 2), "?0");
}

TEST_F(PsnFieldTyping, APlanPageBeyondThePageCountIsNamed) {
    startWithPages(3);
    TypeAndSend(Control("plan page"), "12");
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages().front().text, "Plan 002 PSN Page 12: the field takes 0 to 2.");
    for (const Bytes& f : frames()) EXPECT_NE(f[1], command::PsnPlan) << "a page the list lacks went out";
}

// ---- the AF frequency boxes ----------------------------------------------------------------

// A frequency typed into a box of an AF list: each edge of the field, one beyond each, a value
// off the channels and a character the box does not take. Left with Tab, it is taken and sent as
// typed, brought to the channel the line carries and said so once, or refused by name (the box
// keeps the focus, nothing is stored).
struct FrequencyEntry {
    const char* typed;
    const char* said;  // the one message leaving the box gives; nullptr for none
    Bytes line;        // the list's codes as Send puts them out; empty when refused
};

const std::string AfATakes =
    "the field takes 0, 87.525 to 107.975 MHz on 25 kHz steps, or 153 to 279 or 531 to 1602 kHz on 9 kHz channels.";
const std::string AfBTakes = "the field takes 0 or 87.6 to 107.9 MHz on 100 kHz steps.";

struct AfFrequencyTyping : PsnFixture {
    void openOn(bool methodA) {
        start(false, {{"PSN Pages Enable", "Off"}, {"AF Method A", methodA ? "On" : "Off"}});
        open();
        form->tabWidget->setCurrentIndex(methodA ? PsnRtPinAfForm::AfATab : PsnRtPinAfForm::AfBTab);
    }

    // Types e.typed into the box, leaves it with Tab and judges it; `reset` stores the list's
    // starting values and shows them, `held` is the entry the record keeps.
    void typeLeaveAndSend(QLineEdit* box, QPushButton* send, record::FrequencyList list, const FrequencyEntry& e,
                          const std::function<void()>& reset, const std::function<float()>& held) {
        SCOPED_TRACE(std::string("typed \"") + e.typed + "\"");
        reset();
        const float before = held();
        EmptyBoxInFront(form, box);
        messages().clear();
        frames().clear();
        QTest::keyClicks(box, QString::fromLatin1(e.typed));
        EXPECT_TRUE(messages().empty()) << "said while typing: " << messages()[0].text;
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
        if (e.said) {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].text, e.said);
        } else {
            EXPECT_TRUE(messages().empty()) << "said: " << messages()[0].text;
        }
        // The box shows the entry as it goes out.
        EXPECT_EQ(ToAnsi(box->text()), record::FrequencyForm(list).Text(held()));
        if (e.line.empty()) {
            EXPECT_EQ(held(), before) << "a refused entry was stored";
            EXPECT_TRUE(box->hasFocus()) << "the refused box let the focus go";
            return;
        }
        messages().clear();
        QTest::mouseClick(send, Qt::LeftButton);
        QApplication::processEvents();
        Bytes frame;
        for (const Bytes& f : frames())
            if (f.size() >= 57 && f[1] == command::Af && f[2] == 0) frame = f;
        ASSERT_FALSE(frame.empty()) << "nothing sent";
        EXPECT_EQ(AfCodesOf(frame), e.line);
    }
};

TEST_F(AfFrequencyTyping, MethodABoxTakesSendsBringsOrRefusesByName) {
    openOn(true);
    const std::string item = "AF method A entry 00 frequency ";
    const std::string no = "WARNING! Not Allowed.\n" + item;
    const std::string e875 = no + "87.5: " + AfATakes, e874 = no + "87.4: " + AfATakes, e108 = no + "108: " + AfATakes,
                      e152 = no + "152: " + AfATakes, e280 = no + "280: " + AfATakes, e530 = no + "530: " + AfATakes,
                      e1603 = no + "1603: " + AfATakes, e9876 = no + "98.76: " + AfATakes,
                      e108025 = no + "108.025: " + AfATakes, e107985 = no + "107.985: " + AfATakes;
    const std::string b155 = item + "155 is taken as 153 kHz, the channel the line carries.";
    const std::string b1000 = item + "1000 is taken as 999 kHz, the channel the line carries.";
    const std::string b876251 = item + "87.6251 is taken as 87.625 MHz, the channel the line carries.";
    const FrequencyEntry cases[] = {
        {"87.6", nullptr, AfCodeList({225, 1})},
        {"87.525", nullptr, AfCodeList({226, 205, 253, 0})},
        {"107.9", nullptr, AfCodeList({225, 204})},
        {"107.975", nullptr, AfCodeList({226, 205, 255, 204})},
        {"153", nullptr, AfCodeList({225, 205, 250, 1})},
        {"279", nullptr, AfCodeList({225, 205, 250, 15})},
        {"531", nullptr, AfCodeList({225, 205, 250, 16})},
        {"1602", nullptr, AfCodeList({225, 205, 250, 135})},
        {"87.5", e875.c_str(), {}},  // goes out as no frequency
        {"87.4", e874.c_str(), {}},
        {"108", e108.c_str(), {}},
        {"152", e152.c_str(), {}},
        {"280", e280.c_str(), {}},
        {"530", e530.c_str(), {}},
        {"1603", e1603.c_str(), {}},
        {"98.76", e9876.c_str(), {}},  // off the 25 kHz steps
        {"108.025", e108025.c_str(), {}},  // 25 kHz above code 205, which the FM code rule does not take
        {"107.985", e107985.c_str(), {}},  // beyond the last code's 75 kHz
        {"155", b155.c_str(), AfCodeList({225, 205, 250, 1})},
        {"1000", b1000.c_str(), AfCodeList({225, 205, 250, 68})},
        {"87.6251", b876251.c_str(), AfCodeList({226, 205, 253, 1})},
        {"9x8.8", nullptr, AfCodeList({225, 113})},  // the key filter drops the letter
    };
    for (const FrequencyEntry& e : cases)
        typeLeaveAndSend(form->afAFreqEdits[0], form->afASendButton, record::FrequencyList::AfA, e,
                         [&] {
                             for (int16_t i = 0; i < AfAData::EntryCount; ++i) TheAfAData->SetFreq(i, 0.0f);
                             for (int i = 0; i < AfAData::EntryCount; ++i) form->ShowAfAFreq(i);
                             form->EnableAfABoxes();
                         },
                         [] { return TheAfAData->Freq(0); });
}

TEST_F(AfFrequencyTyping, MethodBBoxesTakeSendBringOrRefuseByName) {
    openOn(false);
    const std::string alt = "AF list 00 frequency 01 ", main = "AF list 00 main frequency ";
    const std::string no = "WARNING! Not Allowed.\n";
    const std::string e875 = no + alt + "87.5: " + AfBTakes, e874 = no + alt + "87.4: " + AfBTakes,
                      e108 = no + alt + "108: " + AfBTakes, m108 = no + main + "108: " + AfBTakes;
    const std::string b9875 = alt + "98.75 is taken as 98.7 MHz, the channel the line carries.";
    const std::string m9875 = main + "98.75 is taken as 98.7 MHz, the channel the line carries.";
    const FrequencyEntry alternatives[] = {
        {"87.6", nullptr, AfCodeList({227, 25, 1, 25})},
        {"107.9", nullptr, AfCodeList({227, 25, 25, 204})},
        {"87.5", e875.c_str(), {}},  // goes out as no frequency
        {"87.4", e874.c_str(), {}},
        {"108", e108.c_str(), {}},
        {"98.75", b9875.c_str(), AfCodeList({227, 25, 25, 112})},
        {"9x8.8", nullptr, AfCodeList({227, 25, 25, 113})},  // the key filter drops the letter
    };
    // List 00 with the main frequency 90.0 and, for the main box, the alternative 99.1.
    const auto list = [&](float alternative) {
        return [this, alternative] {
            TheAfBData->SetCurrentAfBListNum(0);
            TheAfBData->SetMainFreq(0, 90.0f);
            for (int16_t k = 0; k < 12; ++k) TheAfBData->SetListFreq(0, k, k == 0 ? alternative : 0.0f);
            form->ShowAfBList();
        };
    };
    for (const FrequencyEntry& e : alternatives)
        typeLeaveAndSend(form->afBFreqEdits[1], form->afBSendOneButton, record::FrequencyList::AfB, e, list(0.0f),
                         [] { return TheAfBData->ListFreq(0, 0); });
    const FrequencyEntry mains[] = {
        {"107.9", nullptr, AfCodeList({227, 204, 116, 204})},
        {"108", m108.c_str(), {}},
        {"98.75", m9875.c_str(), AfCodeList({227, 112, 112, 116})},
    };
    for (const FrequencyEntry& e : mains)
        typeLeaveAndSend(form->afBFreqEdits[0], form->afBSendOneButton, record::FrequencyList::AfB, e, list(99.1f),
                         [] { return TheAfBData->MainFreq(0); });
}

}  // namespace
