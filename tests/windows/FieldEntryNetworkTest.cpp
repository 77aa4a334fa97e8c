// Typing into the typed cells and boxes of the network and station windows, generated from the
// records' field tables: each field gets a value at each edge of its rule, one beyond it and a
// character it does not take, typed as keys. Each value is either taken and sent as typed (the
// frame the coder gets carries it), or refused with a message that names the item, the field and
// what it takes; no value goes out changed without a word.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fakes/AfFrames.h"
#include "link/Utility.h"
#include "platform/qt/AnsiText.h"
#include "records/ConfigData.h"
#include "records/EonData.h"
#include "records/FieldRules.h"
#include "records/FrequencyChannels.h"
#include "records/LiData.h"
#include "records/TdcData.h"
#include "records/TmcData.h"
#include "windows/common/FieldEntryNet.h"
#include "windows/main/ConnectionForm.h"
#include "windows/network/EonLiForm.h"
#include "windows/network/TdcIhForm.h"
#include "windows/station/CtTpDiPiForm.h"
#include "windows/station/TaPtyMsForm.h"
#include "windows/common/Spinner.h"
#include "link/LinkCodes.h"
#include "platform/Profile.h"
#include "records/IhData.h"
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include "NetworkTestSupport.h"
#include "OperatorInput.h"
#include "StationFixture.h"
#include "windows/ConnectionBench.h"

namespace {

using record::FieldKind;
using record::FieldRule;

// The values typed into a field, generated from its rule: each edge, one beyond, and a character
// the field does not take.
std::vector<std::string> TypedValues(const FieldRule& rule) {
    if (rule.kind == FieldKind::Text) {
        const std::string bits = rule.characters && *rule.characters ? rule.characters : "A";
        const std::size_t n = std::size_t(rule.max);
        std::string longer(n + 1, bits.back());
        std::string other(n, bits.front());
        other.back() = '2';
        return {std::string(n, bits.front()), std::string(n, bits.back()), std::string(n - 1, bits.back()), longer, other};
    }
    return {rule.Written(rule.min), rule.Written(rule.max), rule.Written(rule.max + 1), rule.Written(rule.min) + "x"};
}

// One typed control: the field's rule, how the messages name its item, how a value is typed and
// sent, and what the last frame sent carries in the field (nothing when none went out).
struct TypedControl {
    std::string item;
    const FieldRule* rule;
    std::function<void(const std::string&)> type;
    std::function<void()> send;
    std::function<std::optional<std::string>()> sent;
};

// The value as the field compares it: a number's value, a text as it is.
std::string Value(const FieldRule& rule, const std::string& text) {
    if (rule.kind == FieldKind::Text) return text;
    const auto n = rule.NumberOf(text);
    return n ? std::to_string(*n) : "?" + text;
}

// What remains of a typed text when the control refuses, key by key, the characters its field
// never takes and, in a text box, the keys beyond its length (a beep says so at each).
std::string KeptKeys(const FieldRule& rule, const std::string& typed) {
    std::string kept;
    for (char k : typed) {
        const bool hex = std::isxdigit(static_cast<unsigned char>(k)) != 0;
        const bool digit = std::isdigit(static_cast<unsigned char>(k)) != 0;
        const bool text = rule.kind == FieldKind::Text;
        const bool taken = text ? !rule.characters || std::string(rule.characters).find(k) != std::string::npos
                           : rule.kind == FieldKind::Hex ? hex
                                                          : digit;
        // An editor stops at its field's length (a number's digits): a key beyond it is refused too.
        const long length = text ? rule.max : rule.width;
        if (taken && !(length > 0 && kept.size() >= std::size_t(length))) kept += k;
    }
    return kept;
}

void CheckTyping(const TypedControl& c, std::vector<ShownMessage>& messages, const std::function<void()>& giveUp,
                 const std::function<int()>& beeps = {}) {
    for (const std::string& typed : TypedValues(*c.rule)) {
        SCOPED_TRACE(c.item + " " + c.rule->name + " \"" + typed + "\"");
        messages.clear();
        const int beepsBefore = beeps ? beeps() : 0;
        c.type(typed);
        const int refusedKeys = beeps ? beeps() - beepsBefore : 0;
        c.send();
        const std::optional<std::string> sent = c.sent();
        if (c.rule->TakesText(typed)) {
            // Taken: sent as typed, without a word.
            EXPECT_TRUE(messages.empty()) << messages[0].text;
            ASSERT_TRUE(sent.has_value());
            EXPECT_EQ(Value(*c.rule, *sent), Value(*c.rule, typed));
        } else if (refusedKeys > 0 && messages.empty()) {
            // Each character the field never takes was refused as it was typed, with a beep; the
            // rest is what the control shows and sends.
            EXPECT_EQ(refusedKeys, int(typed.size() - KeptKeys(*c.rule, typed).size()));
            ASSERT_TRUE(sent.has_value());
            EXPECT_EQ(Value(*c.rule, *sent), Value(*c.rule, KeptKeys(*c.rule, typed)));
        } else {
            // Refused by name, with what the field takes; what went out (if anything) is not
            // something made of the typed text.
            ASSERT_FALSE(messages.empty()) << "refused without a word";
            const std::string said = messages[0].text;
            EXPECT_NE(said.find(c.item + " " + c.rule->name + " "), std::string::npos) << said;
            EXPECT_NE(said.find(": the field takes " + fieldentry::Takes(*c.rule)), std::string::npos) << said;
            if (sent) {
                EXPECT_NE(Value(*c.rule, *sent), Value(*c.rule, typed));
            }
        }
        giveUp();
    }
}

// The EON-LI window opened as the main window's button opens it, in front.
EonLiForm* OpenEonLiInFront(NetworkBench& net) {
    EonLiForm* form = OpenThroughMainWindow(net, "EonLiForm", &OpenEonLiForm);
    if (!form) return nullptr;
    form->activateWindow();
    QApplication::setActiveWindow(form);
    return form;
}

// ---- the TMC and TDC grids ----------------------------------------------------------------------

struct NetworkTyping : ::testing::Test {
    std::unique_ptr<NetworkBench> net;
    TdcIhForm* form = nullptr;

