// The Qt message box backend as the operator meets it: the real QMessageBox, its text, and the
// details of a long report behind its "Show Details..." button, every line readable.
#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QLabel>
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

#include "platform/qt/AnsiText.h"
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

// A message is shown as it is: a path of 300 characters without a blank, or one with every kind
// of blank in it, stands whole in the box's text, in what the box shows and a screen reader reads,
// in its details and in what Ctrl+C copies (the text, then the details); no character is added
// to let it wrap, and the box still fits the screen.
TEST(QtDialogs, AMessageIsShownReadAndCopiedAsItIs) {
    std::string longPath = "/home/operator";
    while (longPath.size() < 290) longPath += "/folder" + std::to_string(longPath.size());
    longPath = longPath.substr(0, 290) + "/rdsdesk.rds";
    ASSERT_EQ(longPath.size(), 302u);
    // Blanks: a space, two, a tab, a no-break space, a vertical tab and a form feed.
    const std::string blanksPath = "/home/op erator/two  blanks/a\ttab/no\xA0" "break/vt\vff\f/" +
                                   std::string(120, 'x') + " /rdsdesk.rds";
    struct Case {
        const char* name;
        std::string path;
        int lines;  // lines of the message that name the path; more than 12 put them in the details
    } cases[] = {
        {"a path of 300 characters without a blank", longPath, 1},
        {"a path with every kind of blank", blanksPath, 1},
        {"twenty lines naming the long path", longPath, 20},
        {"twenty lines naming the path with blanks", blanksPath, 20},
    };
    QtDialogs dialogs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines;
        for (int i = 0; i < c.lines; ++i)
            lines.push_back("Line " + std::to_string(i) + ": the configuration file " + c.path + " cannot be read.");
        const QString path = FromAnsi(c.path);
        QString text, details, copied, detailsShown;
        QStringList read;  // what each label of the box shows, as a screen reader reads it
        QRect frame, room, labels;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            text = box->text();
            frame = box->frameGeometry();
            room = box->screen()->availableGeometry();
            for (QLabel* label : box->findChildren<QLabel*>())
                if (label->isVisible() && !label->text().isEmpty()) {
                    read << QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
                    labels |= QRect(label->mapToGlobal(QPoint(0, 0)), label->size());
                }
            for (QAbstractButton* b : box->buttons())
                if (box->buttonRole(b) == QMessageBox::ActionRole) QTest::mouseClick(b, Qt::LeftButton);
            for (const QTextEdit* area : box->findChildren<QTextEdit*>())
                if (area->isVisible()) detailsShown = area->document()->toRawText();
            details = box->detailedText();
            QApplication::clipboard()->clear();
            // Ctrl+C where the keyboard is: on the OK button, from which the box takes it.
            QWidget* keys = box->focusWidget() ? box->focusWidget() : box->button(QMessageBox::Ok);
            QTest::keyClick(keys, Qt::Key_C, Qt::ControlModifier);
            copied = QApplication::clipboard()->text();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        dialogs.listMessageBox("", lines, "", "Open", MessageIcon::Critical);
        ASSERT_FALSE(text.isEmpty());
        // As many lines as the screen holds (twelve at most), each whole, then the count of the rest.
        QStringList shownLines = text.split('\n');
        if (c.lines > 1) {
            EXPECT_TRUE(shownLines.back().startsWith("and ")) << text.toStdString();
            shownLines.removeLast();
        }
        ASSERT_GE(shownLines.size(), 1);
        EXPECT_LE(shownLines.size(), 12);
        for (int i = 0; i < shownLines.size(); ++i) EXPECT_EQ(shownLines[i], FromAnsi(lines[i]));
        EXPECT_FALSE(text.contains(QChar(0x200B)));
        EXPECT_EQ(read, QStringList{text});
        EXPECT_TRUE(room.contains(frame)) << frame.width() << "x" << frame.height();
        EXPECT_TRUE(frame.contains(labels));
        if (c.lines > 12) {
            // The details hold every line whole, as the details area holds them (a line end
            // there is a paragraph's end; QMessageBox's own getter gives a no-break space back as
            // a blank, so the area's text is read).
            QString every;
            for (const std::string& line : lines) every += (every.isEmpty() ? "" : "\n") + FromAnsi(line);
            EXPECT_EQ(detailsShown.replace(QChar::ParagraphSeparator, '\n'), every);
            EXPECT_EQ(copied, text + "\n\n" + every);
        } else {
            EXPECT_EQ(text, FromAnsi(lines[0]));
            EXPECT_TRUE(details.isEmpty());
            EXPECT_EQ(copied, text);
        }
    }
}

}  // namespace
