#pragma once
// Modal message boxes and the beep, as the model needs them.
//
// Every message of the program goes through one presenter: the public entries below are not
// virtual, they build a BoxMessage, and a backend only ever gets that Message to show. A BoxMessage of
// many lines keeps to the screen by its own rule (BoxMessage::Box): the box shows the first lines and
// says how many more there are, and its details hold every line. No caller can show a box that
// skips the rule, and no caller repeats it.
#include <cstddef>
#include <string>
#include <vector>

enum class MessageIcon { None, Critical };

// What one box shows: its text, and what its details button shows ("" for no button).
struct MessageBoxText {
    std::string text;
    std::string details;
};

// One message as its caller gives it. Texts are 8-bit (Windows-1252) bytes.
struct BoxMessage {
    // Lines a box shows at most of a message's list, so that the box stays on the screen.
    static constexpr std::size_t BoxLines = 12;
    // Characters a box shows at most of one line (a longer one shows its beginning and its end,
    // " ... " between); the backend wraps a line to the box's width.
    static constexpr std::size_t LineCharacters = 2000;

    std::string title;
    MessageIcon icon = MessageIcon::None;
    std::string lead;                // above the list, always in the box ("" for none)
    std::vector<std::string> lines;  // the list: the box shows the first lines and counts the rest
    std::string close;               // below the list, always in the box ("" for none)
    std::string details;             // the caller's own details, behind the details button

    // The box for at most `maxLines` lines of the list, each of at most `maxCharacters`
    // characters. A list within both shows whole, with the caller's details only. Otherwise the
    // box shows the first lines, each shortened in its middle to `maxCharacters`, then "and <n>
    // more." for the lines it leaves out; the details hold every line of the list whole (then the
    // caller's details).
    MessageBoxText Box(std::size_t maxLines = BoxLines, std::size_t maxCharacters = LineCharacters) const;
};

// The lines of a text, split at its line ends ("" gives none).
std::vector<std::string> TextLines(const std::string& text);

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A modal box with an OK button: each line of `text` is a line of the message's list.
    void messageBox(const std::string& text, const std::string& title, MessageIcon icon);
    // The same box with `details` behind a button that shows them, after the lines the box leaves
    // out, if it leaves out any.
    void detailedMessageBox(const std::string& text, const std::string& details, const std::string& title,
                            MessageIcon icon);
    // A message of a lead, a list and a closing text (each of the last two may be empty): the
    // list's first lines in the box, every one in its details.
    void listMessageBox(const std::string& lead, const std::vector<std::string>& lines, const std::string& close,
                        const std::string& title, MessageIcon icon);
    // A modal box asking Yes or No before something that cannot be taken back, No being the
    // default button (Return and Escape both keep things as they are); true for Yes. Its text is a
    // message like any other: each line of `text` a line of its list.
    bool question(const std::string& text, const std::string& title);
    virtual void beep() = 0;

protected:
    // Shows the message modally: a backend shows `message.Box()`, or a box of fewer lines where
    // the screen does not hold that one.
    virtual void show(const BoxMessage& message) = 0;
    // Shows the question modally as `show` shows a message, with Yes and No; true for Yes.
    virtual bool ask(const BoxMessage& message) = 0;
};
