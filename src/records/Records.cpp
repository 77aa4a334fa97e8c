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
#include "records/RtData.h"
#include "records/TdcData.h"
#include "records/TmcData.h"

#include <algorithm>
#include <iterator>

#include "records/ConfigData.h"
#include <type_traits>

namespace {

// What the places that handle the records as a whole do with one of them.
struct RecordEntry {
    FeatureRecord name;
    void (*create)();
    void (*release)();
    void (*reload)();
    bool (*save)();
    bool (*exists)();
};

template <auto& global>
constexpr RecordEntry Entry(FeatureRecord name) {
    using Record = typename std::remove_reference_t<decltype(global)>::element_type;
    return {name, [] { global = std::make_unique<Record>(); }, [] { global.reset(); }, [] { global->GetIni(); },
            [] { return global->SetIni(); }, [] { return global != nullptr; }};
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