    void open(int tab) {
        TheTdcIhState() = {};
        net = std::make_unique<NetworkBench>(false);
        form = OpenThroughMainWindow(*net, "TdcIhForm", &OpenTdcIhForm);
        ASSERT_TRUE(form);
        form->tabWidget->setCurrentIndex(tab);
        form->activateWindow();
        QApplication::setActiveWindow(form);
        QApplication::processEvents();
    }
    void TearDown() override {
        CloseWindow(form, &OpenTdcIhForm);
        net.reset();
        TheTdcIhState() = {};
    }
    // Types into cell (row, col) as keys and clicks Send One.
    TypedControl cell(const std::string& item, const FieldRule& rule, UnboundGrid* grid, int row, int col,
                      QPushButton* sendOne, uint8_t code, std::function<std::string(const Bytes&)> field) {
        return {item, &rule,
                [=](const std::string& typed) {
                    SelectCell(grid, row, col);
                    grid->setFocus();
                    for (char k : typed) QTest::keyClick(GridKeyTarget(grid), k);
                },
                [this, sendOne] {
                    net->coder().frames.clear();
                    QTest::mouseClick(sendOne, Qt::LeftButton);
                    QApplication::processEvents();
                },
                [this, code, field]() -> std::optional<std::string> {
                    for (const Bytes& f : net->coder().frames)
                        if (f.size() > 3 && f[1] == code) return field(f);
                    return std::nullopt;
                }};
    }
    std::function<int()> beeps() {
        return [this] { return net->bench.platform.dialogs.beeps; };
    }
    std::function<void()> giveUp(UnboundGrid* grid) {
        return [grid] {
            GridKey(grid, Qt::Key_Escape);
            grid->Refresh();
        };
    }
};

// A field the frame carries as it is written (a hexadecimal field as hexadecimal digits).
std::function<std::string(const Bytes&)> At(std::size_t at, std::size_t width) {
    return [=](const Bytes& f) { return std::string(f.begin() + long(at), f.begin() + long(at + width)); };
}
// A decimal field the frame carries in hexadecimal digits.
std::function<std::string(const Bytes&)> HexAt(std::size_t at, std::size_t width) {
    return [=](const Bytes& f) {
        return std::to_string(HexToInt(std::string(f.begin() + long(at), f.begin() + long(at + width))));
    };
}

TEST_F(NetworkTyping, TmcMessageCells) {
    open(TdcIhForm::TmcTab);
    UnboundGrid* grid = form->tmcGrid;
    struct Column {
        const FieldRule& rule;
        int col;
        std::size_t at, width;  // in the message frame, hexadecimal
    } columns[] = {{TmcFields::Location, 1, 6, 4},
                   {TmcFields::Events, 2, 3, 3},
                   {TmcFields::Duration, 3, 13, 1},
                   {TmcFields::Extent, 5, 11, 1},
                   {TmcFields::Repetition, 7, 14, 1}};
    for (const Column& c : columns)
        CheckTyping(cell("TMC message 01", c.rule, grid, 1, c.col, form->tmcSendOneButton, 34, HexAt(c.at, c.width)),
                    net->messages(), giveUp(grid), beeps());
}

TEST_F(NetworkTyping, TdcCells) {
    open(TdcIhForm::TdcTab);
    // The address cell: its hexadecimal digits in the frame; the commands: their bits.
    auto bits = [](std::size_t at, std::size_t digits, std::size_t count) {
        return [=](const Bytes& f) {
            return HexToBin(std::string(f.begin() + long(at), f.begin() + long(at + digits)), count);
        };
    };
    CheckTyping(cell("TDC sub-channel 02", Tdc0Fields::Address, form->tdc0Grid, 2, 1, form->tdcSendOneButton, 17,
                     At(4, 3)),
                net->messages(), giveUp(form->tdc0Grid), beeps());
    CheckTyping(cell("TDC sub-channel 02", Tdc0Fields::Command, form->tdc0Grid, 2, 2, form->tdcSendOneButton, 17,
                     bits(7, 5, 20)),
                net->messages(), giveUp(form->tdc0Grid), beeps());
    QTest::mouseClick(form->tdcGrid->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    CheckTyping(cell("TDC channel 03", TdcFields::Command, form->tdcGrid, 2, 1, form->tdcSendOneButton, 17,
                     bits(4, 8, 32)),
                net->messages(), giveUp(form->tdcGrid), beeps());
}

// ---- the clock's boxes ----------------------------------------------------------------------------

struct StationTyping : StationFixture {
    CtTpDiPiForm* form = nullptr;
    void SetUp() override {
        TheCtTpDiPiState() = CtTpDiPiState{};
        StationFixture::SetUp();
        // Numbers no typed value begins like, so that each box judges its own entry alone.
        TheConfigData->SetDatePsn(60);
        TheConfigData->SetHourPsn(50);
        ASSERT_TRUE(OpenRegisteredWindow("CtTpDiPiForm"));
        form = CtTpDiPiForm::Current();
        ASSERT_TRUE(form);
        form->activateWindow();
        QApplication::setActiveWindow(form);
        QApplication::processEvents();
    }
    TypedControl box(const std::string& item, const FieldRule& rule, QLineEdit* edit, std::size_t at,
                     std::function<std::string(const std::string&)> fromLine) {
        return {item, &rule,
                [=](const std::string& typed) {
                    QTest::mouseClick(edit, Qt::LeftButton);
                    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                    for (char k : typed) QTest::keyClick(edit, k);
                },
                [this] {
                    frames().clear();
                    QTest::mouseClick(form->clockSendButton, Qt::LeftButton);
                    QApplication::processEvents();
                },
                [this, at, fromLine]() -> std::optional<std::string> {
                    for (const Bytes& f : frames())
                        if (f.size() > at + 2 && f[1] == 16) return fromLine(std::string(f.begin() + long(at), f.begin() + long(at + 2)));
                    return std::nullopt;
                }};
    }
};

TEST_F(StationTyping, ClockPsnNumbers) {
    auto decimal = [](const std::string& pair) { return std::to_string((pair[0] - '0') * 10 + (pair[1] - '0')); };
    auto putBack = [this] {
        TheConfigData->SetDatePsn(60);
        TheConfigData->SetHourPsn(50);
        form->datePsnEdit->setText("60");
        form->hourPsnEdit->setText("50");
    };
    auto keysRefused = [this] { return beeps(); };
    CheckTyping(box("CT", StationFields::DatePsn, form->datePsnEdit, 14, decimal), messages(), putBack, keysRefused);
    CheckTyping(box("CT", StationFields::HourPsn, form->hourPsnEdit, 16, decimal), messages(), putBack, keysRefused);
}

// The PI box holds the country code, the coverage and the programme number: the country code's
// edges go out as typed, a country code below its field is refused by name and nothing is sent.
TEST_F(StationTyping, PiCountryCode) {
    form->tabWidget->setCurrentIndex(1);
    const FieldRule& rule = StationFields::Country;
    for (long country : {rule.min - 1, rule.min, rule.max}) {
        const std::string typed = rule.Written(country) + "A01";
        SCOPED_TRACE(typed);
        messages().clear();
        TypeOver(form->piEdit, QString::fromStdString(typed));
        frames().clear();
        QTest::mouseClick(form->piSendButton, Qt::LeftButton);
        QApplication::processEvents();
        if (rule.Holds(country)) {
            EXPECT_TRUE(messages().empty()) << messages()[0].text;
            ASSERT_EQ(frames().size(), 1u);
            EXPECT_EQ(std::string(frames()[0].begin() + 3, frames()[0].begin() + 7), typed);
        } else {
            EXPECT_TRUE(frames().empty());
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].text, "PI " + typed + " " + rule.name + " " + rule.Written(country) +
                                              ": the field takes " + rule.Takes() + ".");
            form->piEdit->setText("5A01");
            form->piEditLostFocus();
        }
    }
}

