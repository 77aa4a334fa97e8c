#pragma once
// The programme service names of the page mode: pages of PS names (page 00 is the single-list
// mode's list), the page the coder shows, the scrolling-name settings and the weekly PSN plan.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Bytes.h"
#include "records/FieldRules.h"
#include "records/PsnData.h"
#include "records/RecordBase.h"
#include "records/Records.h"
#include "records/TimeForm.h"

// One PSN plan entry: at a time of day, on a date or on weekdays, make a page active.
struct PsnPlanItem {
    uint8_t Hour = 0;
    uint8_t Minute = 0;
    uint8_t Day = 0;  // 0: no date
    uint8_t Month = 0;
    int16_t Year = 0;  // all its digits
    bool Monday = false, Tuesday = false, Wednesday = false, Thursday = false, Friday = false,
         Saturday = false, Sunday = false;
    uint8_t Page = 0;
    bool Enable = false;
    bool operator==(const PsnPlanItem&) const = default;
};

namespace psnplan {
extern const char* const Section;  // "PSN Plan"
// The fields of a plan entry ("PlanNNN=hh:mm;dd-mm-yyyy;Mo;...;Su;page;enable;") as the plan
// frame carries them, each stated once. The time and the date are one field each in the file, of
// the parts below them (fileField -1 for the parts). The seven weekday flags follow each other
// from Weekday's field. The page is a page of the list: its largest value depends on the page
// count (PageRule), and the four bits of the line's page field bound it in any case.
struct Fields {
    static constexpr record::FieldRule Time =
        record::FieldRule{"time", record::FieldKind::Clock, 0, 0, 5, nullptr, 0}.GoesAs(line::NotOnLine);
    static constexpr record::FieldRule Date =
        record::FieldRule{"date", record::FieldKind::Clock, 0, 0, 10, nullptr, 1}.GoesAs(line::NotOnLine);
    static constexpr record::FieldRule Hour =
        record::FieldRule{"hour", record::FieldKind::Number, 0, 23, 2}.PaddedInFile(2).GoesAs(line::TwoDigits);
    static constexpr record::FieldRule Minute =
        record::FieldRule{"minute", record::FieldKind::Number, 0, 59, 2}.PaddedInFile(2).GoesAs(line::TwoDigits);
    static constexpr record::FieldRule Day =
        record::FieldRule{"day", record::FieldKind::Number, 0, 31, 2}.PaddedInFile(2).GoesAs(line::TwoDigits);
    static constexpr record::FieldRule Month =
        record::FieldRule{"month", record::FieldKind::Number, 0, 12, 2}.PaddedInFile(2).GoesAs(line::TwoDigits);
    // The file's year: the line carries its last two digits (LineYear).
    static constexpr record::FieldRule Year =
        record::FieldRule{"year", record::FieldKind::Number, 0, 9999, 4}.PaddedInFile(4).GoesAs(line::NotOnLine);
    static constexpr record::FieldRule Weekday =
        record::FieldRule{"weekday", record::FieldKind::Flag, 0, 1, 0, nullptr, 2}.OnLineIn(1);
    static constexpr record::FieldRule Page =
        record::FieldRule{"PSN Page", record::FieldKind::Number, 0, 15, 2, nullptr, 9, "the page count"}.OnLineIn(2);
    static constexpr record::FieldRule Enable = record::FieldRule{"enable", record::FieldKind::Flag, 0, 1, 0, nullptr, 10}.OnLineIn(1);
    // A date that is given (a day other than 0, which stands for none) has its day and month.
    static constexpr record::FieldRule DatedDay = record::FieldRule{"day", record::FieldKind::Number, 1, Day.max, 2}.GoesAs(Day.line);
    static constexpr record::FieldRule DatedMonth =
        record::FieldRule{"month", record::FieldKind::Number, 1, Month.max, 2}.GoesAs(Month.line);
    // The year as the line carries it: the last two digits of the date's year.
    static constexpr record::FieldRule LineYear =
        record::FieldRule{"year", record::FieldKind::Number, 0, 99, 2}.GoesAs(line::TwoDigits);
    // The years a date comes back from the line as (FullYear of LineYear): what the grid takes.
    static constexpr record::FieldRule ShownYear =
        record::FieldRule{"year", record::FieldKind::Number, 1990, 2089, 4}.GoesAs(line::NotOnLine);
    static constexpr const record::FieldRule* All[] = {&Time, &Date,    &Hour,     &Minute,     &Day,      &Month,   &Year,
                                                       &Weekday, &Page, &Enable, &DatedDay, &DatedMonth, &LineYear, &ShownYear};
    // The time as one form of its Hour and Minute: its text, its reading and what it takes.
    static constexpr record::TimeForm TimeOfDay{Hour, Minute};
};
// A flag of the plan frame (enable, a weekday) as the line carries it: 0 or 1, named `name`.
constexpr record::FieldRule OnLine(const record::FieldRule& flag, const char* name) {
    record::FieldRule r = flag;
    r.kind = record::FieldKind::Number;
    r.name = name;
    return r;
}
// The page rule for a list of `pageCount` pages: 0 to the last page (and never beyond
// Fields::Page.max, what the line carries).
constexpr record::FieldRule PageRule(int pageCount) {
    return Fields::Page.UpTo(pageCount - 1 < Fields::Page.max ? pageCount - 1 : Fields::Page.max);
}
// The years a plan entry keeps: those its date's four digits hold.
constexpr int16_t MaxYear = int16_t(Fields::Year.max);
// "Plan" and the index with at least three digits (Plan005, Plan120).
std::string Key(int index);
// An entry as the plan grid numbers it: "Plan 003" (the grid's "Plan Nr." 003).
inline constexpr record::ItemNames ItemName{"Plan", 3};
// 07:30;01-02-2026;On;Off;Off;Off;On;Off;Off;3;On;
record::SavedValue Format(const PsnPlanItem& item);
// `item` must be a cleared entry; fields that cannot be converted stay 0 or False. A flag written
// otherwise than "On" or "Off" is noted under `key`, and so is a page PageRule(pageCount) does
// not hold (loaded as 0).
void Parse(const std::string& value, PsnPlanItem& item, record::UnfitValues& unfit, const std::string& key,
           int pageCount = Fields::Page.max + 1);
// Brings an entry to what the plan frame carries and a read brings back: an hour, minute, day,
// month or page beyond what a coder can mean is 0; a year is the one its two digits on the line
// come back as (1990 to 2089), but for the year 0 of an entry without any date. A date without its
// day keeps its month and year (TimeDate shows it as 00-00-0000), so an edit of the time does not
// change them.
void Carried(PsnPlanItem& item);
// A day without its month is no date the plan grid takes: the entry then has no date (day 0), its
// month and year left as they are. True when the day was dropped. The load and the read of the
// coder's reply both bring a date so, and name it.
bool DayWithoutMonthDropped(PsnPlanItem& item);
// A year of a date as the plan frame's two digits bring it back: FullYear(TwoDigitYear(year)).
int16_t CarriedYear(int16_t year);
// The two-digit year of the line: third and fourth characters of the year in decimal.
int TwoDigitYear(int16_t year);
// Back from the line: below 90 is 20yy, else 19yy.
int16_t FullYear(int twoDigits);
// The 14 values of command 31: enable, hour, minute, day, month, two-digit year, Monday to
// Sunday, page.
Bytes Values(const PsnPlanItem& item);
}  // namespace psnplan

