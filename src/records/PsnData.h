#pragma once
// The programme service names of the single-list mode: one list of 8-character names, each with
// an active flag and a rotation time, and the three settings of the scrolling-name generator.
// Its keys are page 00 of section "PSN Pages", which the PSN pages record shares: each of the two
// records keeps its own copy, and the main window saves through the one its mode uses.
#include <cstdint>
#include <string>
#include <vector>

#include "link/Commands.h"
#include "records/FieldRules.h"
#include "records/RecordBase.h"
#include "records/RecordFields.h"
#include "records/Records.h"

// What the two PSN records share: the section, the keys and values of a name, the scrolling
// settings.
namespace psn {
// The fields of a name key ("PsnPP.NN=rotation time;active;name;") and the scrolling settings,
// each stated once: the load, the save, the grid's columns, the send and the reading of the
// coder's reply take them from here.
struct Fields {
    static constexpr record::FieldRule RotationTime =
        record::FieldRule{"rotation time", record::FieldKind::Number, 0, 255, 3, nullptr, 0}.PaddedInFile(2).GoesAs(line::DecimalPair);
    // Goes on the line as the rotation time: an inactive name with 0.
    static constexpr record::FieldRule Active =
        record::FieldRule{"active", record::FieldKind::Flag, 0, 1, 0, nullptr, 1}.GoesAs(line::NotOnLine);
    static constexpr record::FieldRule Name =
        record::FieldRule{"name", record::FieldKind::Tail, 8, 8, 8, nullptr, 2}.GoesAs(line::PsnName);
    // The scrolling-name generator's settings, the program's own: ScrollFrom, ScrollTo, ScrollTime
    // are keys of their own, each a byte.
    static constexpr record::FieldRule Scroll =
        record::FieldRule{"scroll setting", record::FieldKind::Number, 0, 255, 3}.GoesAs(line::NotOnLine);
    // What the scroll boxes take: a name of the list (the largest depends on its size, and so do
    // the digits a box takes: ScrollRule) and a time of 1 to 99 seconds.
    static constexpr record::FieldRule ScrollFrom =
        record::FieldRule{"From PSN", record::FieldKind::Number, 0, Scroll.max, Scroll.width, nullptr, -1, "the number of names"}
            .GoesAs(line::NotOnLine);
    static constexpr record::FieldRule ScrollTo =
        record::FieldRule{"To PSN", record::FieldKind::Number, 0, Scroll.max, Scroll.width, nullptr, -1, "the number of names"}
            .GoesAs(line::NotOnLine);
    static constexpr record::FieldRule ScrollTime =
        record::FieldRule{"Time (sec)", record::FieldKind::Number, 1, 99, 2}.GoesAs(line::NotOnLine);
    // The scroll text: one character for each name of the range From PSN to To PSN.
    static constexpr record::FieldRule ScrollText =
        record::FieldRule{"Text", record::FieldKind::Text, 0, Scroll.max + 1, 0, nullptr, -1, "the range From PSN to To PSN"}
            .GoesAs(line::NotOnLine);
    static constexpr const record::FieldRule* All[] = {&RotationTime, &Active,   &Name,       &Scroll,
                                                       &ScrollFrom,   &ScrollTo, &ScrollTime, &ScrollText};
    // The scrolling settings of a file without them: names 10 to 49, 3 seconds each (a list too
    // short for them has them brought within it at the load, RefitsFor).
    static constexpr record::FieldDefault ScrollFromDefault = record::FieldDefault::Number(ScrollFrom, 10);
    static constexpr record::FieldDefault ScrollToDefault = record::FieldDefault::Number(ScrollTo, 49);
    static constexpr record::FieldDefault ScrollTimeDefault = record::FieldDefault::Number(ScrollTime, 3);
    static constexpr const record::FieldDefault* Defaults[] = {&ScrollFromDefault, &ScrollToDefault, &ScrollTimeDefault};
};
// The characters of a name: the field's length (the line's form may be wider, filled with blanks).
constexpr std::size_t NameLength = std::size_t(Fields::Name.max);
// A name of blanks: the default name, and what the generator gives the names beyond its text.
inline std::string BlankName() { return std::string(NameLength, ' '); }
}  // namespace psn

// One PS name. An inactive name goes to the coder with rotation time 0, and a name read back
// with rotation time 0 is inactive.
struct PsnItem {
    std::string Data = psn::BlankName();  // exactly psn::NameLength characters
    bool Active = false;
    uint8_t RotationTime = 0;
    bool operator==(const PsnItem&) const = default;
};

