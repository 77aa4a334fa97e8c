// Every message that names an item of a grid names it as the grid labels it: the row check's
// refusal of what was typed, the send's refusal of a value the line cannot carry, the read's
// report of a value beyond its field, and the closing setup window's list of edits a shorter list
// drops. The label is read from the grid as the operator sees it, record by record. The items
// that are no grid rows (EON networks, TA EON flags, IH pages, AF method B lists, EDIT GROUPS'
// groups) are read from the boxes, lists and labels that show them, and their editors' refusals
// of a paste are checked too.
#include <QAbstractItemView>
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QTest>
#include <cctype>
#include <gtest/gtest.h>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "link/LinkCodes.h"
#include "link/LinkState.h"
#include "records/AfBData.h"
#include "records/EonData.h"
#include "records/GroupsData.h"
#include "records/IhData.h"
#include "records/IniManagement.h"
#include "records/PinData.h"
#include "records/PsnData.h"
#include "records/PsnPageData.h"
#include "records/RtData.h"
#include "records/TdcData.h"
#include "records/TmcData.h"
#include "windows/common/Spinner.h"
#include "windows/network/EonLiForm.h"
#include "windows/network/TdcIhForm.h"
#include "windows/station/EditGroupsForm.h"
#include "FieldEditorHarness.h"
#include "NetworkTestSupport.h"
#include "OperatorInput.h"
#include "PsnFixture.h"
#include "StationFixture.h"

namespace {

// True when `text` holds `label` as a name of its own: not inside a longer number or word
// ("PIN 07" is not in "PIN 007", "07" not in "1007").
bool NamesLabel(const std::string& text, const std::string& label) {
    for (std::size_t at = text.find(label); at != std::string::npos; at = text.find(label, at + 1)) {
        const bool before = at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]));
        const std::size_t end = at + label.size();
        const bool after = end == text.size() || !std::isdigit(static_cast<unsigned char>(text[end]));
        if (before && after) return true;
    }
    return false;
}

// A list shown in a grid, and how each message naming one of its items comes about.
struct NamedList {
    const char* name;
    std::function<UnboundGrid*()> grid;
    std::function<QPushButton*()> read, sendOne;
    int refusedCol;
    const char* refused;  // typed there, refused by the row check
    int editedCol;
    const char* edited;  // typed there, taken: an edit not saved
    // Stores a value the send refuses; none when every value the record holds goes out.
    std::function<void(int)> unsendable;
    // The coder's reply for item i holding a value beyond its field; none when every value a
    // reply can carry is one of the fields'.
    std::function<Bytes(int)> beyond;
    // The list's size key (none for a list of fixed size), and the names of the edits that a load
    // of the file's size drops.
    const char* sizeSection;
    const char* sizeKey;
    std::function<std::vector<std::string>()> dropped;
};

template <class Record>
std::vector<std::string> DroppedBy(const Record& inUse) {
    const bool linkOk = LinkOk;
    LinkOk = false;  // the size of the file
    const Record loaded;
    LinkOk = linkOk;
    return inUse.EditsDroppedBy(loaded);
}

