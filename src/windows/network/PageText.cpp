#include "windows/network/PageText.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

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

std::string PageText::bytes() const {
    std::string out;
    for (const std::string& piece : pieces_) out += piece;
    return out;
}

namespace {
bool IsBreak(QChar ch) { return ch == QChar(LineBreak) || ch == QChar(LineSeparator); }
}  // namespace

// True when the character goes out as itself and the page's field takes its bytes: a character
// with a Windows-1252 code, a line break as the bytes of the line end it becomes.
bool PageText::carried(QChar ch, const TakesByte& takes) const {
    if (ch.isSurrogate()) return false;
    const std::string bytes = bytesOf(ch);
    if (!IsBreak(ch) && FromAnsi(bytes) != QString(ch)) return false;
    for (char b : bytes)
        if (!takes(static_cast<unsigned char>(b))) return false;
    return !bytes.empty();
}

bool PageText::Takes(const QString& typed, std::size_t limit, const TakesByte& takes) const {
    std::size_t size = bytes().size();
    for (QChar ch : typed) {
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            if (!carried(QChar(LineBreak), takes)) return false;
            size += 2;
        } else {
            if (!carried(ch, takes)) return false;
            size += bytesOf(ch).size();
        }
    }
    return size <= limit;
}

std::string PageText::Edited(QPlainTextEdit* box, int position, int removed, int added, std::size_t limit,
                             const TakesByte& takes, Refusal& refusal) {
    refusal = {};
    // The box's own reports of the corrections below: the correction brings the bytes up to date.
    if (correcting_) return bytes();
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
    // What the edit added, character by character; a character the page does not take refuses
    // the edit.
    std::vector<std::string> typed;
    std::size_t size = 0;
    for (int i = 0; i < first; ++i) size += pieces_[std::size_t(i)].size();
    for (int i = oldEnd; i < before; ++i) size += pieces_[std::size_t(i)].size();
    for (int i = first; i < newEnd; ++i) {
        if (!carried(now[i], takes)) {
            const QChar shown = IsBreak(now[i]) ? QChar(QLatin1Char('\n')) : now[i];
            if (!refusal.characters.contains(shown)) refusal.characters += shown;
            continue;
        }
        typed.push_back(bytesOf(now[i]));
        size += typed.back().size();
    }
    // Too long: the blanks that end the text (behind the edit) make room first.
    int padding = 0;
    while (size > limit && before - 1 - padding >= oldEnd && pieces_[std::size_t(before - 1 - padding)] == " ") {
        ++padding;
        --size;
    }
    refusal.refused = !refusal.characters.isEmpty() || size > limit;
    if (refusal.refused) padding = 0;
    if (refusal.refused || padding > 0) {
        // Taken back in the box as part of the operator's edit: the padding that made room, or
        // the whole edit, the text it replaced put back.
        correcting_ = true;
        QTextCursor cursor(box->document());
        cursor.joinPreviousEditBlock();
        if (refusal.refused) {
            cursor.setPosition(first);
            cursor.setPosition(newEnd, QTextCursor::KeepAnchor);
            cursor.insertText(shown_.mid(first, oldEnd - first));
        } else {
            cursor.setPosition(after - padding);
            cursor.setPosition(after, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        cursor.endEditBlock();
        correcting_ = false;
    }
    if (!refusal.refused) {
        pieces_.erase(pieces_.end() - padding, pieces_.end());
        pieces_.erase(pieces_.begin() + first, pieces_.begin() + oldEnd);
        pieces_.insert(pieces_.begin() + first, typed.begin(), typed.end());
    }
    shown_ = RawText(box);
    if (int(pieces_.size()) != shown_.size()) {
        // Not what the box was expected to make of the correction: take its characters as they are.
        pieces_.clear();
        for (QChar ch : shown_) pieces_.push_back(bytesOf(ch));
    }
    return bytes();
}
