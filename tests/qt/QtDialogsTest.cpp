// The Qt message box backend as the operator meets it: the real QMessageBox, its text, and the
// details of a long report behind its "Show Details..." button, every line readable.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "platform/qt/QtDialogs.h"

namespace {

// What the operator finds in the box that the call shows; the box is then closed with its OK
// button.
struct SeenBox {
    bool shown = false;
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

}  // namespace