// ---- the hexadecimal boxes of the EON and LI tabs --------------------------------------------

// Each hexadecimal box generated from its field: every value at each edge and one beyond, typed
// with all the box's digits, and a character that is no hexadecimal digit. The key filter drops
// any key the box does not take (a character that is no digit, a key beyond a full box) as it
// always has; what the box then holds goes out as typed when its field takes it (all its digits,
// within its range, which need not span all of them), or leaving it for Send refuses it with the
// item, the field and what it takes, and nothing goes out.
TEST(HexBoxTyping, GeneratedFromTheFieldTables) {
    NetworkBench net;
    EonLiForm* form = OpenEonLiInFront(net);
    ASSERT_TRUE(form);
    const std::string eonItem = "EON network " + std::to_string(TheEonData->CurrentList());
    struct Box {
        std::string item;
        const FieldRule& rule;
        QLineEdit* box;
        int tab;
        QPushButton* send;
        uint8_t code;
        std::size_t at;  // the field in the frame
    } boxes[] = {
        {"LI", LiFields::Lsn, form->liLsnEdit, EonLiForm::LiTab, form->liSendButton, 27, 6},
        {eonItem, EonFields::Pi, form->eonPiEdit, EonLiForm::EonTab, form->eonSendOneButton, 22, 43},
        {eonItem, EonFields::Pin, form->eonPinEdit, EonLiForm::EonTab, form->eonSendOneButton, 22, 15},
    };
    for (const Box& b : boxes) {
        form->tabWidget->setCurrentIndex(b.tab);
        const std::size_t width = std::size_t(b.rule.width);
        const std::string digits = IntToHex(b.rule.min, b.rule.width);
        std::vector<std::string> typed = {digits, IntToHex(b.rule.max, b.rule.width), IntToHex(b.rule.max + 1, b.rule.width),
                                          digits.substr(0, width - 1), digits.substr(0, width - 1) + "G"};
        for (const std::string& t : typed) {
            SCOPED_TRACE(b.item + " " + b.rule.name + " \"" + t + "\"");
            const QString before = b.box->text();
            TypeOver(b.box, QString::fromStdString(t));
            std::string kept;
            for (char k : t)
                if (std::isxdigit(static_cast<unsigned char>(k)) && kept.size() < width) kept += k;
            EXPECT_EQ(b.box->text().toStdString(), kept);
            net.coder().frames.clear();
            net.messages().clear();
            QTest::mouseClick(b.send, Qt::LeftButton);
            QApplication::processEvents();
            // A value goes out when its field takes it: all its digits, within its range.
            if (kept.size() == width && b.rule.Holds(HexToInt(kept))) {
                ASSERT_EQ(net.coder().frames.size(), 1u);
                const Bytes& f = net.coder().frames[0];
                ASSERT_EQ(f[1], b.code);
                EXPECT_EQ(std::string(f.begin() + long(b.at), f.begin() + long(b.at + width)), kept);
                EXPECT_TRUE(net.messages().empty());
                continue;
            }
            EXPECT_TRUE(net.coder().frames.empty());
            ASSERT_EQ(net.messages().size(), 1u);
            EXPECT_EQ(net.messages()[0].text, b.item + " " + b.rule.name + " " + kept +
                                                  ": the field takes " + fieldentry::TakesDigits(b.rule) + ".");
            b.box->setText(before);
            QTest::mouseClick(b.send, Qt::LeftButton);  // leaves the mended box
            QApplication::processEvents();
        }
    }
    CloseWindow(form, &OpenEonLiForm);
}

