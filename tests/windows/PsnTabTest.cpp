// The PSN tab on the fake coder: the grid over PsnData or, in page mode, over the current page of
// PsnPageData; the page chooser and the active-page commands; the scrolling-name generator.
#include <QTest>

#include "link/LinkState.h"
#include "platform/Profile.h"
#include "records/PsnData.h"
#include "records/PsnPageData.h"
#include "windows/common/ControlEvents.h"
#include "windows/common/RefusedEntry.h"
#include "windows/common/Spinner.h"
#include "PsnFixture.h"

namespace {

std::string Name8(const std::string& s) { return s + std::string(8 - s.size(), ' '); }

struct PsnTabTest : PsnFixture {
    UnboundGrid* grid() { return form->psnGrid; }
    PsnData& psn() { return *ThePsnData; }
    PsnPageData& pages() { return *ThePsnPageData; }
    void retype(int row, int col, const QString& text) {
        select(grid(), row, col);
        typeCell(grid(), "1");
        for (int i = 0; i < 9; ++i) type(editorOf(grid()), QString(QChar(8)));
        typeCell(grid(), text);
    }
    void startPages(bool satellite = false) {
        start(satellite, {});
        open();
    }
    // A scroll setting entered as the operator enters it: typed into its box, which is left.
    void enterScroll(QLineEdit* box, const char* text) {
        form->activateWindow();
        QApplication::setActiveWindow(form);
        enter(box, text);
    }
    // A box holding a refused entry shows the stored value again and lets the focus go.
    static void putBack(QLineEdit* box, const QString& stored) {
        ShowStoredValue(box, stored);
        ReleaseRefusedEntry(box);
    }
    // Types into a scroll box over what it holds and leaves it with Tab.
    static void enter(QLineEdit* box, const char* text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
    }
};

TEST_F(PsnTabTest, ListRowsShowLabelTimeNameAndFlag) {
    psn().SetRotationTime(9, 5);
    psn().SetData(9, "RADIO");
    psn().SetActive(9, true);
    psn().SetActive(0, false);
    GridRowBuffer rows(60, 4);
    form->psnGridReadData(rows, "", false);
    ASSERT_EQ(rows.RowCount(), 50);
    EXPECT_EQ(rows.Value(0, 0), "PSN 00");
    EXPECT_EQ(rows.Value(49, 0), "PSN 49");
    EXPECT_EQ(rows.Value(9, 0), "PSN 09");
    EXPECT_EQ(rows.Value(9, 1), "05");
    EXPECT_EQ(rows.Value(9, 2), "RADIO   ");
    EXPECT_EQ(rows.Value(9, 3), "ON");
    EXPECT_EQ(rows.Value(0, 3), "Off");
}

TEST_F(PsnTabTest, EditsAreCheckedLimitedAndStored) {
    // The rotation time takes the byte the line carries; a number beyond it keeps the row in edit
    // with a message naming the field and what it takes. A key that is no digit is dropped with a
    // beep ("-1" is typed as "1").
    struct Case {
        const char* rotation;
        int stored;
        bool refused;
    } cases[] = {{"-1", 1, false}, {"7", 7, false}, {"x", 4, false}, {"99", 99, false}, {"150", 150, false},
                 {"256", 4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        psn().SetRotationTime(2, 4);
        grid()->Refresh();
        messages().clear();
        retype(2, 1, c.rotation);
        grid()->SetRow(3);
        EXPECT_EQ(psn().RotationTime(2), c.stored);
        if (c.refused) {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].text, std::string("PSN 02 rotation time ") + c.rotation + ": the field takes 0 to 255.");
            grid()->AbandonRow();
        } else {
            EXPECT_TRUE(messages().empty());
        }
    }
    retype(1, 2, "ABCD");
    grid()->SetRow(0);
    EXPECT_EQ(psn().Data(1), "ABCD    ");
    retype(1, 2, "ABCDEFGH");
    const int before = beeps();
    typeCell(grid(), "I");
    EXPECT_EQ(beeps(), before + 1);
    EXPECT_EQ(grid()->Text(), "ABCDEFGH");
    retype(1, 1, "123");
    typeCell(grid(), "4");
    EXPECT_EQ(beeps(), before + 2);
    grid()->AbandonRow();
    // The Activate button turns ON into Off and anything else into ON.
    psn().SetActive(4, true);
    grid()->Refresh();
    select(grid(), 4, 3);
    form->psnGridButtonClick(3);
    EXPECT_EQ(grid()->ColumnText(3), "Off");
    grid()->SetRow(5);
    EXPECT_FALSE(psn().Active(4));
    select(grid(), 4, 3);
    grid()->SetColumnText(3, "maybe");
    form->psnGridButtonClick(3);
    EXPECT_EQ(grid()->ColumnText(3), "ON");
}

