#include "records/Records.h"

#include "records/AfAData.h"
#include "records/AfBData.h"
#include "records/EonData.h"
#include "records/GroupsData.h"
#include "records/IhData.h"
#include "records/LiData.h"
#include "records/PinData.h"
#include "records/PsnData.h"
#include "records/PsnPageData.h"
#include "records/PtynData.h"
#include "records/RecordFields.h"
#include "records/SavedForms.h"
#include "platform/Profile.h"
#include "records/RtData.h"
#include "records/TdcData.h"
#include "records/TmcData.h"

#include <algorithm>
#include <unordered_map>
#include <iterator>

#include "records/ConfigData.h"
#include <type_traits>

namespace {

// A record out of use, of whichever kind.
using HeldRecord = std::unique_ptr<void, void (*)(void*)>;

// What the places that handle the records as a whole do with one of them.
struct RecordEntry {
    FeatureRecord name;
    void (*create)();
    void (*release)();
    void (*reload)();
    bool (*save)();
    bool (*exists)();
    HeldRecord (*load)();             // a record loaded beside the one in use, which stays in use
    bool (*saveHeld)(void*);          // SetIni of a record out of use
    void (*putBack)(HeldRecord&);     // into use, in place of the one in use
    bool (*keptElsewhereAsLoaded)();  // what it keeps outside the configuration file is as loaded
};

template <auto& global>
constexpr RecordEntry Entry(FeatureRecord name) {
    using Record = typename std::remove_reference_t<decltype(global)>::element_type;
    return {name,
            [] { global = std::make_unique<Record>(); },
            [] { global.reset(); },
            [] { global->GetIni(); },
            [] { return global->SetIni(); },
            [] { return global != nullptr; },
            [] { return HeldRecord(new Record(), [](void* held) { delete static_cast<Record*>(held); }); },
            [](void* held) { return static_cast<Record*>(held)->SetIni(); },
            [](HeldRecord& held) { global.reset(static_cast<Record*>(held.release())); },
            [] {
                if constexpr (requires { global->PagesAsLoaded(); })
                    return global->PagesAsLoaded();
                else
                    return true;
            }};
}

// The one list of the records, in creation order.
constexpr RecordEntry TheRecords[] = {
    Entry<TheAfAData>(FeatureRecord::AfA),       Entry<TheAfBData>(FeatureRecord::AfB),
    Entry<ThePsnData>(FeatureRecord::Psn),       Entry<ThePsnPageData>(FeatureRecord::PsnPage),
    Entry<TheRtData>(FeatureRecord::Rt),         Entry<ThePinData>(FeatureRecord::Pin),
    Entry<TheTdc0Data>(FeatureRecord::Tdc0),     Entry<TheTdcData>(FeatureRecord::Tdc),
    Entry<TheGroupsData>(FeatureRecord::Groups), Entry<TheIhData>(FeatureRecord::Ih),
    Entry<TheEonData>(FeatureRecord::Eon),       Entry<TheLiData>(FeatureRecord::Li),
    Entry<ThePtynData>(FeatureRecord::Ptyn),     Entry<TheTmcData>(FeatureRecord::Tmc),
};

constexpr bool InNameOrder() {
    for (std::size_t i = 0; i < std::size(TheRecords); ++i)
        if (std::size_t(TheRecords[i].name) != i) return false;
    return true;
}
static_assert(std::size(TheRecords) == 14 && InNameOrder(), "one entry per record, in the order of FeatureRecord");

const RecordEntry& EntryOf(FeatureRecord name) { return TheRecords[std::size_t(name)]; }

}  // namespace

void CreateRecords() {
    // The values each record could not take from the file, in one message for the file.
    record::FileLoadReport load;
    for (const RecordEntry& r : TheRecords) {
        record::FileLoadReport::Loaded(r.name);
        r.create();
    }
}

void ReleaseRecords() {
    // In creation order, as the shut-down releases them.
    for (const RecordEntry& r : TheRecords) r.release();
}

void ReloadRecords(const RecordList& records) {
    record::FileLoadReport load;
    for (FeatureRecord r : records) {
        record::FileLoadReport::Loaded(r);
        EntryOf(r).reload();
    }
}

namespace {

// What a save of the record (the one in use, or one held out of use) would write, key by key,
// without writing it.
std::vector<profile::Rehearsal::Written> RehearsedSave(const RecordEntry& entry, void* held = nullptr) {
    profile::Rehearsal rehearsal;
    if (held)
        entry.saveHeld(held);
    else
        entry.save();
    return rehearsal.Take();
}

bool SameKey(const profile::Rehearsal::Written& a, const profile::Rehearsal::Written& b) {
    return a.file == b.file && record::SameName(a.section, b.section) && record::SameName(a.key, b.key);
}

// The same keys in the same order: lists of the same sizes.
bool SameKeys(const std::vector<profile::Rehearsal::Written>& a, const std::vector<profile::Rehearsal::Written>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameKey);
}

