#include "records/PsnPageData.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "link/Commands.h"
#include "link/LinkState.h"
#include "link/Utility.h"
#include "records/ConfigData.h"
#include "records/IniManagement.h"
#include "records/LineGate.h"
#include "records/RecordFields.h"

std::unique_ptr<PsnPageData> ThePsnPageData;

namespace psnplan {

const char* const Section = "PSN Plan";

std::string Key(int index) { return record::ItemKey("Plan", index, 3); }

namespace {
// The time and the date as the file writes them: "hh:mm", "dd-mm-yyyy".
std::string TimeField(const PsnPlanItem& e) { return Fields::TimeOfDay.Text(e.Hour, e.Minute); }

std::string DateField(const PsnPlanItem& e) {
    return Fields::Day.InFile(e.Day) + "-" + Fields::Month.InFile(e.Month) + "-" + Fields::Year.InFile(e.Year);
}
}  // namespace

record::SavedValue Format(const PsnPlanItem& e) {
    record::SavedValue s(Fields::Time, TimeField(e));
    s.Add(Fields::Date, DateField(e));
    for (bool day : {e.Monday, e.Tuesday, e.Wednesday, e.Thursday, e.Friday, e.Saturday, e.Sunday})
        s.Add(Fields::Weekday, day);
    return s.Add(Fields::Page, e.Page).Add(Fields::Enable, e.Enable).Close();
}

namespace {
// Characters from (counted from 1) to from + count - 1 of text, as far as it reaches.
std::string Mid(const std::string& text, std::size_t from, std::size_t count) {
    if (from > text.size()) return "";
    return text.substr(from - 1, count);
}

// A part of the entry as its byte holds it; Carried then brings it to what the line carries.
constexpr long EntryByteMax = std::numeric_limits<uint8_t>::max();
std::optional<uint8_t> ToByte(const std::string& text) {
    if (auto v = record::ParseWhole(text, 0, EntryByteMax)) return uint8_t(*v);
    return std::nullopt;
}

// Only a year the plan's four-digit picture holds: a year below zero is written with its sign
// in front of four digits, which the date's four characters then cut, so it would load as
// another year (and change again at every save and load).
std::optional<int16_t> ToYear(const std::string& text) {
    if (auto v = record::ParseWhole(text, 0, MaxYear)) return int16_t(*v);
    return std::nullopt;
}

// Stands for a count question after one that failed: nothing is asked, and LastError still holds
// that failure.
void FailedAlready(int16_t&) {}

bool* Days(PsnPlanItem& e, int k) {
    bool* days[] = {&e.Monday, &e.Tuesday, &e.Wednesday, &e.Thursday, &e.Friday, &e.Saturday, &e.Sunday};
    return days[k];
}
}  // namespace

void Carried(PsnPlanItem& e) {
    if (!Fields::Hour.Holds(e.Hour)) e.Hour = 0;
    if (!Fields::Minute.Holds(e.Minute)) e.Minute = 0;
    if (!Fields::Day.Holds(e.Day)) e.Day = 0;
    if (!Fields::Month.Holds(e.Month)) e.Month = 0;
    if (!Fields::Page.Holds(e.Page)) e.Page = 0;
    // A date without its day keeps its month and year: the line carries them as they are, and a
    // read brings them back so. Only an entry without any date keeps its year 0, whose two digits
    // come back as 00 too; any other year is the one its two digits come back as.
    if (e.Day != 0 || e.Year != 0) e.Year = CarriedYear(e.Year);
}

int16_t CarriedYear(int16_t year) { return FullYear(TwoDigitYear(year)); }

bool DayWithoutMonthDropped(PsnPlanItem& e) {
    if (e.Day == 0 || e.Month != 0) return false;
    e.Day = 0;
    return true;
}

void Parse(const std::string& value, PsnPlanItem& e, record::UnfitValues& unfit, const std::string& key,
           int pageCount) {
    // The time and the date are read from fixed places, so a field of another shape ("7:30",
    // "1-2-24") loads as something else: said with the field as the entry saves it now. A value
    // the line does not carry as it is loads as the one it carries (Carried).
    auto field = [&](int index) { return key + " field " + std::to_string(index + 1); };
    const std::string time = GetField(value, Fields::Time.fileField);
    if (auto v = ToByte(Mid(time, 1, 2))) e.Hour = *v;
    if (auto v = ToByte(Mid(time, 4, 2))) e.Minute = *v;
    Carried(e);
    if (const std::string saved = TimeField(e); !time.empty() && time != saved)
        unfit.Note(Section, field(Fields::Time.fileField), time, Fields::TimeOfDay.Takes(), "loaded as " + saved);
    const std::string date = GetField(value, Fields::Date.fileField);
    if (auto v = ToByte(Mid(date, 1, 2))) e.Day = *v;
    if (auto v = ToByte(Mid(date, 4, 2))) e.Month = *v;
    if (auto v = ToYear(Mid(date, 7, 4))) e.Year = *v;
    const int16_t year = e.Year;
    Carried(e);
    // A day without its month: the entry loads without a date (its year as the line carries it),
    // and is said.
    if (DayWithoutMonthDropped(e)) {
        e.Year = year;
        Carried(e);
    }
    if (const std::string saved = DateField(e); !date.empty() && date != saved)
        unfit.Note(Section, field(Fields::Date.fileField), date, "a date dd-mm-yyyy", "loaded as " + saved);
    // The plan's flags count only when written exactly "On".
    auto flag = [&](int index) {
        return record::LoadFlag(GetField(value, index), record::FlagRule::ExactlyOn, unfit, Section, field(index));
    };
    for (int k = 0; k < 7; ++k) *Days(e, k) = flag(Fields::Weekday.fileField + k);
    // A page the list does not have would make the coder show none: loaded as 0, and said.
    record::LoadNumber(PageRule(pageCount), GetField(value, Fields::Page.fileField), e.Page, unfit, Section,
                       field(Fields::Page.fileField));
    e.Enable = flag(Fields::Enable.fileField);
}

int TwoDigitYear(int16_t year) {
    auto v = record::ParseWhole(Mid(std::to_string(year), 3, 2), Fields::LineYear.min, Fields::LineYear.max);
    return v ? int(*v) : 0;
}

int16_t FullYear(int twoDigits) { return int16_t(twoDigits < 90 ? 2000 + twoDigits : 1900 + twoDigits); }

Bytes Values(const PsnPlanItem& e) {
    return Bytes{uint8_t(e.Enable ? 1 : 0), e.Hour, e.Minute, e.Day, e.Month, uint8_t(TwoDigitYear(e.Year)),
                 uint8_t(e.Monday ? 1 : 0), uint8_t(e.Tuesday ? 1 : 0), uint8_t(e.Wednesday ? 1 : 0),
                 uint8_t(e.Thursday ? 1 : 0), uint8_t(e.Friday ? 1 : 0), uint8_t(e.Saturday ? 1 : 0),
                 uint8_t(e.Sunday ? 1 : 0), e.Page};
}

}  // namespace psnplan