// The EON name from its field: typed as keys, each edge of its length goes out as typed (with the
// blanks the line fills it with); a key beyond the field beeps and is dropped. A longer name pasted
// is refused by name and the stored name stays.
TEST(EonNameTyping, GeneratedFromTheFieldTable) {
    NetworkBench net;
    EonLiForm* form = OpenEonLiInFront(net);
    ASSERT_TRUE(form);
    form->tabWidget->setCurrentIndex(EonLiForm::EonTab);
    const std::string item = "EON network " + std::to_string(TheEonData->CurrentList());
    QLineEdit* box = form->eonPsnEdit;
    const TypedControl name{item, &EonFields::Psn,
                            [&](const std::string& typed) {
                                QTest::mouseClick(box, Qt::LeftButton);
                                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                                for (char k : typed) QTest::keyClick(box, k);
                            },
                            [&] {
                                net.coder().frames.clear();
                                QTest::mouseClick(form->eonSendOneButton, Qt::LeftButton);
                                QApplication::processEvents();
                            },
                            [&]() -> std::optional<std::string> {
                                for (const Bytes& f : net.coder().frames)
                                    if (f.size() > 11 && f[1] == 22) {
                                        std::string n(f.begin() + 3, f.begin() + 11);
                                        while (!n.empty() && n.back() == ' ') n.pop_back();
                                        return n;
                                    }
                                return std::nullopt;
                            }};
    CheckTyping(name, net.messages(), [] {}, [&] { return net.bench.platform.dialogs.beeps; });
    // Pasted longer than the field: refused by name, the stored name shown again.
    const std::string stored = TheEonData->Psn(TheEonData->CurrentList());
    net.messages().clear();
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QApplication::clipboard()->setText("OTHER NETWORK");
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(net.messages().size(), 1u);
    EXPECT_EQ(net.messages()[0].text, item + " name \"OTHER NETWORK\": the field takes at most 8 characters.");
    EXPECT_EQ(TheEonData->Psn(TheEonData->CurrentList()), stored);
    EXPECT_EQ(ToAnsi(box->text()), stored);
    CloseWindow(form, &OpenEonLiForm);
}

