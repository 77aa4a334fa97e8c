#pragma once
// The interface texts: every caption, tool tip and short message of the windows, read from the
// language file (one INI section per window or tab) and served through one getter per key.
// Reading also completes the file: a missing file, section or key, or an empty value, is written
// back with the built-in English default (LanguageData.inc holds the keys and defaults).
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace language {

enum class Section : uint8_t {
#define RDS_SECTION(id, name, loader) id,
#include "texts/LanguageData.inc"
};

// One id per key of the file, in loading order. Served keys are named by their getter.
enum class TextId : uint16_t {
#define RDS_TEXT(section, key, defaultText, getter) getter,
#define RDS_TEXT_UNSERVED(section, key, defaultText, id) id,
#include "texts/LanguageData.inc"
};

struct SectionEntry {
    const char* name;  // exactly as a new file writes it
};

struct TextEntry {
    Section section;
    const char* key;
    const char* defaultText;
    bool served;  // false for the one key that no window shows
};

inline constexpr SectionEntry kSections[] = {
#define RDS_SECTION(id, name, loader) {name},
#include "texts/LanguageData.inc"
};

inline constexpr TextEntry kTexts[] = {
#define RDS_TEXT(section, key, defaultText, getter) {Section::section, key, defaultText, true},
#define RDS_TEXT_UNSERVED(section, key, defaultText, id) {Section::section, key, defaultText, false},
#include "texts/LanguageData.inc"
};

inline constexpr std::size_t kSectionCount = std::size(kSections);
inline constexpr std::size_t kTextCount = std::size(kTexts);

constexpr const char* SectionName(Section s) { return kSections[std::size_t(s)].name; }
constexpr const TextEntry& Entry(TextId id) { return kTexts[std::size_t(id)]; }
constexpr const char* DefaultText(TextId id) { return Entry(id).defaultText; }

// The language file's full name for the current settings: the configuration file's folder and
// the selected language's file name. A language name that is not a plain file name (a path,
// "..") is outside input that could reach any file: "Language.ini" is used instead.
std::string LanguageFilePath();
// True when `name` is a plain file name fit to be opened in the configuration folder.
bool IsPlainFileName(const std::string& name);

}  // namespace language

class LanguageData {
public:
    using Texts = std::array<std::string, language::kTextCount>;

    // Loads every section, completing the language file where needed.
    LanguageData();

    // One getter per served key: the file's text, or the default where the file had none.
#define RDS_TEXT(section, key, defaultText, getter) \
    std::string getter() const { return texts_[std::size_t(language::TextId::getter)]; }
#include "texts/LanguageData.inc"

    // Loads every section again. The new texts replace the old ones only once all are read, so
    // an event handler that runs during the load sees a consistent set.
    void InitLanguage();

    // Any key's text by id (also the unserved one), for generic use and checks.
    const std::string& Text(language::TextId id) const { return texts_[std::size_t(id)]; }

private:
    // The text of one key, written back with the default when the file has none; lets the event
    // loop run before it returns.
    static std::string ReadLanguageKey(const std::string& section, const std::string& key,
                                       const std::string& defaultText);
    static void LoadSection(language::Section section, Texts& into);
    static void LoadAll(Texts& into);

#define RDS_SECTION(id, name, loader) \
    static void loader(Texts& into) { LoadSection(language::Section::id, into); }
#include "texts/LanguageData.inc"

    Texts texts_;
};

// The current interface texts of the process. Replace it only with a completely loaded object
// (CreateLanguageData does so); released when the main window closes.
extern std::unique_ptr<LanguageData> TheLanguageData;
// Loads a new object and only then puts it in place of the previous one.
void CreateLanguageData();
void ReleaseLanguageData();

namespace language {
// The text of `id` from TheLanguageData, or its default while no texts are loaded.
std::string CurrentText(TextId id);
}  // namespace language
