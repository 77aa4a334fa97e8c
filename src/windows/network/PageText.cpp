#include "windows/network/PageText.h"

#include <QPlainTextEdit>
#include <QTextDocument>

#include "platform/qt/AnsiText.h"

namespace {
// The document's own separator between lines, and the one Shift+Return types.
constexpr char16_t LineBreak = 0x2029;
constexpr char16_t LineSeparator = 0x2028;

QString RawText(const QPlainTextEdit* box) { return box->document()->toRawText(); }
}  // namespace

void PageText::Show(QPlainTextEdit* box, const std::string& bytes) {
    box->setPlainText(FromAnsi(bytes));
    shown_ = RawText(box);
    // The box makes one line break of CR LF, CR and LF, and one character of every other byte.
    pieces_.clear();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            pieces_.push_back("\r\n");
            ++i;
        } else {
            pieces_.push_back(std::string(1, bytes[i]));
        }
    }
    if (int(pieces_.size()) != shown_.size()) {
        // Not what the box was expected to make of the text: take its characters as they are.
        pieces_.clear();
        for (QChar ch : shown_) pieces_.push_back(bytesOf(ch));
    }
}

std::string PageText::bytesOf(QChar ch) const {
    if (ch == QChar(LineBreak) || ch == QChar(LineSeparator)) {
        for (const std::string& piece : pieces_)
            if (piece == "\r\n" || piece == "\r" || piece == "\n") return piece;
        return "\r\n";
    }
    if (ch.isLowSurrogate()) return {};  // its high half already stands for the whole character
    if (ch.isHighSurrogate()) return "?";
    return ToAnsi(QString(ch));
}

std::string PageText::Edited(const QPlainTextEdit* box, int position, int removed, int added) {
    const QString now = RawText(box);
    const int before = int(shown_.size()), after = int(now.size());
    // The span the box reported; a report that does not add up is replaced by the whole text.
    int first = position, oldEnd = position + removed, newEnd = position + added;
    if (position < 0 || removed < 0 || added < 0 || oldEnd > before || newEnd > after ||
        before - removed + added != after) {
        first = 0;
        oldEnd = before;
        newEnd = after;
    }
    // The box may report more than was changed (a whole line): characters equal at the start and
    // at the end of the span stay with their bytes.
    while (first < oldEnd && first < newEnd && shown_[first] == now[first]) ++first;
    while (oldEnd > first && newEnd > first && shown_[oldEnd - 1] == now[newEnd - 1]) {
        --oldEnd;
        --newEnd;
    }
    std::vector<std::string> typed;
    for (int i = first; i < newEnd; ++i) typed.push_back(bytesOf(now[i]));
    pieces_.erase(pieces_.begin() + first, pieces_.begin() + oldEnd);
    pieces_.insert(pieces_.begin() + first, typed.begin(), typed.end());
    shown_ = now;
    std::string bytes;
    for (const std::string& piece : pieces_) bytes += piece;
    return bytes;
}