// A pasted rotation time is judged like a typed one: a byte is taken, and one beyond a byte (or
// no number) never reaches the record, with a message naming the field.
TEST_F(PsnTabTest, PastedRotationTimesAreTakenAsTheFieldTakesThem) {
    struct Case {
        const char* pasted;
        int stored;
        const char* shown;
    } cases[] = {{"150", 150, "150"}, {"300", 4, "04"}, {"1e4", 4, "04"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        psn().SetRotationTime(2, 4);
        grid()->Refresh();
        messages().clear();
        retype(2, 1, "1");
        auto* editor = qobject_cast<QLineEdit*>(editorOf(grid()));
        ASSERT_TRUE(editor);
        editor->setText(c.pasted);
        EXPECT_NO_THROW(grid()->SetRow(3));
        EXPECT_EQ(psn().RotationTime(2), c.stored);
        EXPECT_EQ(messages().size(), c.stored == 4 ? 1u : 0u);
        grid()->AbandonRow();
        select(grid(), 2, 1);
        EXPECT_EQ(grid()->ColumnText(1), c.shown);
    }
}

TEST_F(PsnTabTest, ReadOneSendOneSendAllAndBurstOnTheList) {
    coder().replyTo(Request(command::Psn, 3), Frame(command::Psn, 3, "00" + Name8("READ")));
    select(grid(), 3, 2);
    form->readSelectedPsn();
    EXPECT_EQ(psn().Data(3), Name8("READ"));
    EXPECT_EQ(grid()->Col(), 0);
    EXPECT_EQ(grid()->ColumnText(3), "Off");  // rotation time 0: inactive
    // A read rotation time shows with two digits like the rest of the column.
    coder().replyTo(Request(command::Psn, 4), Frame(command::Psn, 4, "07" + Name8("SEVEN")));
    select(grid(), 4, 2);
    form->readSelectedPsn();
    EXPECT_EQ(grid()->ColumnText(1), "07");
    EXPECT_EQ(grid()->ColumnText(3), "ON");
    frames().clear();
    retype(6, 2, "SENT");
    form->sendSelectedPsn();
    ASSERT_EQ(subs(command::Psn), std::vector<int>{6});
    EXPECT_EQ(psn().Data(6), Name8("SENT"));
    frames().clear();
    coder().ack().ack().nak(3);
    form->sendAllPsn();
    EXPECT_EQ(subs(command::Psn), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(messages().size(), 1u);

    start(true, {{"PSN Pages Enable", "Off"}});
    open();
    TheConfigData->SetBurst(3);
    AddressSent = false;
    form->sendAllPsnBurst();
    EXPECT_TRUE(frames().empty());
    AddressSent = true;
    form->sendAllPsnBurst();
    EXPECT_EQ(count(command::Psn), 3 * 50);
}

TEST_F(PsnTabTest, PageModeShowsEditsAndSendsTheCurrentPage) {
    startPages();
    pages().SetData(0, 1, "PAGE0");
    pages().SetData(9, 1, "PAGE9");
    pages().SetCurrentPage(0);
    form->pageSpinnerChanged(0);
    EXPECT_EQ(form->pageEdit->text(), "0");
    select(grid(), 1, 2);
    EXPECT_EQ(grid()->ColumnText(2), "PAGE0   ");
    form->pageSpinner->triggerAction(QAbstractSlider::SliderSingleStepAdd);  // lower arrow: 0 -> 9
    EXPECT_EQ(pages().CurrentPage(), 9);
    EXPECT_EQ(form->pageEdit->text(), "9");
    select(grid(), 1, 2);
    EXPECT_EQ(grid()->ColumnText(2), "PAGE9   ");
    form->pageSpinner->triggerAction(QAbstractSlider::SliderSingleStepSub);  // upper arrow: 9 -> 0
    EXPECT_EQ(pages().CurrentPage(), 0);
    // A typed digit chooses the page; a letter is not taken.
    form->pageEdit->clear();
    type(form->pageEdit, "4");
    EXPECT_EQ(pages().CurrentPage(), 0);  // nothing chosen while it is typed
    leave(form->pageEdit);
    EXPECT_EQ(pages().CurrentPage(), 4);
    type(form->pageEdit, "x");
    EXPECT_EQ(pages().CurrentPage(), 4);
    EXPECT_EQ(form->pageEdit->text(), "4");
    // Edits and sends go to page 4.
    retype(2, 2, "FOUR");
    form->sendSelectedPsn();
    EXPECT_EQ(pages().Data(4, 2), Name8("FOUR"));
    EXPECT_NE(pages().Data(0, 2), Name8("FOUR"));
    ASSERT_EQ(count(command::PsnPage), 1);
    EXPECT_EQ(frames().back()[2], 2);
    EXPECT_EQ(frames().back()[3], '4');
    EXPECT_EQ(count(command::Psn), 0);
}

TEST_F(PsnTabTest, ReadAllStopsAfterTheFailedItemAndPutsTheGridBack) {
    grid()->SetFirstRow("10");
    grid()->SetRow(2);
    for (int i = 0; i < 5; ++i) coder().reply(Frame(command::Psn, uint8_t(i), "03" + Name8("ALL")));
    coder().nak(4);
    form->readAllPsn();
    EXPECT_EQ(subs(command::Psn), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(psn().Data(int16_t(i)), Name8("ALL")) << i;
    EXPECT_NE(psn().Data(5), Name8("ALL"));
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_EQ(grid()->FirstRow(), "10");
    EXPECT_EQ(grid()->Row(), 2);
    EXPECT_EQ(grid()->Col(), 0);
}

// A name being typed belongs to the page it was typed on, whatever chooses another page next.
TEST_F(PsnTabTest, ChangingThePageKeepsAnOpenEditOnItsOwnPage) {
    startPages();
    coder().replyTo(Request(command::PsnPageActive, 0), Frame(command::PsnPageActive, 0, "3"));
    struct Case {
        const char* how;
        int page;
    } cases[] = {{"spinner", 1}, {"page box", 4}, {"Read Active", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        pages().SetCurrentPage(0);
        pages().SetData(0, 2, "OLD");
        pages().SetData(uint8_t(c.page), 2, "OTHER");
        form->pageSpinnerChanged(0);
        retype(2, 2, "EDIT");
        if (std::string(c.how) == "spinner") form->pageSpinner->triggerAction(QAbstractSlider::SliderSingleStepSub);
        if (std::string(c.how) == "page box") {
            type(form->pageEdit, "4");
            leave(form->pageEdit);
        }
        if (std::string(c.how) == "Read Active") form->readActivePage();
        EXPECT_EQ(pages().CurrentPage(), c.page);
        EXPECT_EQ(pages().Data(0, 2), Name8("EDIT"));
        EXPECT_EQ(pages().Data(uint8_t(c.page), 2), Name8("OTHER"));
        select(grid(), 2, 2);
        EXPECT_EQ(grid()->ColumnText(2).toStdString(), Name8("OTHER"));
    }
}

// The page box chooses a page of the list when it is left with its number whole and takes no
// letters (dropped with a beep); a number beyond the pages chooses nothing, is named when the box
// is left and stays in it until put right; the box shows the page in use: the grid, Send One, Send Active and SAVE use the page the box shows.
TEST_F(PsnTabTest, ThePageBoxShowsThePageInUse) {
    startPages();
    ASSERT_EQ(pages().MaxPsnPageNum(), 10);
    form->activateWindow();
    QApplication::setActiveWindow(form);
    QApplication::processEvents();
    const struct {
        const char* typed;
        int page;
        const char* said;  // when the box is left
    } cases[] = {{"12", 3, "PSN active page \"12\": the field takes 0 to 9."},
                 {"7x", 7, nullptr},
                 {"x", 3, nullptr},
                 {"35", 3, "PSN active page \"35\": the field takes 0 to 9."},
                 {"0", 0, nullptr},
                 {"9", 9, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        pages().SetCurrentPage(3);
        form->pageSpinnerChanged(0);
        QTest::mouseClick(form->pageEdit, Qt::LeftButton);
        if (!form->pageEdit->hasFocus()) GTEST_SKIP() << "no keyboard focus on this platform";
        QTest::keyClick(form->pageEdit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(form->pageEdit, c.typed);
        EXPECT_EQ(pages().CurrentPage(), 3);  // nothing is chosen while it is typed
        // A name typed now (the box left) is the shown page's, and goes out and into the file as
        // that page's.
        messages().clear();
        QTest::keyClick(form->pageEdit, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(pages().CurrentPage(), c.page);
        const std::vector<ShownMessage> said = messages();
        // A refused number stays in the box, which keeps the focus, until it is put right.
        if (c.said) putBack(form->pageEdit, QString::number(c.page));
        const std::string name = "PAGE " + std::to_string(c.page);
        retype(1, 2, QString::fromStdString(name));
        EXPECT_EQ(form->pageEdit->text(), QString::number(c.page));
        if (c.said) {
            ASSERT_EQ(said.size(), 1u);
            EXPECT_EQ(said[0].text, c.said);
        } else {
            EXPECT_TRUE(said.empty());
        }
        frames().clear();
        QTest::mouseClick(form->psnSendOneButton, Qt::LeftButton);
        QTest::mouseClick(form->psnSendActiveButton, Qt::LeftButton);
        ASSERT_EQ(frames().size(), 2u);
        EXPECT_EQ(frames()[0][1], command::PsnPage);
        EXPECT_EQ(frames()[0][2], 1);
        EXPECT_EQ(frames()[0][3], '0' + c.page);
        EXPECT_EQ(frames()[1][1], command::PsnPageActive);
        EXPECT_EQ(frames()[1][3], '0' + c.page);
        SaveRecords(SavedRecords(true));
        const std::string saved = profile::Read(TheConfigData->Path() + "/" + TheConfigData->File(), psn::Section,
                                                psn::NameKey(c.page, 1));
        EXPECT_NE(saved.find(Name8(name)), std::string::npos) << saved;
    }
    // Left empty, the box shows the page in use again.
    QTest::mouseClick(form->pageEdit, Qt::LeftButton);
    QTest::keyClick(form->pageEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form->pageEdit, Qt::Key_Backspace);
    EXPECT_EQ(form->pageEdit->text(), "");
    QTest::mouseClick(form->psnSendActiveButton, Qt::LeftButton);
    EXPECT_EQ(form->pageEdit->text(), "9");
    EXPECT_EQ(pages().CurrentPage(), 9);
}

TEST_F(PsnTabTest, ActivePageCommands) {
    startPages();
    coder().replyTo(Request(command::PsnPageActive, 0), Frame(command::PsnPageActive, 0, "<"));  // page 12
    form->readActivePage();
    EXPECT_EQ(pages().CurrentPage(), 2);
    EXPECT_EQ(form->pageEdit->text(), "2");
    frames().clear();
    form->sendActivePage();
    ASSERT_EQ(frames().size(), 1u);
    EXPECT_EQ(frames()[0][3], '2');

    start(true, {});
    open();
    TheConfigData->SetBurst(2);
    AddressSent = true;
    form->sendActivePageBurst();
    EXPECT_EQ(count(command::PsnPageActive), 2);
}

TEST_F(PsnTabTest, ScrollGeneratorFillsTheRangeOfTheShownList) {
    enterScroll(form->scrollFromEdit, "0");
    enterScroll(form->scrollToEdit, "6");
    enterScroll(form->scrollTimeEdit, "2");
    form->scrollTextEdit->setText("HELLO");
    form->fillScrollingNames();
    const char* expected[7] = {"       H", "      HE", "     HEL", "    HELL", "   HELLO", "        ", "        "};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(psn().Data(int16_t(i)), expected[i]) << i;
        EXPECT_EQ(psn().Active(int16_t(i)), i < 5) << i;
        EXPECT_EQ(psn().RotationTime(int16_t(i)), 2) << i;
    }
    EXPECT_EQ(psn().ScrollFrom(), 0);
    EXPECT_EQ(psn().ScrollTo(), 6);
    EXPECT_EQ(psn().ScrollTime(), 2);
    // A name still being edited in the range is written first: the generator, pressed later, wins.
    retype(3, 2, "TYPED");
    form->fillScrollingNames();
    EXPECT_EQ(psn().Data(3), "    HELL");
    // A longer text slides: the window of 8 characters ends at the newest one.
    enterScroll(form->scrollToEdit, "11");
    form->scrollTextEdit->setText("ABCDEFGHIJ");
    form->fillScrollingNames();
    EXPECT_EQ(psn().Data(9), "CDEFGHIJ");
}

// The generator's names are as long as the name field takes, whatever that length: the text runs in
// from the right one character a name, the names beyond it blank and inactive (with the name of
// 8 characters of the protocol, PSN 09 of "ABCDEFGHIJ" is "CDEFGHIJ", above).
TEST_F(PsnTabTest, ScrollGeneratorBuildsNamesOfTheNameFieldsLength) {
    const std::size_t width = psn::NameLength;
    const std::string text = "ABCDEFGHIJ";
    enterScroll(form->scrollFromEdit, "0");
    enterScroll(form->scrollToEdit, "11");
    enterScroll(form->scrollTimeEdit, "3");
    form->scrollTextEdit->setText(QString::fromStdString(text));
    QTest::mouseClick(form->scrollGoButton, Qt::LeftButton);
    for (int i = 0; i <= 11; ++i) {
        SCOPED_TRACE(i);
        const std::string window = std::string(width, ' ') + text.substr(0, std::size_t(std::min(i + 1, 10)));
        const std::string expected = i < 10 ? window.substr(window.size() - width) : std::string(width, ' ');
        EXPECT_EQ(psn().Data(int16_t(i)), expected);
        EXPECT_EQ(psn().Active(int16_t(i)), i < 10);
    }
}

TEST_F(PsnTabTest, ScrollBoxesStoreWhatTheirFieldsTakeAndNameTheRestWhenLeft) {
    form->activateWindow();
    QApplication::setActiveWindow(form);
    enterScroll(form->scrollFromEdit, "10");
    enterScroll(form->scrollToEdit, "12");
    struct Case {
        QLineEdit* box;
        const char* typed;
        const char* shown;
        uint8_t (PsnData::*stored)() const;
        int value;
        const char* said;
    } cases[] = {
        {form->scrollToEdit, "49", "49", &PsnData::ScrollTo, 49, nullptr},
        {form->scrollToEdit, "0", "0", &PsnData::ScrollTo, 0, nullptr},
        // Refused whole: the box keeps the entry, the setting stays as it was.
        {form->scrollToEdit, "50", "50", &PsnData::ScrollTo, 0, "Scroll To PSN \"50\": the field takes 0 to 49."},
        {form->scrollFromEdit, "75", "75", &PsnData::ScrollFrom, 10, "Scroll From PSN \"75\": the field takes 0 to 49."},
        // The key beyond the field's two digits is dropped with a beep.
        {form->scrollFromEdit, "123", "12", &PsnData::ScrollFrom, 12, nullptr},
        {form->scrollFromEdit, "a", "12", &PsnData::ScrollFrom, 12, nullptr},  // only digits pass; nothing typed
        {form->scrollTimeEdit, "99", "99", &PsnData::ScrollTime, 99, nullptr},
        {form->scrollTimeEdit, "1", "1", &PsnData::ScrollTime, 1, nullptr},
        {form->scrollTimeEdit, "0", "0", &PsnData::ScrollTime, 1, "Scroll Time (sec) \"0\": the field takes 1 to 99."},
        {form->scrollTimeEdit, "100", "10", &PsnData::ScrollTime, 10, nullptr},  // the third digit dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box->objectName().toStdString()) + " typed " + c.typed);
        messages().clear();
        enter(c.box, c.typed);
        EXPECT_EQ(c.box->text(), c.shown);
        EXPECT_EQ((psn().*c.stored)(), c.value);
        if (c.said) {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].text, c.said);
            putBack(c.box, QString::number(c.value));
        } else {
            EXPECT_TRUE(messages().empty());
        }
    }
    // Passing through a box without typing says nothing, also where the program's text is one
    // the field does not take.
    form->scrollTimeEdit->setText("0");
    messages().clear();
    form->scrollTimeEdit->setFocus();
    QTest::keyClick(form->scrollTimeEdit, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(messages().empty());
    // Nothing was entered: nothing is stored.
    EXPECT_EQ(psn().ScrollTime(), 10);
    // A pasted text that is no whole number is not stored, and the generator then fills only
    // entries of the list.
    for (const char* pasted : {"-5", "4x"}) {
        SCOPED_TRACE(pasted);
        form->scrollFromEdit->setText(pasted);
        EXPECT_EQ(psn().ScrollFrom(), 12);
    }
    enterScroll(form->scrollFromEdit, "10");
    enterScroll(form->scrollToEdit, "11");
    form->scrollTextEdit->setText("AB");
    EXPECT_NO_THROW(form->fillScrollingNames());
    EXPECT_EQ(psn().Data(11), "      AB");
    // From above To generates nothing.
    const std::string kept = psn().Data(10);
    enterScroll(form->scrollToEdit, "5");
    form->fillScrollingNames();
    EXPECT_EQ(psn().Data(10), kept);
}

// A scroll box's rule follows the list's size at every change, not the size the box was made with:
// the window opened on 20 names, the list then grown to 120 in place, "115" and "119" are typed
// whole and taken.
TEST_F(PsnTabTest, AScrollBoxFollowsTheListSizeAfterTheWindowOpened) {
    closeWindow();
    ReleaseRecords();
    const std::string file = TheConfigData->Path() + "/" + TheConfigData->File();
    ASSERT_TRUE(profile::Write(file, "PSN Pages", "MaxPsnNum", "20"));
    const bool linkOk = LinkOk;
    LinkOk = false;  // the list size of the file
    CreateRecords();
    open();
    ASSERT_EQ(psn().MaxPsnNum(), 20);
    ASSERT_TRUE(profile::Write(file, "PSN Pages", "MaxPsnNum", "120"));
    {
        PsnData loaded;
        ASSERT_TRUE(psn().ResizeFrom(loaded));
    }
    LinkOk = linkOk;
    ASSERT_EQ(psn().MaxPsnNum(), 120);
    form->activateWindow();
    QApplication::setActiveWindow(form);
    struct Case {
        const char* typed;
        const char* shown;
        int stored;
        const char* said;
    } cases[] = {
        {"115", "115", 115, nullptr},
        {"119", "119", 119, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages().clear();
        const int before = beeps();
        enter(form->scrollToEdit, c.typed);
        EXPECT_EQ(form->scrollToEdit->text(), c.shown);
        EXPECT_EQ(psn().ScrollTo(), c.stored);
        EXPECT_EQ(beeps(), before);
        if (c.said) {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].text, c.said);
        } else {
            EXPECT_TRUE(messages().empty()) << messages()[0].text;
        }
    }
}

// A coder with 120 names: the From PSN and To PSN boxes take as many digits as the last name's
// number has (119), so a number of three digits is typed whole, the file's 110 shown can be typed
// back, and a number beyond the list is refused by name when the box is left.
TEST_F(PsnTabTest, ScrollBoxesTakeTheDigitsOfAListOfMoreThanAHundredNames) {
    closeWindow();
    ReleaseRecords();
    const std::string file = TheConfigData->Path() + "/" + TheConfigData->File();
    for (const auto& [key, value] : {std::pair{"MaxPsnNum", "120"}, {"ScrollFrom", "100"}, {"ScrollTo", "110"}})
        ASSERT_TRUE(profile::Write(file, "PSN Pages", key, value));
    const bool linkOk = LinkOk;
    LinkOk = false;  // the list size of the file
    CreateRecords();
    LinkOk = linkOk;
    open();
    ASSERT_EQ(psn().MaxPsnNum(), 120);
    EXPECT_EQ(form->scrollFromEdit->text(), "100");
    EXPECT_EQ(form->scrollToEdit->text(), "110");
    form->activateWindow();
    QApplication::setActiveWindow(form);
    struct Case {
        QLineEdit* box;
        const char* typed;
        const char* shown;
        uint8_t (PsnData::*stored)() const;
        int value;
        int beeps;
        const char* said;
    } cases[] = {
        {form->scrollToEdit, "115", "115", &PsnData::ScrollTo, 115, 0, nullptr},
        {form->scrollToEdit, "110", "110", &PsnData::ScrollTo, 110, 0, nullptr},
        {form->scrollToEdit, "119", "119", &PsnData::ScrollTo, 119, 0, nullptr},
        {form->scrollFromEdit, "7", "7", &PsnData::ScrollFrom, 7, 0, nullptr},
        {form->scrollFromEdit, "101", "101", &PsnData::ScrollFrom, 101, 0, nullptr},
        {form->scrollToEdit, "120", "120", &PsnData::ScrollTo, 119, 0, "Scroll To PSN \"120\": the field takes 0 to 119."},
        // A fourth digit is dropped with a beep; the three typed are judged when the box is left.
        {form->scrollFromEdit, "1200", "120", &PsnData::ScrollFrom, 101, 1,
         "Scroll From PSN \"120\": the field takes 0 to 119."},
        {form->scrollFromEdit, "1180", "118", &PsnData::ScrollFrom, 118, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box->objectName().toStdString()) + " typed " + c.typed);
        messages().clear();
        const int before = beeps();
        enter(c.box, c.typed);
        EXPECT_EQ(c.box->text(), c.shown);
        EXPECT_EQ((psn().*c.stored)(), c.value);
        EXPECT_EQ(beeps() - before, c.beeps);
        if (c.said) {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].text, c.said);
            putBack(c.box, QString::number(c.value));
        } else {
            EXPECT_TRUE(messages().empty());
        }
    }
    // The range of three-digit names is generated from.
    enter(form->scrollFromEdit, "110");
    enter(form->scrollToEdit, "112");
    form->scrollTextEdit->setText("AB");
    QTest::mouseClick(form->scrollGoButton, Qt::LeftButton);
    EXPECT_EQ(psn().Data(110), "       A");
    EXPECT_EQ(psn().Data(111), "      AB");
    EXPECT_EQ(psn().Data(112), "        ");
}

// The scroll text holds one character for each name of the range. A key beyond it is dropped with
// a beep; narrowing the range (a digit at a time) never cuts the text; Click'N'Go refuses a text
// longer than the range by name rather than cut it.
TEST_F(PsnTabTest, ScrollTextIsNeverCutWithoutAWord) {
    form->activateWindow();
    QApplication::setActiveWindow(form);
    enter(form->scrollFromEdit, "10");
    enter(form->scrollToEdit, "12");
    const std::string name10 = psn().Data(10), name11 = psn().Data(11);
    QLineEdit* text = form->scrollTextEdit;
    // Keys typed into the scroll text at `at` (-1: its end); "\b" is Backspace.
    auto keysAt = [&](int at, const char* keys) {
        text->setFocus();
        text->setCursorPosition(at < 0 ? int(text->text().size()) : at);
        for (const char* k = keys; *k; ++k)
            *k == '\b' ? QTest::keyClick(text, Qt::Key_Backspace) : QTest::keyClick(text, *k);
    };
    const std::function<void()> go = [&] { QTest::mouseClick(form->scrollGoButton, Qt::LeftButton); };
    struct Step {
        const char* what;
        std::function<void()> act;
        QString text;        // the scroll text after the step
        int beeps;           // beeps the step gives
        const char* said;    // the message, or none
        const char* name10;  // what PSN 10 then holds (nullptr: as before)
    } steps[] = {
        {"four keys into a range of three", [&] { keysAt(-1, "ABCD"); }, "ABC", 1, nullptr, nullptr},
        // A paste longer than the range is refused whole and said, never cut.
        {"a paste over it that is longer", [&] { text->selectAll(); text->insert("WXYZ"); }, "ABC", 0,
         "Scroll Text \"WXYZ\": the field takes at most 3 characters.", nullptr},
        {"a paste over it that fits", [&] { text->selectAll(); text->insert("WXY"); }, "WXY", 0, nullptr, nullptr},
        // A key beyond the range, also in the middle, is dropped: the text keeps its characters.
        {"a key typed into the middle of a full text", [&] { keysAt(1, "Q"); }, "WXY", 1, nullptr, nullptr},
        {"To retyped as 49, a digit at a time", [&] { enter(form->scrollToEdit, "49"); }, "WXY", 0, nullptr, nullptr},
        {"To retyped as 11", [&] { enter(form->scrollToEdit, "11"); }, "WXY", 0, nullptr, nullptr},
        {"a key added to a text longer than the range", [&] { keysAt(-1, "Z"); }, "WXY", 1, nullptr, nullptr},
        {"Click'N'Go with a text longer than the range", go, "WXY", 0,
         "Scroll Text WXY: the field takes at most 2 characters. The range runs from PSN 10 to PSN 11; nothing is "
         "generated.",
         nullptr},
        {"one character taken back", [&] { keysAt(-1, "\b"); }, "WX", 0, nullptr, nullptr},
        {"Click'N'Go with a text that fits", go, "WX", 0, nullptr, "       W"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        messages().clear();
        const int before = beeps();
        step.act();
        QApplication::processEvents();
        EXPECT_EQ(text->text(), step.text);
        EXPECT_EQ(beeps() - before, step.beeps);
        if (step.said) {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].text, step.said);
        } else {
            EXPECT_TRUE(messages().empty());
        }
        EXPECT_EQ(psn().Data(10), step.name10 ? std::string(step.name10) : name10);
        if (!step.name10) {
            EXPECT_EQ(psn().Data(11), name11);
        }
    }
}

TEST_F(PsnTabTest, GeneratorInPageModeFillsTheCurrentPage) {
    startPages();
    pages().SetCurrentPage(3);
    enterScroll(form->scrollFromEdit, "0");
    enterScroll(form->scrollToEdit, "1");
    enterScroll(form->scrollTimeEdit, "4");
    form->scrollTextEdit->setText("AB");
    form->fillScrollingNames();
    EXPECT_EQ(pages().Data(3, 1), "      AB");
    EXPECT_EQ(pages().RotationTime(3, 1), 4);
    EXPECT_EQ(pages().ScrollTime(), 4);
    EXPECT_NE(pages().Data(0, 1), "      AB");
}

}  // namespace
