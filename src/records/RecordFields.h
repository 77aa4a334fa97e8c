#pragma once
// Single-field conversions that several records share: the strict flag rule of their file
// sections, the hexadecimal fields of a line payload, and the refusal of a send whose value has
// no form on the line.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "records/FieldRules.h"
#include "records/Records.h"

class ConfigData;

namespace record {

struct FieldRule;

// True only for "On" written exactly so (letter case counts): the flag rule of the sections that
// do not read "ON" in any case.
bool IsExactlyOn(const std::string& text);

// The value of `count` hexadecimal characters (either case) of a payload from `from`; -1 when one
// of them is not a hexadecimal digit or the payload is shorter.
int32_t HexAt(const std::string& payload, std::size_t from, std::size_t count);

// Appends the first `width` characters of IntToHex(value, width) (the caller has made sure that
// the value fits them).
void AppendHex(std::string& payload, int32_t value, int width);

// The programme types of RDS are 0 to 31; the two digits of a frame, or a number of the file,
// could carry up to 255, which no window shows.
constexpr int HighestPty = 31;
// A programme type read from the coder as the windows can show it: one beyond HighestPty is read
// as none (0), and named in the reply's report like every value the coder holds beyond its field (NumberFromCoder;
// `what` names the item: "PTY: the coder", "EON: network 1 of the coder").
int PtyFromCoder(ReadAsReport& report, int pty, const std::string& what);

// A send refused because a value is no value its field takes (a value outside a range is refused
// by its rule, record::SendsField): nothing goes out, LastError = RefusedValueError, and the
// message names what to mend: "TDC: [TDC0] Ch01 holds a value the line cannot carry (20
// characters 0 or 1), nothing sent."
void RefuseValue(const std::string& label, const std::string& item, const std::string& takes);

// The values of one load of a configuration file that the windows would not take back from their
// boxes and grids (a PI country code above F, a TDC command of letters, a flag written "1"). The
// load keeps each as the file gives it where the record can hold it (the windows show it
// unchanged and let it pass, and a save writes it back as given), or loads a value of its own in
// its place; Report says so in one message naming the file and each key, so the operator knows
// what to mend. While a FileLoadReport is open, Report adds the lines to it instead, and the load
// of the whole file shows them in one message. A record's note gives the reason; whether the
// value is kept, and what it is loaded as, the FileLoadReport finally judges from what a save
// writes.
class UnfitValues {
public:
    explicit UnfitValues(std::string file) : file_(std::move(file)) {}
    // `takes` says what the windows take there ("1 to F"); `loaded` what the record holds now
    // (by default the value as the file gives it). `key` may name a field: "Ch03 field 2".
    void Note(const std::string& section, const std::string& key, const std::string& value, const std::string& takes,
              const std::string& loaded = KeptAsGiven);
    static constexpr const char* KeptAsGiven = "kept as the file gives it";
    // `loaded` for a value the record saves as `saved`: kept when that is the file's text,
    // otherwise "loaded as" it.
    static std::string KeptOrLoaded(const std::string& value, const std::string& saved);
    // One message when anything was noted; nothing otherwise. Under an open FileLoadReport the
    // lines go to it.
    void Report() const;
    // The file the load reads.
    const std::string& File() const { return file_; }

