#include "platform/Profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/SafeFiles.h"

namespace profile {
namespace {

// Links followed at most on the way to the file itself (as the system's own limit).
constexpr int MaxLinkHops = 40;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// Names match without regard to case; only ASCII letters fold (the bytes above 127 are
// Windows-1252 characters and stay as they are).
std::string Fold(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

// What a file looked like on disk when it was parsed: any difference means someone changed it.
struct Stamp {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    time_t sec = 0;
    long nsec = 0;
    mode_t mode = 0;
    bool operator==(const Stamp& o) const {
        return exists == o.exists && dev == o.dev && ino == o.ino && size == o.size && sec == o.sec &&
               nsec == o.nsec;
    }
};

Stamp StampOf(const struct stat& st) {
    Stamp s;
    s.exists = true;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.size = st.st_size;
    s.sec = st.st_mtim.tv_sec;
    s.nsec = st.st_mtim.tv_nsec;
    s.mode = st.st_mode;
    return s;
}

Stamp StatPath(const std::string& path) {
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return Stamp{};
    return StampOf(st);
}

// A key line is "name = value" inside a section; comments start with ";".
bool SplitKeyLine(std::string_view line, std::string_view& name, std::string_view& value) {
    std::string_view t = Trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '[') return false;
    std::size_t eq = t.find('=');
    if (eq == std::string_view::npos) return false;
    name = Trim(t.substr(0, eq));
    value = Trim(t.substr(eq + 1));
    return !name.empty();
}

bool IsHeader(std::string_view line, std::string_view& name) {
    std::string_view t = Trim(line);
    if (t.empty() || t[0] != '[') return false;
    std::size_t close = t.find(']');
    name = Trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    return true;
}

struct Section {
    std::string header;               // the header line as it stands in the file
    std::vector<std::string> lines;   // every line after the header up to the next header
    std::unordered_map<std::string, std::size_t> keys;  // folded name -> index in lines (first)
};

struct Parsed {
    Stamp stamp;
    std::vector<std::string> preamble;  // lines before the first section
    std::vector<Section> sections;
    std::unordered_map<std::string, std::size_t> index;  // folded name -> first section so named
    std::string eol = "\r\n";
    bool finalEol = true;
    bool bom = false;  // the file starts with a UTF-8 byte-order mark (kept when it is rewritten)
    bool dirty = false;  // changed inside a Batch, not yet written
    bool unreadable = false;  // on disk but could not be read: never overwrite it blindly
};

void AddLine(Parsed& p, std::string_view line) {
    std::string_view name, value;
    if (IsHeader(line, name)) {
        p.sections.emplace_back();
        p.sections.back().header.assign(line);
        p.index.emplace(Fold(name), p.sections.size() - 1);
        return;
    }
    if (p.sections.empty()) {
        p.preamble.emplace_back(line);
        return;
    }
    Section& s = p.sections.back();
    if (SplitKeyLine(line, name, value)) s.keys.emplace(Fold(name), s.lines.size());
    s.lines.emplace_back(line);
}

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

void ParseText(Parsed& p, std::string_view text) {
    // Some editors put a byte-order mark before the first line: it is no part of that line, or
    // the first section's header would not be recognised.
    p.bom = text.substr(0, ByteOrderMark.size()) == ByteOrderMark;
    if (p.bom) text.remove_prefix(ByteOrderMark.size());
    std::size_t firstLf = text.find('\n');
    p.eol = (firstLf == std::string_view::npos || (firstLf > 0 && text[firstLf - 1] == '\r')) ? "\r\n" : "\n";
    p.finalEol = text.empty() || text.back() == '\n';
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t lf = text.find('\n', start);
        std::size_t end = lf == std::string_view::npos ? text.size() : lf;
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        AddLine(p, line);
        start = end + 1;
    }
}

std::string Serialize(const Parsed& p) {
    std::string out;
    std::size_t total = 0;
    for (const auto& l : p.preamble) total += l.size() + 2;
    for (const auto& s : p.sections) {
        total += s.header.size() + 2;
        for (const auto& l : s.lines) total += l.size() + 2;
    }
    out.reserve(total + ByteOrderMark.size());
    if (p.bom) out += ByteOrderMark;
    bool first = true;
    auto put = [&](const std::string& line) {
        if (!first) out += p.eol;
        out += line;
        first = false;
    };
    for (const auto& l : p.preamble) put(l);
    for (const auto& s : p.sections) {
        put(s.header);
        for (const auto& l : s.lines) put(l);
    }
    if (!first && p.finalEol) out += p.eol;
    return out;
}

std::unordered_map<std::string, Parsed>& Cache() {
    static std::unordered_map<std::string, Parsed> cache;
    return cache;
}

int batchDepth = 0;
unsigned long filesWritten = 0;
std::set<std::string>& Pending() {
    static std::set<std::string> pending;
    return pending;
}

// The parsed copy of a file, parsed again only when the file changed on disk (a copy with
// changes that a Batch has not written yet is kept as it is).
Parsed& Load(const std::string& file) {
    auto& cache = Cache();
    auto it = cache.find(file);
    if (it != cache.end() && it->second.dirty) return it->second;
    Stamp now = StatPath(file);
    if (it != cache.end() && it->second.stamp == now) return it->second;

    Parsed p;
    if (now.exists) {
        p.unreadable = true;
        int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st;
        if (fd >= 0 && ::fstat(fd, &st) == 0) {
            std::string text;
            text.resize(std::size_t(st.st_size));
            std::size_t got = 0;
            bool failed = false;
            while (got < text.size()) {
                ssize_t n = ::read(fd, text.data() + got, text.size() - got);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) failed = true;
                if (n <= 0) break;
                got += std::size_t(n);
            }
            // A file that grew while it was read is taken up to the size it had.
            text.resize(got);
            if (!failed) {
                p.stamp = StampOf(st);
                p.unreadable = false;
                ParseText(p, text);
            }
        }
        if (fd >= 0) ::close(fd);
    }
    auto& slot = cache[file];
    slot = std::move(p);
    return slot;
}

