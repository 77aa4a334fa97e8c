// Every send of the program puts its fields on the line through the one gate of the records
// (records/LineGate.h), which asks each field's rule. The type system holds the gate's sends to
// it: their fields are OnLine values, which only the gate makes. This test holds the rest of the
// tree to the gate, as the tree is when it runs, so a send written later is covered: no file of
// src/ outside the link and the gate (records/LineGate.*) calls a send of the link (link/Commands.h) itself, every
// send of the link has its gated form, and a gated send takes each field only as an OnLine value
// (an item's, a list's or a page's number aside, which is no field of a record).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tree/TreeText.h"

namespace fs = std::filesystem;

namespace {

const fs::path Src = fs::path(RDSDESK_SOURCE_DIR) / "src";

// The names of the sends a header declares ("SendRt"), in the order it declares them.
std::vector<std::string> SendsDeclared(const std::string& header) {
    const std::string code = CodeOnly(header);
    static const std::regex send(R"(\bvoid\s+(Send\w+)\s*\()");
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), send); it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1].str());
    return names;
}

bool WordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Each use of a link send in a file's code that does not go through the gate: "file:line: Name".
std::vector<std::string> UngatedUses(const fs::path& file, const std::vector<std::string>& sends) {
    const std::string code = CodeOnly(ReadFile(file));
    std::vector<std::string> found;
    for (const std::string& name : sends)
        for (std::size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1)) {
            const std::size_t end = at + name.size();
            if ((at > 0 && WordCharacter(code[at - 1])) || (end < code.size() && WordCharacter(code[end]))) continue;
            if (at >= 8 && code.compare(at - 8, 8, "record::") == 0) continue;
            const auto line = 1 + std::count(code.begin(), code.begin() + long(at), '\n');
            found.push_back(fs::relative(file, Src).string() + ":" + std::to_string(line) + ": " + name);
        }
    return found;
}

std::vector<std::string> LinkSends() { return SendsDeclared(ReadFile(Src / "link" / "Commands.h")); }

TEST(LineGate, NoFileCallsTheLinksSendsButTheGate) {
    const std::vector<std::string> sends = LinkSends();
    ASSERT_GE(sends.size(), 26u) << "the link's sends are read from link/Commands.h";
    std::vector<std::string> ungated;
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Src)) {
        const fs::path& p = entry.path();
        if (!entry.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h")) continue;
        const fs::path rel = fs::relative(p, Src);
        if (*rel.begin() == "link" || (rel.parent_path() == "records" && rel.stem() == "LineGate")) continue;
        ++files;
        for (const std::string& u : UngatedUses(p, sends)) ungated.push_back(u);
    }
    EXPECT_GT(files, 50u);
    for (const std::string& u : ungated)
        ADD_FAILURE() << u << " calls the link's send itself: send through records/LineGate.h (record::" << u.substr(u.rfind(' ') + 1)
                      << ") with each field from a LineGate";
}

TEST(LineGate, EverySendOfTheLinkHasItsGatedForm) {
    const std::vector<std::string> gated = SendsDeclared(ReadFile(Src / "records" / "LineGate.h"));
    const std::set<std::string> have(gated.begin(), gated.end());
    for (const std::string& name : LinkSends()) EXPECT_TRUE(have.count(name)) << name << " has no gated form in records/LineGate.h";
}

TEST(LineGate, AGatedSendTakesItsFieldsOnlyFromTheGate) {
    const std::string code = CodeOnly(ReadFile(Src / "records" / "LineGate.h"));
    // The numbers of what a frame is about, which no rule of a record's fields judges: the link
    // refuses one its frame cannot carry.
    const std::set<std::string> numbers = {"Index", "List", "Plan", "Page", "Channel", "Group", "IsNew", "Pty"};
    static const std::regex send(R"(\bvoid\s+(Send\w+)\s*\(([^)]*)\))");
    std::size_t sends = 0;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), send); it != std::sregex_iterator(); ++it) {
        ++sends;
        const std::string params = (*it)[2].str();
        // The parameters, split at the commas outside template brackets.
        std::vector<std::string> each(1);
        int depth = 0;
        for (char c : params) {
            depth += c == '<' ? 1 : c == '>' ? -1 : 0;
            if (c == ',' && depth == 0) each.emplace_back();
            else each.back() += c;
        }
        for (const std::string& param : each) {
            if (param.find("OnLine<") != std::string::npos) continue;
            std::smatch name;
            const bool named = std::regex_search(param, name, std::regex(R"((\w+)\s*$)"));
            EXPECT_TRUE(named && numbers.count(name[1].str()))
                << (*it)[1].str() << " takes \"" << param << "\" without the gate's verdict";
        }
    }
    EXPECT_GE(sends, 26u);
}

}  // namespace
