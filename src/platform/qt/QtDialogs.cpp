#include "platform/qt/QtDialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QString>
#include <QStringList>

#include <algorithm>

#include "platform/qt/AnsiText.h"

namespace {

// The height a box of `text` takes at most, as QMessageBox lays it out: its label wraps lines at
// no less than half the screen's width (at most 500 pixels), so a line takes a row for each such
// width of it, and a row more where a word does not fit at a row's end. The rest of the box (title
// bar, margins, buttons, the details button) is taken at its widest.
int BoxHeight(const QString& text, const QFontMetrics& metrics, int screenWidth) {
    const int wrapWidth = std::max(200, std::min(screenWidth / 2, 500));
    int rows = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const int width = metrics.horizontalAdvance(line);
        rows += width <= wrapWidth ? 1 : width / wrapWidth + 2;
    }
    constexpr int Frame = 180;
    return rows * metrics.lineSpacing() + Frame;
}

// The text with a break allowed (a zero-width space) every 40 characters of a run without a
// blank: QMessageBox wraps a label only at blanks up to the screen's width, so a long run of
// characters would widen the box to the screen's edge and beyond.
QString Breakable(const QString& text) {
    constexpr int Run = 40;
    QString out;
    out.reserve(text.size() + text.size() / Run);
    int run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > Run) {
            out += QChar(0x200B);
            run = 1;
        }
        out += c;
    }
    return out;
}

// Fills `box` with the message as the screen holds it: the most lines of the list that fit, each
// whole, then each line shortened till one fits.
void Fill(QMessageBox& box, const BoxMessage& message) {
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
    const QLabel* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QFontMetrics metrics(label ? label->font() : box.font());
    std::size_t lines = BoxMessage::BoxLines, characters = BoxMessage::LineCharacters;
    MessageBoxText shown = message.Box(lines, characters);
    while (BoxHeight(FromAnsi(shown.text), metrics, room.width()) > room.height()) {
        if (lines > 1)
            --lines;
        else if (characters > 80)
            characters /= 2;
        else
            break;
        shown = message.Box(lines, characters);
    }
    box.setText(Breakable(FromAnsi(shown.text)));
    if (!shown.details.empty()) box.setDetailedText(FromAnsi(shown.details));
}

}  // namespace

void QtDialogs::show(const BoxMessage& message) {
    QMessageBox box(message.icon == MessageIcon::Critical ? QMessageBox::Critical : QMessageBox::NoIcon,
                    FromAnsi(message.title), QString(), QMessageBox::Ok, QApplication::activeWindow());
    Fill(box, message);
    box.exec();
}

bool QtDialogs::ask(const BoxMessage& message) {
    QMessageBox box(QMessageBox::Question, FromAnsi(message.title), QString(), QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    Fill(box, message);
    return box.exec() == QMessageBox::Yes;
}

void QtDialogs::beep() { QApplication::beep(); }