void ClickCell(UnboundGrid* grid, int row, int col) {
    const QRect cell = grid->visualRect(grid->model()->index(row, col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QApplication::processEvents();
}

// Opens the cell with the text's first character, then types the whole text over it.
void TypeOver(UnboundGrid* grid, int row, int col, const QString& text) {
    ClickCell(grid, row, col);
    QTest::keyClick(GridKeyTarget(grid), text[0].toLatin1());
    QLineEdit* editor = grid->findChild<QLineEdit*>();
    for (QLineEdit* e : grid->findChildren<QLineEdit*>())
        if (e->isVisible()) editor = e;
    ASSERT_TRUE(editor && editor->isVisible());
    editor->selectAll();
    for (QChar c : text) QTest::keyClick(editor, c.toLatin1());
}

// A window opened as the main window's button opens it, made the active one (so that clicks move
// the focus), on tab `tab`; nullptr when it did not open.
template <class Form>
Form* OpenInFront(NetworkBench& net, const char* name, Form* (*openForm)(), int tab) {
    Form* form = OpenThroughMainWindow(net, name, openForm);
    if (!form) return nullptr;
    form->activateWindow();
    QApplication::setActiveWindow(form);
    form->tabWidget->setCurrentIndex(tab);
    QApplication::processEvents();
    return form;
}

// Provokes each message about item `row` of the list and checks the name against the grid's label.
void CheckNames(const NamedList& list, std::vector<ShownMessage>& messages, ScriptedCoder& coder) {
    constexpr int Row = 7;
    SCOPED_TRACE(list.name);
    UnboundGrid* grid = list.grid();
    grid->SetFirstRow("0");
    const std::string label = grid->model()->index(Row, 0).data().toString().trimmed().toStdString();
    ASSERT_FALSE(label.empty());
    messages.clear();
    auto message = [&messages]() {
        QApplication::processEvents();
        EXPECT_EQ(messages.size(), 1u);
        const std::string text = messages.empty() ? std::string() : messages.back().text;
        messages.clear();
        return text;
    };
    auto click = [](QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton);
        QApplication::processEvents();
    };

    // The row check, leaving the row by a click on the next one.
    TypeOver(grid, Row, list.refusedCol, list.refused);
    ClickCell(grid, Row + 1, 0);
    std::string text = message();
    EXPECT_TRUE(NamesLabel(text, label)) << "row check: " << text << " / label " << label;
    QTest::keyClick(GridKeyTarget(grid), Qt::Key_Escape);
    QApplication::processEvents();
    messages.clear();

    if (list.unsendable) {
        list.unsendable(Row);
        grid->Refresh();
        ClickCell(grid, Row, 0);
        click(list.sendOne());
        text = message();
        EXPECT_TRUE(NamesLabel(text, label)) << "send: " << text << " / label " << label;
    }

    if (list.beyond) {
        coder.reply(list.beyond(Row));
        ClickCell(grid, Row, 0);
        click(list.read());
        text = message();
        EXPECT_TRUE(NamesLabel(text, label)) << "read: " << text << " / label " << label;
    }

    if (!list.sizeSection) return;
    // The item edited, then a file of five items.
    TypeOver(grid, Row, list.editedCol, list.edited);
    ClickCell(grid, Row + 1, 0);
    EXPECT_TRUE(messages.empty()) << messages[0].text;
    WriteIni(list.sizeSection, list.sizeKey, "5");
    const std::vector<std::string> dropped = list.dropped();
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_TRUE(NamesLabel(dropped[0], label)) << "closing: " << dropped[0] << " / label " << label;
    messages.clear();
}

struct ItemNames : PsnFixture {
    void SetUp() override {}
    void show(const Setup& setup, PsnRtPinAfForm::Tab tab) {
        start(false, setup);
        open();
        form->activateWindow();
        QApplication::setActiveWindow(form);
        form->tabWidget->setCurrentIndex(tab);
        QApplication::processEvents();
    }
};

TEST_F(ItemNames, TheServiceNameWindowsGridsNameEveryItemAsTheyLabelIt) {
    const Setup single = {{"PSN Pages Enable", "Off"}}, paged = {{"PSN Pages Enable", "On"}};
    auto psn = [this](UnboundGrid* PsnRtPinAfForm::*grid) { return [this, grid] { return form->*grid; }; };
    auto button = [this](QPushButton* PsnRtPinAfForm::*b) { return [this, b] { return form->*b; }; };
    const struct {
        Setup setup;
        PsnRtPinAfForm::Tab tab;
        NamedList list;
    } lists[] = {
        {single, PsnRtPinAfForm::RtTab,
         {"RT", psn(&PsnRtPinAfForm::rtGrid), button(&PsnRtPinAfForm::rtReadButton),
          button(&PsnRtPinAfForm::rtSendOneButton), 1, "300", 2, "HELLO", nullptr,
          // A rotation time beyond the byte is no reply at all: the read names no value.
          nullptr, "RT", "MaxRtNum",
          [] { return DroppedBy(*TheRtData); }}},
        {single, PsnRtPinAfForm::PsnTab,
         {"PSN", psn(&PsnRtPinAfForm::psnGrid), button(&PsnRtPinAfForm::psnReadOneButton),
          button(&PsnRtPinAfForm::psnSendOneButton), 1, "300", 2, "HELLO", nullptr,
          nullptr, "PSN Pages", "MaxPsnNum",
          [] { return DroppedBy(*ThePsnData); }}},
        {single, PsnRtPinAfForm::PinTab,
         {"PIN", psn(&PsnRtPinAfForm::pinGrid), button(&PsnRtPinAfForm::pinReadButton),
          button(&PsnRtPinAfForm::pinSendOneButton), 1, "40", 1, "12",
          [](int i) { ThePinData->SetMonthDay(int16_t(i), 40); },
          // Not issued, programme type 40 hexadecimal (64), the 3rd at 09:05.
          [](int i) { return Frame(command::Pin, uint8_t(i), "0040" "1A45"); }, "PIN", "MaxPinNum",
          [] { return DroppedBy(*ThePinData); }}},
        {paged, PsnRtPinAfForm::PsnPlanTab,
         {"PSN plan", psn(&PsnRtPinAfForm::planGrid), button(&PsnRtPinAfForm::planReadButton),
          button(&PsnRtPinAfForm::planSendOneButton), 1, "99:99", 10, "2",
          [](int i) { ThePsnPageData->SetHour(int16_t(i), 30); },
          // Enabled, at 30:30, no date, no weekday, page 0.
          [](int i) { return Frame(command::PsnPlan, uint8_t(i), "1" "30" "30" "00" "00" "00" "0000000" "00"); },
          "PSN Plan", "MaxPsnPlanNum", [] { return DroppedBy(*ThePsnPageData); }}},
    };
    for (const auto& l : lists) {
        show(l.setup, l.tab);
        CheckNames(l.list, messages(), coder());
    }
}

TEST(ItemNamesNetwork, TheDataChannelWindowsGridsNameEveryItemAsTheyLabelIt) {
    TheTdcIhState() = {};
    NetworkBench net(false, [](const std::string& file) { profile::Write(file, "RDS Setup", "TMC Enable", "On"); });
    TdcIhForm* form = OpenInFront(net, "TdcIhForm", &OpenTdcIhForm, TdcIhForm::TmcTab);
    ASSERT_TRUE(form);
    const std::string zeros20(20, '0'), ones31(31, '1');
    const struct {
        TdcIhForm::Tab tab;
        NamedList list;
    } lists[] = {
        {TdcIhForm::TmcTab,
         {"TMC", [=] { return form->tmcGrid; }, [=] { return form->tmcReadOneButton; },
          [=] { return form->tmcSendOneButton; }, 3, "9", 1, "123",
          [](int i) { TheTmcData->SetDuration(int16_t(i), 12); },
          // Events 038, location 04D2, direction 1, extent 3, diversion 0, duration 9, repetition C.
          [](int i) { return Frame(command::Tmc, uint8_t(i), "038" "04D2" "1" "3" "0" "9" "C"); }, "TMC", "MaxListNum",
          [] { return DroppedBy(*TheTmcData); }}},
        {TdcIhForm::TdcTab,
         {"TDC sub-channels", [=] { return form->tdc0Grid; }, [=] { return form->tdcReadOneButton; },
          [=] { return form->tdcSendOneButton; }, 2, "101", 0, "",
          [](int i) { TheTdc0Data->SetAddress(int16_t(i), 0x1000); },
          // The On flag "2", then address and command.
          [](int i) { return Frame(command::Tdc, uint8_t(tdc::SubChannelByte(i)), "2" "1A3B000F"); }, nullptr, nullptr,
          nullptr}},
        {TdcIhForm::TdcTab,
         {"TDC channels", [=] { return form->tdcGrid; }, [=] { return form->tdcReadOneButton; },
          [=] { return form->tdcSendOneButton; }, 1, "101", 0, "",
          [=](int i) { TheTdcData->SetCommand(int16_t(i), ones31); },
          [](int i) { return Frame(command::Tdc, uint8_t(tdc::ChannelByte(i)), "2" "12345678"); }, nullptr, nullptr,
          nullptr}},
    };
    for (const auto& l : lists) {
        form->tabWidget->setCurrentIndex(l.tab);
        QApplication::processEvents();
        CheckNames(l.list, net.messages(), net.coder());
    }
    CloseWindow(form, &OpenTdcIhForm);
    TheTdcIhState() = {};
}

// ---- items that are no grid rows ----------------------------------------------------------------
// Such an item's window shows its number in a box, a list or a label, and its word beside it: the
// tab's caption and the entry box ("EON", "7"), the box's label and the box ("List Nr.", "07"), the
// page list ("Page07"), a flag's label ("TA EON 7", the EON network's TA flag). A message names the
// item by that word, in any letter case, and then by the number as shown, padding included, as a
// number of its own; other words may stand between them ("EON network 7" for "TA EON 7", "AF list
// 07" for "List Nr." 07), a different number or padding may not ("EON network 07", "AF list 7").
bool NamesShown(const std::string& text, const QString& word, const QString& number) {
    const std::regex name("(^|[^A-Za-z])" + word.toStdString() + "( [A-Za-z.]+)* ?" + number.toStdString() + "($|[^0-9])",
                          std::regex::icase);
    return std::regex_search(text, name);
}

// The only message shown since the last call.
std::string OnlyMessage(std::vector<ShownMessage>& messages) {
    QApplication::processEvents();
    EXPECT_EQ(messages.size(), 1u);
    const std::string text = messages.empty() ? std::string() : messages.back().text;
    messages.clear();
    return text;
}

void Click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton);
    QApplication::processEvents();
}

