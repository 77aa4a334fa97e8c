#include "records/IhData.h"

#include <algorithm>
#include <utility>

#include "link/CommandTable.h"
#include "link/Commands.h"
#include "link/LinkState.h"
#include "link/Utility.h"
#include "platform/SafeFiles.h"
#include "records/ConfigData.h"
#include "records/IniManagement.h"
#include "records/LineGate.h"
#include "records/RecordFields.h"

std::unique_ptr<IhData> TheIhData;

namespace ih {

std::string PageFilePath(const std::string& folder, const std::string& fileName, const std::string& configFolder) {
    std::string dir = folder;
    if (dir.empty() || dir[0] != '/') {
        std::string base = configFolder;
        if (!dir.empty()) {
            if (base.empty() || base.back() != '/') base += '/';
            base += dir;
        }
        dir = base;
    }
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir + fileName;
}

std::string ReadPageFile(const std::string& path) {
    PageFile file;
    std::string error;
    if (!ReadPageFile(path, file, error)) return IhFields::PageDefault.Characters();
    return record::FitText(file.page, PageSize);
}

namespace {
// The start of a page file that is read: the page's characters, the LF of a line break the
// page's end would split, and a line end of two characters that closes the file after them.
constexpr std::size_t ReadLimit = std::size_t(PageSize) + 3;
}  // namespace

PageFile PageFromFile(const std::string& bytes, std::uint64_t fileSize) {
    PageFile file;
    file.size = std::max<std::uint64_t>(fileSize, bytes.size());
    file.page = record::TakenText(IhFields::Page, bytes, file.changes, &file.taken);
    const std::uint64_t rest = file.size - file.taken;
    // A full page and the line end that closes the file: WRITE Page writes just that, and
    // writes it back the same.
    const std::string tail = bytes.substr(std::min(file.taken, bytes.size()));
    const bool closingLineEnd = (rest == 2 && tail == "\r\n") || (rest == 1 && (tail == "\r" || tail == "\n"));
    if (rest == 0 || closingLineEnd) return file;
    file.leftOut = rest;
    std::string readAs = "its first " + std::to_string(file.taken);
    if (file.taken != file.page.size()) readAs += ", which fill the page's " + std::to_string(file.page.size()) + " characters";
    readAs += rest == 1 ? "; its last character is not loaded"
                        : "; its last " + std::to_string(rest) + " characters are not loaded";
    file.changes.push_back({std::to_string(file.size) + " characters", readAs});
    return file;
}

bool ReadPageFile(const std::string& path, PageFile& file, std::string& error) {
    std::string bytes;
    std::uint64_t size = 0;
    if (!ReadPageFile(path, bytes, error, &size)) return false;
    file = PageFromFile(bytes, size);
    return true;
}

bool ReadPageFile(const std::string& path, std::string& bytes, std::string& error, std::uint64_t* size) {
    return safefiles::ReadRegularFile(path, ReadLimit, bytes, error, size);
}

record::SavedValue PageValue(const IhItem& item) {
    return record::SavedValue(IhFields::RotationTime, item.RotationTime)
        .Add(IhFields::Drive, item.Drive)
        .Add(IhFields::Path, item.Path)
        .Add(IhFields::FileName, item.FileName);
}

bool KeepsPageFile(const IhItem& item) {
    // The load reads each field by its rule: a character the rule does not take would come back
    // as a blank.
    const std::pair<const record::FieldRule*, const std::string*> fields[] = {
        {&IhFields::Drive, &item.Drive}, {&IhFields::Path, &item.Path}, {&IhFields::FileName, &item.FileName}};
    for (const auto& [rule, text] : fields)
        if (text->find(';') != std::string::npos || !rule->TakesText(*text)) return false;
    return record::KeptAsText(PageValue(item).Text());
}

}  // namespace ih

namespace {
const char* const Section = "Ih Pages";
// The page count: at most the 14 pages the table holds (its load reads no other default).
const record::ListSizeKey PageCountKey{Section, "Page Count", IhData::MaxPages, IhData::MaxPages};
std::string PageKey(int p) { return record::ItemKey("Page", p, 2); }
}  // namespace

IhData::IhData() {
    defaultItem_.RotationTime = int16_t(IhFields::RotationTimeDefault.Value());
    defaultItem_.Page = IhFields::PageDefault.Characters();
    defaultItem_.Drive = TheConfigData->Drive();
    defaultItem_.Path = TheConfigData->Path();
    defaultItem_.FileName = TheConfigData->File();
    items_.Recreate(MaxPages, defaultItem_);
    GetIni();
}

