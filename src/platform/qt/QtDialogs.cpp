#include "platform/qt/QtDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include "platform/qt/AnsiText.h"

void QtDialogs::messageBox(const std::string& text, const std::string& title, MessageIcon icon) {
    QMessageBox box(icon == MessageIcon::Critical ? QMessageBox::Critical : QMessageBox::NoIcon,
                    FromAnsi(title), FromAnsi(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void QtDialogs::beep() { QApplication::beep(); }
