#include "records/LiData.h"

#include "link/CommandTable.h"
#include "link/Commands.h"
#include "link/LinkState.h"
#include "link/Utility.h"
#include "records/IniManagement.h"
#include "records/LineGate.h"
#include "records/RecordBase.h"
#include "records/RecordFields.h"

std::unique_ptr<LiData> TheLiData;

namespace {
const char* const Section = "LI";
}  // namespace

LiData::LiData() { GetIni(); }

bool LiData::SetIni() {
    record::Saver saver;
    saver.Put(Section, "Egi", {LiFields::Egi, egi_});
    saver.Put(Section, "La", {LiFields::La, la_});
    saver.Put(Section, "Il", {LiFields::Il, il_});
    saver.Put(Section, "Lsn", {LiFields::Lsn, lsn_});
    return saver.Commit();
}

void LiData::GetIni() {
    record::UnfitValues unfit(CurrentConfigFile());
    // The flags count only when written exactly "On".
    for (auto [flag, key] : {std::pair{&egi_, "Egi"}, std::pair{&la_, "La"}, std::pair{&il_, "Il"}})
        *flag = record::LoadFlag(ReadIni(Section, key), record::FlagRule::ExactlyOn, unfit, Section, key);
    // A set number beyond the rule, or a text that is no hexadecimal number, loads as the
    // default, and is said.
    lsn_ = DefaultLsn;
    record::LoadNumber(LiFields::Lsn, ReadIni(Section, "Lsn"), lsn_, unfit, Section, "Lsn");
    unfit.Report();
}

void LiData::GetOneRds() {
    bool la = false, egi = false, il = false;
    int16_t lsn = 0;
    ReadAsReport report;  // the reply's flags and number in one message
    ReadLi(la, egi, il, lsn);
    if (LastError != 0) return;
    la_ = la;
    egi_ = egi;
    il_ = il;
    // Three digits carry no more than the field takes; a number beyond it keeps the one held.
    lsn_ = int16_t(record::FieldFromCoder(report, LiFields::Lsn, lsn, LiFields::Lsn.Holds(lsn_) ? lsn_ : DefaultLsn,
                                          "LI: the coder"));
}

void LiData::SetOneRds() {
    // A number set otherwise than by the load, the tab or a read is refused by name.
    record::LineGate gate("LI", "the");
    const auto la = gate.Flag(LiFields::La, la_);
    const auto egi = gate.Flag(LiFields::Egi, egi_);
    const auto il = gate.Flag(LiFields::Il, il_);
    const auto lsn = gate.Number(LiFields::Lsn, lsn_);
    record::SendLi(la, egi, il, lsn);
}