namespace {
const record::ListSizeKey PlanKey{psnplan::Section, "MaxPsnPlanNum", PsnPageData::DefaultPlanCount};
const record::ListSizeKey PagesKey{psn::Section, "MaxPsnPagesNum", PsnPageData::DefaultPageCount,
                                   PsnPageData::MaxPages};
const record::ListSizeKey NamesKey{psn::Section, "MaxPsnNum", PsnPageData::DefaultNameCount};

uint8_t ByteOrThrow(const std::string& text) {
    auto v = record::ParseWhole(text, 0, psnplan::EntryByteMax);
    if (!v) throw std::invalid_argument("not a number from 0 to " + std::to_string(psnplan::EntryByteMax) + ": \"" + text + "\"");
    return uint8_t(*v);
}

const char* const PlanValueNames[14] = {"enable", "hour", "minute", "day", "month", "year", "Mo", "Tu", "We",
                                        "Th", "Fr", "Sa", "Su", "PSN Page"};
}  // namespace

PsnPageData::PsnPageData() {
    defaultItem_ = PsnItem{};
    GetIni();
}

PsnPageData::~PsnPageData() {
    table_.Shrink();
    planTable_.Shrink();
}

const PsnItem& PsnPageData::name(uint8_t page, int16_t index) const {
    record::CheckIndex(page, std::size_t(pages_.size));
    record::CheckIndex(index, std::size_t(names_.size));
    return table_.at(long(page) * names_.size + index);
}