void TypeInto(QLineEdit* box, const QString& text) {
    TypeOver(box, text);
    QApplication::processEvents();
}

// A paste the field cannot take (a TAB): its editor refuses it by the item's name.
const QString PastedTab = QStringLiteral("A\tB");

TEST(ItemNamesNetwork, TheEonWindowNamesANetworkAsItsTabsShowIt) {
    NetworkBench net(false);
    EonLiForm* form = OpenInFront(net, "EonLiForm", &OpenEonLiForm, EonLiForm::EonTab);
    ASSERT_TRUE(form);
    auto& messages = net.messages();
    TypeInto(form->eonListEdit, "7");
    ASSERT_EQ(TheEonData->CurrentList(), 7);
    const QString word = form->tabWidget->tabText(EonLiForm::EonTab), number = form->eonListEdit->text();
    ASSERT_EQ(word, "EON");
    auto check = [&](const char* what, const std::string& text) {
        EXPECT_TRUE(NamesShown(text, word, number)) << what << ": " << text << " / shown " << word.toStdString() << " " << number.toStdString();
    };

    // A PI of five digits, stored by a setter: the send refuses it.
    TheEonData->SetPi(0x12345, 7);
    Click(form->eonSendOneButton);
    check("send", OnlyMessage(messages));
    TheEonData->SetPi(0x1234, 7);
    // Programme type 40 hexadecimal (64): beyond the 32 types.
    net.coder().reply(Frame(command::Eon, 7, "NET 7   " "11" "40" "1234"
                                                 "CDCDCDCDCDCDCDCDCDCDCDCD" "C201" "1"));
    Click(form->eonReadOneButton);
    check("read", OnlyMessage(messages));
    form->ShowEonList();
    editorharness::Paste(form->eonPsnEdit, PastedTab);
    check("editor", OnlyMessage(messages));
    TypeInto(form->eonPsnEdit, "EDITED");
    EXPECT_TRUE(messages.empty());
    WriteIni("EON", "MaxListNum", "5");
    const std::vector<std::string> dropped = DroppedBy(*TheEonData);
    ASSERT_EQ(dropped.size(), 1u);
    check("closing", dropped[0]);
    WriteIni("EON", "MaxListNum", "10");
    messages.clear();
    // A PI of two digits typed, refused when the box is left; four digits are then taken.
    TypeInto(form->eonPiEdit, "12");
    LeaveControl(form->eonPiEdit);
    check("typed", OnlyMessage(messages));
    TypeInto(form->eonPiEdit, "1234");
    LeaveControl(form->eonPiEdit);
    EXPECT_TRUE(messages.empty());

    // The TA EON tab labels the same networks by their flag: "TA EON 7".
    form->tabWidget->setCurrentIndex(EonLiForm::TaEonTab);
    QApplication::processEvents();
    const QString label = form->taEonLabels[7]->text();
    ASSERT_TRUE(label.endsWith(" 7")) << label.toStdString();
    const QStringList words = label.split(' ');
    const QString taWord = words[words.size() - 2], taNumber = words.back();
    auto checkTa = [&](const char* what, const std::string& text) {
        EXPECT_TRUE(NamesShown(text, taWord, taNumber)) << what << ": " << text << " / label " << label.toStdString();
    };
    Click(form->taEonChecks[7]);
    net.coder().reply(Frame(command::EonTa, 7, "2"));  // a flag neither 0 nor 1
    Click(form->taEonReadOneButton);
    checkTa("read", OnlyMessage(messages));
    WriteIni("EON", "MaxListNum", "5");
    const std::vector<std::string> taDropped = DroppedBy(*TheEonData);
    ASSERT_FALSE(taDropped.empty());
    checkTa("closing", taDropped.back());
    CloseWindow(form, &OpenEonLiForm);
}