    // A line of the message: the key (and field) it names, the value the file gives, what the
    // windows take there ("" when no reader said) and what became of the value.
    struct Line {
        std::string section, key;
        int field = 0;  // 1 for a key's first field; 0 for the key as a whole
        int lastField = 0;  // fields dropped together: the last of them (field to lastField)
        std::string value, takes, loaded;
        std::optional<FeatureRecord> record;  // the record whose load noted it, under a FileLoadReport
        std::string Text() const;
    };

private:
    std::string file_;
    std::vector<Line> lines_;
};

// A value whose rule depends on another value of its record (the field's maxDependsOn: a scroll
// range on the list's size, a plan entry's page on the page count), found outside the rule that
// other value gives it now. Each record lists its dependent values in one place and judges them
// there for a given basis (its own after a load, the sizes it is about to take at the setup
// window's close, the list it takes over at the PAGES switch), and every change of a basis goes
// through that one judgement: the value is brought to one the rule takes (`bring`), and named
// before it changes, in the load's report or in the message of the change.
struct Refit {
    std::string item;  // as the window labels it ("PSN plan 003"); empty for a setting of its own
    FieldRule rule;    // the field's rule for the basis now
    long held = 0;     // what the record holds
    long now = 0;      // what it is brought to
    std::string section, key;  // where the file keeps it ("PSN Plan", "Plan003 field 10")
    std::function<void()> bring;
    // "PSN plan 003 PSN Page 3 becomes 0 (0 to 1 for the page count now)".
    std::string Text() const;
};
// Adds a Refit of `held` to `fitted` when `rule` does not hold `held`; nothing otherwise.
void Judge(std::vector<Refit>& found, std::string item, const FieldRule& rule, long held, long fitted,
           std::string section, std::string key, std::function<void()> bring);
// A load's own judgement: each value brought, and noted in the load's report ("loaded as 19")
// where the file gave it (a key the file lacks gave the built-in default, which is simply taken
// within the rule: a list of 20 names scrolls to 19 by default).
void BringAtLoad(const std::vector<Refit>& found, UnfitValues& unfit);

// How a section reads its flags: "On" in any letter case, or "On" written exactly so.
enum class FlagRule : uint8_t { AnyCase, ExactlyOn };
// A flag of the file by the section's rule. A record holds a flag as On or Off, so a value the
// rule does not read as written ("1", "yes", or "ON" where only "On" counts) cannot be kept: it
// loads as Off, and is noted under `key` (which names the field where the value has several).
bool LoadFlag(const std::string& text, FlagRule rule, UnfitValues& unfit, const std::string& section,
              const std::string& key);

// A whole number of the file from lo to hi (a fraction is rounded) into target; a text that is no
// such number leaves target as it was. Either change (a text that is no number, or a fraction) is
// noted under `key` with what target holds now; `takes` says what the windows take there.
std::optional<long> LoadWhole(const std::string& text, long lo, long hi, UnfitValues& unfit, const std::string& section,
                              const std::string& key, const std::string& takes, long current);
template <class T>
void LoadWhole(const std::string& text, long lo, long hi, T& target, UnfitValues& unfit, const std::string& section,
               const std::string& key, const std::string& takes) {
    if (auto n = LoadWhole(text, lo, hi, unfit, section, key, takes, long(target))) target = T(*n);
}

// True when the text is a whole number from lo to hi written with digits alone (blanks around them
// aside, and a sign in front where `sign`): a number the load keeps as the file gives it.
bool WrittenWhole(const std::string& text, long lo, long hi, bool sign);
// The same without a sign: a count.
bool PlainWhole(const std::string& text, long lo, long hi);

// How a record holds a text of the file: filled with blanks to the field's width (a name, a
// radiotext: Padded), or as long as it is, without the blanks the file would not give back: at
// either end of a key of its own (an address, a modem number: WholeKey), at the end of a text that
// ends its key (a description: KeyEnd), none for a text between other fields of its key, whose
// blanks the file gives back as they are (an IH page's drive and folder: Between).
enum class TextFit : uint8_t { Padded, WholeKey, KeyEnd, Between };

// A text of the file by its field's rule: cut to the rule's longest (a cut that drops more than
// blanks loses part of the text, and is noted under `key` with what the record holds), and, when
// Padded, filled with blanks to it. A character the field does not take (a control character such
// as a TAB or a CR, a code without a character, a character outside the field's own) loads as a
// blank in its place, as the read of the coder's reply takes it, and is noted: what the load keeps
// goes out and comes back from the coder unchanged.
std::string LoadText(const FieldRule& rule, const std::string& text, UnfitValues& unfit, const std::string& section,
                     const std::string& key, TextFit fit = TextFit::Padded);

// A text key of its own (a name, an address, the modem number): read from the load's file as the
// file gives it, a CR inside kept so that it is named rather than read as a blank, and loaded
// through its field's rule (LoadText). An empty or missing key gives `dflt`. The one way a record
// reads such a key: its value never reaches the record without its rule.
std::string LoadTextKey(const FieldRule& rule, TextFit fit, const std::string& section, const std::string& key,
                        const std::string& dflt, UnfitValues& unfit);

// Section and key names of the configuration file match without regard to case.
bool SameName(const std::string& a, const std::string& b);

// One load of the whole configuration file (start-up, Open, New, a reload of several records):
// while one is open, every UnfitValues::Report of the load adds its lines to it, and the load
// shows them at its end in one message per file, the lines grouped by section. A report opened
// while another is open joins the outer one, which alone shows the message.
//
// Before the message, the outer report rehearses the save of what was loaded under it (the
// station settings, the records named by Loaded) and compares each key that the save writes with
// what the file gives it, field by field, each field judged by what the save says it is
// (SavedForms.h): every field saved as another value is named with what it is saved as, the
// fields the save drops are named as dropped, and of a record's note only the reason stays: what
// became of the value (kept, loaded as, dropped) is what the save writes, for the field the note
// names or, for a note on the whole key, for the whole key. So a record's load needs no note of
// its own for a change to be said, and no line says what the save does not do. The review costs
// time in proportion to the file and its lines.
class FileLoadReport {
public:
    FileLoadReport();
    // Shows what is still unshown, unless an exception is unwinding the load.
    ~FileLoadReport();
    FileLoadReport(const FileLoadReport&) = delete;
    FileLoadReport& operator=(const FileLoadReport&) = delete;
    // Shows the message now (the outer report only; an inner one leaves it to the outer) and
    // closes the collection: later reports show on their own.
    void Show();

    // What the open report's load has loaded from the file, for its rehearsal. The settings
    // object is forgotten when it goes.
    static void Loaded(FeatureRecord record);
    // A record loaded under the open report whose load was thrown away (the record in use was
    // kept): its notes and its save are left out.
    static void Discarded(FeatureRecord record);
    // A record loaded under the open report of which only some keys were taken into use (a list
    // resized in place keeps its other items): its notes on the other keys are left out.
    static void KeysTaken(FeatureRecord record,
                          const std::function<bool(const std::string& section, const std::string& key)>& taken);
    static void Loaded(ConfigData* settings);
    static void Forget(const ConfigData* settings);

private:
    friend class UnfitValues;
    struct File {
        std::string name;
        std::vector<UnfitValues::Line> lines;
        std::unordered_set<std::string> said;  // each line's record and text, once
    };
    void Add(const std::string& file, const std::vector<UnfitValues::Line>& lines);
    File& FileNamed(const std::string& name);
    // Compares what a save of the loaded parts writes with the file, and corrects and completes
    // the lines.
    void Review();

    bool outer_ = false;
    bool shown_ = false;
    std::vector<File> files_;
    ConfigData* settings_ = nullptr;
    std::vector<FeatureRecord> records_;
    std::optional<FeatureRecord> loading_;  // the record loading now, if any
};

}  // namespace record