PsnItem& PsnPageData::name(uint8_t page, int16_t index) {
    return const_cast<PsnItem&>(static_cast<const PsnPageData*>(this)->name(page, index));
}

PsnItem& PsnPageData::editedName(uint8_t page, int16_t index) {
    name(page, index);  // the page and the name checked
    return table_.Edit(long(page) * names_.size + index);
}

std::string PsnPageData::Data(uint8_t page, int16_t n) const { return name(page, n).Data; }

void PsnPageData::SetData(uint8_t page, int16_t n, const std::string& text) {
    editedName(page, n).Data = record::FitText(text, psn::NameLength);
}

int16_t PsnPageData::RotationTime(uint8_t page, int16_t n) const { return name(page, n).RotationTime; }

void PsnPageData::SetRotationTime(uint8_t page, int16_t n, int16_t value) { psn::SetRotation(editedName(page, n), value); }

bool PsnPageData::Active(uint8_t page, int16_t n) const { return name(page, n).Active; }

void PsnPageData::SetActive(uint8_t page, int16_t n, bool value) { editedName(page, n).Active = value; }

std::string PsnPageData::Time(int16_t plan) const { return psnplan::TimeField(entry(plan)); }

void PsnPageData::SetTime(int16_t plan, const std::string& text) {
    PsnPlanItem& e = entry(plan);
    e.Hour = ByteOrThrow(psnplan::Mid(text, 1, 2));
    e.Minute = ByteOrThrow(psnplan::Mid(text, 4, 2));
    psnplan::Carried(e);
}

std::string PsnPageData::TimeDate(int16_t plan) const {
    const PsnPlanItem& e = entry(plan);
    return psnplan::DateField(e.Day == 0 ? PsnPlanItem{} : e);
}

void PsnPageData::SetTimedate(int16_t plan, const std::string& text) {
    PsnPlanItem& e = entry(plan);
    e.Day = ByteOrThrow(psnplan::Mid(text, 1, 2));
    e.Month = ByteOrThrow(psnplan::Mid(text, 4, 2));
    auto year = psnplan::ToYear(psnplan::Mid(text, 7, 4));
    if (!year) throw std::invalid_argument("not a year: \"" + text + "\"");
    e.Year = *year;
    psnplan::Carried(e);
}

void PsnPageData::SetYear(int16_t plan, int16_t v) {
    PsnPlanItem& e = entry(plan);
    if (v < 0 || v > psnplan::MaxYear) throw std::invalid_argument("not a year from 0 to 9999: " + std::to_string(v));
    e.Year = v;
}

void PsnPageData::GetOnePageActive() {
    uint8_t page = 0;
    ReadAsReport report;
    ReadPsnPageActive(page);
    if (LastError != 0) return;
    if (page >= MaxPages) return record::RejectReply("PSNPageActive");
    const record::FieldRule shown = ActivePage.UpTo(pages_.size - 1);
    currentPage_ = uint8_t(record::FieldFromCoder(report, shown, page, page % pages_.size, "PSNPageActive: the coder"));
}

void PsnPageData::SetOnePageActive(uint8_t page) {
    // The page field has four bits: a larger page would arrive as another one.
    record::LineGate gate("PSNPageActive", "");
    record::SendPsnPageActive(gate.Number(ActivePage, page));
}

PsnPageData::PageNames::PageNames(long page) : word(PageName(page) + " " + std::string(PsnData::ItemName.word)) {}

record::ItemNames PsnPageData::PageNames::names() const { return {word, PsnData::ItemName.digits}; }

std::string PsnPageData::NameItem(uint8_t page, int16_t name) { return PageNames(page).names()(name); }