class PsnPageData {
public:
    static constexpr int16_t DefaultPlanCount = 20;
    static constexpr int16_t DefaultPageCount = 10;
    static constexpr int16_t DefaultNameCount = 50;
    // The line carries a page in four bits.
    static constexpr int16_t MaxPages = int16_t(psnplan::Fields::Page.max + 1);
    // The page the coder shows: one of the list's pages (ActivePage.UpTo(page count - 1)); the
    // send takes any page the line carries.
    static constexpr record::FieldRule ActivePage =
        record::FieldRule{"active page", record::FieldKind::Number, 0, MaxPages - 1, 2, nullptr, -1, "the page count"}.GoesAs(
            line::PageCharacter);
    static constexpr const record::FieldRule* All[] = {&ActivePage};

    // Sets the default item and loads.
    PsnPageData();
    ~PsnPageData();
    PsnPageData(const PsnPageData&) = delete;
    PsnPageData& operator=(const PsnPageData&) = delete;

    int16_t MaxPsnPlanNum() const { return plan_.size; }
    int16_t MaxPsnPageNum() const { return pages_.size; }
    int16_t MaxPsnNum() const { return names_.size; }

    uint8_t CurrentPage() const { return currentPage_; }
    void SetCurrentPage(uint8_t page) { currentPage_ = page; }

