#include "records/GroupsData.h"

#include "link/Utility.h"
#include "records/IniManagement.h"
#include "records/RecordFields.h"

std::unique_ptr<GroupsData> TheGroupsData;

namespace {
const char* const Section = "Groups";
}  // namespace

GroupsData::GroupsData() {
    defaultItem_ = GroupItem{};
    GetIni();
}

GroupsData::~GroupsData() { items_.Shrink(); }

std::string GroupsData::Key(int g) {
    const int half = Count / 2;
    return g < half ? record::ItemKey("Group", g, 2) + "A" : record::ItemKey("Group", g - half, 2) + "B";
}

void GroupsData::GetIni() {
    maxGroupNum_ = Count;
    maxRepetitions_ = 100;
    items_.Recreate(Count, defaultItem_);  // a key missing from this file keeps nothing of the last one
    record::UnfitValues unfit(CurrentConfigFile());
    for (int16_t g = 0; g < Count; ++g) {
        const std::string value = ReadIni(Section, Key(g));
        if (value.empty()) continue;
        GroupItem& item = items_.at(g);
        record::LoadWhole(GetField(value, 0), -32768, 32767, item.Repetitions, unfit, Section, Key(g) + " field 1",
                          "a whole number");
        item.Active = record::LoadFlag(GetField(value, 1), record::FlagRule::AnyCase, unfit, Section, Key(g) + " field 2");
    }
    unfit.Report();
}

bool GroupsData::SetIni() {
    record::Saver saver;
    for (int16_t g = 0; g < Count; ++g) {
        const GroupItem& item = items_.at(g);
        saver.Put(Section, Key(g),
                  record::SavedValue(record::FieldKind::Number, record::Picture(item.Repetitions, 2))
                      .Add(record::FieldKind::Flag, record::OnOff(item.Active)));
    }
    return saver.Commit();
}