// True when the save `inUse` would write a value that a load of the file does not give: a change
// not saved. A key the record just loaded (`loaded`) saves is judged by what it saves there; a key
// beyond its lists by what the file gives. A field the file leaves empty loads as the record's
// default, not as whatever the record now holds there: for a text that is no text, so a text typed
// where the file has none is a change; another kind's default only the record knows, and any
// value counts. A list's size is no change of the operator's: the coder's answer may have set it.
bool SavesChanges(const std::vector<profile::Rehearsal::Written>& inUse,
                  const std::vector<profile::Rehearsal::Written>& loaded) {
    // Names match without regard to case: the index holds them folded.
    auto name = [](const profile::Rehearsal::Written& w) {
        std::string folded = w.file + '\0' + w.section + '\0' + w.key;
        for (char& c : folded)
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        return folded;
    };
    std::unordered_map<std::string, const profile::Rehearsal::Written*> byName;
    for (const profile::Rehearsal::Written& l : loaded) byName.emplace(name(l), &l);
    for (const profile::Rehearsal::Written& w : inUse) {
        if (record::IsListSizeKey(w.section, w.key)) continue;
        const auto same = byName.find(name(w));
        if (same != byName.end() ? same->second->value != w.value : [&] {
                // A key the file lacks loads as the record's default entry, which only the
                // record knows (IH names its page's file): any value counts.
                const std::optional<std::string> given = profile::ReadGiven(w.file, w.section, w.key);
                if (!given) return false;
                if (!record::FieldChanges(*given, w.value, w.form).empty()) return true;
                // The other way round, only the fields the file leaves empty differ still: the
                // file's value with every field the save writes, those it lacks empty.
                std::string fields = *given;
                const auto saved = std::count_if(w.form.begin(), w.form.end(), [](char k) { return k != ';'; });
                for (auto n = std::count(fields.begin(), fields.end(), ';'); n + 1 < saved; ++n) fields += ';';
                const auto typed = record::FieldChanges(w.value, fields, w.form);
                return std::any_of(typed.begin(), typed.end(), [&](const record::FieldChange& c) {
                    const std::size_t at = c.field > 0 ? std::size_t(c.field - 1) : 0;
                    const char kind = at < w.form.size() ? w.form[at] : char(record::FieldKind::Text);
                    return !c.dropped && (kind == char(record::FieldKind::Text) || kind == char(record::FieldKind::Tail));
                });
            }())
            return true;
    }
    return false;
}

}  // namespace

void ReloadListSizes(const RecordList& records, const std::function<void(const RecordList& unsaved)>& replacing) {
    record::FileLoadReport load;
    struct Replacement {
        const RecordEntry* entry;
        HeldRecord loaded;
    };
    std::vector<Replacement> replacements;
    // The loads ask the coder and read the file, handing the windows turns meanwhile: they keep
    // reaching the records in use (and what is typed into them then is judged below), and a load
    // that breaks off replaces nothing.
    for (FeatureRecord r : records) {
        const RecordEntry& entry = EntryOf(r);
        record::FileLoadReport::Loaded(r);
        if (entry.exists())
            replacements.push_back({&entry, entry.load()});
        else
            entry.create();
    }
    RecordList unsaved;
    std::erase_if(replacements, [&](Replacement& each) {
        const RecordEntry& entry = *each.entry;
        const auto inUse = RehearsedSave(entry);
        const auto loaded = RehearsedSave(entry, each.loaded.get());
        if (SameKeys(inUse, loaded)) {
            record::FileLoadReport::Discarded(entry.name);
            return true;
        }
        if (!entry.keptElsewhereAsLoaded() || SavesChanges(inUse, loaded)) unsaved.push_back(entry.name);
        return false;
    });
    if (!unsaved.empty() && replacing) replacing(unsaved);
    for (Replacement& each : replacements) each.entry->putBack(each.loaded);
}

RecordList RehearseSave(const RecordList& loaded) {
    RecordList saved;
    if (loaded.empty() || !TheConfigData) return saved;
    for (FeatureRecord r : SavedRecords(TheConfigData->PsnPagesEnable()))
        if (std::find(loaded.begin(), loaded.end(), r) != loaded.end() && EntryOf(r).exists()) saved.push_back(r);
    SaveRecords(saved);
    return saved;
}

bool SaveRecords(const RecordList& records) {
    bool ok = true;
    for (FeatureRecord r : records) ok = EntryOf(r).save() && ok;
    return ok;
}

RecordList FileRecords() {
    RecordList list;
    for (const RecordEntry& r : TheRecords)
        if (r.name != FeatureRecord::Ptyn) list.push_back(r.name);
    return list;
}

RecordList SavedRecords(bool psnPagesEnabled) {
    RecordList list = FileRecords();
    std::erase(list, psnPagesEnabled ? FeatureRecord::Psn : FeatureRecord::PsnPage);
    return list;
}