// The file a write replaces: the path itself or, when it is a symbolic link, the end of its chain
// of links (a relative link counts from the folder the link lies in). Replacing a link would turn
// it into a file and leave its target as it was. A link whose end does not exist gives that end:
// the file is created there, as writing through the link would. A loop gives nothing.
std::optional<std::string> FinalTarget(const std::string& file) {
    std::string path = file;
    for (int hops = 0; hops <= MaxLinkHops; ++hops) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        char link[4096];
        ssize_t n = ::readlink(path.c_str(), link, sizeof link);
        if (n <= 0 || std::size_t(n) >= sizeof link) return std::nullopt;
        if (link[0] == '/') {
            path.assign(link, std::size_t(n));
        } else {
            std::size_t slash = path.rfind('/');
            path = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) +
                   std::string(link, std::size_t(n));
        }
    }
    return std::nullopt;
}

// Replaces the file in one step: the new text goes to a temporary file beside it, which is then
// renamed over it. The old file stays whole whatever fails.
bool Save(const std::string& file, Parsed& p) {
    const std::optional<std::string> resolved = FinalTarget(file);
    if (!resolved) return false;
    const std::string& target = *resolved;
    const std::size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : target.substr(0, slash);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return false;
    const Stamp before = StatPath(target);
    const mode_t mode = before.exists ? (before.mode & 07777) : 0644;
    std::string error;
    const bool ok = safefiles::WriteBesideAndRename(dirFd, base, Serialize(p), mode, error);
    ::close(dirFd);
    if (!ok) return false;
    ++filesWritten;
    p.stamp = StatPath(file);
    p.dirty = false;
    return true;
}

