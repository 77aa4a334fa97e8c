// The Qt message box backend as the operator meets it: the real QMessageBox, its text, and the
// details of a long report behind its "Show Details..." button, every line readable.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/qt/QtDialogs.h"

namespace {

// What the operator finds in the box that the call shows; the box is then closed with its OK
// button.
struct SeenBox {
    bool shown = false;
    QRect frame, ok, room;  // the box, its OK button and the screen's available room
    std::string title, text;
    bool detailsButton = false;
    std::string details;  // what the details area shows once the button is clicked
};

SeenBox Show(const std::function<void()>& call) {
    SeenBox seen;
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen.shown = true;
        seen.title = box->windowTitle().toStdString();
        seen.text = box->text().toStdString();
        seen.frame = box->frameGeometry();
        QAbstractButton* okButton = box->button(QMessageBox::Ok);
        seen.ok = QRect(okButton->mapToGlobal(QPoint(0, 0)), okButton->size());
        seen.room = box->screen()->availableGeometry();
        for (QAbstractButton* b : box->buttons()) {
            if (box->buttonRole(b) != QMessageBox::ActionRole) continue;
            seen.detailsButton = true;
            QTest::mouseClick(b, Qt::LeftButton);
        }
        for (const QTextEdit* area : box->findChildren<QTextEdit*>())
            if (area->isVisible()) seen.details = area->toPlainText().toStdString();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    call();
    return seen;
}

TEST(QtDialogs, AReportsDetailsAreBehindShowDetailsEveryLineReadable) {
    std::string text, details;
    for (int i = 1; i <= 12; ++i) text += "[TDC0] Ch" + std::to_string(i) + "=1000: kept as the file gives it\n";
    text += "... and 8 more (Show Details...)";
    for (int i = 1; i <= 20; ++i) details += "[TDC0] Ch" + std::to_string(i) + "=1000: kept as the file gives it\n";
    QtDialogs dialogs;
    const SeenBox seen =
        Show([&] { dialogs.detailedMessageBox(text, details, "rdsdesk.rds", MessageIcon::Critical); });
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, "rdsdesk.rds");
    // The presenter's rule holds for a caller's own text too: its first twelve lines, the count of
    // the rest; the caller's details follow every line of the text.
    std::string shown;
    for (int i = 1; i <= 12; ++i) shown += "[TDC0] Ch" + std::to_string(i) + "=1000: kept as the file gives it\n";
    EXPECT_EQ(seen.text, shown + "and 1 more.");
    EXPECT_TRUE(seen.detailsButton);
    EXPECT_NE(seen.details.find("... and 8 more (Show Details...)\n[TDC0] Ch1=1000"), std::string::npos) << seen.details;
    // The lines past the twelfth are there to read, the last one too.
    EXPECT_NE(seen.details.find("[TDC0] Ch13=1000"), std::string::npos) << seen.details;
    EXPECT_NE(seen.details.find("[TDC0] Ch20=1000: kept as the file gives it"), std::string::npos) << seen.details;
}

TEST(QtDialogs, AMessageWithoutDetailsHasNoDetailsButton) {
    QtDialogs dialogs;
    const SeenBox seen = Show([&] { dialogs.messageBox("TP:Time out", "Serial Management", MessageIcon::Critical); });
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, "Serial Management");
    EXPECT_EQ(seen.text, "TP:Time out");
    EXPECT_FALSE(seen.detailsButton);
    EXPECT_TRUE(seen.details.empty());
}

// A question before something that cannot be taken back: Yes and No, No the default, so that
// Return and Escape both answer No; Yes only when chosen (a click, or Tab to it and Space).
TEST(QtDialogs, AQuestionAnswersYesOnlyWhenYesIsChosen) {
    const struct {
        const char* name;
        std::function<void(QMessageBox*)> answer;
        bool yes;
    } cases[] = {
        {"Return", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, false},
        {"Escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, false},
        {"a click on No", [](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton); }, false},
        {"a click on Yes", [](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton); }, true},
        {"Space on Yes", [](QMessageBox* box) {
             box->button(QMessageBox::Yes)->setFocus();
             QTest::keyClick(box->button(QMessageBox::Yes), Qt::Key_Space);
         }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        bool defaultNo = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            text = box->text().toStdString();
            defaultNo = box->defaultButton() == box->button(QMessageBox::No);
            c.answer(box);
        });
        const bool yes = QtDialogs().question("WRITE Page: the file loses its last 58 characters.", "rdsdesk");
        EXPECT_EQ(text, "WRITE Page: the file loses its last 58 characters.");
        EXPECT_TRUE(defaultNo);
        EXPECT_EQ(yes, c.yes);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// Messages whose lines would make a box taller or wider than the screen: the box keeps within the
// screen's available room, its OK button on it, and its details hold every line whole.
TEST(QtDialogs, ABoxOfLongLinesKeepsWithinTheScreen) {
    const std::string word(20000, 'W');
    std::string sentences;
    for (int i = 0; i < 40; ++i) sentences += "a long sentence that wraps ";
    const struct {
        const char* name;
        std::vector<std::string> lines;
    } cases[] = {
        {"one line of 20,000 characters without a blank", {word}},
        {"twelve lines of a thousand characters", std::vector<std::string>(12, sentences)},
        {"ninety lines of a thousand characters", std::vector<std::string>(90, sentences)},
    };
    QtDialogs dialogs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SeenBox seen = Show([&] { dialogs.listMessageBox("Lead:", c.lines, "", "Save", MessageIcon::Critical); });
        ASSERT_TRUE(seen.shown);
        EXPECT_TRUE(seen.room.contains(seen.frame)) << seen.frame.width() << "x" << seen.frame.height() << " in "
                                                    << seen.room.width() << "x" << seen.room.height();
        EXPECT_TRUE(seen.room.contains(seen.ok));
        EXPECT_TRUE(seen.text.starts_with("Lead:\n")) << seen.text.substr(0, 200);
        EXPECT_TRUE(seen.detailsButton);
        std::string every;
        for (const std::string& line : c.lines) every += (every.empty() ? "" : "\n") + line;
        EXPECT_EQ(seen.details, every);
    }
}

}  // namespace