TEST(ItemNamesNetwork, TheIhTabNamesAPageAsItsListAndLabelsShowIt) {
    TheTdcIhState() = {};
    // Page 07's folder is missing: showing the page says where its file is looked for now.
    NetworkBench net(false, [](const std::string& file) {
        profile::Write(file, "Ih Pages", "Page07", "01;;/nonexistent/pages;news.txt");
    });
    TdcIhForm* form = OpenInFront(net, "TdcIhForm", &OpenTdcIhForm, TdcIhForm::IhTab);
    ASSERT_TRUE(form);
    auto& messages = net.messages();
    // Page 07 picked from the page list, taken when the list is left.
    form->ihPageCombo->setFocus(Qt::MouseFocusReason);
    form->ihPageCombo->showPopup();
    QAbstractItemView* view = form->ihPageCombo->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(7, 0)).center());
    QApplication::processEvents();
    form->ihPageCombo->hidePopup();
    LeaveControl(form->ihPageCombo);
    ASSERT_EQ(form->ihPageCombo->currentText(), "Page07");
    ASSERT_EQ(TheTdcIhState().CurrentIhPage, 7);
    const QString shown = form->ihPageCombo->currentText();
    const QString word = shown.left(4), number = shown.mid(4);
    auto check = [&](const char* what, const std::string& text) {
        EXPECT_TRUE(NamesShown(text, word, number)) << what << ": " << text << " / shown " << shown.toStdString();
        // The page's check box says the same.
        EXPECT_TRUE(NamesShown(text, "PAGE", form->ihPageLabels[7]->text().mid(5))) << what << ": " << text;
    };
    check("missing folder", OnlyMessage(messages));
    editorharness::Paste(form->ihPageText, PastedTab);
    check("editor", OnlyMessage(messages));
    // Page 07 read by its check box: sixteen blocks of 128 characters, a control character (SOH)
    // in the first, then the closing frame with a rotation time of 1.
    Click(form->ihPageChecks[7]);
    for (int b = 0; b < 16; ++b)
        net.coder().reply(Frame(command::Ih, uint8_t(b), "007" + std::string(b == 0 ? "\x01" : " ") + std::string(127, 'A')));
    net.coder().reply(Frame(command::Ih, 0, "007" "0001"));
    Click(form->ihReadSelectedButton);
    check("read", OnlyMessage(messages));
    messages.clear();
    Click(form->ihPageText);
    QTest::keyClicks(form->ihPageText, "EDITED");
    EXPECT_TRUE(messages.empty());
    WriteIni("Ih Pages", "Page Count", "5");
    const std::vector<std::string> dropped = DroppedBy(*TheIhData);
    ASSERT_FALSE(dropped.empty());
    check("closing", dropped.back());
    CloseWindow(form, &OpenTdcIhForm);
    TheTdcIhState() = {};
}

