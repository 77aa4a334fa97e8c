#include "platform/Profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <new>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/SafeFiles.h"

namespace profile {
namespace {

// Links followed at most on the way to the file itself (as the system's own limit).
constexpr int MaxLinkHops = 40;

// The largest configuration the records can hold is a few megabytes; a file far beyond that is
// no configuration (or a sparse file of holes) and is not taken into memory.
constexpr off_t MaxFileBytes = off_t(64) << 20;

int batchDepth = 0;
// Why the last write that did not reach the disk failed.
std::string lastFailure;
// The first write refused inside the running Batch (its file could not be read): the Batch's
// commit fails with it although nothing of that file was pending.
bool batchRefused = false;
std::string batchRefusal;

const char* const OutOfMemory = "there is not enough memory to read it";

bool Failed(const std::string& reason) {
    lastFailure = reason;
    if (batchDepth > 0 && !batchRefused) {
        batchRefused = true;
        batchRefusal = reason;
    }
    return false;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsCr(char c) { return c == '\r'; }

std::string_view Trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// Names match without regard to case; only ASCII letters fold (the bytes above 127 are
// Windows-1252 characters and stay as they are).
char FoldChar(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldChar(a[i]) != FoldChar(b[i])) return false;
    return true;
}

uint32_t NameHash(std::string_view name, uint32_t seed = 0) {
    uint32_t h = 2166136261u ^ (seed * 0x9E3779B9u);
    for (char c : name) h = (h ^ uint8_t(FoldChar(c))) * 16777619u;
    return h;
}

// What a file looked like on disk when it was parsed: any difference means someone changed it
// (its content, or who may read it: its mode or owner).
struct Stamp {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    time_t sec = 0;
    long nsec = 0;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    bool operator==(const Stamp& o) const {
        return exists == o.exists && dev == o.dev && ino == o.ino && size == o.size && sec == o.sec &&
               nsec == o.nsec && mode == o.mode && owner == o.owner && group == o.group;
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
    s.owner = st.st_uid;
    s.group = st.st_gid;
    return s;
}

// Whatever is under the name, links followed (a FIFO or a device too: it is then refused).
Stamp StatPath(const std::string& path) {
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return Stamp{};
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

// Positions in the file's text: a configuration is at most MaxFileBytes long.
using Offset = uint32_t;
constexpr Offset Free = 0xFFFFFFFFu;
// A line reference with this bit set is the n-th key that writes added to its section.
constexpr Offset AddedLine = 0x80000000u;
static_assert(MaxFileBytes < off_t(AddedLine), "offsets leave the bit of added lines free");

// Names to positions, in one open-addressed table of 12 bytes a slot, never more than half full:
// what the index of a file costs stays a small multiple of the file, whatever its lines are.
class NameIndex {
public:
    struct Slot {
        uint32_t hash = 0;
        uint32_t owner = 0;  // the section of a key (0 for sections)
        Offset at = Free;    // the section number, or the key line
    };

    template <class Same>
    const Slot* find(uint32_t hash, Same same) const {
        if (slots_.empty()) return nullptr;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& s = slots_[i];
            if (s.at == Free) return nullptr;
            if (s.hash == hash && same(s)) return &s;
        }
    }

    void add(uint32_t hash, uint32_t owner, Offset at) {
        if ((count_ + 1) * 2 > slots_.size()) grow();
        place(slots_, Slot{hash, owner, at});
        ++count_;
    }

private:
    static void place(std::vector<Slot>& slots, const Slot& slot) {
        const std::size_t mask = slots.size() - 1;
        std::size_t i = slot.hash & mask;
        while (slots[i].at != Free) i = (i + 1) & mask;
        slots[i] = slot;
    }
    void grow() {
        std::vector<Slot> bigger(slots_.empty() ? 16 : slots_.size() * 2);
        for (const Slot& s : slots_)
            if (s.at != Free) place(bigger, s);
        slots_.swap(bigger);
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

// A section of the file that is the first of its name (a later one of the same name is never
// read or written, and stays in the text as it is).
struct FileSection {
    Offset header;    // where its header line starts
    Offset insertAt;  // where the line after its last non-blank line starts: new keys go there
};

// A parsed file is its text as read and an index into it; what writes change is kept beside the
// text (a replaced key line, keys added to a section, new sections), never copied line by line.
struct Parsed {
    Stamp stamp;
    std::string text;  // the file's bytes, without a byte-order mark
    std::vector<FileSection> sections;
    std::vector<std::string> newHeaders;  // sections that writes added, numbered after the file's
    std::map<uint32_t, std::vector<std::string>> added;  // section -> keys that writes added to it
    std::map<Offset, std::string> replaced;               // key line of the text -> its new line
    NameIndex sectionIndex;  // folded section name -> section number
    NameIndex keyIndex;      // section and folded key name -> key line
    std::string eol = "\r\n";
    bool finalEol = true;
    bool bom = false;  // the file starts with a UTF-8 byte-order mark (kept when it is rewritten)
    bool dirty = false;  // changed inside a Batch, not yet written
    bool unreadable = false;  // on disk but could not be read: never overwrite it blindly
    bool notAFile = false;    // what is under the name is no regular file (a FIFO, a device, ...)
    bool brokeOff = false;    // reading it broke off inside the program (out of memory)
    std::string problem;      // why it could not be read
};

// The line of the text starting at `at`, without its line end: every CR before its LF, or before
// the end of the text on the last line, belongs to the line end.
std::string_view TextLine(const std::string& text, std::size_t at, std::size_t* next = nullptr) {
    const char* begin = text.data() + at;
    const std::size_t rest = text.size() - at;
    const void* lf = std::memchr(begin, '\n', rest);
    std::size_t length = lf ? std::size_t(static_cast<const char*>(lf) - begin) : rest;
    if (next) *next = at + length + (lf ? 1 : 0);
    while (length > 0 && IsCr(begin[length - 1])) --length;
    return {begin, length};
}

std::string_view KeyLine(const Parsed& p, uint32_t section, Offset line) {
    if (line & AddedLine) return p.added.at(section)[line & ~AddedLine];
    if (!p.replaced.empty()) {
        auto r = p.replaced.find(line);
        if (r != p.replaced.end()) return r->second;
    }
    return TextLine(p.text, line);
}

std::string_view SectionName(const Parsed& p, uint32_t section) {
    std::string_view name;
    IsHeader(section < p.sections.size() ? TextLine(p.text, p.sections[section].header)
                                         : std::string_view(p.newHeaders[section - p.sections.size()]),
             name);
    return name;
}

std::optional<uint32_t> FindSection(const Parsed& p, std::string_view name) {
    const auto* slot = p.sectionIndex.find(
        NameHash(name), [&](const NameIndex::Slot& s) { return SameName(SectionName(p, s.at), name); });
    if (!slot) return std::nullopt;
    return slot->at;
}

std::optional<Offset> FindKey(const Parsed& p, uint32_t section, std::string_view name) {
    const auto* slot = p.keyIndex.find(NameHash(name, section + 1), [&](const NameIndex::Slot& s) {
        std::string_view found, value;
        return s.owner == section && SplitKeyLine(KeyLine(p, section, s.at), found, value) && SameName(found, name);
    });
    if (!slot) return std::nullopt;
    return slot->at;
}

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// One pass over the text; only the first section of each name and the first key of each name in
// it are indexed, so a file of nothing but headers or blank lines costs no more than its text.
void ParseText(Parsed& p) {
    // Some editors put a byte-order mark before the first line: it is no part of that line, or
    // the first section's header would not be recognised.
    p.bom = std::string_view(p.text).substr(0, ByteOrderMark.size()) == ByteOrderMark;
    if (p.bom) p.text.erase(0, ByteOrderMark.size());
    const std::string& text = p.text;
    // The file's line end is the one of its first line: LF, CR LF, or more CRs before the LF (as
    // a CR LF file once copied in text mode has). Every CR at a line's end belongs to its line
    // end, never to a value, and a rewritten file ends its lines as before. A last line ended by
    // CRs alone has its line end too.
    const std::size_t firstLf = text.find('\n');
    if (firstLf == std::string::npos) {
        p.eol = "\r\n";
    } else {
        std::size_t crs = 0;
        while (crs < firstLf && IsCr(text[firstLf - 1 - crs])) ++crs;
        p.eol = std::string(crs, '\r') + "\n";
    }
    p.finalEol = text.empty() || text.back() == '\n' || IsCr(text.back());
    constexpr uint32_t Hidden = 0xFFFFFFFFu;  // the preamble, or a section that an earlier one hides
    uint32_t current = Hidden;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t next = 0;
        const std::string_view line = TextLine(text, start, &next);
        const std::string_view t = Trim(line);
        std::string_view name, value;
        if (IsHeader(line, name)) {
            const uint32_t hash = NameHash(name);
            if (p.sectionIndex.find(hash, [&](const NameIndex::Slot& s) { return SameName(SectionName(p, s.at), name); })) {
                current = Hidden;
            } else {
                current = uint32_t(p.sections.size());
                p.sections.push_back({Offset(start), Offset(next)});
                p.sectionIndex.add(hash, 0, current);
            }
        } else if (current != Hidden && !t.empty()) {
            p.sections[current].insertAt = Offset(next);
            if (SplitKeyLine(line, name, value) && !FindKey(p, current, name))
                p.keyIndex.add(NameHash(name, current + 1), current, Offset(start));
        }
        start = next;
    }
}

std::string Serialize(const Parsed& p) {
    // The sections of the file that got new keys, in the order of their places in the text.
    std::vector<std::pair<Offset, uint32_t>> inserts;
    std::size_t extra = ByteOrderMark.size();
    for (const auto& [section, lines] : p.added) {
        if (section < p.sections.size()) inserts.emplace_back(p.sections[section].insertAt, section);
        for (const auto& l : lines) extra += l.size() + p.eol.size();
    }
    for (const auto& h : p.newHeaders) extra += h.size() + 2 * p.eol.size();
    for (const auto& [at, line] : p.replaced) extra += line.size();
    std::sort(inserts.begin(), inserts.end());

    std::string out;
    out.reserve(p.text.size() + extra);
    if (p.bom) out += ByteOrderMark;
    bool first = true, lastBlank = true, grown = false, afterText = false;
    auto put = [&](std::string_view line) {
        if (!first) out += p.eol;
        out += line;
        first = false;
        lastBlank = Trim(line).empty();
        grown = grown || afterText;
    };
    auto addedTo = [&](uint32_t section) {
        auto it = p.added.find(section);
        if (it != p.added.end())
            for (const auto& l : it->second) put(l);
    };
    std::size_t nextInsert = 0;
    auto insertAt = [&](std::size_t at) {
        for (; nextInsert < inserts.size() && inserts[nextInsert].first == at; ++nextInsert) addedTo(inserts[nextInsert].second);
    };
    auto replaced = p.replaced.begin();
    std::size_t start = 0;
    while (start < p.text.size()) {
        insertAt(start);
        std::size_t next = 0;
        std::string_view line = TextLine(p.text, start, &next);
        if (replaced != p.replaced.end() && replaced->first == start) line = (replaced++)->second;
        put(line);
        start = next;
    }
    afterText = true;
    insertAt(p.text.size());
    for (std::size_t i = 0; i < p.newHeaders.size(); ++i) {
        // A new section is set off from the line before it by a blank line.
        if (!first && !lastBlank) put("");
        put(p.newHeaders[i]);
        addedTo(uint32_t(p.sections.size() + i));
    }
    if (!first && (p.finalEol || grown)) out += p.eol;
    return out;
}

std::unordered_map<std::string, Parsed>& Cache() {
    static std::unordered_map<std::string, Parsed> cache;
    return cache;
}

unsigned long filesWritten = 0;
std::set<std::string>& Pending() {
    static std::set<std::string> pending;
    return pending;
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

// What is under the name when it is no regular file, as the operator is told: the kind, and
// where a link leads.
std::string NotAFile(const std::string& file, mode_t mode) {
    struct stat st;
    if (::lstat(file.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        const std::optional<std::string> target = FinalTarget(file);
        return "it is a symbolic link to " + safefiles::KindOfFile(mode) + (target ? " (" + *target + ")" : "") +
               ", not a regular file";
    }
    return "it is " + safefiles::KindOfFile(mode) + ", not a regular file";
}

// Reads and parses the regular file `file`; `p.problem` says why when it cannot be read.
void ReadInto(const std::string& file, Parsed& p) {
    p.unreadable = true;
    // A handle on what the name leads to, which opens nothing for reading: a device or a FIFO put
    // under the name since it was asked is seen before it is opened (a serial line is not raised,
    // no writer is waited for). Only a regular file is then opened for reading, through the handle.
    int fd = ::open(file.c_str(), O_PATH | O_CLOEXEC);
    if (fd < 0) {
        p.problem = std::strerror(errno);
        return;
    }
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        const int handle = fd;
        fd = ::open(("/proc/self/fd/" + std::to_string(handle)).c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
        // Without /proc the name is opened again, and must still be that file.
        if (fd < 0 && errno == ENOENT) fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        ::close(handle);
        if (fd < 0) {
            p.problem = std::strerror(errno);
            return;
        }
        struct stat opened;
        if (::fstat(fd, &opened) != 0 || opened.st_dev != st.st_dev || opened.st_ino != st.st_ino) {
            p.problem = "it was replaced while it was opened";
            ::close(fd);
            return;
        }
    }
    if (::fstat(fd, &st) != 0) {
        p.problem = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        p.notAFile = true;
        p.problem = NotAFile(file, st.st_mode);
        p.stamp = StampOf(st);
    } else if (st.st_size > MaxFileBytes) {
        p.problem = "it is larger (" + std::to_string(st.st_size) + " bytes) than any configuration file can be";
    } else {
        p.text.resize(std::size_t(st.st_size));
        std::size_t got = 0;
        bool failed = false;
        while (got < p.text.size()) {
            ssize_t n = ::read(fd, p.text.data() + got, p.text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                failed = true;
                p.problem = std::strerror(errno);
            }
            if (n <= 0) break;
            got += std::size_t(n);
        }
        // A file that grew while it was read is taken up to the size it had.
        p.text.resize(got);
        if (!failed) {
            p.stamp = StampOf(st);
            p.unreadable = false;
            ParseText(p);
        }
    }
    ::close(fd);
}

// The parsed copy of a file, parsed again only when the file changed on disk (a copy with
// changes that a Batch has not written yet is kept as it is). A file that could not be read for
// what it is (no regular file, or more than the memory left) is not tried again until it changes.
Parsed& Load(const std::string& file) {
    auto& cache = Cache();
    auto it = cache.find(file);
    if (it != cache.end() && it->second.dirty) return it->second;
    Stamp now = StatPath(file);
    if (it != cache.end() && it->second.stamp == now) return it->second;

    Parsed& slot = cache[file];
    slot = Parsed{};
    if (!now.exists) return slot;
    if (!S_ISREG(now.mode)) {
        slot.unreadable = slot.notAFile = true;
        slot.problem = NotAFile(file, now.mode);
        slot.stamp = now;
        return slot;
    }
    try {
        ReadInto(file, slot);
    } catch (const std::exception& e) {
        // Out of memory (std::bad_alloc) or a size the library refuses: the file is no
        // configuration this machine can hold, and the program goes on without it.
        slot = Parsed{};
        slot.unreadable = slot.brokeOff = true;
        slot.problem = dynamic_cast<const std::bad_alloc*>(&e) ? std::string(OutOfMemory)
                                                                  : std::string("reading it failed (") + e.what() + ")";
        slot.stamp = now;
    }
    return slot;
}

// Replaces the file in one step: the new text goes to a temporary file beside it, which is then
// renamed over it. The old file stays whole whatever fails.
bool Save(const std::string& file, Parsed& p) {
    const std::optional<std::string> resolved = FinalTarget(file);
    if (!resolved) return Failed(std::strerror(ELOOP));
    const std::string& target = *resolved;
    const std::size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : target.substr(0, slash);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return Failed(std::strerror(errno));
    // Asked again of the very name that is replaced: it may have changed since it was read.
    struct stat st {};
    const struct stat* old = nullptr;
    std::string error;
    if (::fstatat(dirFd, base.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISREG(st.st_mode)) old = &st;
        else error = NotAFile(target, st.st_mode) + ", so it is not replaced";
    } else if (errno != ENOENT) {
        error = std::strerror(errno);
    }
    bool ok = error.empty();
    if (ok) {
        try {
            ok = safefiles::WriteBesideAndRename(dirFd, base, Serialize(p), old, error);
        } catch (const std::bad_alloc&) {
            error = "there is not enough memory to write it";
            ok = false;
        }
    }
    ::close(dirFd);
    if (!ok) return Failed(error);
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

// The value as the file's line holds it: a line break in a value would split the line and could
// make the rest a key or a section.
std::string WrittenForm(const std::string& value) {
    std::string clean = value;
    for (char& c : clean)
        if (c == '\r' || c == '\n') c = ' ';
    return clean;
}

// The rehearsal under way, if any: writes go to it and nowhere else.
Rehearsal* rehearsal = nullptr;
// The gate's notes of the keys a read will not give back whole, if one is open.
LongValues* longValues = nullptr;

// A key's one name in a file: the file, then the section and key names folded.
std::string KeyName(const std::string& file, std::string_view section, std::string_view key) {
    std::string name;
    name.reserve(file.size() + section.size() + key.size() + 2);
    name.append(file).append(1, '\0');
    for (char c : section) name += FoldChar(c);
    name += '\0';
    for (char c : key) name += FoldChar(c);
    return name;
}

bool WriteKey(const std::string& file, std::string_view section, std::string_view key, const std::string& value) {
    const std::string clean = WrittenForm(value);

    Parsed& p = Load(file);
    // Writing the keys into an empty copy would replace what the file holds with them alone.
    if (p.unreadable && p.notAFile) return Failed(p.problem + ", so it is not replaced");
    if (p.unreadable) return Failed("the file cannot be read (" + p.problem + "), so it is not replaced");
    bool changed = false;

    std::optional<uint32_t> s = FindSection(p, section);
    if (!s) {
        // A new section goes to the end of the file, after a blank line.
        s = uint32_t(p.sections.size() + p.newHeaders.size());
        p.newHeaders.push_back("[" + std::string(section) + "]");
        p.sectionIndex.add(NameHash(section), 0, *s);
        changed = true;
    }
    const std::optional<Offset> k = FindKey(p, *s, key);
    if (k) {
        std::string_view name, old;
        const std::string_view current = KeyLine(p, *s, *k);
        SplitKeyLine(current, name, old);
        std::string line = std::string(name) + "=" + clean;
        if (line != current) {
            if (*k & AddedLine) p.added[*s][*k & ~AddedLine] = std::move(line);
            else p.replaced[*k] = std::move(line);
            changed = true;
        }
    } else {
        // A new key goes after the last non-blank line of its section.
        std::vector<std::string>& lines = p.added[*s];
        lines.push_back(std::string(key) + "=" + clean);
        p.keyIndex.add(NameHash(key, *s + 1), *s, AddedLine | Offset(lines.size() - 1));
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

// Why the file cannot be read: any reason, or only that reading it broke off for lack of memory.
std::string Problem(const std::string& file, bool brokeOffOnly) {
    try {
        const Parsed& p = Load(file);
        return p.unreadable && (p.brokeOff || !brokeOffOnly) ? p.problem : std::string();
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    }
}

}  // namespace

std::string Read(const std::string& file, const std::string& section, const std::string& key,
                 const std::string& defaultValue) {
    try {
        const Parsed& p = Load(file);
        const std::optional<uint32_t> s = FindSection(p, Trim(section));
        if (!s) return defaultValue;
        const std::optional<Offset> k = FindKey(p, *s, Trim(key));
        if (!k) return defaultValue;
        std::string_view name, value;
        SplitKeyLine(KeyLine(p, *s, *k), name, value);
        // A lone CR inside a value is no part of any text a record holds, and a save writes it
        // as a blank: it reads as that blank at once, so what is loaded is what is saved.
        std::string clean(value);
        for (char& c : clean)
            if (IsCr(c)) c = ' ';
        std::string_view kept = Trim(clean);
        if (kept.size() > MaxValueLength) kept = kept.substr(0, MaxValueLength);
        return std::string(kept);
    } catch (const std::bad_alloc&) {
        return defaultValue;
    }
}

namespace {
std::optional<std::string> GivenIn(const Parsed& p, const std::string& section, const std::string& key) {
    const std::optional<uint32_t> s = FindSection(p, Trim(section));
    if (!s) return std::nullopt;
    const std::optional<Offset> k = FindKey(p, *s, Trim(key));
    if (!k) return std::nullopt;
    std::string_view name, value;
    SplitKeyLine(KeyLine(p, *s, *k), name, value);
    return std::string(value);
}
}  // namespace

std::optional<std::string> ReadGiven(const std::string& file, const std::string& section, const std::string& key) {
    try {
        return GivenIn(Load(file), section, key);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::vector<std::optional<std::string>> ReadGiven(const std::vector<Rehearsal::Written>& writes) {
    std::vector<std::optional<std::string>> given(writes.size());
    try {
        const std::string* file = nullptr;
        const Parsed* parsed = nullptr;
        for (std::size_t i = 0; i < writes.size(); ++i) {
            if (!file || *file != writes[i].file) {
                file = &writes[i].file;
                parsed = &Load(*file);
            }
            given[i] = GivenIn(*parsed, writes[i].section, writes[i].key);
        }
    } catch (const std::bad_alloc&) {
        // The values not found yet are left unknown, as ReadGiven leaves a file it cannot read.
    }
    return given;
}

std::string ReadBack(const std::string& value) {
    const std::string clean = WrittenForm(value);
    std::string_view kept = Trim(clean);
    if (kept.size() > MaxValueLength) kept = kept.substr(0, MaxValueLength);
    return std::string(kept);
}

bool Write(const std::string& file, const std::string& section, const std::string& key,
           const std::string& value, std::string_view form) {
    if (file.empty() || Trim(section).empty() || Trim(key).empty()) return false;
    if (rehearsal) {
        rehearsal->Record(file, std::string(Trim(section)), std::string(Trim(key)), WrittenForm(value), form);
        return true;
    }
    try {
        const bool written = WriteKey(file, Trim(section), Trim(key), value);
        if (written && longValues) longValues->Note(file, std::string(Trim(section)), std::string(Trim(key)), value, form);
        return written;
    } catch (const std::bad_alloc&) {
        // The copy may hold half a change: it is dropped, and the file stays as it is.
        Cache().erase(file);
        Pending().erase(file);
        return Failed("there is not enough memory to write it");
    }
}

Rehearsal::Rehearsal() : outer_(rehearsal) { rehearsal = this; }

Rehearsal::~Rehearsal() { rehearsal = outer_; }

namespace {
// What waits for the outermost Batch's Commit (WhenWritten).
std::vector<std::function<void()>>& AfterCommit() {
    static std::vector<std::function<void()>> waiting;
    return waiting;
}
}  // namespace

void WhenWritten(std::function<void()> done) {
    if (rehearsal) return;
    if (batchDepth > 0)
        AfterCommit().push_back(std::move(done));
    else
        done();
}

void Rehearsal::Record(const std::string& file, std::string section, std::string key, std::string value,
                       std::string_view form) {
    // A key written twice holds what the last write gave it.
    const auto [at, added] = index_.try_emplace(KeyName(file, section, key), writes_.size());
    if (added) {
        writes_.push_back({file, std::move(section), std::move(key), std::move(value), std::string(form)});
    } else {
        writes_[at->second].value = std::move(value);
        writes_[at->second].form = form;
    }
}

LongValues::LongValues() : outer_(longValues) { longValues = this; }

LongValues::~LongValues() { longValues = outer_; }

void LongValues::Note(const std::string& file, std::string section, std::string key, std::string value,
                      std::string_view form) {
    const std::string clean = WrittenForm(value);
    const bool cut = ReadBack(clean).size() < Trim(clean).size();
    const auto found = index_.find(KeyName(file, section, key));
    if (!cut) {
        // Written again within what a read gives back: nothing to name any more.
        if (found != index_.end()) notes_[found->second].reset();
        return;
    }
    if (found != index_.end()) {
        // A key written twice: its last value, under the names of its first write.
        std::optional<WrittenKey>& note = notes_[found->second];
        if (!note) note = WrittenKey{file, std::move(section), std::move(key), {}, {}};
        note->value = clean;
        note->form = form;
        return;
    }
    index_.emplace(KeyName(file, section, key), notes_.size());
    notes_.push_back(WrittenKey{file, std::move(section), std::move(key), clean, std::string(form)});
}

std::vector<WrittenKey> LongValues::Take() {
    std::vector<WrittenKey> taken;
    for (std::optional<WrittenKey>& note : notes_)
        if (note) taken.push_back(std::move(*note));
    notes_.clear();
    index_.clear();
    return taken;
}

Batch::Batch() { ++batchDepth; }

Batch::~Batch() {
    if (!done_) Commit();
}

bool Batch::Commit() {
    if (done_) return ok_;
    done_ = true;
    if (--batchDepth > 0) return ok_;
    if (batchRefused) {
        ok_ = false;
        failure_ = batchRefusal;
    }
    batchRefused = false;
    batchRefusal.clear();
    std::set<std::string> files = std::move(Pending());
    Pending().clear();
    for (const auto& file : files) {
        if (SaveOrForget(file)) continue;
        if (ok_) failure_ = lastFailure;
        ok_ = false;
    }
    std::vector<std::function<void()>> written = std::move(AfterCommit());
    AfterCommit().clear();
    if (ok_)
        for (const auto& done : written) done();
    return ok_;
}

std::string ReadProblem(const std::string& file) { return Problem(file, false); }

std::string ReadFailure(const std::string& file) { return Problem(file, true); }

unsigned long FilesWritten() { return filesWritten; }

void ClearCache() {
    Cache().clear();
    Pending().clear();
    AfterCommit().clear();
    batchRefused = false;
    batchRefusal.clear();
}

}  // namespace profile
