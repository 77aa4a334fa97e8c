/*
 * Loads and saves the setup of the 32 groups in section "Groups", one key per group with a
 * repetitions field and an active flag. GetIni starts every group from the default, reads each
 * key's fields by their GroupsFields rules, notes values that do not fit and reports them once at
 * the end. SetIni writes every group's key through a Saver and commits the lot.
 */
#include "records/GroupsData.h"

#include "link/Commands.h"
#include "link/Utility.h"
#include "records/IniManagement.h"
#include "records/RecordFields.h"

std::unique_ptr<GroupsData> TheGroupsData;

namespace {
const char* const Section = "Groups";
}  // namespace

GroupsData::GroupsData() {
    // Set before GetIni, which rebuilds all items from it.
    defaultItem_ = GroupItem{};
    GetIni();
}

GroupsData::~GroupsData() { items_.Shrink(); }

std::string GroupsData::Key(int g) { return GroupName(int16_t(g)); }

void GroupsData::GetIni() {
    maxGroupNum_ = Count;
    // The rule's largest count plus one (256), the wrap point of the spinners.
    maxRepetitions_ = int16_t(GroupsFields::Repetitions.max + 1);
    items_.Recreate(Count, defaultItem_);  // a key missing from this file keeps nothing of the last one
    record::UnfitValues unfit(CurrentConfigFile());
    for (int16_t g = 0; g < Count; ++g) {
        const std::string value = ReadIni(Section, Key(g));
        // A group without a key stays at the default.
        if (value.empty()) continue;
        GroupItem& item = items_.at(g);
        // A count the frame cannot carry, which EDIT GROUPS would refuse to send, loads as the
        // default, and is said.
        auto field = [&](const record::FieldRule& rule) { return Key(g) + " field " + std::to_string(rule.fileField + 1); };
        record::LoadNumber(GroupsFields::Repetitions, GetField(value, GroupsFields::Repetitions.fileField), item.Repetitions,
                           unfit, Section, field(GroupsFields::Repetitions));
        item.Active = record::LoadFlag(GetField(value, GroupsFields::Active.fileField), record::FlagRule::AnyCase, unfit,
                                       Section, field(GroupsFields::Active));
    }
    // One report for all the groups' unfit values.
    unfit.Report();
}

bool GroupsData::SetIni() {
    record::Saver saver;
    for (int16_t g = 0; g < Count; ++g) {
        const GroupItem& item = items_.at(g);
        saver.Put(Section, Key(g),
                  record::SavedValue(GroupsFields::Repetitions, item.Repetitions).Add(GroupsFields::Active, item.Active));
    }
    return saver.Commit();
}
