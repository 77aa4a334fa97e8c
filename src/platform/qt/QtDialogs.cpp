#include "platform/qt/QtDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

#include "platform/qt/AnsiText.h"

namespace {

// The widest a box's text stands before it wraps: half the screen, at most 500 pixels (as
// QMessageBox wraps its own label), at least 200.
int WrapWidth(const QRect& screen) { return std::max(200, std::min(screen.width() / 2, 500)); }

// Lays out one paragraph (a line of the text) in `width` pixels, wrapping at blanks and, where a
// run without a blank is wider than that, anywhere in it; `top` is where it starts. Returns
// where the next paragraph starts.
qreal LayOut(QTextLayout& layout, int width, qreal top) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, top));
        top += line.height();
    }
    layout.endLayout();
    return top;
}

// The text of a box as the operator sees it, shown as it is: no character is added to let it
// wrap. Its lines wrap at the box's width, at blanks and, within a run without a blank (a file
// path), anywhere. What it holds (text(), what a screen reader reads) is the message's text.
class WrappedText : public QLabel {
public:
    WrappedText(const QString& text, int wrapWidth, QWidget* parent) : QLabel(parent), wrapWidth_(wrapWidth) {
        setObjectName(QStringLiteral("rdsdesk_message_text"));
        setTextFormat(Qt::PlainText);
        setText(text);
        setWordWrap(true);  // a height for each width
        setTextInteractionFlags(Qt::NoTextInteraction);
    }

    // The height of `text` in `width` pixels in `font`.
    static int HeightOf(const QString& text, const QFont& font, int width) {
        qreal top = 0;
        for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
            QTextLayout layout(paragraph, font);
            top = LayOut(layout, width, top);
        }
        return int(std::ceil(top));
    }

    int heightForWidth(int width) const override {
        const QMargins m = contentsMargins();
        return HeightOf(text(), font(), std::max(1, width - m.left() - m.right())) + m.top() + m.bottom();
    }
    QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        int widest = 0;
        for (const QString& paragraph : text().split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(paragraph) + 1);
        const QMargins m = contentsMargins();
        const int width = std::min(widest, wrapWidth_) + m.left() + m.right();
        return {width, heightForWidth(width)};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        const QRect room = contentsRect();
        qreal top = room.top();
        for (const QString& paragraph : text().split(QLatin1Char('\n'))) {
            QTextLayout layout(paragraph, font());
            const qreal start = top;
            top = LayOut(layout, room.width(), 0) + start;
            layout.draw(&painter, QPointF(room.left(), start));
        }
    }

private:
    int wrapWidth_;
};

// QMessageBox with its text shown whole (WrappedText, in place of its own label, which keeps the
// same text for text()), and Ctrl+C copying what the box says, character for character: a
// selection in the details as it is selected, else the text and, after an empty line, the
// details.
class ReportBox : public QMessageBox {
public:
    ReportBox(Icon icon, const QString& title, StandardButtons buttons)
        : QMessageBox(icon, title, QString(), buttons, QApplication::activeWindow()) {}

    // Sets the text and the details; the text is shown at most `wrapWidth` pixels wide.
    void fill(const QString& text, const QString& details, int wrapWidth) {
        setTextFormat(Qt::PlainText);
        setText(text);
        details_ = details;
        if (!details.isEmpty()) setDetailedText(details);  // lays the box out anew: before the text goes in
        // The details area copies what it shows, a no-break space as a blank: it copies as the box does.
        for (QTextEdit* area : findChildren<QTextEdit*>()) area->installEventFilter(this);
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (!label || !grid) return;
        int row = 0, column = 0, rows = 1, columns = 1;
        grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
        label->hide();
        auto* shown = new WrappedText(text, wrapWidth, this);
        shown->setFont(label->font());
        grid->addWidget(shown, row, column, rows, columns);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event == QKeySequence::Copy)
            copy();
        else
            QMessageBox::keyPressEvent(event);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event) == QKeySequence::Copy) {
            copy();
            return true;
        }
        return QMessageBox::eventFilter(watched, event);
    }

private:
    void copy() {
        QString copied;
        for (const QTextEdit* area : findChildren<QTextEdit*>())
            if (area->isVisible() && area->textCursor().hasSelection())
                copied = area->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        if (copied.isEmpty()) copied = details_.isEmpty() ? text() : text() + QStringLiteral("\n\n") + details_;
        QGuiApplication::clipboard()->setText(copied);
    }

    QString details_;
};

// Fills `box` with the message as the screen holds it: the most lines of the list that fit, each
// whole, then each line shortened till one fits. The rest of the box (title bar, margins,
// buttons, the details button) is taken at its widest.
void Fill(ReportBox& box, const BoxMessage& message) {
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
    const int wrapWidth = WrapWidth(room);
    const QFont font = box.font();
    constexpr int Frame = 180;
    std::size_t lines = BoxMessage::BoxLines, characters = BoxMessage::LineCharacters;
    MessageBoxText shown = message.Box(lines, characters);
    while (WrappedText::HeightOf(FromAnsi(shown.text), font, wrapWidth) + Frame > room.height()) {
        if (lines > 1)
            --lines;
        else if (characters > 80)
            characters /= 2;
        else
            break;
        shown = message.Box(lines, characters);
    }
    box.fill(FromAnsi(shown.text), FromAnsi(shown.details), wrapWidth);
}

}  // namespace

void QtDialogs::show(const BoxMessage& message) {
    ReportBox box(message.icon == MessageIcon::Critical ? QMessageBox::Critical : QMessageBox::NoIcon,
                  FromAnsi(message.title), QMessageBox::Ok);
    Fill(box, message);
    box.exec();
}

bool QtDialogs::ask(const BoxMessage& message) {
    ReportBox box(QMessageBox::Question, FromAnsi(message.title), QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    Fill(box, message);
    return box.exec() == QMessageBox::Yes;
}

void QtDialogs::beep() { QApplication::beep(); }
