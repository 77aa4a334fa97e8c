#pragma once
// What every feature record shares: the accessor errors, the list-size negotiation with the
// coder, the item list with its bounds, and the conventions of loading and saving a record's
// sections of the configuration file.
//
// The shape of a record (RtData is the plainest one):
//  - Constructor: set the default item (if the record has one), then GetIni(). Destructor: shrink
//    the item list to one item; nothing is written.
//  - GetIni(): for a negotiated list, record::NegotiateListSize() first (it asks the coder when
//    record::CoderCanAnswer() says so, reads the stored count and bounds the size), then
//    items.Recreate(size, defaultItem) and one key per index read with ReadIni(): an empty value
//    keeps the default item; otherwise each field is converted on its own and a field that cannot
//    be converted keeps the default item's value. A text in the last field is taken whole with
//    record::TailFrom(), so a ";" inside it survives a save and a load.
//  - SetIni(): one record::Saver (all keys of the save go to the file in one write), the
//    list-size key first, then one key per index below the list size; keys beyond it stay in the
//    file. Returns false when the file could not be written.
//  - GetOneRds(i) / SetOneRds(i): check i first (SubscriptError, nothing sent), call the link's
//    read or send; a read stores only when LastError is 0 afterwards. A value beyond its field is
//    read as one the field takes and named in the reply's report (record::FieldFromCoder); only a
//    reply that holds fewer values than the record reads is refused with record::RejectReply()
//    (LastError 21, reported like a reply of the wrong size), and nothing is stored.
//  - Accessors check the index (and sub-index) and throw SubscriptError; setters that narrow a
//    value throw OverflowError. In both cases nothing is stored.
//  - Setters and the reads from the coder reach an item through items.Edit(), so the list knows
//    which items changed since the last load or save; the load reaches them through at(), and
//    SetIni commits through Saver::Commit(items), which forgets the changes once they are written.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Profile.h"
#include "records/SavedForms.h"

// An index outside a record's list (or a sub-index outside its fixed bound).
class SubscriptError : public std::out_of_range {
public:
    SubscriptError() : std::out_of_range("Subscript out of range") {}
};

// A value that does not fit the field it is stored into.
class OverflowError : public std::overflow_error {
public:
    OverflowError() : std::overflow_error("Overflow") {}
};