namespace psn {
extern const char* const Section;  // "PSN Pages"
// Key of name n of page p: "Psn", p and n with at least two digits each (Psn03.07, Psn00.100).
std::string NameKey(int page, int name);
// Rotation time with at least two digits, "On"/"Off", the 8 characters, each closed by ";"
// (05;On;RADIO   ;).
record::SavedValue FormatName(const PsnItem& item);
// Loads a name key's value into item (which holds the default item): field 0 the rotation time
// (0-255), field 1 active when it reads "ON" in any case, then the name (cut or padded to 8). A
// flag written otherwise than On or Off is noted under `key`.
void ParseName(const std::string& value, PsnItem& item, record::UnfitValues& unfit, const std::string& key);
// "ScrollFrom", "ScrollTo", "ScrollTime": a missing key gives 10, 49 and 3; a value that is not
// a number 0-255 leaves the setting as it was (a fraction is rounded); either is noted in `unfit`.
void LoadScroll(uint8_t& from, uint8_t& to, uint8_t& time, record::UnfitValues& unfit);
void SaveScroll(record::Saver& saver, uint8_t from, uint8_t to, uint8_t time);
// The scroll range's rules between the fields: From PSN and To PSN are names of the list, so for
// a list of `names` names each takes 0 to names - 1 (ScrollRule), in as many digits as the last
// name's number has (a list of 120 names takes "115"; one of 20 two digits). A value beyond is
// brought to the last name, as the boxes bring a typed one.
constexpr record::FieldRule ScrollRule(const record::FieldRule& end, int names) {
    record::FieldRule r = end.UpTo(names > 0 ? names - 1 : 0);
    r.width = 1;
    for (long rest = r.max / 10; rest > 0; rest /= 10) ++r.width;
    return r;
}
void JudgeScroll(std::vector<record::Refit>& found, uint8_t& from, uint8_t& to, int names);
// Stores a rotation time; OverflowError (nothing stored) outside 0-255.
void SetRotation(PsnItem& item, int16_t value);
// The rotation time a name goes to the coder with: its own while active, else 0.
int16_t LineRotation(const PsnItem& item);
// Stores a name read from the coder: the rotation time, the 8 characters, and active when the
// rotation time is not 0. A rotation time the field does not hold is read as 0 and named in the
// reply's report under `label` ("PSN: PSN 07").
void StoreRead(ReadAsReport& report, PsnItem& item, int16_t rotation, const std::string& data, const std::string& label);
}  // namespace psn

class PsnData {
public:
    // A name as the PSN grid labels it: "PSN 07".
    static constexpr record::ItemNames ItemName{"PSN", 2};
    static constexpr int16_t DefaultCount = 50;

    // Sets the default item (8 blanks, inactive, rotation time 0) and loads.
    PsnData();
    ~PsnData();
    PsnData(const PsnData&) = delete;
    PsnData& operator=(const PsnData&) = delete;

    int16_t MaxPsnNum() const { return size_.size; }

    std::string Data(int16_t index) const;
    // Stores the text cut or padded with blanks to 8 characters.
    void SetData(int16_t index, const std::string& text);
    int16_t RotationTime(int16_t index) const;
    // OverflowError for a value outside 0-255 (nothing stored).
    void SetRotationTime(int16_t index, int16_t value);
    bool Active(int16_t index) const;
    void SetActive(int16_t index, bool value);

    uint8_t ScrollFrom() const { return scrollFrom_; }
    void SetScrollFrom(uint8_t value) { scrollFrom_ = value; }
    uint8_t ScrollTo() const { return scrollTo_; }
    void SetScrollTo(uint8_t value) { scrollTo_ = value; }
    uint8_t ScrollTime() const { return scrollTime_; }
    void SetScrollTime(uint8_t value) { scrollTime_ = value; }

    // Reads name index from the coder; stores it only when the read succeeded.
    void GetOneRds(int16_t index);
    // Sends name index with its rotation time, or 0 when it is inactive.
    void SetOneRds(int16_t index);

    // Negotiates the name count and loads "MaxPsnNum", the scrolling settings and page 00.
    void GetIni();
    // Saves them; false when the file could not be written.
    bool SetIni();

    // Closing the setup window (ReloadListSizes), with `loaded` a load of the same file beside this
    // record that asked the coder again: EditsDroppedBy names the items holding changes not saved
    // that the list sizes found leave out (before anything changes); ResizeFrom takes those sizes
    // in place, the items below both keeping their values and changes, the items a larger size
    // adds as `loaded` holds them. False when the sizes are those in use.
    std::vector<std::string> EditsDroppedBy(const PsnData& loaded) const;
    bool ResizeFrom(const PsnData& loaded);
    // A load beside this record starts from its coder counts (record::CoderCountsInUse).
    void LendCoderCounts() const;
    // The values whose rule depends on the list's size (the scroll range), judged for the size of
    // `sized`: this record's own (a load, and after a resize, bring them), or the load beside it
    // that the setup window's close is about to take (named before anything changes).
    std::vector<record::Refit> RefitsFor(const PsnData& sized);

private:
    friend class PsnPageData;  // the PAGES switch hands page 00 over between the two records
    record::ListSize size_;
    uint8_t scrollFrom_ = 0;
    uint8_t scrollTo_ = 0;
    uint8_t scrollTime_ = 0;
    record::ItemList<PsnItem> items_;
    PsnItem defaultItem_;
};
