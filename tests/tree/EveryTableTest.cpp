// The one check of the tables against the line goes over record::EveryTable alone, so a record's
// table left out of that list would go unchecked. This test reads the record headers as they are
// when it runs, finds every struct or class that declares a field rule of its own (a
// `static constexpr ... Rule Name =` member), and fails for one the list does not name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "records/FieldTables.h"

#include "tree/TreeText.h"

namespace fs = std::filesystem;

namespace {

// The structs and classes of a header that declare a field rule as a member of their own, by
// their names qualified with the namespaces and structs around them ("psn::Fields").
std::set<std::string> RuleTables(const std::string& header) {
    const std::string code = CodeOnly(header);
    static const std::regex opener(R"(\b(namespace|struct|class)\s+(\w+))");
    static const std::regex rule(R"(^\s*static\s+constexpr\s+(record::)?(FieldRule|Rule)\s+\w+\s*=)");
    struct Scope {
        std::string name;  // empty: a brace that names nothing (a function, an initializer)
        bool type = false;
    };
    std::vector<Scope> scopes;
    std::set<std::string> tables;
    std::size_t segment = 0;  // where the text since the last ";", "{" or "}" begins
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '\n') {
            lineStart = i + 1;
            continue;
        }
        if (c == '{') {
            std::smatch m;
            const std::string before = code.substr(segment, i - segment);
            Scope scope;
            // The last keyword before the brace names it ("template <class T> class ChannelList"),
            // unless a parameter list stands behind it (a function's body).
            for (auto it = std::sregex_iterator(before.begin(), before.end(), opener); it != std::sregex_iterator(); ++it)
                m = *it;
            if (!m.empty() && before.find_first_of("()", std::size_t(m.position(0) + m.length(0))) == std::string::npos)
                scope = Scope{m[2].str(), m[1].str() != "namespace"};
            scopes.push_back(scope);
            segment = i + 1;
        } else if (c == '}') {
            if (!scopes.empty()) scopes.pop_back();
            segment = i + 1;
        } else if (c == ';') {
            segment = i + 1;
        }
        // A rule member: judged where its line starts, in the scope that line stands in.
        if (i == lineStart) {
            const std::size_t end = code.find('\n', i);
            const std::string line = code.substr(i, end == std::string::npos ? std::string::npos : end - i);
            if (!std::regex_search(line, rule)) continue;
            std::string name;
            bool inType = false;
            for (const Scope& s : scopes) {
                if (s.name.empty()) continue;
                if (s.name != "record") name += (name.empty() ? "" : "::") + s.name;
                inType = s.type;
            }
            if (inType) tables.insert(name);
        }
    }
    return tables;
}

// Every record header's tables, by file.
std::vector<std::pair<std::string, std::string>> HeaderTables() {
    const fs::path records = fs::path(RDSDESK_SOURCE_DIR) / "src" / "records";
    std::vector<std::pair<std::string, std::string>> found;
    for (const auto& entry : fs::directory_iterator(records)) {
        if (entry.path().extension() != ".h") continue;
        for (const std::string& table : RuleTables(ReadFile(entry.path())))
            found.emplace_back(entry.path().filename().string(), table);
    }
    return found;
}

// The finder itself, on a header of the shapes the record headers use.
TEST(EveryTable, TheFinderKnowsATableByItsRuleMembers) {
    const std::string header = R"(
namespace psn {
// struct NotATable { static constexpr Rule X = Rule{"}"};
struct Fields {
    static constexpr record::FieldRule Name =
        record::FieldRule{"name {", record::FieldKind::Tail, 8, 8, 8}.GoesAs(line::PsnName);
    static constexpr const record::FieldRule* All[] = {&Name};
};
constexpr record::FieldRule Helper(int n) { return record::FieldRule{"x"}; }
}  // namespace psn
struct LiFields {
    using Rule = record::FieldRule;
    static constexpr Rule Lsn = Rule{"set", '{'};
};
struct NoRules {
    static constexpr const Rule* All[] = {&LiFields::Lsn};
    static constexpr int Count = 3;
};
template <class Item>
class ChannelList {
    void f() { if (true) { } }
public:
    static constexpr Rule Inner = Rule{};
};
)";
    EXPECT_EQ(RuleTables(header), (std::set<std::string>{"psn::Fields", "LiFields", "ChannelList"}));
}

TEST(EveryTable, EveryRecordTableIsListed) {
    std::set<std::string> listed;
    for (const record::FieldTable& table : record::EveryTable) listed.insert(table.name);
    // The list names each table as its code does: the name beside each entry is the table whose
    // fields the entry takes, and whose defaults, where it lists them.
    const std::string list = ReadFile(fs::path(RDSDESK_SOURCE_DIR) / "src" / "records" / "FieldTables.h");
    static const std::regex entry(R"re(\{\s*"([^"]+)"\s*,\s*([\w:]+)::All\s*(?:,\s*([\w:]+)::Defaults\s*)?\})re");
    std::set<std::string> named;
    for (auto it = std::sregex_iterator(list.begin(), list.end(), entry); it != std::sregex_iterator(); ++it) {
        EXPECT_EQ((*it)[1].str(), (*it)[2].str()) << "an entry of record::EveryTable names another table than it takes";
        if ((*it)[3].matched) {
            EXPECT_EQ((*it)[3].str(), (*it)[2].str()) << "an entry of record::EveryTable takes another table's defaults";
        }
        named.insert((*it)[2].str());
    }
    EXPECT_EQ(named, listed) << "record::EveryTable is read from FieldTables.h entry by entry";

    const auto found = HeaderTables();
    EXPECT_GE(found.size(), listed.size());
    for (const auto& [file, table] : found)
        EXPECT_TRUE(listed.count(table)) << table << " (src/records/" << file
                                         << ") declares field rules but is not listed in record::EveryTable";
}

}  // namespace
