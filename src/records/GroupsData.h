#pragma once
// Transmission setup of the 32 RDS group types (0A-15A at 0-15, 0B-15B at 16-31): an active
// flag and a repetition count each. No coder members: the group-timing window uses the link.
#include <cstdint>
#include <string>

#include "records/FieldRules.h"
#include "records/RecordBase.h"
#include "records/Records.h"

// The fields of a group's key in the file ("Group00A=05;On"): the repetitions go out as two
// hexadecimal digits, and the file and the coder may hold any count they carry, so the load, the
// send, the read of the coder's reply and EDIT GROUPS' spinners all take up to 255 from here.
struct GroupsFields {
    using Rule = record::FieldRule;
    using Kind = record::FieldKind;
    static constexpr Rule Repetitions = Rule{"repetitions", Kind::Number, 0, 255, 3, nullptr, 0}.PaddedInFile(2).OnLineIn(2);
    static constexpr Rule Active = Rule{"active flag", Kind::Flag, 0, 1, 1, nullptr, 1}.OnLineIn(1);
    static constexpr const Rule* All[] = {&Repetitions, &Active};
};

struct GroupItem {
    bool Active = false;
    int16_t Repetitions = 0;
};

class GroupsData {
public:
    static constexpr int16_t Count = 32;

    GroupsData();
    ~GroupsData();
    GroupsData(const GroupsData&) = delete;
    GroupsData& operator=(const GroupsData&) = delete;

    int16_t MaxGroupNum() const { return maxGroupNum_; }
    // What EDIT GROUPS' spinners wrap at: one above the largest count the field takes (255 + 1
    // gives 0, 0 - 1 gives 255), so a spinner reaches every count the line carries.
    int16_t MaxRepetitions() const { return maxRepetitions_; }
    bool Active(int16_t g) const { return items_.at(g).Active; }
    void SetActive(int16_t g, bool value) { items_.at(g).Active = value; }
    int16_t Repetitions(int16_t g) const { return items_.at(g).Repetitions; }
    void SetRepetitions(int16_t g, int16_t value) { items_.at(g).Repetitions = value; }
    // Loads section "Groups"; every group starts from the default.
    void GetIni();
    // False when the file could not be written.
    bool SetIni();

    // "Group" and 00A-15A for 0-15, 00B-15B for 16-31.
    static std::string Key(int g);
    // A group as EDIT GROUPS labels it, its row and its column: "Group Nr. 3 A", "Group Nr. 3 B"
    // (groups 0 to 15 are the A column, 16 to 31 the B column).
    static constexpr record::ItemNames ItemName{"Group Nr.", 1, 0, Count / 2, "AB"};

private:
    int16_t maxGroupNum_ = Count;
    int16_t maxRepetitions_ = int16_t(GroupsFields::Repetitions.max + 1);
    record::ItemList<GroupItem> items_;
    GroupItem defaultItem_;
};
