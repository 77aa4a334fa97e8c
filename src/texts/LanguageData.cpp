#include "texts/LanguageData.h"

#include <exception>
#include <string_view>

#include "platform/Platform.h"
#include "platform/Profile.h"
#include "records/ConfigData.h"

namespace language {
namespace {

constexpr const char* kFallbackFileName = "Language.ini";

// ---- Checks of the table, at compile time -------------------------------------------------

constexpr std::size_t kExpectedKeys[] = {26, 16, 52, 13, 42, 12, 28, 26, 20, 10, 10, 32,
                                         29, 14, 10, 23, 10, 10, 10, 51, 12, 10, 4};

constexpr bool SectionsAreContiguousAndCounted() {
    if (std::size(kExpectedKeys) != kSectionCount) return false;
    std::size_t i = 0;
    for (std::size_t s = 0; s < kSectionCount; ++s) {
        std::size_t n = 0;
        while (i < kTextCount && std::size_t(kTexts[i].section) == s) ++i, ++n;
        if (n != kExpectedKeys[s]) return false;
    }
    return i == kTextCount;
}

constexpr char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

constexpr bool SameName(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (Lower(*a) != Lower(*b)) return false;
    return *a == *b;
}

// The INI layer matches names without regard to case: two keys of one section (or two
// sections) that differ only in case would be one entry in the file.
constexpr bool NamesAreDistinct() {
    for (std::size_t a = 0; a < kSectionCount; ++a)
        for (std::size_t b = a + 1; b < kSectionCount; ++b)
            if (SameName(kSections[a].name, kSections[b].name)) return false;
    for (std::size_t a = 0; a < kTextCount; ++a)
        for (std::size_t b = a + 1; b < kTextCount && kTexts[b].section == kTexts[a].section; ++b)
            if (SameName(kTexts[a].key, kTexts[b].key)) return false;
    return true;
}

constexpr std::size_t ServedCount() {
    std::size_t n = 0;
    for (const auto& t : kTexts) n += t.served ? 1 : 0;
    return n;
}

static_assert(kSectionCount == 23, "the language file has 23 sections");
static_assert(kTextCount == 470, "the language file has 470 keys");
static_assert(ServedCount() == 469, "every key but one has a getter");
static_assert(SectionsAreContiguousAndCounted(), "keys grouped by section, in section order");
static_assert(NamesAreDistinct(), "section and key names must differ beyond letter case");

}  // namespace

bool IsPlainFileName(const std::string& name) {
    if (name.empty()) return false;
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos) return false;
    if (name.find("..") != std::string::npos) return false;
    return name != ".";
}

std::string LanguageFilePath() {
    if (!TheConfigData) return ThePlatform().folders->dataFolder() + "/" + kFallbackFileName;
    std::string name;
    try {
        name = TheConfigData->LanguageFileName();
    } catch (const std::exception&) {
        name.clear();  // no language selected: the default file
    }
    if (!IsPlainFileName(name)) name = kFallbackFileName;
    return TheConfigData->Path() + "/" + name;
}

}  // namespace language

// ---- LanguageData ------------------------------------------------------------------------------

std::unique_ptr<LanguageData> TheLanguageData;

LanguageData::LanguageData() { LoadAll(texts_); }

void LanguageData::InitLanguage() {
    Texts fresh;
    LoadAll(fresh);
    texts_.swap(fresh);
}

std::string LanguageData::ReadLanguageKey(const std::string& section, const std::string& key,
                                          const std::string& defaultText) {
    // The folder and language are asked anew for every key: a handler that runs between two
    // keys may have changed either.
    const std::string file = language::LanguageFilePath();
    std::string text = profile::Read(file, section, key, "");
    if (text.empty()) {
        text = defaultText;
        // A failed write leaves the file as it was; the next load tries again.
        profile::Write(file, section, key, defaultText);
    }
    DoEvents();
    return text;
}

void LanguageData::LoadSection(language::Section section, Texts& into) {
    const char* sectionName = language::SectionName(section);
    for (std::size_t i = 0; i < language::kTextCount; ++i) {
        const auto& entry = language::kTexts[i];
        if (entry.section != section) continue;
        into[i] = ReadLanguageKey(sectionName, entry.key, entry.defaultText);
    }
}

void LanguageData::LoadAll(Texts& into) {
    // The completed keys of a whole load reach the disk in one write of the file.
    profile::Batch batch;
#define RDS_SECTION(id, name, loader) loader(into);
#include "texts/LanguageData.inc"
    batch.Commit();
    // A language file that cannot be read gives the built-in texts without a word; one whose
    // reading ran out of memory is named, since the operator would otherwise never learn why
    // the translation is gone.
    const std::string file = language::LanguageFilePath();
    const std::string failure = profile::ReadFailure(file);
    if (!failure.empty() && ThePlatform().dialogs)
        ThePlatform().dialogs->messageBox("The language file could not be read:\n" + file + "\n" + failure +
                                              "\nThe built-in English texts are shown instead.",
                                          "Language", MessageIcon::Critical);
}

void CreateLanguageData() {
    auto fresh = std::make_unique<LanguageData>();
    TheLanguageData = std::move(fresh);
}

void ReleaseLanguageData() { TheLanguageData.reset(); }

std::string language::CurrentText(TextId id) {
    return TheLanguageData ? TheLanguageData->Text(id) : std::string(DefaultText(id));
}
