#pragma once
// Private-profile (INI) access of our own, for the configuration, language and edition files.
//  - section and key names match without regard to case (ASCII);
//  - a missing file, section or key gives the default; values are trimmed of blanks and at most
//    1023 bytes long; values are 8-bit bytes (files are Windows-1252 text);
//  - a write replaces an existing value in place, adds a missing key at the end of its section and
//    a missing section at the end of the file, and leaves every other line as it was;
//  - a file is parsed once and parsed again only when it changed on disk;
//  - a write replaces the file atomically (temporary file, then rename, keeping the file's owner,
//    group and permissions; a new file gets those the user's umask allows); a failed write is
//    reported to the caller with the system's reason, and so is a write into a file that exists
//    but could not be read (it is never overwritten blindly), a file this user may not write, one
//    whose owner or group the save could not keep, and a name that is no regular file (a FIFO, a
//    device, a socket or a folder, also at the end of a link: such a name is never replaced);
//  - a file that cannot be read (no permission, no regular file, larger than any configuration
//    file can be, more than the memory left) reads as missing, and ReadProblem tells why;
//  - reading costs memory in proportion to the file (its text and a compact index of the first
//    section of each name and the first key of each name in it) and time in proportion to it;
//    nothing thrown while a file is read leaves this interface;
//  - a write to a symbolic link replaces the file at the end of its chain of links, which stays
//    a chain of links; temporary files that earlier saves of the file left behind when they died
//    are removed at the next write;
//  - a UTF-8 byte-order mark before the first line is ignored when reading and kept when the
//    file is rewritten;
//  - a line break inside a written value becomes a blank, so a value stays on its line, and a lone
//    CR inside a value read becomes a blank too (then the value is trimmed), so a value reads as
//    it would be saved;
//  - files with LF, CR LF or CR CR LF line ends are read (every CR at a line's end belongs to the
//    line end, also on a last line without LF); a written file keeps its line ends (new files get
//    CR LF).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace profile {

constexpr std::size_t MaxValueLength = 1023;

std::string Read(const std::string& file, const std::string& section, const std::string& key,
                 const std::string& defaultValue = "");

// Why the file cannot be read ("" when it can, or does not exist): the system's reason, what it
// is when it is no regular file, that it is larger than any configuration file can be, or that
// there was not enough memory to read it.
std::string ReadProblem(const std::string& file);

// Why reading the file broke off inside the program ("" when it did not): it needed more memory
// than the machine gave. Callers that pass over a file they cannot read in silence still report
// this one.
std::string ReadFailure(const std::string& file);

// The key's value as the file gives it: trimmed of blanks at either end as Read trims it, but
// neither cut at MaxValueLength nor with a CR inside turned into a blank. nullopt when the file,
// the section or the key is missing. What Read gives and a save writes back is compared with it.
std::optional<std::string> ReadGiven(const std::string& file, const std::string& section, const std::string& key);

// What a read gives back of a value written: its line breaks as blanks, trimmed, and at most its
// first MaxValueLength bytes.
std::string ReadBack(const std::string& value);

// True when the key is now stored in the file on disk (or, inside a Batch, in the pending copy).
// `form` says what each field of the value is, in the writer's own terms; the file does not keep
// it, a Rehearsal hands it back with the value. A value longer than a read gives back is written
// whole all the same (the file keeps all of it, as the private-profile writer does, and a read
// gives its first MaxValueLength bytes); an open LongValues notes the key.
bool Write(const std::string& file, const std::string& section, const std::string& key,
           const std::string& value, std::string_view form = {});

// Groups many writes into one write of each touched file: while a Batch lives, Write changes
// only the parsed copy; Commit writes every touched file once. A Batch destroyed without
// Commit commits. Batches nest; the outermost one commits.
class Batch {
public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    // Writes the pending files; false when any of them could not be written (the file on disk
    // then stays as it was). Later calls return the same result.
    bool Commit();
    // After a failed Commit: why the first file could not be written (the system's reason, or
    // that the file could not be read).
    const std::string& Failure() const { return failure_; }

private:
    bool done_ = false;
    bool ok_ = true;
    std::string failure_;
};

// A save rehearsed: while a Rehearsal lives, Write changes no file and no parsed copy; it notes
// each key with the value the file's line would hold (a line break as a blank) and says it was
// stored. Reads still give the files as they are. So a load can learn what a save of what it
// loaded would write, before anything is written.
// A key as a write gives it: the file, the section and key names, the value as the file's line
// holds it (a line break as a blank) and the form the writer gave.
struct WrittenKey {
    std::string file, section, key, value, form;
};

class Rehearsal {
public:
    using Written = WrittenKey;
    Rehearsal();
    ~Rehearsal();
    Rehearsal(const Rehearsal&) = delete;
    Rehearsal& operator=(const Rehearsal&) = delete;
    // Each key once, in the order of its first write, with its last value (and form), handed
    // over: the rehearsal holds none afterwards.
    std::vector<Written> Take() { return std::move(writes_); }
    void Record(const std::string& file, std::string section, std::string key, std::string value, std::string_view form);

private:
    Rehearsal* outer_;
    std::vector<Written> writes_;
    std::unordered_map<std::string, std::size_t> index_;  // file, folded section and key -> write
};

// The one gate every key passes on its way into a file: while a LongValues lives, each key that
// Write stores (in the file or a Batch's pending copy; a Rehearsal's writes reach no file) whose
// value a read will not give back whole (ReadBack is shorter than the value, trimmed) is noted,
// so that the save can name it; a later write of the same key that a read gives back whole
// forgets the note. The writes go to the innermost one open.
class LongValues {
public:
    LongValues();
    ~LongValues();
    LongValues(const LongValues&) = delete;
    LongValues& operator=(const LongValues&) = delete;
    // The keys noted, each once, in the order of their first write, handed over.
    std::vector<WrittenKey> Take();
    void Note(const std::string& file, std::string section, std::string key, std::string value, std::string_view form);

private:
    LongValues* outer_;
    std::vector<std::optional<WrittenKey>> notes_;
    std::unordered_map<std::string, std::size_t> index_;  // file, folded section and key -> note
};

// Runs `done` once the writes made so far have reached their files: at once outside a Batch, at
// the outermost Batch's Commit when it succeeds. Dropped when that Commit fails, and while a
// Rehearsal lives (its writes reach no file).
void WhenWritten(std::function<void()> done);

// ReadGiven of each key the writes name, in their order, each file looked at once on disk: the
// values a rehearsed save of thousands of keys is compared with.
std::vector<std::optional<std::string>> ReadGiven(const std::vector<Rehearsal::Written>& writes);

// How many times a file has been written to disk since the program started (a save of many keys
// inside a Batch writes each touched file once).
unsigned long FilesWritten();

// Forgets every parsed copy and every pending change (tests).
void ClearCache();

}  // namespace profile
