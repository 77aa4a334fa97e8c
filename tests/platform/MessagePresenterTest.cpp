// The one presenter every message goes through: a list of up to twelve lines shows whole; a longer
// one shows its first twelve, says how many more there are, and keeps every line in its details.
// A line too long for a box shows its two ends in the box and stands whole in the details.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/FakePlatform.h"
#include "platform/Dialogs.h"

namespace {

std::vector<std::string> Letters(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) lines.push_back(std::string(1, char('A' + i)));
    return lines;
}

TEST(MessagePresenter, TheBoxShowsTheFirstTwelveLinesAndItsDetailsEveryOne) {
    struct Case {
        const char* name;
        std::string lead, close;
        int lines;
        std::string text, details;
    };
    const Case cases[] = {
        {"one line", "", "", 1, "A", ""},
        {"eleven lines", "", "", 11, "A\nB\nC\nD\nE\nF\nG\nH\nI\nJ\nK", ""},
        // Exactly twelve: the box holds them all, no count of none more, no details.
        {"twelve lines", "", "", 12, "A\nB\nC\nD\nE\nF\nG\nH\nI\nJ\nK\nL", ""},
        {"thirteen lines", "", "", 13, "A\nB\nC\nD\nE\nF\nG\nH\nI\nJ\nK\nL\nand 1 more.",
         "A\nB\nC\nD\nE\nF\nG\nH\nI\nJ\nK\nL\nM"},
        {"twelve lines with a lead and a close", "Lead:", "Close.", 12,
         "Lead:\nA\nB\nC\nD\nE\nF\nG\nH\nI\nJ\nK\nL\nClose.", ""},
        {"fourteen lines with a lead and a close", "Lead:", "Close.", 14,
         "Lead:\nA\nB\nC\nD\nE\nF\nG\nH\nI\nJ\nK\nL\nand 2 more.\nClose.", "A\nB\nC\nD\nE\nF\nG\nH\nI\nJ\nK\nL\nM\nN"},
        {"twenty-six lines", "", "", 26, "A\nB\nC\nD\nE\nF\nG\nH\nI\nJ\nK\nL\nand 14 more.",
         "A\nB\nC\nD\nE\nF\nG\nH\nI\nJ\nK\nL\nM\nN\nO\nP\nQ\nR\nS\nT\nU\nV\nW\nX\nY\nZ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePlatform platform;
        const std::vector<std::string> lines = Letters(c.lines);
        // The list entry, and the plain entry whose text's lines are the list.
        std::string text;
        for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
        platform.dialogs.listMessageBox(c.lead, lines, c.close, "Save", MessageIcon::Critical);
        if (c.lead.empty() && c.close.empty()) platform.dialogs.messageBox(text, "Save", MessageIcon::Critical);
        for (const ShownMessage& m : platform.dialogs.messages) {
            EXPECT_EQ(m.title, "Save");
            EXPECT_EQ(m.text, c.text);
            EXPECT_EQ(m.details, c.details);
        }
    }
}

// A caller's own details stay behind the button, after the lines the box leaves out.
TEST(MessagePresenter, ACallersDetailsFollowTheLinesTheBoxLeavesOut) {
    FakePlatform platform;
    platform.dialogs.detailedMessageBox("A\nB", "more", "Open", MessageIcon::None);
    platform.dialogs.detailedMessageBox("A\nB\nC\nD\nE\nF\nG\nH\nI\nJ\nK\nL\nM", "more", "Open", MessageIcon::None);
    ASSERT_EQ(platform.dialogs.messages.size(), 2u);
    EXPECT_EQ(platform.dialogs.messages[0].text, "A\nB");
    EXPECT_EQ(platform.dialogs.messages[0].details, "more");
    EXPECT_EQ(platform.dialogs.messages[1].text, "A\nB\nC\nD\nE\nF\nG\nH\nI\nJ\nK\nL\nand 1 more.");
    EXPECT_EQ(platform.dialogs.messages[1].details, "A\nB\nC\nD\nE\nF\nG\nH\nI\nJ\nK\nL\nM\nmore");
}

// A line too long for a box shows its beginning (the item it names) and its end (what became of
// it) there, " ... " between, and stands whole in the details; a backend short of room asks for
// fewer lines or shorter ones, by the same rule.
TEST(MessagePresenter, ALineTooLongForTheBoxShowsItsEndsThereAndStandsWholeInTheDetails) {
    const std::string longLine = "PSN 01 \"" + std::string(2000, 'x') + "\" is longer than 8 characters.";
    BoxMessage message{"Save", MessageIcon::Critical, "Lead:", {"A", longLine, "C"}, "", ""};
    const MessageBoxText box = message.Box();
    EXPECT_EQ(box.text, "Lead:\nA\nPSN 01 \"" + std::string(990, 'x') + " ... " + std::string(967, 'x') +
                            "\" is longer than 8 characters.\nC");
    EXPECT_EQ(box.details, "A\n" + longLine + "\nC");
    const MessageBoxText narrow = message.Box(2, 25);
    EXPECT_EQ(narrow.text, "Lead:\nA\nPSN 01 \"xx ... haracters.\nand 1 more.");
    EXPECT_EQ(narrow.details, "A\n" + longLine + "\nC");
    // A line of exactly 2,000 characters shows whole.
    const MessageBoxText whole = BoxMessage{"Save", MessageIcon::None, "", {std::string(2000, 'y')}, "", ""}.Box();
    EXPECT_EQ(whole.text, std::string(2000, 'y'));
    EXPECT_EQ(whole.details, "");
}

}  // namespace
