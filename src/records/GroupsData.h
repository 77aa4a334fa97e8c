#pragma once
// Transmission setup of the 32 RDS group types (0A-15A at 0-15, 0B-15B at 16-31): an active
// flag and a repetition count each. No coder members: the group-timing window uses the link.
#include <cstdint>
#include <string>

#include "records/RecordBase.h"
#include "records/Records.h"

struct GroupItem {
    bool Active = false;
    int16_t Repetitions = 0;
};

class GroupsData {
public:
    static constexpr int16_t Count = 32;
    // The repetitions go out as two hexadecimal digits: the rule of the load and the send.
    static constexpr int16_t MaxLineRepetitions = 255;

    GroupsData();
    ~GroupsData();
    GroupsData(const GroupsData&) = delete;
    GroupsData& operator=(const GroupsData&) = delete;

    int16_t MaxGroupNum() const { return maxGroupNum_; }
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

private:
    int16_t maxGroupNum_ = Count;
    int16_t maxRepetitions_ = 100;
    record::ItemList<GroupItem> items_;
    GroupItem defaultItem_;
};