TEST_F(ItemNames, TheAfMethodBTabNamesAListAsItsBoxShowsIt) {
    show({{"PSN Pages Enable", "Off"}, {"AF Method A", "Off"}}, PsnRtPinAfForm::AfBTab);
    for (int k = 0; k < 7; ++k) ClickUpperArrow(form->afBListSpinner);
    ASSERT_EQ(TheAfBData->CurrentAfBListNum(), 7);
    const QString word = form->afBListLabel->text().section(' ', 0, 0), number = form->afBListEdit->text();
    ASSERT_EQ(word, "List");
    auto check = [&](const char* what, const std::string& text) {
        EXPECT_TRUE(NamesShown(text, word, number)) << what << ": " << text << " / shown " << number.toStdString();
    };
    // A main frequency without an alternative goes out as the empty list, and is said.
    TheAfBData->SetMainFreq(7, 87.6f);
    Click(form->afBSendOneButton);
    check("send", OnlyMessage(messages()));
    // A main frequency code beyond the FM channels (DD hexadecimal, 221).
    std::string codes = "E1" "DD";
    for (int k = 2; k < 26; ++k) codes += "CD";
    coder().reply(Frame(command::Af, 7, codes));
    Click(form->afBReadButton);
    check("read", OnlyMessage(messages()));
    editorharness::Paste(form->afBFreqEdits[1], PastedTab);
    check("editor", OnlyMessage(messages()));
    editorharness::Paste(form->afBDescriptionCombo->lineEdit(), PastedTab);
    check("description editor", OnlyMessage(messages()));
    TypeInto(form->afBDescriptionCombo->lineEdit(), "EDITED");
    QTest::keyClick(form->afBDescriptionCombo, Qt::Key_Return);
    EXPECT_TRUE(messages().empty());
    WriteIni("AF Method B", "MaxAfBListNum", "5");
    const std::vector<std::string> dropped = DroppedBy(*TheAfBData);
    ASSERT_EQ(dropped.size(), 1u);
    check("closing", dropped[0]);
    // A frequency beyond the band typed, refused when the box is left; none (0) is then taken.
    TypeInto(form->afBFreqEdits[1], "120.0");
    LeaveControl(form->afBFreqEdits[1]);
    check("typed", OnlyMessage(messages()));
    TypeInto(form->afBFreqEdits[1], "0");
    LeaveControl(form->afBFreqEdits[1]);
    EXPECT_TRUE(messages().empty());
}

