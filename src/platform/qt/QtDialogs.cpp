#include "platform/qt/QtDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include "platform/qt/AnsiText.h"

void QtDialogs::messageBox(const std::string& text, const std::string& title, MessageIcon icon) {
    detailedMessageBox(text, "", title, icon);
}

void QtDialogs::detailedMessageBox(const std::string& text, const std::string& details, const std::string& title,
                                   MessageIcon icon) {
    QMessageBox box(icon == MessageIcon::Critical ? QMessageBox::Critical : QMessageBox::NoIcon,
                    FromAnsi(title), FromAnsi(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    if (!details.empty()) box.setDetailedText(FromAnsi(details));
    box.exec();
}

bool QtDialogs::question(const std::string& text, const std::string& title) {
    QMessageBox box(QMessageBox::Question, FromAnsi(title), FromAnsi(text), QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void QtDialogs::beep() { QApplication::beep(); }