// ---- the CONNECTION window's address boxes ----------------------------------------------------

struct AddressTyping : ConnectionBench {};

TEST_F(AddressTyping, GeneratedFromTheFieldTable) {
    ConnectionForm* form = startWithConnectionInFront();
    ASSERT_TRUE(form);
    for (const bool newAddress : {false, true}) {
        QLineEdit* box = newAddress ? form->newAddressEdit : form->addressEdit;
        QPushButton* send = newAddress ? form->sendNewAddressButton : form->sendAddressButton;
        // The messages name the boxes "Coder address" and "Coder new address".
        const TypedControl address{newAddress ? "Coder new" : "Coder", &StationFields::Address,
                                   [=](const std::string& typed) {
                                       box->setFocus();
                                       box->selectAll();
                                       for (char k : typed) QTest::keyClick(box, k);
                                   },
                                   [=, this] {
                                       coder.frames.clear();
                                       QTest::mouseClick(send, Qt::LeftButton);
                                       QApplication::processEvents();
                                   },
                                   [this]() -> std::optional<std::string> {
                                       for (const Bytes& f : coder.frames)
                                           if (f.size() > 8 && f[1] == 8) {
                                               std::string a(f.begin() + 3, f.begin() + 8);
                                               while (!a.empty() && a.back() == ' ') a.pop_back();
                                               return a;
                                           }
                                       return std::nullopt;
                                   }};
        SCOPED_TRACE(newAddress ? "new address" : "address");
        CheckTyping(address, platform.dialogs.messages, [] {}, [this] { return int(platform.dialogs.beeps); });
    }
    EXPECT_TRUE(form->close());
}

// ---- controls that step or choose within their field ---------------------------------------------

// The CT offset is stepped, never typed: each edge of its field is reached and goes out as shown,
// and a step past an edge leaves the edge.
TEST_F(StationTyping, CtOffsetSpinnerReachesEachEdge) {
    const FieldRule& rule = StationFields::CtOffset;
    struct Case {
        long from;
        Qt::Key key;
        long sent;
    } cases[] = {{rule.max - 1, Qt::Key_Up, rule.max}, {rule.max, Qt::Key_Up, rule.max},
                 {rule.min + 1, Qt::Key_Down, rule.min}, {rule.min, Qt::Key_Down, rule.min}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.key == Qt::Key_Up ? " up" : " down"));
        TheConfigData->SetCtOffset(int16_t(c.from));
        form->ctOffsetSpinner->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(form->ctOffsetSpinner, c.key);
        EXPECT_EQ(TheConfigData->CtOffset(), c.sent);
        messages().clear();
        frames().clear();
        QTest::mouseClick(form->clockSendButton, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(frames().size(), 1u);
        const Bytes& f = frames()[0];
        EXPECT_EQ((f[18] - '0') * 10 + (f[19] - '0') - 24, c.sent);  // the line adds 24
        EXPECT_TRUE(messages().empty());
    }
}