IhData::~IhData() { items_.Shrink(); }

void IhData::SetPage(int16_t p, const std::string& text) { items_.Edit(p).Page = record::FitText(text, ih::PageSize); }

void IhData::GetOneRds(int32_t page) {
    IhItem& it = items_.Edit(page);
    std::string text = it.Page;
    int16_t rotation = it.RotationTime;
    ReadAsReport report;  // the page's characters and its rotation time in one message
    ReadIh(page, text, rotation, ItemName(page));
    if (LastError != 0) return;
    // A character the page does not take is read as a blank; a rotation time beyond its four
    // digits, which Send would refuse, keeps the page's own.
    const std::string what = "IH: " + ItemName(page) + " of the coder";
    it.Page = record::FitText(record::TextFromCoder(report, IhFields::Page, text, what), ih::PageSize);
    it.RotationTime = int16_t(record::FieldFromCoder(report, IhFields::RotationTime, rotation, it.RotationTime, what));
}

void IhData::SetOneRds(int32_t page) {
    const IhItem& it = items_.at(page);
    record::LineGate gate("IH", ItemName(page));
    const auto rotationTime = gate.Number(IhFields::RotationTime, it.RotationTime);
    // Every way a page comes in reads it by its rule; a page set otherwise (a CR or LF alone, a
    // TAB) would go out as no line break the coder knows, and is not sent.
    const auto text = gate.Text(IhFields::Page, it.Page, IhFields::PageTakes);
    record::SendIh(page, text, rotationTime);
}

bool IhData::PagesAsLoaded() const {
    for (int16_t p = 0; p < pagesCount_; ++p)
        if (!PageAsLoaded(p)) return false;
    return true;
}

bool IhData::PageAsLoaded(int16_t p) const {
    const IhItem& item = items_.at(p);
    // As GetIni loads it: the default page where the file has no key for it.
    const std::string loaded = ReadIni(Section, PageKey(p)).empty()
                                   ? defaultItem_.Page
                                   : ih::ReadPageFile(ih::PageFilePath(item.Path, item.FileName, TheConfigData->Path()));
    return item.Page == loaded;
}

std::vector<std::string> IhData::EditsDroppedBy(const IhData& loaded) const {
    // A page text reaches its own file, not the configuration file: one that differs from its file
    // is a change not saved even after a save.
    std::vector<long> edited;
    for (int16_t p = loaded.pagesCount_; p < pagesCount_; ++p)
        if (items_.Edited(p) || !PageAsLoaded(p)) edited.push_back(p);
    return record::IndexRuns(edited, ItemName);
}

bool IhData::ResizeFrom(const IhData& loaded) {
    const bool resized = loaded.pagesCount_ != pagesCount_;
    const int16_t kept = std::min(loaded.pagesCount_, pagesCount_);
    items_.Relay(MaxPages, loaded.items_, [kept](long p) { return p < kept ? p : -1; });
    pagesCount_ = loaded.pagesCount_;
    return resized;
}

