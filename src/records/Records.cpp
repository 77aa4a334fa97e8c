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
#include <unordered_set>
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
    HeldRecord (*load)();  // a record loaded beside the one in use, which stays in use
    // Closing the setup window, for the records whose list size the coder sets: the coder counts
    // of the one in use lent to a load beside it, the items with changes not saved that the sizes
    // of that load drop from the one in use, and the one in use taking those sizes (false when
    // they are its own).
    void (*lendCounts)();
    std::vector<std::string> (*editsDropped)(void* held);
    bool (*resizeFrom)(void* held);
    // The values of the one in use whose rule depends on a size that the sizes of that load no
    // longer allow, as named (record::Refit::Text).
    std::vector<std::string> (*brought)(void* held);
};

// What the values brought within their rules say (record::Refit::Text).
std::vector<std::string> Texts(const std::vector<record::Refit>& found) {
    std::vector<std::string> texts;
    for (const record::Refit& r : found) texts.push_back(r.Text());
    return texts;
}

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
            [] {
                if constexpr (requires { global->LendCoderCounts(); }) global->LendCoderCounts();
            },
            [](void* held) {
                if constexpr (requires { global->EditsDroppedBy(*global); })
                    return global->EditsDroppedBy(*static_cast<Record*>(held));
                else
                    return std::vector<std::string>{};
            },
            [](void* held) {
                if constexpr (requires { global->ResizeFrom(*global); })
                    return global->ResizeFrom(*static_cast<Record*>(held));
                else
                    return false;
            },
            [](void* held) {
                if constexpr (requires { global->RefitsFor(*global); })
                    return Texts(global->RefitsFor(*static_cast<Record*>(held)));
                else
                    return std::vector<std::string>{};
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
    const record::OneAskEach asked;  // a question two records share is asked once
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
    const record::OneAskEach asked;  // a question two records share is asked once
    for (FeatureRecord r : records) {
        record::FileLoadReport::Loaded(r);
        EntryOf(r).reload();
    }
}

namespace {

// What a save of the record in use would write, key by key, without writing it.
std::vector<profile::Rehearsal::Written> RehearsedSave(const RecordEntry& entry) {
    profile::Rehearsal rehearsal;
    entry.save();
    return rehearsal.Take();
}

// A key's section and name as one text (of the configuration file, the one file the records
// save to); names match without regard to case.
std::string FoldedKey(const std::string& section, const std::string& key) {
    std::string folded = section + '\0' + key;
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return folded;
}

// The records resized in place by ReloadListSizes, each with the keys of its save that it took
// from the load beside it: the review of the load's report rehearses only those of its save.
using TakenKeys = std::vector<std::pair<FeatureRecord, std::unordered_set<std::string>>>;
TakenKeys* takenKeys = nullptr;

const std::unordered_set<std::string>* KeysTakenBy(FeatureRecord r) {
    if (!takenKeys) return nullptr;
    for (const auto& [record, keys] : *takenKeys)
        if (record == r) return &keys;
    return nullptr;
}

// The scope of takenKeys: it must outlive the report of the load, whose review uses it.
struct TakenKeysScope {
    TakenKeys keys;
    TakenKeysScope() { takenKeys = &keys; }
    ~TakenKeysScope() { takenKeys = nullptr; }
    TakenKeysScope(const TakenKeysScope&) = delete;
    TakenKeysScope& operator=(const TakenKeysScope&) = delete;
};

}  // namespace