void PsnPageData::GetOneRds(uint8_t page, int16_t n) {
    name(page, n);  // an index outside the table sends nothing
    int16_t rotationTime = 0;
    std::string data;
    ReadAsReport report;  // what the reply holds beyond its fields, in one message
    ReadPsnPage(page, n, rotationTime, data, NameItem(page, n));
    if (LastError == 0) psn::StoreRead(report, editedName(page, n), rotationTime, data, "PSNPage: " + NameItem(page, n));
}

void PsnPageData::SetOneRds(uint8_t page, int16_t n) {
    const PsnItem& item = name(page, n);
    record::LineGate gate("PSNPage", NameItem(page, n));
    const auto rotationTime = gate.Number(psn::Fields::RotationTime, psn::LineRotation(item));
    const auto name = gate.Text(psn::Fields::Name, item.Data);
    record::SendPsnPage(page, n, rotationTime, name);
}

void PsnPageData::GetOneRdsPlan(int16_t plan) {
    record::CheckIndex(plan, std::size_t(planTable_.size()));
    Bytes v(14, 0);
    ReadAsReport report;  // every value of the entry beyond its field, in one message
    ReadPsnPlan(plan, v, psnplan::ItemName(plan));
    if (LastError != 0) return;
    if (v.size() < 14) return record::RejectReply("PSNPlan");
    // Each value the coder holds beyond its field is read as the empty entry's (0) and said with
    // the field's name; the rest of the entry is taken as the coder holds it.
    using F = psnplan::Fields;
    const std::string what = "PSNPlan: " + psnplan::ItemName(plan) + " of the coder";
    auto read = [&](const record::FieldRule& rule, std::size_t k) {
        return uint8_t(record::FieldFromCoder(report, rule, v[k], 0, what));
    };
    PsnPlanItem& e = entry(plan);
    e.Enable = read(psnplan::OnLine(F::Enable, PlanValueNames[0]), 0) != 0;
    e.Hour = read(F::Hour, 1);
    e.Minute = read(F::Minute, 2);
    e.Day = read(F::Day, 3);
    e.Month = read(F::Month, 4);
    // A day without its month (0, or a month read as 0) is read as no date, as the load reads it:
    // the plan grid takes no such date. Its year stays as the line carries it.
    if (const uint8_t day = e.Day; psnplan::DayWithoutMonthDropped(e))
        report.ReadAs(what, std::string("the ") + F::Day.name, F::Day.Written(day), "0 in a date without a month",
                      "0 (no date)");
    // The line carries the year's last two digits. A year that goes out as the two read keeps
    // its digits (an entry without a date keeps its year 0, whose digits are 00 as well), so a
    // read of what was sent changes nothing; any other is the year the two stand for.
    if (const int year = read(F::LineYear, 5); psnplan::TwoDigitYear(e.Year) != year) e.Year = psnplan::FullYear(year);
    for (int k = 0; k < 7; ++k)
        *psnplan::Days(e, k) = read(psnplan::OnLine(F::Weekday, PlanValueNames[6 + k]), std::size_t(6 + k)) != 0;
    // A page the list does not have is read as 0 and said.
    e.Page = read(psnplan::PageRule(pages_.size), 13);
    // Nothing else changes: a date without its day (0, or a day read as 0) keeps the month and
    // year the coder holds, which the grid shows as 00-00-0000 and the send gives back as they
    // came.
}

void PsnPageData::SetOneRdsPlan(int16_t plan) {
    const PsnPlanItem& e = entry(plan);
    // A value beyond what the coder can mean (an hour 30, a page beyond the list's pages, from a
    // hand-edited file) would go out as another one, or as none: the send is refused, naming the
    // field and what it takes. A year outside the two digits the frame carries goes out as its
    // last two digits, as the plan's date format has it.
    using F = psnplan::Fields;
    const Bytes values = psnplan::Values(e);
    const std::string what = psnplan::ItemName(plan);
    // The entry's values in the frame's order, each by its rule.
    const record::FieldRule rules[] = {psnplan::OnLine(F::Enable, PlanValueNames[0]),
                                       F::Hour, F::Minute, F::Day, F::Month, F::LineYear,
                                       psnplan::OnLine(F::Weekday, PlanValueNames[6]),
                                       psnplan::OnLine(F::Weekday, PlanValueNames[7]),
                                       psnplan::OnLine(F::Weekday, PlanValueNames[8]),
                                       psnplan::OnLine(F::Weekday, PlanValueNames[9]),
                                       psnplan::OnLine(F::Weekday, PlanValueNames[10]),
                                       psnplan::OnLine(F::Weekday, PlanValueNames[11]),
                                       psnplan::OnLine(F::Weekday, PlanValueNames[12]),
                                       psnplan::PageRule(pages_.size)};
    static_assert(std::size(rules) == line::PlanValues, "a rule for each value of the entry");
    record::LineGate gate("PSNPlan", what);
    for (std::size_t k = 0; k < std::size(rules); ++k) gate.Number(rules[k], values[k]);
    record::SendPsnPlan(plan, gate.Built(values, "the plan entry's values"));
}