    // A name of a page as the PSN tab shows it in page mode, the page box's number before the
    // grid's label: "page 2 PSN 03".
    static std::string NameItem(uint8_t page, int16_t name);
    // The pages themselves, by the page box's number: "page 2", "page 3 to 9".
    static constexpr record::ItemNames PageName{"page", 1};
    // The names of one page, named as NameItem names them ("page 2 PSN 00 to 49"). The names
    // point into this object: it lives as long as they are used.
    struct PageNames {
        explicit PageNames(long page);
        PageNames(const PageNames&) = delete;
        PageNames& operator=(const PageNames&) = delete;
        std::string word;
        record::ItemNames names() const;
    };

    std::string Data(uint8_t page, int16_t name) const;
    void SetData(uint8_t page, int16_t name, const std::string& text);
    int16_t RotationTime(uint8_t page, int16_t name) const;
    // OverflowError (nothing stored) outside 0-255.
    void SetRotationTime(uint8_t page, int16_t name, int16_t value);
    bool Active(uint8_t page, int16_t name) const;
    void SetActive(uint8_t page, int16_t name, bool value);

    // Plan entry accessors (SubscriptError outside 0 to MaxPsnPlanNum - 1).
    std::string Time(int16_t plan) const;  // "hh:mm"
    // Hour from characters 1-2, minute from 4-5; std::invalid_argument when a part is not a
    // number 0-255 (the parts converted before it are stored).
    void SetTime(int16_t plan, const std::string& text);
    uint8_t Hour(int16_t plan) const { return entry(plan).Hour; }
    void SetHour(int16_t plan, uint8_t v) { entry(plan).Hour = v; }
    uint8_t Minute(int16_t plan) const { return entry(plan).Minute; }
    void SetMinute(int16_t plan, uint8_t v) { entry(plan).Minute = v; }
    std::string TimeDate(int16_t plan) const;  // "dd-mm-yyyy", "00-00-0000" while Day is 0
    // Day from characters 1-2, month from 4-5, year from 7-10; std::invalid_argument as SetTime.
    void SetTimedate(int16_t plan, const std::string& text);
    uint8_t Day(int16_t plan) const { return entry(plan).Day; }
    void SetDay(int16_t plan, uint8_t v) { entry(plan).Day = v; }
    uint8_t Month(int16_t plan) const { return entry(plan).Month; }
    void SetMonth(int16_t plan, uint8_t v) { entry(plan).Month = v; }
    int16_t Year(int16_t plan) const { return entry(plan).Year; }
    // std::invalid_argument for a year outside 0 to psnplan::MaxYear (nothing is stored).
    void SetYear(int16_t plan, int16_t v);
    bool Monday(int16_t plan) const { return entry(plan).Monday; }
    void SetMonday(int16_t plan, bool v) { entry(plan).Monday = v; }
    bool Tuesday(int16_t plan) const { return entry(plan).Tuesday; }
    void SetTuesday(int16_t plan, bool v) { entry(plan).Tuesday = v; }
    bool Wednesday(int16_t plan) const { return entry(plan).Wednesday; }
    void SetWednesday(int16_t plan, bool v) { entry(plan).Wednesday = v; }
    bool Thursday(int16_t plan) const { return entry(plan).Thursday; }
    void SetThursday(int16_t plan, bool v) { entry(plan).Thursday = v; }
    bool Friday(int16_t plan) const { return entry(plan).Friday; }
    void SetFriday(int16_t plan, bool v) { entry(plan).Friday = v; }
    bool Saturday(int16_t plan) const { return entry(plan).Saturday; }
    void SetSaturday(int16_t plan, bool v) { entry(plan).Saturday = v; }
    bool Sunday(int16_t plan) const { return entry(plan).Sunday; }
    void SetSunday(int16_t plan, bool v) { entry(plan).Sunday = v; }