bool SaveOrForget(const std::string& file) {
    auto& cache = Cache();
    auto it = cache.find(file);
    if (it == cache.end()) return true;
    if (Save(file, it->second)) return true;
    // The copy holds what could not be written: drop it so reads show the file as it is.
    cache.erase(it);
    return false;
}

}  // namespace

std::string Read(const std::string& file, const std::string& section, const std::string& key,
                 const std::string& defaultValue) {
    const Parsed& p = Load(file);
    auto s = p.index.find(Fold(Trim(section)));
    if (s == p.index.end()) return defaultValue;
    const Section& sec = p.sections[s->second];
    auto k = sec.keys.find(Fold(Trim(key)));
    if (k == sec.keys.end()) return defaultValue;
    std::string_view name, value;
    SplitKeyLine(sec.lines[k->second], name, value);
    if (value.size() > MaxValueLength) value = value.substr(0, MaxValueLength);
    return std::string(value);
}

bool Write(const std::string& file, const std::string& section, const std::string& key,
           const std::string& value) {
    if (file.empty() || Trim(section).empty() || Trim(key).empty()) return false;
    // A line break in a value would split the line and could make the rest a key or a section.
    std::string clean = value;
    for (char& c : clean)
        if (c == '\r' || c == '\n') c = ' ';

    Parsed& p = Load(file);
    if (p.unreadable) return false;
    const std::string foldedSection = Fold(Trim(section));
    const std::string foldedKey = Fold(Trim(key));
    bool changed = false;

    auto s = p.index.find(foldedSection);
    if (s == p.index.end()) {
        // A new section goes to the end of the file, after a blank line.
        std::vector<std::string>& tail = p.sections.empty() ? p.preamble : p.sections.back().lines;
        const std::string* lastLine = !tail.empty()          ? &tail.back()
                                      : !p.sections.empty() ? &p.sections.back().header
                                                            : nullptr;
        if (lastLine && !Trim(*lastLine).empty()) tail.emplace_back();
        p.sections.emplace_back();
        std::string& header = p.sections.back().header;
        header.push_back('[');
        header.append(Trim(section));
        header.push_back(']');
        s = p.index.emplace(foldedSection, p.sections.size() - 1).first;
        p.finalEol = true;
        changed = true;
    }
    Section& sec = p.sections[s->second];
    auto k = sec.keys.find(foldedKey);
    if (k != sec.keys.end()) {
        std::string_view name, old;
        SplitKeyLine(sec.lines[k->second], name, old);
        std::string line = std::string(name) + "=" + clean;
        if (line != sec.lines[k->second]) {
            sec.lines[k->second] = std::move(line);
            changed = true;
        }
    } else {
        // A new key goes after the last non-blank line of its section.
        std::size_t at = sec.lines.size();
        while (at > 0 && Trim(sec.lines[at - 1]).empty()) --at;
        sec.lines.insert(sec.lines.begin() + long(at), std::string(Trim(key)) + "=" + clean);
        for (auto& entry : sec.keys)
            if (entry.second >= at) ++entry.second;
        sec.keys.emplace(foldedKey, at);
        if (&sec == &p.sections.back() && at + 1 == sec.lines.size()) p.finalEol = true;
        changed = true;
    }
    if (!changed && !p.dirty && p.stamp.exists) return true;
    if (batchDepth > 0) {
        p.dirty = true;
        Pending().insert(file);
        return true;
    }
    return SaveOrForget(file);
}

Batch::Batch() { ++batchDepth; }

Batch::~Batch() {
    if (!done_) Commit();
}

bool Batch::Commit() {
    if (done_) return ok_;
    done_ = true;
    if (--batchDepth > 0) return ok_;
    std::set<std::string> files = std::move(Pending());
    Pending().clear();
    for (const auto& file : files) ok_ = SaveOrForget(file) && ok_;
    return ok_;
}

unsigned long FilesWritten() { return filesWritten; }

void ClearCache() {
    Cache().clear();
    Pending().clear();
}

}  // namespace profile