void PsnPageData::GetIni() {
    const ConfigData& config = *TheConfigData;
    const bool ask = record::CoderCanAnswer();
    // The coder is asked for the plan count, the page count and the name count, in this order.
    // The three are one step of the start-up: once a question has failed (and the link has said
    // why), the rest are not asked but count as failed too, keeping their earlier coder counts; a
    // line that has gone would otherwise give a message for every question.
    bool failed = false;
    auto negotiate = [ask, &failed](record::ListSize& list, const record::ListSizeKey& key, bool enabled,
                                    void (*readCount)(int16_t&)) {
        const bool asked = ask && enabled;
        record::NegotiateListSize(list, key, asked, failed ? &psnplan::FailedAlready : readCount);
        if (asked && LastError != 0) failed = true;
    };
    negotiate(plan_, PlanKey, config.PsnPlanEnable(), &ReadPsnPlanNumber);
    negotiate(pages_, PagesKey, config.PsnPagesEnable(), &ReadPsnPageNumber);
    negotiate(names_, NamesKey, true, &ReadPsnNum);

    table_.Recreate(int16_t(pages_.size * names_.size), defaultItem_);
    record::UnfitValues unfit(CurrentConfigFile());
    psn::LoadScroll(scrollFrom_, scrollTo_, scrollTime_, unfit);
    for (int p = 0; p < pages_.size; ++p) {
        for (int n = 0; n < names_.size; ++n) {
            const std::string key = psn::NameKey(p, n);
            const std::string value = ReadIni(psn::Section, key);
            if (!value.empty()) psn::ParseName(value, name(uint8_t(p), int16_t(n)), unfit, key);
        }
    }
    currentPage_ = 0;

    planTable_.Recreate(plan_.size, PsnPlanItem{});
    for (int16_t i = 0; i < plan_.size; ++i) {
        const std::string value = ReadIni(psnplan::Section, psnplan::Key(i));
        if (!value.empty()) psnplan::Parse(value, planTable_.at(i), unfit, psnplan::Key(i), pages_.size);
    }
    record::BringAtLoad(RefitsFor(*this), unfit);
    unfit.Report();
}

bool PsnPageData::SetIni() {
    record::Saver saver;
    using record::FieldKind;
    saver.Put(psnplan::Section, PlanKey.key, {FieldKind::Number, std::to_string(plan_.size)});
    saver.Put(psn::Section, PagesKey.key, {FieldKind::Number, std::to_string(pages_.size)});
    saver.Put(psn::Section, NamesKey.key, {FieldKind::Number, std::to_string(names_.size)});
    psn::SaveScroll(saver, scrollFrom_, scrollTo_, scrollTime_);
    for (int p = 0; p < pages_.size; ++p)
        for (int n = 0; n < names_.size; ++n)
            saver.Put(psn::Section, psn::NameKey(p, n), psn::FormatName(name(uint8_t(p), int16_t(n))));
    for (int16_t i = 0; i < plan_.size; ++i) saver.Put(psnplan::Section, psnplan::Key(i), psnplan::Format(planTable_.at(i)));
    return saver.Commit(table_, planTable_);
}