namespace record {

// The largest list a record keeps: item indices go on the line as one byte.
constexpr int16_t MaxListEntries = 256;

// Throws SubscriptError unless 0 <= index < size.
void CheckIndex(long index, std::size_t size);

// True when the coder can be asked for a list size now: a modem is in use and its line is
// dialled, or no modem is in use, the link mode is not Satellite and LinkOk holds (in that case
// also the feature's enable, for the records that take one into account).
bool CoderCanAnswer(bool featureEnabled = true);

// The three counts of a negotiated list.
struct ListSize {
    int16_t coderCount = 0;   // the coder's answer at the last load; -1 when not asked then
    int16_t storedCount = 0;  // the count in the file, or the built-in default
    int16_t size = 0;         // the list size the record uses
};

// Where a list's size is stored and what it falls back to. Every one made is known as the key of
// a list size (IsListSizeKey).
struct ListSizeKey {
    ListSizeKey(std::string sectionName, std::string keyName, int16_t defaultCount = 1,
                int16_t largest = MaxListEntries);
    std::string section;
    std::string key;
    int16_t builtInDefault = 1;
    int16_t maxEntries = MaxListEntries;
};
// True when the key of the configuration file holds the size of a list (a ListSizeKey names it):
// a value the coder's answer may set, not one the operator edits.
bool IsListSizeKey(const std::string& section, const std::string& key);

// How a failed list-size read counts: the coder count keeps its earlier value, or the failure
// counts as no answer (-1).
enum class FailedCountRead { KeepsCount, MeansNoAnswer };

// The stored count: the key's value, the built-in default when it is empty or no number, and at
// most maxEntries.
int16_t ReadStoredCount(const ListSizeKey& key);

// Negotiates a list size, in this order: ask the coder (only when askCoder; otherwise the coder
// count becomes -1), read the stored count, then size = FirstPositive(coder, stored, default),
// bounded to maxEntries. Returns the size (also left in list.size).
int16_t NegotiateListSize(ListSize& list, const ListSizeKey& key, bool askCoder, void (*readCount)(int16_t&),
                          FailedCountRead onFailure = FailedCountRead::KeepsCount);

// One start-up or OPEN asks the coder each list-size question once, whichever records size a
// list by it (the PS names' count sizes both the list and the pages): while one lives, the
// first NegotiateListSize with a given question asks it, and the later ones take its answer, or
// its failure (LastError as the question left it, the link having said why once), without
// asking again. So a refused answer gives one message and a time-out waits through its tries
// once, and the records cannot size one list by two different answers.
class OneAskEach {
public:
    OneAskEach();
    ~OneAskEach();
    OneAskEach(const OneAskEach&) = delete;
    OneAskEach& operator=(const OneAskEach&) = delete;

private:
    bool outer_ = false;
};

// A load beside a record in use (closing the setup window) starts from the coder counts of the
// record in use, as a reload of that record would: a question the coder does not answer then
// keeps the count of the last one it answered (FailedCountRead::KeepsCount), which a new record
// would not know. While one lives, NegotiateListSize takes the coder count of a list whose count
// was lent before asking.
class CoderCountsInUse {
public:
    CoderCountsInUse();
    ~CoderCountsInUse();
    CoderCountsInUse(const CoderCountsInUse&) = delete;
    CoderCountsInUse& operator=(const CoderCountsInUse&) = delete;
    // The coder count of the record in use's list negotiated with `key`.
    static void Lend(const ListSizeKey& key, const ListSize& list);

private:
    bool outer_ = false;
};

// A reply that passed the frame checks but holds a value outside its range: nothing is stored,
// LastError becomes 21 (as for a reply of the wrong size) and the link error is shown under the
// label unless the read is a silent one.
void RejectReply(const std::string& label, bool silent = false);

// ---- the item list ----

// The list also knows which items changed since the last load or save: a change goes through
// Edit (the setters the windows call, a read from the coder), which keeps what the item held
// before; a load (Recreate) and a save that reached the file (Saver::Commit) forget it. A save
// only rehearsed (profile::Rehearsal) does not.
template <class Item>
class ItemList {
public:
    int16_t size() const { return int16_t(items_.size()); }
    // The item, for the load and for reading: no change of the operator's.
    Item& at(long index) {
        CheckIndex(index, items_.size());
        return items_[std::size_t(index)];
    }
    const Item& at(long index) const {
        CheckIndex(index, items_.size());
        return items_[std::size_t(index)];
    }
    // The item, to change it: what it holds now is kept as what the file gave it, unless an earlier
    // change since the last load or save already kept that.
    Item& Edit(long index) {
        CheckIndex(index, items_.size());
        std::optional<Item>& before = before_[std::size_t(index)];
        if (!before) before = items_[std::size_t(index)];
        return items_[std::size_t(index)];
    }
    // True when the item holds a change not saved: it differs from what it held at the last load
    // or save.
    bool Edited(long index) const {
        CheckIndex(index, items_.size());
        const std::optional<Item>& before = before_[std::size_t(index)];
        return before && !(*before == items_[std::size_t(index)]);
    }
    // What the items hold is what the file holds (a load, a save).
    void Settled() { before_.assign(items_.size(), std::nullopt); }
    // Indices 0 to count - 1, each a copy of start.
    void Recreate(int16_t count, const Item& start) {
        items_.assign(count > 0 ? std::size_t(count) : 0, start);
        Settled();
    }
    // Lays the list out anew with `count` items: item i is this list's item kept(i) with its
    // changes where kept(i) gives one (>= 0), otherwise item i of `loaded`, as loaded.
    template <class Kept>
    void Relay(int16_t count, const ItemList& loaded, Kept kept) {
        std::vector<Item> items;
        std::vector<std::optional<Item>> before;
        for (long i = 0; i < count; ++i) {
            const long k = kept(i);
            items.push_back(k >= 0 ? at(k) : loaded.at(i));
            before.push_back(k >= 0 ? before_[std::size_t(k)] : std::nullopt);
        }
        items_ = std::move(items);
        before_ = std::move(before);
    }
    // Item `index` becomes item `from` of `other` with its change not saved, if any: one list held
    // by two records (the PSN list and page 00 of the PSN pages) passing from one to the other.
    void Take(long index, const ItemList& other, long from) {
        at(index) = other.at(from);
        before_[std::size_t(index)] = other.before_[std::size_t(from)];
    }
    // Keeps item 0 only (a released record).
    void Shrink() {
        if (items_.size() > 1) items_.resize(1);
        items_.shrink_to_fit();
        before_.assign(items_.size(), std::nullopt);
        before_.shrink_to_fit();
    }

private:
    std::vector<Item> items_;
    std::vector<std::optional<Item>> before_;  // per item, what it held before its first change
};

// Closing the setup window, for a negotiated list resized in place: takes the size `loaded`
// negotiated, keeping the items below both sizes with their changes and the rest as loaded. True
// when the size changed.
template <class Item>
bool ResizeList(ListSize& size, ItemList<Item>& items, const ListSize& loadedSize, const ItemList<Item>& loadedItems) {
    const bool resized = loadedSize.size != size.size;
    const int16_t kept = std::min(loadedSize.size, size.size);
    items.Relay(loadedSize.size, loadedItems, [kept](long i) { return i < kept ? i : -1; });
    size = loadedSize;
    return resized;
}

// How the windows label the items of a list, and so how every message names one: a word and the
// item's number with at least `digits` digits, item 0 numbered `first` ("PIN 02", "Plan 003",
// "TDC channel 01"). Each record states its own beside its fields (`ItemName`), and the sends'
// and reads' messages, the row checks and the closing of the setup window all name items
// through it, so one item never goes by two names.
struct ItemNames {
    std::string_view word;
    int digits = 2;
    int first = 0;
    // A list its window lays out in columns of `perColumn` items (EDIT GROUPS' A and B groups):
    // an item's number is its place in its column, followed by the column's letter from
    // `columns` ("Group Nr. 3 B"). 0: one column, no letter.
    int perColumn = 0;
    std::string_view columns{};
    std::string operator()(long index) const;
    // Neighbours as one: "RT 20 to 24"; in columns, a run per column, each end named whole
    // ("Group Nr. 2 A to Group Nr. 15 A and Group Nr. 0 B to Group Nr. 15 B").
    std::string Run(long from, long to) const;
};

// Items as the operator reads them, a run of neighbours (ascending indices) as one ("RT 15",
// "RT 20 to 24").
std::vector<std::string> IndexRuns(const std::vector<long>& indices, const ItemNames& names);
// Closing the setup window, for a list resized in place (keeping the items below both sizes):
// the items from `count` on that hold changes not saved, named as IndexRuns does.
template <class Item>
std::vector<std::string> EditsFrom(const ItemList<Item>& list, long count, const ItemNames& names) {
    std::vector<long> edited;
    for (long i = count; i < list.size(); ++i)
        if (list.Edited(i)) edited.push_back(i);
    return IndexRuns(edited, names);
}

// ---- values in the configuration file ----

// The text without blanks and tabs at either end.
std::string Trim(const std::string& text);
// A whole number: blanks around, an optional sign, digits and an optional fraction after "." or
// "," (rounded to the nearest, halves to even). nullopt for anything else or outside [lo, hi].
std::optional<long> ParseWhole(const std::string& text, long lo, long hi);
// A decimal number written with "." or ",": blanks around, an optional sign. nullopt otherwise.
// Independent of the process's locale, like every conversion here.
std::optional<double> ParseDecimal(const std::string& text);
// A decimal number (as ParseDecimal) stored as single precision: nullopt also for a value too
// large for it, which would otherwise load as infinity, be saved as "inf" and read back as no
// number at all.
std::optional<float> ParseSingle(const std::string& text);
// A number as the C library reads one in the "C" locale (sign, digits, ".", exponent), whole text.
std::optional<double> ParseNumber(const std::string& text);
// "On" in any case.
bool IsOn(const std::string& text);
// True when the text is `upper` in any letter case ("off", "OFF" for "OFF").
bool UpperCaseIs(const std::string& text, const std::string& upper);
const char* OnOff(bool value);

// The value with at least `digits` digits ("00" picture: 5 -> "05", -5 -> "-05", 123 -> "123").
std::string Picture(long value, int digits);
// The value with `whole` integer digits at least and `decimals` decimals, always with "."
// (picture "000.000": 98.8 -> "098.800"). A value that is not finite has no such form and is
// written as zero ("000.000"), which is what loading the text it would otherwise give yields.
std::string FixedPicture(double value, int whole, int decimals);
// prefix followed by the index with at least `digits` digits ("Rt", 3, 2 -> "Rt03").
std::string ItemKey(const std::string& prefix, long index, int digits);
// Text cut or padded with blanks on the right to exactly width characters.
std::string FitText(const std::string& text, std::size_t width);

// True when a text value comes back from the configuration file as it was written (its
// profile::ReadBack is itself) and is not empty (an empty key reads as missing, hence as the
// default): no blank or tab at either end (values are trimmed), no line break and at most 1023
// bytes.
bool KeptAsText(const std::string& text);

// Everything from field `index` on (";" separators), so a text in the last field comes back
// whole even when it holds ";". When the value was written with a closing ";", one trailing ";"
// is dropped. "" when there is no such field.
std::string TailFrom(const std::string& value, int index, bool closedBySeparator);

// The values a save writes that the file cannot give back as they are (values are trimmed: a name
// beginning with a blank, a description ending with one). While a SaveReport lives (SaveRecords,
// the whole file's save), a record's save names each (NotKeptBySave), and once the save has
// reached the file one message lists them with what they load as when the file is opened again.
// A save without one (rehearsed by a load's review) says nothing.
//
// The outermost one also opens the write path's gate (profile::LongValues): every key of the save,
// whoever writes it, whose value is longer than a read gives back is named in the same message
// with the fields that do not come back (LongValueText). Such a key is written whole: the file
// keeps all of it, and the load that reads its first 1023 bytes names what it cut.
class SaveReport {
public:
    SaveReport();
    ~SaveReport();
    SaveReport(const SaveReport&) = delete;
    SaveReport& operator=(const SaveReport&) = delete;
    // True while one lives: a save that has to look for what to name (reading page files) need
    // not look otherwise.
    static bool Open();

private:
    std::unique_ptr<profile::LongValues> longValues_;  // the outermost one's
};
// The line of that message for a key written longer than a read gives back: the key, its length
// and each field that opened again loads otherwise ("[Ih Pages] Page01 is saved with 1024
// characters, and a value of the file is read as its first 1023: opened again, field 4 loads as
// "page1.tx", without its last character "t"."). "" when every field comes back as the same
// value (the cut takes blanks, or zeros a number does not need).
std::string LongValueText(const profile::WrittenKey& written);
// `why` says what the file cannot keep ("begins with a blank"), `loadsAs` the value opened again.
void NotKeptBySave(const std::string& section, const std::string& key, const std::string& value, const std::string& why,
                   const std::string& loadsAs);
// A line of that message in a form of its own (a value the file keeps elsewhere).
void NotKeptBySave(const std::string& line);

// One save: every key goes to the pending copy of the file and the file is written once. Each
// value says what its fields are, so the load's report judges a saved field by what it is.
class Saver {
public:
    Saver() = default;
    void Put(const std::string& section, const std::string& key, const SavedValue& value);
    // Writes the file; false when it could not be written (the file on disk then stays as it
    // was). Later calls return the same result.
    bool Commit();
    // The same; once the file holds the lists (a save that reached it, not one rehearsed), they
    // hold no changes not saved.
    template <class... Lists>
    bool Commit(Lists&... lists) {
        const bool ok = Commit();
        if (ok) profile::WhenWritten([&lists...] { (lists.Settled(), ...); });
        return ok;
    }

private:
    profile::Batch batch_;
    bool ok_ = true;
};

}  // namespace record