void IhData::GetIni() {
    // The coder's count is asked afresh at every load; a failed read counts as no answer (0).
    int16_t coder = -1;
    if (record::CoderCanAnswer()) {
        coder = 0;
        ReadIhNum(coder);
    }
    int16_t stored = MaxPages;
    std::string value = ReadIni(Section, PageCountKey.key);
    if (!value.empty()) {
        auto count = record::ParseWhole(GetField(value, 0), -32768, 32767);
        stored = count ? int16_t(std::min<long>(*count, MaxPages)) : 0;
    }
    pagesCount_ = std::min<int16_t>(FirstPositive(coder, stored, MaxPages), MaxPages);
    items_.Settled();

    const std::string configFolder = TheConfigData->Path();
    // The IH tab takes a plain file name only (no folder in it, not ".."): another is kept, and said.
    record::UnfitValues unfit(CurrentConfigFile());
    // A count that is not a whole number of pages the table holds (none, beyond 14, a fraction,
    // more fields) is saved as the count in use: said with it. The coder's count is no value of
    // the file, and is not.
    if (!value.empty() && !record::PlainWhole(value, 1, MaxPages))
        unfit.Note(Section, PageCountKey.key, value, "1 to " + std::to_string(MaxPages),
                   "loaded as " + std::to_string(pagesCount_));
    for (int16_t p = 0; p < pagesCount_; ++p) {
        IhItem& item = items_.at(p);
        item = defaultItem_;  // a key missing from this file keeps nothing of the last one
        value = ReadIni(Section, PageKey(p));
        if (value.empty()) {
            item.FileName = PageKey(p) + ".txt";
            continue;
        }
        // No window shows the rotation time: one the line cannot carry loads as the default, and
        // is said, so Send All does not stop at the page.
        auto field = [&](const record::FieldRule& rule) {
            return PageKey(p) + " field " + std::to_string(rule.fileField + 1);
        };
        record::LoadNumber(IhFields::RotationTime, GetField(value, IhFields::RotationTime.fileField), item.RotationTime,
                           unfit, Section, field(IhFields::RotationTime));
        // The drive and the folder by their rules: a control character or a code without a
        // character is read as a blank in its place, and said with what the save writes.
        for (auto [rule, target] : {std::pair{&IhFields::Drive, &item.Drive}, std::pair{&IhFields::Path, &item.Path}})
            *target = record::LoadText(*rule, GetField(value, rule->fileField), unfit, Section, field(*rule),
                                       record::TextFit::Between);
        // The name by its rule alike (none of the blanks at its end, which the file would not give
        // back). A name that is no plain name is kept, and said of the name's own field: the save
        // writes that field as the file gives it, whatever it writes of the others (a rotation
        // time "5" is saved "05").
        const std::string name = record::TailFrom(value, IhFields::FileName.fileField, false);
        item.FileName = record::LoadText(IhFields::FileName, name, unfit, Section, field(IhFields::FileName),
                                         record::TextFit::KeyEnd);
        // (The file's value ends with the name, trimmed: a name loaded otherwise is said already.)
        if (item.FileName == name && !item.FileName.empty() && !safefiles::IsPlainFileName(item.FileName))
            unfit.Note(Section, field(IhFields::FileName), item.FileName, IhFields::FileNameTakes);
        // The page by its rule: what its file holds that the page does not take is read as the
        // page takes it, and named with the file, and so is what a file longer than the page
        // leaves out (the page keeps its 2048 characters). A file that gives no text (none there yet, or
        // none that can be read) leaves the default page, as a page without a key has it.
        ih::PageFile file;
        std::string error;
        if (!ih::ReadPageFile(ih::PageFilePath(item.Path, item.FileName, configFolder), file, error)) continue;
        item.Page = record::FitText(file.page, ih::PageSize);
        for (const record::TextChange& change : file.changes)
            unfit.Note(Section, PageKey(p) + "'s file " + item.FileName, change.characters, IhFields::PageTakes,
                       "loaded as " + change.readAs);
    }
    unfit.Report();
}

namespace {
std::string TrailingBlanksOff(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}
}  // namespace

bool IhData::NameLostPage(int16_t p) const {
    // Opened again, the file gives the page its key, so the page is its file's text.
    const IhItem& item = items_.at(p);
    const std::string path = ih::PageFilePath(item.Path, item.FileName, TheConfigData->Path());
    std::string bytes, error;
    const bool read = ih::ReadPageFile(path, bytes, error);
    const std::string loads = ih::ReadPageFile(path);
    if (loads == item.Page) return false;
    const std::string opened = TrailingBlanksOff(loads);
    std::string line = "[";
    line.append(Section).append("] ").append(PageKey(p)).append(": ").append(ItemName(p)).append(" \"");
    line.append(record::ShownValue(TrailingBlanksOff(item.Page))).append("\" is not the text of its file ").append(path);
    if (!read) line.append(" (").append(error).append(")");
    line.append("; opened again it loads as ");
    if (opened.empty())
        line.append("blanks.");
    else
        line.append("\"").append(record::ShownValue(opened)).append("\".");
    record::NotKeptBySave(line);
    return true;
}

bool IhData::SetIni() {
    record::Saver saver;
    saver.Put(Section, PageCountKey.key, {record::FieldKind::Number, record::Picture(pagesCount_, 2)});
    bool named = false;
    for (int16_t p = 0; p < pagesCount_; ++p) {
        const IhItem& item = items_.at(p);
        saver.Put(Section, PageKey(p), ih::PageValue(item));
        // The page's text is its file's business: one that the file will not give back is named.
        if (record::SaveReport::Open()) named = NameLostPage(p) || named;
    }
    if (named) record::NotKeptBySave("SAVE writes no page text: WRITE Page on the IH tab writes a page into its file.");
    return saver.Commit(items_);
}