std::vector<std::string> PsnPageData::EditsDroppedBy(const PsnPageData& loaded) const {
    std::vector<std::string> dropped;
    for (int p = 0; p < pages_.size; ++p) {
        std::vector<long> edited;
        for (int n = 0; n < names_.size; ++n)
            if ((p >= loaded.pages_.size || n >= loaded.names_.size) && table_.Edited(long(p) * names_.size + n))
                edited.push_back(n);
        for (std::string& run : record::IndexRuns(edited, PageNames(p).names()))
            dropped.push_back(std::move(run));
    }
    for (std::string& run : record::EditsFrom(planTable_, loaded.plan_.size, psnplan::ItemName)) dropped.push_back(std::move(run));
    return dropped;
}

bool PsnPageData::ResizeFrom(const PsnPageData& loaded) {
    const bool resized =
        loaded.names_.size != names_.size || loaded.pages_.size != pages_.size || loaded.plan_.size != plan_.size;
    // The names keep their page and place in it: the table is laid out page by page.
    const long names = loaded.names_.size, keptNames = std::min(names_.size, loaded.names_.size),
               keptPages = std::min(pages_.size, loaded.pages_.size), oldNames = names_.size;
    table_.Relay(int16_t(loaded.pages_.size * loaded.names_.size), loaded.table_, [&](long i) {
        const long p = i / names, n = i % names;
        return p < keptPages && n < keptNames ? p * oldNames + n : -1;
    });
    const int16_t keptPlan = std::min(plan_.size, loaded.plan_.size);
    planTable_.Relay(loaded.plan_.size, loaded.planTable_, [keptPlan](long i) { return i < keptPlan ? i : -1; });
    names_ = loaded.names_;
    pages_ = loaded.pages_;
    plan_ = loaded.plan_;
    for (const record::Refit& r : RefitsFor(*this)) r.bring();
    return resized;
}

std::vector<record::Refit> PsnPageData::RefitsFor(const PsnPageData& sized) {
    std::vector<record::Refit> found;
    psn::JudgeScroll(found, scrollFrom_, scrollTo_, sized.names_.size);
    // The page the PSN tab shows and the active-page commands send: one of the list's pages.
    record::FieldRule shown = ActivePage.UpTo(sized.pages_.size - 1);
    shown.name = "Page";  // the page box's label
    record::Judge(found, "PSN tab", shown, currentPage_, 0, psn::Section, "", [this] { currentPage_ = 0; });
    // A plan entry's page: a page of the list, or 0 (as the load and a read bring one).
    const record::FieldRule page = psnplan::PageRule(sized.pages_.size);
    for (int16_t i = 0; i < std::min(plan_.size, sized.plan_.size); ++i)
        record::Judge(found, psnplan::ItemName(i), page, planTable_.at(i).Page, 0, psnplan::Section,
                      psnplan::Key(i) + " field " + std::to_string(psnplan::Fields::Page.fileField + 1),
                      [this, i] { planTable_.Edit(i).Page = 0; });
    return found;
}

std::vector<std::string> PsnPageData::NotCarried(const PsnData& list, bool toPages) const {
    if (toPages) return record::EditsFrom(list.items_, names_.size, PsnData::ItemName);
    std::vector<long> edited;
    for (long n = list.size_.size; n < names_.size; ++n)
        if (table_.Edited(n)) edited.push_back(n);
    const PageNames page0(0);
    return record::IndexRuns(edited, page0.names());
}

void PsnPageData::Carry(PsnData& list, bool toPages) {
    // Page 00 comes first in the table: name n of page 00 is item n.
    const long names = std::min<long>(names_.size, list.size_.size);
    for (long n = 0; n < names; ++n) toPages ? table_.Take(n, list.items_, n) : list.items_.Take(n, table_, n);
    uint8_t* const from[] = {&list.scrollFrom_, &list.scrollTo_, &list.scrollTime_};
    uint8_t* const to[] = {&scrollFrom_, &scrollTo_, &scrollTime_};
    for (std::size_t k = 0; k < 3; ++k) toPages ? void(*to[k] = *from[k]) : void(*from[k] = *to[k]);
}

void PsnPageData::LendCoderCounts() const {
    record::CoderCountsInUse::Lend(PlanKey, plan_);
    record::CoderCountsInUse::Lend(PagesKey, pages_);
    record::CoderCountsInUse::Lend(NamesKey, names_);
}
