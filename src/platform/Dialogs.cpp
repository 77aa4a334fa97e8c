/*
 * Builds every message box: the public entries turn their text into a BoxMessage of lines, and Box
 * decides what the box shows and what goes into its details, shortening long lines and counting
 * the lines left out. TextLines splits a text at its line ends, while Joined, Shortened and Framed
 * assemble the box text; the backend only receives the finished BoxMessage through show or ask.
 */
#include "platform/Dialogs.h"

namespace {
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        // A newline goes before every line but the first, judged by address so that leading empty
        // lines keep their separators: {"", "b"} gives "\nb".
        if (!text.empty() || &line != &lines.front()) text += '\n';
        text += line;
    }
    return text;
}

// A line of more than `most` characters as a box shows it in `most`: its beginning, which names
// the item, and its end, which says what became of it, with " ... " between.
std::string Shortened(const std::string& line, std::size_t most) {
    // Leaves room for " ... "; the beginning gets the larger half: most 10 gives kept 5, the first
    // 3 and last 2 characters.
    const std::size_t kept = most - 5;
    return line.substr(0, kept - kept / 2) + " ... " + line.substr(line.size() - kept / 2);
}

// The text lines of a box, the lead and the closing text about the list.
std::string Framed(const std::string& lead, const std::string& list, const std::string& close) {
    std::string text = lead;
    // Empty parts are skipped, so a newline goes only between parts that have text.
    for (const std::string* part : {&list, &close}) {
        if (part->empty()) continue;
        if (!text.empty()) text += '\n';
        text += *part;
    }
    return text;
}
}  // namespace

std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    // An empty text gives no lines, while "a\n" gives "a" and "".
    if (text.empty()) return lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

MessageBoxText BoxMessage::Box(std::size_t maxLines, std::size_t maxCharacters) const {
    // These minimums keep at least one line and, for Shortened, at least 4 characters around " ...
    // ".
    if (maxLines == 0) maxLines = 1;
    if (maxCharacters < 9) maxCharacters = 9;
    bool cut = lines.size() > maxLines;
    // Only the lines the box shows are checked for length; more lines than maxLines cut the list
    // anyway.
    for (std::size_t i = 0; i < lines.size() && i < maxLines; ++i) cut = cut || lines[i].size() > maxCharacters;
    if (!cut) return {Framed(lead, Joined(lines), close), details};
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < lines.size() && i < maxLines; ++i)
        shown.push_back(lines[i].size() > maxCharacters ? Shortened(lines[i], maxCharacters) : lines[i]);
    // E.g. 15 lines with 12 at most gives "and 3 more.".
    if (lines.size() > maxLines) shown.push_back("and " + std::to_string(lines.size() - maxLines) + " more.");
    // The details hold every line whole, followed by the caller's own details.
    std::string all = Joined(lines);
    if (!details.empty()) all += "\n" + details;
    return {Framed(lead, Joined(shown), close), all};
}

void Dialogs::messageBox(const std::string& text, const std::string& title, MessageIcon icon) {
    // The same box with no details button.
    detailedMessageBox(text, "", title, icon);
}

void Dialogs::detailedMessageBox(const std::string& text, const std::string& details, const std::string& title,
                                 MessageIcon icon) {
    show(BoxMessage{title, icon, "", TextLines(text), "", details});
}

void Dialogs::listMessageBox(const std::string& lead, const std::vector<std::string>& lines, const std::string& close,
                             const std::string& title, MessageIcon icon) {
    show(BoxMessage{title, icon, lead, lines, close, ""});
}

bool Dialogs::question(const std::string& text, const std::string& title) {
    // A question carries no icon.
    return ask(BoxMessage{title, MessageIcon::None, "", TextLines(text), "", ""});
}