    uint8_t ScrollFrom() const { return scrollFrom_; }
    void SetScrollFrom(uint8_t value) { scrollFrom_ = value; }
    uint8_t ScrollTo() const { return scrollTo_; }
    void SetScrollTo(uint8_t value) { scrollTo_ = value; }
    uint8_t ScrollTime() const { return scrollTime_; }
    void SetScrollTime(uint8_t value) { scrollTime_ = value; }

    uint8_t Page(int16_t plan) const { return entry(plan).Page; }
    void SetPage(int16_t plan, uint8_t v) { entry(plan).Page = v; }
    bool Enable(int16_t plan) const { return entry(plan).Enable; }
    void SetEnable(int16_t plan, bool v) { entry(plan).Enable = v; }

    // Reads the coder's active page into CurrentPage (modulo the page count, and said when the
    // list has no such page) on success.
    void GetOnePageActive();
    // Makes page the coder's active page; CurrentPage does not change. A page above 15 has no
    // form on the line and is not sent.
    void SetOnePageActive(uint8_t page);
    // One name of one page (command 28).
    void GetOneRds(uint8_t page, int16_t name);
    void SetOneRds(uint8_t page, int16_t name);
    // One plan entry (command 31). A value without its form in the plan frame (an hour, minute,
    // day or month above 99, a page above 15) is not sent.
    void GetOneRdsPlan(int16_t plan);
    void SetOneRdsPlan(int16_t plan);

    // Loads pages and plan, asking the coder for the plan, page and name counts when it can.
    void GetIni();
    // Saves "PSN Plan" and "PSN Pages" (every page, page 00 included). False when the file could
    // not be written.
    bool SetIni();

    // Closing the setup window (ReloadListSizes), with `loaded` a load of the same file beside this
    // record that asked the coder again: EditsDroppedBy names the names and plan entries holding
    // changes not saved that the list sizes found leave out (before anything changes); ResizeFrom
    // takes those sizes in place, the names and entries below both keeping their values and
    // changes, those a larger size adds as `loaded` holds them. False when the sizes are those in
    // use. A load beside this record starts from its coder counts (record::CoderCountsInUse).
    std::vector<std::string> EditsDroppedBy(const PsnPageData& loaded) const;
    bool ResizeFrom(const PsnPageData& loaded);
    void LendCoderCounts() const;
    // The values whose rule depends on a list size, each judged for the sizes of `sized` (this
    // record's own after a load or a resize, or the load beside it that the setup window's close
    // is about to take): the scroll range on the name count, the page shown and each plan entry's
    // page on the page count (the plan entries below both plan counts; the others come from the
    // load, which judged them). A plan entry's date is one whole of its parts, with no month or
    // year without a day (psnplan::Carried), whatever the sizes: no size change judges it anew.
    std::vector<record::Refit> RefitsFor(const PsnPageData& sized);

    // The PAGES switch. The PSN list and page 00 of the pages are one list of the file held by
    // both records: the record that takes over takes the names the other one shows, each with its
    // change not saved (as far as its own name count reaches), and the scroll settings.
    // NotCarried names the changes not saved that stay behind, beyond that count, in the record
    // that hands over ("PSN page 00 name 22", "PSN 22").
    std::vector<std::string> NotCarried(const PsnData& list, bool toPages) const;
    void Carry(PsnData& list, bool toPages);

private:
    PsnItem& name(uint8_t page, int16_t index);
    const PsnItem& name(uint8_t page, int16_t index) const;
    // A name or plan entry to change (record::ItemList::Edit).
    PsnItem& editedName(uint8_t page, int16_t index);
    PsnPlanItem& entry(int16_t plan) { return planTable_.Edit(plan); }
    const PsnPlanItem& entry(int16_t plan) const { return planTable_.at(plan); }

    record::ListSize names_, pages_, plan_;
    uint8_t currentPage_ = 0;
    uint8_t scrollFrom_ = 0, scrollTo_ = 0, scrollTime_ = 0;
    record::ItemList<PsnItem> table_;  // page by page: page * MaxPsnNum + name
    record::ItemList<PsnPlanItem> planTable_;
    PsnItem defaultItem_;
};
