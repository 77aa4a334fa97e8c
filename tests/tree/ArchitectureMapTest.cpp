// The map of the tree (ARCHITECTURE.md) names files and code in backticks: every path it cites
// must exist and every code name must stand somewhere in the sources, so the map cannot drift
// from the tree unnoticed. The map and the tree are read as they are when the test runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tree/TreeText.h"

namespace fs = std::filesystem;

namespace {

// The code spans of a Markdown text (a span may run across a line break); fenced blocks are
// left out.
std::vector<std::string> CodeSpans(const std::string& markdown) {
    std::string text;
    std::istringstream lines(markdown);
    bool fenced = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("```", 0) == 0) {
            fenced = !fenced;
            continue;
        }
        if (!fenced) text += line + "\n";
    }
    std::vector<std::string> spans;
    for (std::size_t open = text.find('`'); open != std::string::npos;) {
        const std::size_t close = text.find('`', open + 1);
        if (close == std::string::npos) break;
        std::string span = text.substr(open + 1, close - open - 1);
        for (char& c : span)
            if (c == '\n') c = ' ';
        spans.push_back(span);
        open = text.find('`', close + 1);
    }
    return spans;
}

// What the tree holds: its files and folders (relative, with "/"), and every word of its sources.
// Build trees (a folder with a CMakeCache.txt), the version control's folder and the Markdown
// files (the map itself among them) are not part of it.
struct Tree {
    fs::path root;
    std::vector<std::string> files, folders;
    std::set<std::string> words;

    explicit Tree(const fs::path& top) : root(top) {
        const std::regex word("[A-Za-z_][A-Za-z0-9_]*");
        for (auto it = fs::recursive_directory_iterator(top); it != fs::recursive_directory_iterator(); ++it) {
            const fs::path& path = it->path();
            const std::string rel = fs::relative(path, top).generic_string();
            if (it->is_directory()) {
                if (path.filename() == ".git" || fs::exists(path / "CMakeCache.txt")) {
                    it.disable_recursion_pending();
                    continue;
                }
                folders.push_back(rel);
            } else if (it->is_regular_file()) {
                files.push_back(rel);
                if (path.extension() == ".md") continue;
                const std::string text = ReadFile(path);
                for (std::sregex_iterator w(text.begin(), text.end(), word), end; w != end; ++w) words.insert(w->str());
            }
        }
    }

    // A path the map cites: from the top when its first part is there ("src/link/Queue.h"), else
    // the end of some path of the tree ("main/", "platform/qt/AnsiText.h", "Queue.h"). A final
    // "/" asks for a folder; a final ".*" for any file of that name ("UnboundGrid.*").
    bool has(std::string cited) const {
        bool folder = false;
        if (!cited.empty() && cited.back() == '/') {
            folder = true;
            cited.pop_back();
        }
        const bool anyExtension = cited.size() > 2 && cited.compare(cited.size() - 2, 2, ".*") == 0;
        if (anyExtension) cited.resize(cited.size() - 1);  // "UnboundGrid."
        const bool fromTop = fs::exists(root / cited.substr(0, cited.find('/'))) && cited.find('/') != std::string::npos;
        auto matches = [&](const std::string& rel) {
            std::string tail = rel;
            if (!fromTop) {
                if (rel.size() < cited.size()) return false;
                tail = rel.substr(rel.size() - cited.size());
                if (rel.size() > cited.size() && rel[rel.size() - cited.size() - 1] != '/') return false;
            }
            return tail == cited;
        };
        auto matchesStem = [&](const std::string& rel) {
            // "dir/Name." + an extension without further dots or folders.
            const std::size_t dot = rel.rfind('.');
            if (dot == std::string::npos || rel.find('/', dot) != std::string::npos) return false;
            return matches(rel.substr(0, dot + 1));
        };
        if (folder) {
            for (const auto& f : folders)
                if (matches(f)) return true;
            return false;
        }
        for (const auto& f : files)
            if (anyExtension ? matchesStem(f) : matches(f)) return true;
        if (!anyExtension)
            for (const auto& f : folders)
                if (matches(f)) return true;
        return false;
    }
};

bool IsSourceFileName(const std::string& chunk) {
    static const std::regex name(R"([A-Za-z0-9_]+\.(h|cpp|inc|cmake|txt|md|\*))");
    return std::regex_match(chunk, name);
}