void ReloadListSizes(const RecordList& records,
                     const std::function<void(const std::vector<DroppedEdits>& dropped)>& dropping) {
    TakenKeysScope taken;
    record::FileLoadReport load;
    struct Reload {
        const RecordEntry* entry;
        HeldRecord loaded;
    };
    std::vector<Reload> reloads;
    // The loads ask the coder and read the file, handing the windows turns meanwhile: they keep
    // reaching the records in use (and what is changed in them then is looked at below), and a
    // load that breaks off changes nothing.
    {
        record::CoderCountsInUse counts;
        for (FeatureRecord r : records) {
            const RecordEntry& entry = EntryOf(r);
            record::FileLoadReport::Loaded(r);
            if (entry.exists()) {
                entry.lendCounts();
                reloads.push_back({&entry, entry.load()});
            } else {
                entry.create();
            }
        }
    }
    // Before anything changes, the operator learns which changes the shorter lists drop. The
    // message hands the windows turns too: what they change meanwhile is looked at again.
    std::vector<DroppedEdits> said;
    while (dropping) {
        std::vector<DroppedEdits> dropped;
        for (const Reload& each : reloads) {
            auto items = each.entry->editsDropped(each.loaded.get());
            auto brought = each.entry->brought(each.loaded.get());
            if (!items.empty() || !brought.empty())
                dropped.push_back({each.entry->name, std::move(items), std::move(brought)});
        }
        if (dropped.empty() || dropped == said) break;
        dropping(dropped);
        said = std::move(dropped);
    }
    for (Reload& each : reloads) {
        const RecordEntry& entry = *each.entry;
        std::unordered_set<std::string> before;
        for (const auto& w : RehearsedSave(entry)) before.insert(FoldedKey(w.section, w.key));
        if (!entry.resizeFrom(each.loaded.get())) {
            record::FileLoadReport::Discarded(entry.name);
            continue;
        }
        // Of the load, the record took the items a larger size adds and the list sizes: what
        // the load could not take from the file is said of those keys alone.
        std::unordered_set<std::string> keys;
        for (const auto& w : RehearsedSave(entry))
            if (record::IsListSizeKey(w.section, w.key) || !before.contains(FoldedKey(w.section, w.key)))
                keys.insert(FoldedKey(w.section, w.key));
        record::FileLoadReport::KeysTaken(entry.name, [&keys](const std::string& section, const std::string& key) {
            return keys.contains(FoldedKey(section, key));
        });
        taken.keys.emplace_back(entry.name, std::move(keys));
    }
}

RecordList CoderSizedRecords() {
    const ConfigData& c = *TheConfigData;
    RecordList reload{FeatureRecord::AfB};
    if (c.EonEnable()) reload.push_back(FeatureRecord::Eon);
    reload.insert(reload.end(), {FeatureRecord::Ih, FeatureRecord::Pin,
                                 c.PsnPagesEnable() ? FeatureRecord::PsnPage : FeatureRecord::Psn, FeatureRecord::Rt});
    if (c.TmcEnable()) reload.push_back(FeatureRecord::Tmc);
    return reload;
}

void SwitchPsnPages(bool pages, const std::function<void(const std::vector<DroppedEdits>& named)>& naming) {
    ConfigData& c = *TheConfigData;
    if (pages != c.PsnPagesEnable() && ThePsnData && ThePsnPageData) {
        const FeatureRecord from = pages ? FeatureRecord::Psn : FeatureRecord::PsnPage;
        std::vector<std::string> behind = ThePsnPageData->NotCarried(*ThePsnData, pages);
        // The record taking over is not shown yet: it takes the list first, and what its sizes do
        // not allow of it is judged as after any change of a size, and named before it changes.
        ThePsnPageData->Carry(*ThePsnData, pages);
        const std::vector<record::Refit> found =
            pages ? ThePsnPageData->RefitsFor(*ThePsnPageData) : ThePsnData->RefitsFor(*ThePsnData);
        std::vector<DroppedEdits> named;
        if (!behind.empty()) named.push_back({from, std::move(behind)});
        if (!found.empty()) named.push_back({pages ? FeatureRecord::PsnPage : FeatureRecord::Psn, {}, Texts(found)});
        if (!named.empty() && naming) naming(named);
        for (const record::Refit& r : found) r.bring();
    }
    c.SetPsnPageEnable(pages);
}

RecordList RehearseSave(const RecordList& loaded) {
    RecordList saved;
    if (loaded.empty() || !TheConfigData) return saved;
    for (FeatureRecord r : SavedRecords(TheConfigData->PsnPagesEnable()))
        if (std::find(loaded.begin(), loaded.end(), r) != loaded.end() && EntryOf(r).exists()) saved.push_back(r);
    for (FeatureRecord r : saved) {
        const std::unordered_set<std::string>* keys = KeysTakenBy(r);
        if (!keys) {
            EntryOf(r).save();
            continue;
        }
        // A record resized in place: only the keys it took from its load.
        std::vector<profile::Rehearsal::Written> writes;
        {
            profile::Rehearsal inner;
            EntryOf(r).save();
            writes = inner.Take();
        }
        for (const auto& w : writes)
            if (keys->contains(FoldedKey(w.section, w.key))) profile::Write(w.file, w.section, w.key, w.value, w.form);
    }
    return saved;
}

bool SaveRecords(const RecordList& records) {
    record::SaveReport report;  // a value the file cannot give back, named once it is written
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
