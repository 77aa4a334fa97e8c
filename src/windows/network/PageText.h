#pragma once
// The bytes behind a plain-text box that shows an 8-bit text. The box hands back a no-break space
// as a blank and every line end (CR LF, a lone CR, a lone LF) as one line break, so its text is
// not the bytes that went in. This keeps, for every character the box shows, the bytes it stands
// for; after an edit only the characters the edit changed are converted, and every other byte
// stays as it was, and the box takes no more than the bytes may hold.
#include <QString>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class QPlainTextEdit;

class PageText {
public:
    // Puts `bytes` into the box (as Windows-1252) and remembers what each shown character is.
    void Show(QPlainTextEdit* box, const std::string& bytes);
    // What the page's field takes: each byte of the code page by itself (a line break is asked as
    // the bytes it stands for, CR and LF of a CR LF).
    using TakesByte = std::function<bool(unsigned char)>;
    // What an edit brought that the page does not take.
    struct Refusal {
        bool refused = false;  // the edit was taken back
        QString characters;    // the characters the page does not take, as the box showed them
                               // (a line break as LF)
    };
    // The bytes after an edit of the box that the box reported as `removed` characters replaced
    // by `added` ones at `position` (its document's contents change): only the characters that
    // differ inside that span are converted (a line break into the text's own first kind of line
    // end, CR LF when it has none).
    //
    // The box holds only what the bytes can be: an edit is taken back in the box at once, as
    // part of the same edit (one undo step), the text it replaced put back, where it adds a
    // character without a Windows-1252 form (the line would carry "?"), one whose bytes `takes`
    // refuses, or makes the text longer than `limit` bytes. Room is made first from the blanks
    // at the end of the text (the padding of a page, which its record adds back). `refusal` says
    // what was taken back (the caller beeps, and names a paste).
    std::string Edited(QPlainTextEdit* box, int position, int removed, int added, std::size_t limit,
                       const TakesByte& takes, Refusal& refusal);
    // True when `typed`, added to the text, is taken as it is: every character has a form on the
    // line that `takes` takes and the bytes stay within `limit` (a line end counted at its
    // longest, CR LF).
    bool Takes(const QString& typed, std::size_t limit, const TakesByte& takes) const;

private:
    QString shown_;                    // the box's characters at the last look, line breaks as U+2029
    std::vector<std::string> pieces_;  // the bytes behind each of them
    bool correcting_ = false;          // the box is being corrected: its own change reports wait
    std::string bytesOf(QChar ch) const;
    bool carried(QChar ch, const TakesByte& takes) const;
    std::string bytes() const;
};
