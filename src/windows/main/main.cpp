// The program: installs the platform services, creates the serial port the main window owns
// and loads the main window, whose start-up runs everything else.
#include <QApplication>
#include <clocale>

#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/Platform.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtEventPump.h"
#include "platform/qt/QtSerialPort.h"
#include "windows/common/WindowRegistry.h"
#include "windows/main/MainForm.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Qt adopts the desktop's locale; numbers in files and on the line always use ".", so the
    // C library's number conversions must not follow a comma-decimal desktop.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QString::fromStdString(Folders::programName()));

    SystemClock clock;
    QtEventPump pump;
    QtDialogs dialogs;
    Folders folders;
    ThePlatform() = Platform{&clock, &pump, &dialogs, &folders};

    RegisterAllWindows();
    MainForm::OpenWindow = [](const std::string& name) { OpenRegisteredWindow(name); };

    QtSerialPort port;
    int result = 0;
    {
        MainForm form(&port);
        // The program never outlives its main window. exit, not quit: quit asks every window
        // to close and gives up when one refuses.
        QObject::connect(&form, &MainForm::shutDownEnded, &app, [] { QCoreApplication::exit(0); });
        if (!form.Form_Load()) return 0;
        result = QApplication::exec();
    }
    return result;
}
