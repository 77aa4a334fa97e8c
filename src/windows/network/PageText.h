#pragma once
// The bytes behind a plain-text box that shows an 8-bit text. The box hands back a no-break space
// as a blank and every line end (CR LF, a lone CR, a lone LF) as one line break, so its text is
// not the bytes that went in. This keeps, for every character the box shows, the bytes it stands
// for; after an edit only the characters the edit changed are converted, and every other byte
// stays as it was, and the box takes no more than the bytes may hold.
#include <QString>
#include <cstddef>
#include <string>
#include <vector>

class QPlainTextEdit;

class PageText {
public:
    // Puts `bytes` into the box (as Windows-1252) and remembers what each shown character is.
    void Show(QPlainTextEdit* box, const std::string& bytes);
    // The bytes after an edit of the box that the box reported as `removed` characters replaced
    // by `added` ones at `position` (its document's contents change): only the characters that
    // differ inside that span are converted (a line break into the text's own first kind of line
    // end, CR LF when it has none).
    //
    // The box holds only what the bytes can be: an edit is taken back in the box at once, as
    // part of the same edit (one undo step), where it adds a character without a Windows-1252
    // form (the line would carry "?"), a control character, or makes the text longer than
    // `limit` bytes. Room is made first from the blanks at the end of the text (the padding of a
    // page, which its record adds back). An edit that adds several characters (a paste, a drop)
    // is taken back whole; a key alone. `refused` tells whether anything was taken back (the
    // caller beeps, and names a paste).
    std::string Edited(QPlainTextEdit* box, int position, int removed, int added, std::size_t limit, bool& refused);
    // True when `typed`, added to the text, is taken as it is: every character has a form on the
    // line and the bytes stay within `limit` (a line end counted at its longest, CR LF).
    bool Takes(const QString& typed, std::size_t limit) const;

private:
    QString shown_;                    // the box's characters at the last look, line breaks as U+2029
    std::vector<std::string> pieces_;  // the bytes behind each of them
    bool correcting_ = false;          // the box is being corrected: its own change reports wait
    std::string bytesOf(QChar ch) const;
    std::string bytes() const;
};