// The citations of one span the tree does not hold. A span is cut into chunks of name
// characters: a chunk with a "/" or a source file's name is a path; any other is code (a
// qualified name or a member access counts by each of its names, e.g. `QtSerialPort::write`,
// `item.RotationTime`), whose names must be words of the sources.
std::vector<std::string> Unfound(const std::string& span, const Tree& tree) {
    std::vector<std::string> missing;
    const std::regex chunks(R"([A-Za-z0-9_./*:]+)");
    for (std::sregex_iterator c(span.begin(), span.end(), chunks), end; c != end; ++c) {
        std::string chunk = c->str();
        // A path relative to a file ("../records/IniManagement.h") stands for the end of a path.
        while (chunk.rfind("../", 0) == 0 || chunk.rfind("./", 0) == 0) chunk.erase(0, chunk.find('/') + 1);
        while (!chunk.empty() && (chunk.front() == '*' || chunk.front() == '.' || chunk.front() == ':'))
            chunk.erase(0, 1);
        while (!chunk.empty() && (chunk.back() == '.' || chunk.back() == ':')) chunk.pop_back();
        if (chunk.empty()) continue;
        if (chunk.find('/') != std::string::npos || IsSourceFileName(chunk)) {
            if (!tree.has(chunk)) missing.push_back(chunk);
            continue;
        }
        const std::regex word("[A-Za-z_][A-Za-z0-9_]*");
        for (std::sregex_iterator w(chunk.begin(), chunk.end(), word), wend; w != wend; ++w)
            if (!tree.words.count(w->str())) missing.push_back(w->str());
    }
    return missing;
}

std::vector<std::string> UnfoundInMap(const std::string& map, const Tree& tree) {
    std::vector<std::string> missing;
    for (const auto& span : CodeSpans(map))
        for (const auto& m : Unfound(span, tree)) missing.push_back("`" + span + "`: " + m);
    return missing;
}

}  // namespace

TEST(ArchitectureMap, EveryCitedPathAndNameExists) {
    const fs::path root = RDSDESK_SOURCE_DIR;
    const std::string map = ReadFile(root / "ARCHITECTURE.md");
    ASSERT_FALSE(map.empty());
    const Tree tree(root);
    ASSERT_GT(CodeSpans(map).size(), 100u);  // the map was read, spans and all
    const auto missing = UnfoundInMap(map, tree);
    for (const auto& m : missing) ADD_FAILURE() << "ARCHITECTURE.md cites what the tree does not hold: " << m;
}

// The check itself, on a small tree: what counts as found, and that a path or name that is gone
// is caught in every form the map uses.
TEST(ArchitectureMap, CheckCatchesWhatTheTreeDoesNotHold) {
    std::string dir = (fs::temp_directory_path() / "rdsdesk-map-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const fs::path root = dir;
    fs::create_directories(root / "src/link");
    fs::create_directories(root / "src/windows/main");
    fs::create_directories(root / "build/src/link");
    std::ofstream(root / "src/link/Queue.h") << "class Queue { void QPush(int Value); };\n";
    std::ofstream(root / "src/windows/main/main.cpp") << "int main() { return RunProgram(); }\n";
    std::ofstream(root / "README.md") << "OnlyInTheReadme\n";
    std::ofstream(root / "build/CMakeCache.txt") << "OnlyInTheBuild\n";
    std::ofstream(root / "build/src/link/Built.h") << "\n";
    const Tree tree(root);
    struct Case {
        const char* span;
        std::vector<std::string> missing;
    };
    const Case cases[] = {
        {"src/link/Queue.h", {}},
        {"src/link/", {}},
        {"src/link/Queue.*", {}},
        {"Queue.h", {}},
        {"Queue.*", {}},
        {"main/", {}},
        {"windows/main/main.cpp", {}},
        {"Queue", {}},
        {"Queue::QPush", {}},
        {"RunProgram()", {}},
        {"QPush(Value)", {}},
        {"src/link/Gone.h", {"src/link/Gone.h"}},
        {"src/link/Gone.*", {"src/link/Gone.*"}},
        {"src/gone/", {"src/gone/"}},
        {"Gone.cpp", {"Gone.cpp"}},
        {"ueue.h", {"ueue.h"}},
        {"link/", {}},
        {"\"../link/Queue.h\"", {}},
        {"../link/Gone.h", {"link/Gone.h"}},
        {"ink/", {"ink/"}},
        {"src/link/Queue.h/", {"src/link/Queue.h/"}},
        {"Queue::Gone", {"Gone"}},
        {"Vanished(Value)", {"Vanished"}},
        {"OnlyInTheReadme", {"OnlyInTheReadme"}},
        {"OnlyInTheBuild", {"OnlyInTheBuild"}},
        {"Built.h", {"Built.h"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.span);
        EXPECT_EQ(Unfound(c.span, tree), c.missing);
    }
    // A span across a line break, and one in a fenced block (not a citation).
    EXPECT_EQ(UnfoundInMap("the `Queue::\nQPush` and `Gone`\n```\n`Fenced`\n```\n", tree),
              std::vector<std::string>{"`Gone`: Gone"});
    std::error_code ec;
    fs::remove_all(root, ec);
}
