#pragma once
// The in-house data pages: up to 14 pages of 2048 characters, each with a rotation time and the
// drive, folder and name of the text file it is loaded from. The record reads page files but
// never writes or creates one.
#include <cstdint>
#include <string>
#include <vector>

#include "link/Commands.h"
#include "records/FieldRules.h"
#include "records/RecordBase.h"
#include "records/Records.h"

// The fields of a page, in the order of its key in the file ("Page00=05;drive;folder;name"), and
// its text. The rotation time goes out as four decimal digits (line::IhRotation, which the closing
// frame is built with); the text as 16 blocks of 128 characters (line::IhPage). The load, the save,
// the send's check and the read of the coder's reply take a field's rule from here.
struct IhFields {
    using Rule = record::FieldRule;
    using Kind = record::FieldKind;
    static constexpr Rule RotationTime =
        Rule{"rotation time", Kind::Number, 0, 9999, 4, nullptr, 0}.PaddedInFile(2).GoesAs(line::IhRotation);
    // The page file's drive, folder and name: characters of the line's code page without control
    // characters, as many as a value of the file holds. The load reads each by its rule; a ";"
    // splits the key, and the IH tab takes none (KeepsPageFile).
    static constexpr Rule Drive = Rule{"drive", Kind::Text, 0, 1023, 0, nullptr, 1}.GoesAs(line::NotOnLine);
    static constexpr Rule Path = Rule{"folder", Kind::Text, 0, 1023, 0, nullptr, 2}.GoesAs(line::NotOnLine);
    // A plain name besides: the IH tab takes no "/" in it, and not "..".
    static constexpr Rule FileName = Rule{"file name", Kind::Tail, 0, 1023, 0, nullptr, 3}.GoesAs(line::NotOnLine);
    static constexpr const char* FileNameTakes = "a file name without \"/\" that is not \"..\"";
    // The page text: no field of the key, read from the page's file. A page of several lines: its
    // line breaks are CR LF pairs, in the box, the page file and on the line alike (lineBreaks).
    static constexpr Rule Page =
        Rule{"page", Kind::Text, 2048, 2048, 2048, nullptr, -1}.GoesAs(line::IhPage).TakingLineBreaks();
    // What the page takes, for the messages.
    static constexpr const char* PageTakes =
        "2048 characters of the line's code page, line breaks as CR LF and no other control characters";
    // The key's fields in the file's order, then the page.
    static constexpr const Rule* All[] = {&RotationTime, &Drive, &Path, &FileName, &Page};
    // A page that has none of its own (no key in the file, or a file that gives no text): the
    // rotation time 1 and the text "Default Page" in the page's form, filled with blanks.
    static constexpr record::FieldDefault RotationTimeDefault = record::FieldDefault::Number(RotationTime, 1);
    static constexpr record::FieldDefault PageDefault = record::FieldDefault::Fitted(Page, "Default Page");
    static constexpr const record::FieldDefault* Defaults[] = {&RotationTimeDefault, &PageDefault};
};

struct IhItem {
    int16_t RotationTime = 0;
    std::string Page;  // exactly 2048 bytes
    std::string Drive;
    std::string Path;
    std::string FileName;
    bool operator==(const IhItem&) const = default;
};

