#pragma once
// Every record's table of fields, listed once. The one check that every field states its form on
// the line and takes no more than that form carries, and that its rule takes every default stated
// for it (FieldTables.cpp), goes over this list, and so do the tests of the protocol's limits: a
// record's table joins the check by standing here, not by an assertion of its own.
#include <span>

#include "records/AfAData.h"
#include "records/AfBData.h"
#include "records/ConfigData.h"
#include "records/EonData.h"
#include "records/FieldRules.h"
#include "records/GroupsData.h"
#include "records/IhData.h"
#include "records/LiData.h"
#include "records/PinData.h"
#include "records/PsnData.h"
#include "records/PsnPageData.h"
#include "records/PtynData.h"
#include "records/RtData.h"
#include "records/TdcData.h"
#include "records/TmcData.h"

namespace record {

// One record's table: its name, as the check and the tests say it, every one of its fields, and
// the defaults stated beside them (each a value of one of those fields).
struct FieldTable {
    const char* name;
    std::span<const FieldRule* const> fields;
    std::span<const FieldDefault* const> defaults = {};
};

inline constexpr FieldTable EveryTable[] = {
    {"StationFields", StationFields::All, StationFields::Defaults},
    {"RtFields", RtFields::All},
    {"psn::Fields", psn::Fields::All, psn::Fields::Defaults},
    {"psnplan::Fields", psnplan::Fields::All},
    {"PsnPageData", PsnPageData::All},
    {"PtynFields", PtynFields::All, PtynFields::Defaults},
    {"PinFields", PinFields::All},
    {"AfAFields", AfAFields::All},
    {"AfBFields", AfBFields::All},
    {"EonFields", EonFields::All, EonFields::Defaults},
    {"LiFields", LiFields::All, LiFields::Defaults},
    {"GroupsFields", GroupsFields::All},
    {"Tdc0Fields", Tdc0Fields::All},
    {"TdcFields", TdcFields::All},
    {"IhFields", IhFields::All, IhFields::Defaults},
    {"TmcFields", TmcFields::All},
    {"TmcSystemFields", TmcSystemFields::All},
};

}  // namespace record