// The programme type is chosen from a list that holds every value of its field: each edge goes
// out as chosen.
TEST(PtyChoice, EveryProgrammeTypeOfTheFieldIsOfferedAndSentAsChosen) {
    struct Fixture : StationFixture {
        void TestBody() override {}
    } station;
    station.SetUp();
    ASSERT_TRUE(OpenRegisteredWindow("TaPtyMsForm"));
    TaPtyMsForm* form = TaPtyMsForm::Current();
    ASSERT_TRUE(form);
    form->activateWindow();
    QApplication::setActiveWindow(form);
    const FieldRule& rule = StationFields::Pty;
    EXPECT_EQ(form->ptyCombo->count(), rule.max - rule.min + 1);
    for (const Qt::Key key : {Qt::Key_End, Qt::Key_Home}) {
        form->ptyCombo->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(form->ptyCombo, key);
        const long chosen = key == Qt::Key_End ? rule.max : rule.min;
        EXPECT_EQ(form->ptyCombo->currentIndex(), chosen);
        station.frames().clear();
        QTest::mouseClick(form->ptySendButton, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(station.frames().size(), 1u);
        const Bytes& f = station.frames()[0];
        EXPECT_EQ(f[1], command::Pty);
        EXPECT_EQ(std::string(f.begin() + 3, f.begin() + 5), IntToHex(chosen, 2));
        EXPECT_TRUE(station.messages().empty());
    }
    station.TearDown();
}

// The TMC system's numbers are stepped within their six bits: each edge is reached, a step past
// it wraps to the other edge, and what the box shows goes out.
TEST_F(NetworkTyping, TmcSystemSpinners) {
    open(TdcIhForm::TmcSystemTab);
    struct Spin {
        const char* name;
        const FieldRule& rule;
        Spinner* spinner;
        QLineEdit* box;
        std::size_t at;
    } spins[] = {{"LTN", TmcSystemFields::Ltn, form->ltnSpinner, form->ltnEdit, 3},
                 {"SID", TmcSystemFields::Sid, form->sidSpinner, form->sidEdit, 5}};
    for (const Spin& sp : spins) {
        struct Case {
            long from;
            Qt::Key key;
            long shown;
        } cases[] = {{sp.rule.max - 1, Qt::Key_Up, sp.rule.max}, {sp.rule.max, Qt::Key_Up, sp.rule.min},
                     {sp.rule.min, Qt::Key_Down, sp.rule.max}};
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(sp.name) + " " + std::to_string(c.from));
            if (sp.spinner == form->ltnSpinner) TheTmcData->SetLtn(uint8_t(c.from));
            else TheTmcData->SetSid(uint8_t(c.from));
            form->ShowTmcSystem();
            sp.spinner->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(sp.spinner, c.key);
            EXPECT_EQ(sp.box->text(), QString::number(c.shown));
            net->coder().frames.clear();
            net->messages().clear();
            QTest::mouseClick(form->tmcSystemSendButton, Qt::LeftButton);
            QApplication::processEvents();
            ASSERT_EQ(net->coder().frames.size(), 1u);
            const Bytes& f = net->coder().frames[0];
            EXPECT_EQ(HexToInt(std::string(f.begin() + long(sp.at), f.begin() + long(sp.at) + 2)), c.shown);
            EXPECT_TRUE(net->messages().empty());
        }
    }
}

// The IH tab's file name from its field: a name the field does not take is refused by name, with
// what it takes, and nothing is sent; a plain name is taken as typed.
TEST_F(NetworkTyping, IhFileName) {
    open(TdcIhForm::IhTab);
    QLineEdit* box = form->ihFileNameEdit;
    const QString before = box->text();
    for (const std::string typed : {"a/b", "..", "page.txt"}) {
        SCOPED_TRACE(typed);
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClicks(box, QString::fromStdString(typed));
        net->messages().clear();
        net->coder().frames.clear();
        QTest::mouseClick(form->ihSendSelectedButton, Qt::LeftButton);
        QApplication::processEvents();
        if (typed == "page.txt") {
            EXPECT_TRUE(net->messages().empty());
            EXPECT_EQ(TheIhData->FileName(0), typed);
            continue;
        }
        EXPECT_TRUE(net->coder().frames.empty());
        ASSERT_EQ(net->messages().size(), 1u);
        EXPECT_EQ(net->messages()[0].text, "IH page 00 " + std::string(IhFields::FileName.name) + " " + typed +
                                               ": the field takes " + IhFields::FileNameTakes + ".");
        box->setText(before);
    }
}

