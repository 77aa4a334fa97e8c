// Every command of every window passes one gate (src/windows/common/CommandGate.h): the entry being
// typed is left before a button, check box, radio button, lamp, shortcut or menu entry acts, however
// it is pressed. A control connected to its handler directly would skip the gate, so this test
// reads the windows' sources as they are when it runs and fails for every connection of a command
// control's user-action signal made anywhere but in the gate itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tree/TreeText.h"

namespace fs = std::filesystem;

namespace {

// The text with comments and string literals blanked out (line breaks kept), so that a signal
// named in a comment counts for nothing.
std::string WithoutComments(const std::string& text) {
    std::string out = text;
    enum { Code, Line, Block, String, Char } state = Code;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char c = text[i], next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (state == Code) {
            if (c == '/' && next == '/') state = Line;
            else if (c == '/' && next == '*') state = Block;
            else if (c == '"') state = String;
            else if (c == '\'') state = Char;
            else continue;
            out[i] = ' ';
            continue;
        }
        if (c == '\n') {
            if (state == Line) state = Code;
            continue;
        }
        if (state == Block && c == '*' && next == '/') {
            out[i] = out[i + 1] = ' ';
            ++i;
            state = Code;
            continue;
        }
        if ((state == String || state == Char) && c == '\\' && next != '\n') {
            out[i] = out[i + 1] = ' ';
            ++i;
            continue;
        }
        if ((state == String && c == '"') || (state == Char && c == '\'')) state = Code;
        out[i] = ' ';
    }
    return out;
}

// The signals by which a control acts on the operator's press: a button's (and a check box's,
// radio button's, tool button's) press, click and toggle, a shortcut's activation, a menu entry's
// trigger; named as a member pointer or in the old SIGNAL() form.
const std::regex& CommandSignal() {
    static const std::regex signal(
        R"(&\s*Q(?:AbstractButton|PushButton|ToolButton|CheckBox|RadioButton|CommandLinkButton)\s*::\s*(?:clicked|toggled|pressed|released)\b)"
        R"(|&\s*QShortcut\s*::\s*activated(?:Ambiguously)?\b)"
        R"(|&\s*QAction\s*::\s*(?:triggered|toggled)\b)"
        R"(|SIGNAL\s*\(\s*(?:clicked|toggled|pressed|released|triggered|activated)\s*\()");
    return signal;
}

// One file's connections that skip the gate: "line: text" each.
std::vector<std::string> Breaches(const std::string& source) {
    std::vector<std::string> found;
    const std::string code = WithoutComments(source);
    std::size_t start = 0;
    for (int line = 1; start <= code.size(); ++line) {
        const std::size_t end = std::min(code.find('\n', start), code.size());
        const std::string text = code.substr(start, end - start);
        if (std::regex_search(text, CommandSignal()))
            found.push_back(std::to_string(line) + ": " + source.substr(start, end - start));
        start = end + 1;
    }
    return found;
}

// Files whose connections are not commands of a window's entries, each with the reason.
struct Allowed {
    const char* file;   // below src/windows
    const char* signal; // the one signal the file may connect
    const char* why;
};
constexpr Allowed kAllowed[] = {
    {"common/CommandGate.cpp", "", "the gate itself"},
    // Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+Page Down and Up switch the tab: a switch, which passes the
    // tab switch's own gate (StepTabs) as every other way to another tab does.
    {"common/EntrySwitch.cpp", "QShortcut", "the tab switching keys"},
};

bool IsAllowed(const std::string& file, const std::string& breach) {
    for (const Allowed& a : kAllowed)
        if (file == a.file && breach.find(a.signal) != std::string::npos) return true;
    return false;
}

TEST(CommandGateTree, TheScanFindsEveryWayToConnectACommandAndNothingElse) {
    const struct {
        const char* code;
        bool breach;
    } cases[] = {
        {"connect(sendButton, &QPushButton::clicked, this, &Form::send);", true},
        {"connect(box, &QCheckBox::toggled, this, [this] { boxToggled(); });", true},
        {"QObject::connect(b, & QAbstractButton :: pressed, ctx, f);", true},
        {"connect(option, &QRadioButton::toggled, this, f);", true},
        {"connect(tool, &QToolButton::clicked, this, f);", true},
        {"connect(s, &QShortcut::activated, w, f);", true},
        {"connect(s, &QShortcut::activatedAmbiguously, w, f);", true},
        {"connect(a, &QAction::triggered, w, f);", true},
        {"connect(b, SIGNAL(clicked()), this, SLOT(send()));", true},
        {"OnCommand(sendButton, this, [this] { send(); });", false},
        {"OnToggled(box, this, [this](bool) { boxToggled(); });", false},
        {"connect(combo, &QComboBox::currentIndexChanged, this, f);", false},
        {"connect(list, &FileList::picked, this, f);", false},
        {"// connect(b, &QPushButton::clicked, this, f);", false},
        {"/* connect(b, &QPushButton::clicked,\n this, f); */", false},
        {"const char* t = \"&QPushButton::clicked\";", false},
    };
    for (const auto& c : cases) EXPECT_EQ(!Breaches(c.code).empty(), c.breach) << c.code;
}

TEST(CommandGateTree, EveryCommandControlOfTheWindowsIsConnectedThroughTheGate) {
    const fs::path windows = fs::path(RDSDESK_SOURCE_DIR) / "src" / "windows";
    ASSERT_TRUE(fs::is_directory(windows)) << windows;
    int files = 0, gated = 0;
    std::vector<std::string> breaches;
    for (const auto& entry : fs::recursive_directory_iterator(windows)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        ++files;
        const std::string file = fs::relative(entry.path(), windows).generic_string();
        const std::string source = ReadFile(entry.path());
        for (const std::string& breach : Breaches(source))
            if (!IsAllowed(file, breach)) breaches.push_back(file + ":" + breach);
        const std::string code = WithoutComments(source);
        for (const char* use : {"OnCommand(", "OnToggled(", "OnCommandNeedingNoEntry("})
            for (std::size_t at = code.find(use); at != std::string::npos; at = code.find(use, at + 1)) ++gated;
    }
    for (const std::string& b : breaches) ADD_FAILURE() << "connected past the command gate: " << b;
    // The walk read the windows (a moved folder would pass without a word).
    EXPECT_GT(files, 50);
    EXPECT_GT(gated, 100);
}

}  // namespace