struct ItemNamesGroups : StationFixture {
    void TearDown() override {
        StationFixture::TearDown();
        TheGroupsData.reset();
    }
};

// EDIT GROUPS labels a group by its row ("Group Nr. 7") and its column ("A", "B"): the messages
// name it by both, as "Group Nr. 7 A".
TEST_F(ItemNamesGroups, EditGroupsNamesAGroupByItsRowAndColumn) {
    TheGroupsData.reset();
    start(false, {{"Groups Enable", "On"}, {"Groups B Enable", "Off"}});
    TheGroupsData = std::make_unique<GroupsData>();
    TheGroupsData->SetRepetitions(7, 300);  // beyond the frame's two hexadecimal digits
    ASSERT_TRUE(OpenRegisteredWindow("EditGroupsForm"));
    EditGroupsForm* form = EditGroupsForm::Current();
    ASSERT_TRUE(form);
    form->activateWindow();
    QApplication::setActiveWindow(form);
    QApplication::processEvents();
    auto& messages = bench->messages();
    messages.clear();
    auto* grid = form->findChild<QGridLayout*>();
    ASSERT_TRUE(grid);
    const auto* row = qobject_cast<QLabel*>(grid->itemAtPosition(8, 0)->widget());
    ASSERT_TRUE(row);
    auto check = [&](const char* what, int g, const std::string& text) {
        const std::string label = row->text().toStdString() + " " + form->activeButtons[g]->text().toStdString();
        EXPECT_TRUE(NamesLabel(text, label)) << what << ": " << text << " / label " << label;
    };
    Click(form->repetitionEdits[7]);
    Click(form->sendOneButton);
    check("send", 7, OnlyMessage(messages));
    bench->coder.reply(Frame(command::GroupEnable, 7, "0205"));  // an enable flag neither 0 nor 1
    Click(form->readOneButton);
    check("read", 7, OnlyMessage(messages));
    // A B group while the B groups are off: Send One says why it sends nothing.
    Click(form->repetitionEdits[7 + 16]);
    Click(form->sendOneButton);
    check("B groups off", 7 + 16, OnlyMessage(messages));
    form->close();
}

}  // namespace