// The TA EON boxes: one for each network of the EON list, each sent as clicked (the boxes beyond
// the list's networks take no click: they have no flag to store or send).
TEST(TaEonTyping, EachBoxOfANetworkIsSentAsClickedTheOthersTakeNoClick) {
    NetworkBench net(false, [](const std::string& file) { profile::Write(file, "EON", "MaxListNum", "4"); });
    EonLiForm* form = OpenEonLiInFront(net);
    ASSERT_TRUE(form);
    form->tabWidget->setCurrentIndex(EonLiForm::TaEonTab);
    QApplication::processEvents();
    const int networks = TheEonData->MaxListNum();
    for (int k = 0; k < EonLiForm::TaEonBoxes; ++k) {
        SCOPED_TRACE(k);
        QCheckBox* box = form->taEonChecks[k];
        const bool before = box->isChecked();
        QTest::mouseClick(box, Qt::LeftButton);
        if (k >= networks) {
            EXPECT_FALSE(box->isEnabled());
            EXPECT_EQ(box->isChecked(), before);
            continue;
        }
        EXPECT_EQ(TheEonData->Ta(int16_t(k)), !before);
        net.coder().frames.clear();
        net.messages().clear();
        QTest::mouseClick(form->taEonSendOneButton, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(net.coder().frames.size(), 1u);
        const Bytes& f = net.coder().frames[0];
        EXPECT_EQ(f[1], command::EonTa);
        EXPECT_EQ(f[2], uint8_t(k));
        EXPECT_EQ(f[3], !before ? '1' : '0');
        EXPECT_TRUE(net.messages().empty());
    }
    CloseWindow(form, &OpenEonLiForm);
}

// The IH page text: a key the page cannot take beeps and is dropped; a paste of more than a page
// is refused whole and said, with what the page takes. What goes out is what the box shows.
TEST_F(NetworkTyping, IhPagePastedBeyondItsSize) {
    open(TdcIhForm::IhTab);
    QPlainTextEdit* box = form->ihPageText;
    box->setFocus();
    box->selectAll();
    QApplication::clipboard()->setText(QString(int(ih::PageSize) + 100, QChar('x')));
    net->messages().clear();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();  // the refusal is said once the change is over
    ASSERT_EQ(net->messages().size(), 1u);
    EXPECT_EQ(net->messages()[0].text,
              "IH page 00 page pasted: the field takes at most 2048 characters of the Windows-1252 code page, line "
              "breaks but no other control characters; nothing was taken.");
    EXPECT_EQ(TheIhData->Page(0).find('x'), std::string::npos);
    // A page's worth is taken.
    QApplication::clipboard()->setText(QString(int(ih::PageSize), QChar('x')));
    box->selectAll();
    net->messages().clear();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(net->messages().empty());
    EXPECT_EQ(TheIhData->Page(0), std::string(ih::PageSize, 'x'));
    // A key beyond the full page: a beep, no message.
    const int beeps = net->bench.platform.dialogs.beeps;
    net->messages().clear();
    QTest::keyClick(box, Qt::Key_Y);
    EXPECT_EQ(net->bench.platform.dialogs.beeps, beeps + 1);
    EXPECT_TRUE(net->messages().empty());
    EXPECT_EQ(TheIhData->Page(0), std::string(ih::PageSize, 'x'));
}
// ---- the EON frequency boxes ---------------------------------------------------------------

// Each frequency box of an EON network: each edge of its field, one beyond each, a value off the
// channels and a character the box does not take, typed as keys and left with Tab. Each is taken
// and goes out as typed (the code in the frame), is brought to the channel the line carries and
// said so once, or is refused by name (the box keeps the focus, nothing is stored).
TEST(EonFrequencyTyping, EachBoxTakesSendsBringsOrRefusesByName) {
    NetworkBench net;
    EonLiForm* form = OpenThroughMainWindow(net, "EonLiForm", &OpenEonLiForm);
    ASSERT_TRUE(form);
    form->tabWidget->setCurrentIndex(EonLiForm::EonTab);
    TheEonData->SetCurrentList(0);
    form->ShowEonList();
    const std::string item = "EON network 0 ";
    const std::string fm = ": the field takes 0 or 87.5 to 107.9 MHz on 100 kHz steps.";
    const std::string am = ": the field takes 0, or 153 to 279 or 531 to 1602 kHz on 9 kHz channels.";
    const std::string no = "WARNING! Not Allowed.\n" + item;
    const std::string carries = ", the channel the line carries.";
    struct Case {
        bool methodA;
        int k;
        std::string typed;
        std::string said;  // the one message leaving the box gives; empty for none
        int code;          // the code sent; -1 when refused
    } cases[] = {
        {true, 0, "87.5", "", 0},
        {true, 0, "87.6", "", 1},
        {true, 0, "107.9", "", 204},
        {true, 0, "87.4", no + "method A frequency 0 87.4" + fm, -1},
        {true, 1, "108", no + "method A frequency 1 108" + fm, -1},
        {true, 1, "107.97", no + "method A frequency 1 107.97" + fm, -1},  // its code is no channel
        {true, 1, "98.75", item + "method A frequency 1 98.75 is taken as 98.7 MHz" + carries, 112},
        {true, 1, "9x8.8", "", 113},  // the key filter drops the letter
        {false, 0, "87.6", "", 1},
        {false, 0, "107.9", "", 204},
        {false, 0, "108", no + "method B frequency 0 108" + fm, -1},
        {false, 0, "88.75", item + "method B frequency 0 88.75 is taken as 88.7 MHz" + carries, 12},
        {false, 9, "153", "", 1},
        {false, 9, "279", "", 15},
        {false, 9, "531", "", 16},
        {false, 9, "1602", "", 135},
        {false, 9, "152", no + "method B frequency 9 152" + am, -1},
        {false, 9, "280", no + "method B frequency 9 280" + am, -1},
        {false, 9, "530", no + "method B frequency 9 530" + am, -1},
        {false, 9, "1603", no + "method B frequency 9 1603" + am, -1},
        {false, 9, "160", item + "method B frequency 9 160 is taken as 153 kHz" + carries, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.methodA ? "A" : "B") + std::to_string(c.k) + " typed \"" + c.typed + "\"");
        if (c.methodA)
            TheEonData->SetAfA(0.0f, 0, int16_t(c.k));
        else
            TheEonData->SetAfB(0.0f, 0, int16_t(c.k));
        form->ShowEonList();
        QLineEdit* box = c.methodA ? form->eonAfAEdits[c.k] : form->eonAfBEdits[c.k];
        const auto held = [&] { return c.methodA ? TheEonData->AfA(0, int16_t(c.k)) : TheEonData->AfB(0, int16_t(c.k)); };
        const record::FrequencyList list =
            !c.methodA && c.k == 9 ? record::FrequencyList::EonAm : record::FrequencyList::EonFm;
        EmptyBoxInFront(form, box);
        net.messages().clear();
        QTest::keyClicks(box, QString::fromStdString(c.typed));
        EXPECT_TRUE(net.messages().empty()) << "said while typing";
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
        if (c.said.empty()) {
            EXPECT_TRUE(net.messages().empty()) << "said: " << net.messages()[0].text;
        } else {
            // Judged as a list, so that a failure still closes the window below.
            std::vector<std::string> said;
            for (const ShownMessage& m : net.messages()) said.push_back(m.text);
            EXPECT_EQ(said, std::vector<std::string>{c.said});
        }
        if (c.code < 0) {
            EXPECT_EQ(held(), 0.0f) << "a refused entry was stored";
            EXPECT_TRUE(box->hasFocus()) << "the refused box let the focus go";
            box->setText(QString::fromStdString(record::FrequencyForm(list).Text(0.0f)));  // mended, for the next case
            QTest::keyClick(box, Qt::Key_Tab);
            QApplication::processEvents();
            continue;
        }
        // Shown as it goes out, and sent so.
        EXPECT_EQ(ToAnsi(box->text()), record::FrequencyForm(list).Text(held()));
        net.coder().frames.clear();
        net.messages().clear();
        QTest::mouseClick(form->eonSendOneButton, Qt::LeftButton);
        QApplication::processEvents();
        Bytes frame;
        for (const Bytes& f : net.coder().frames)
            if (f.size() > 45 && f[1] == 22) frame = f;
        EXPECT_FALSE(frame.empty()) << "nothing sent";
        if (!frame.empty()) {
            EXPECT_EQ(HexPairAt(frame, 3 + std::size_t(c.methodA ? 16 + 2 * c.k : 20 + 2 * c.k)), c.code);
        }
    }
    CloseWindow(form, &OpenEonLiForm);
}

}  // namespace
