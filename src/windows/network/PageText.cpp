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
// True when the character goes out as itself and the page takes it: a line break, or a character
// with a Windows-1252 code that is no control character (a TAB or a lone CR would reach the line,
// and a CR or LF could not be saved as it is sent).
bool Carried(QChar ch) {
    if (ch == QChar(LineBreak) || ch == QChar(LineSeparator)) return true;
    if (ch.isSurrogate()) return false;
    if (ch.unicode() < 0x20 || (ch.unicode() >= 0x7F && ch.unicode() <= 0x9F)) return false;
    return FromAnsi(ToAnsi(QString(ch))) == QString(ch);
}
}  // namespace

bool PageText::Takes(const QString& typed, std::size_t limit) const {
    std::size_t size = bytes().size();
    for (QChar ch : typed) {
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            size += 2;
        } else {
            if (!Carried(ch)) return false;
            size += bytesOf(ch).size();
        }
    }
    return size <= limit;
}

std::string PageText::Edited(QPlainTextEdit* box, int position, int removed, int added, std::size_t limit,
                             bool& refused) {
    refused = false;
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
    // What the edit added, character by character; a character the line does not carry is not
    // taken.
    std::vector<int> dropped;  // positions in the box, in increasing order
    std::vector<std::string> typed;
    std::size_t size = 0;
    for (int i = 0; i < first; ++i) size += pieces_[std::size_t(i)].size();
    for (int i = oldEnd; i < before; ++i) size += pieces_[std::size_t(i)].size();
    std::vector<int> kept;
    for (int i = first; i < newEnd; ++i) {
        if (!Carried(now[i])) {
            dropped.push_back(i);
            continue;
        }
        kept.push_back(i);
        typed.push_back(bytesOf(now[i]));
        size += typed.back().size();
    }
    // Too long: the blanks that end the text (behind the edit) make room first, then the end of
    // what was added goes.
    int padding = 0;
    while (size > limit && before - 1 - padding >= oldEnd && pieces_[std::size_t(before - 1 - padding)] == " ") {
        ++padding;
        --size;
    }
    std::vector<int> cut;
    while (size > limit && !typed.empty()) {
        size -= typed.back().size();
        typed.pop_back();
        cut.push_back(kept.back());
        kept.pop_back();
    }
    dropped.insert(dropped.end(), cut.begin(), cut.end());
    // A paste or drop of several characters is taken whole or not at all: a part of it is never
    // kept without the rest.
    if (!dropped.empty() && newEnd - first > 1) {
        dropped.clear();
        for (int i = first; i < newEnd; ++i) dropped.push_back(i);
        typed.clear();
        padding = 0;
    }
    std::sort(dropped.begin(), dropped.end());
    refused = !dropped.empty();
    if (refused || padding > 0) {
        // Taken back in the box as part of the operator's edit, from the end of the text
        // towards its start so that every position stays valid.
        correcting_ = true;
        QTextCursor cursor(box->document());
        cursor.joinPreviousEditBlock();
        if (padding > 0) {
            cursor.setPosition(after - padding);
            cursor.setPosition(after, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        for (auto at = dropped.rbegin(); at != dropped.rend(); ++at) {
            cursor.setPosition(*at);
            cursor.setPosition(*at + 1, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        cursor.endEditBlock();
        correcting_ = false;
    }
    pieces_.erase(pieces_.end() - padding, pieces_.end());
    pieces_.erase(pieces_.begin() + first, pieces_.begin() + oldEnd);
    pieces_.insert(pieces_.begin() + first, typed.begin(), typed.end());
    shown_ = RawText(box);
    if (int(pieces_.size()) != shown_.size()) {
        // Not what the box was expected to make of the correction: take its characters as they are.
        pieces_.clear();
        for (QChar ch : shown_) pieces_.push_back(bytesOf(ch));
    }
    return bytes();
}