namespace ih {
constexpr int PageSize = int(IhFields::Page.max);
// The text of a page that has none of its own: no key in the file, or a file that gives no text
// (as the page holds it, IhFields::PageDefault.Characters()).
constexpr const char* DefaultPage = IhFields::PageDefault.text;
// The file of a page: a relative (or empty) folder is taken inside `configFolder`; folder and
// name are joined with "/" unless the folder already ends with one.
std::string PageFilePath(const std::string& folder, const std::string& fileName, const std::string& configFolder);
// The page a load gives from a file: its start read by the page's rule (PageFromFile) and
// blank-padded to 2048. The file is opened read-only and never created; a symbolic link (the
// name's last part) is not followed, and anything that is not a readable regular file (missing,
// a link, a folder, a FIFO, a device) gives the default page without being read: the text a page
// without a key has, so a page the file names before its file was written (SAVE writes no page
// text) comes back as it went.
std::string ReadPageFile(const std::string& path);
// A page file as the page takes it.
struct PageFile {
    std::string page;  // the page's text, at most 2048 characters, not padded
    // What the page holds otherwise than the file has it (record::TakenText), and last what the
    // page leaves out of the file: "2106 characters" loaded as "its first 2048; its last 58 are
    // not loaded".
    std::vector<record::TextChange> changes;
    std::size_t taken = 0;      // how many characters of the file the page holds
    std::uint64_t size = 0;     // the file's length
    // The characters after them that the page leaves out. A line end that closes a full page
    // (the form WRITE Page writes: the page and CR LF) is no part of it: nothing is lost there.
    std::uint64_t leftOut = 0;
};
// The bytes of a page file (its start, as ReadPageFile gives it, and the whole file's length) as
// the page takes them (IhFields::Page, record::TakenText): a CR or LF alone becomes a line break
// (CR LF), any other control character a blank, a line break with one place left at the page's
// end a blank; at most 2048 characters. `changes` says what changed.
PageFile PageFromFile(const std::string& bytes, std::uint64_t fileSize);
// The same file read for the IH tab and for the load, taken as a page; false with the reason when
// it cannot be read (see above).
bool ReadPageFile(const std::string& path, PageFile& file, std::string& error);
// The start of the file as it is read for a page: a few bytes beyond the page's 2048, enough to
// see whether a line break at the page's end is a pair and whether a line end closes the file.
bool ReadPageFile(const std::string& path, std::string& bytes, std::string& error, std::uint64_t* size = nullptr);
// A page's key in the configuration file: rotation time (two digits at least), drive, folder and
// file name joined with ";".
record::SavedValue PageValue(const IhItem& item);
// True when the page's drive, folder and file name come back from the configuration file as they
// are: each is one its rule takes (IhFields: no control character, no code without a character),
// none holds a ";" (other programs split the key at every one), and the value keeps its form in
// the file (the name ends it, and trailing blanks are trimmed; no line break; at most 1023 bytes).
bool KeepsPageFile(const IhItem& item);
}  // namespace ih

class IhData {
public:
    // A page as the IH tab labels it: "IH page 03" beside "PAGE 03".
    static constexpr record::ItemNames ItemName{"IH page", 2};
    static constexpr int16_t MaxPages = 14;

    // Sets the default page from the settings object's current file, then loads.
    IhData();
    ~IhData();
    IhData(const IhData&) = delete;
    IhData& operator=(const IhData&) = delete;

    int16_t PagesCount() const { return pagesCount_; }
    int16_t RotationTime(int16_t p) const { return items_.at(p).RotationTime; }
    std::string Drive(int16_t p) const { return items_.at(p).Drive; }
    void SetDrive(int16_t p, const std::string& text) { items_.Edit(p).Drive = text; }
    std::string Path(int16_t p) const { return items_.at(p).Path; }
    void SetPath(int16_t p, const std::string& text) { items_.Edit(p).Path = text; }
    std::string FileName(int16_t p) const { return items_.at(p).FileName; }
    void SetFileName(int16_t p, const std::string& text) { items_.Edit(p).FileName = text; }
    std::string Page(int16_t p) const { return items_.at(p).Page; }
    void SetPage(int16_t p, const std::string& text);
    // Reads page p from the coder; text and rotation time change only when the whole page came.
    void GetOneRds(int32_t page);
    // Sends page p (16 blocks and the rotation time).
    void SetOneRds(int32_t page);
    // Negotiates the page count and loads the pages, reading each page's file.
    void GetIni();
    // Saves the page settings (never the texts). False when the file could not be written. The
    // whole file's save (a record::SaveReport open) names each page whose text its file will not
    // give back when the file is opened again (a page read from the coder or edited and not
    // written with WRITE Page, a default page whose file does not exist).
    bool SetIni();
    // True while every page in use holds the text a load gives it (its file's, or the default
    // page where the configuration file names none): the texts are no part of the configuration
    // file, and a page's changes are saved by writing its file.
    bool PagesAsLoaded() const;

    // Closing the setup window (ReloadListSizes), with `loaded` a load of the same file beside this
    // record that asked the coder again: EditsDroppedBy names the pages holding changes not saved
    // (a page text included) that the page count found leaves out (before anything changes);
    // ResizeFrom takes that count in place, the pages below both keeping their values and changes,
    // the pages a larger count adds as `loaded` holds them. False when the count is the one in use.
    std::vector<std::string> EditsDroppedBy(const IhData& loaded) const;
    bool ResizeFrom(const IhData& loaded);

private:
    bool PageAsLoaded(int16_t p) const;
    // Names page p in the save's report when its file will not give its text back; true then.
    bool NameLostPage(int16_t p) const;

    int16_t pagesCount_ = 0;
    record::ItemList<IhItem> items_;  // always the 14 pages
    IhItem defaultItem_;
};
