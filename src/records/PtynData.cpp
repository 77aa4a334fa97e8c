#include "records/PtynData.h"

#include "link/Commands.h"
#include "link/LinkState.h"
#include "records/IniManagement.h"
#include "records/LineGate.h"
#include "records/RecordFields.h"
#include "records/RecordBase.h"

std::unique_ptr<PtynData> ThePtynData;

namespace {
const char* const Section = "PTYN";
std::string Key(int pty) { return record::ItemKey("PtyN", pty, 2); }
}  // namespace

PtynData::PtynData() {
    GetIni();
    currentPtyn_ = 0;
}

void PtynData::SetPtyn(const std::string& text, int16_t pty) {
    record::CheckIndex(pty, names_.size());
    names_[std::size_t(pty)] = record::FitText(text, std::size_t(PtynFields::Name.max));
}

std::string PtynData::Ptyn(int16_t pty) const {
    record::CheckIndex(pty, names_.size());
    return names_[std::size_t(pty)];
}

void PtynData::GetIni() {
    record::UnfitValues unfit(CurrentConfigFile());
    for (int i = 0; i < Count; ++i) {
        // No save writes the names: the load's report names a name it cuts or a character it
        // does not take (a CR too, in its place), as what the windows show and send from then on.
        names_[std::size_t(i)] =
            record::LoadTextKey(PtynFields::Name, record::TextFit::Padded, Section, Key(i), DefaultName(), unfit);
    }
    unfit.Report();
}

bool PtynData::SetIni() {
    record::Saver saver;
    for (int i = 0; i < Count; ++i) saver.Put(Section, Key(i), {PtynFields::Name, names_[std::size_t(i)]});
    return saver.Commit();
}

void PtynData::GetOneRds(uint8_t pty) {
    std::string name = Ptyn(pty);
    ReadPtyn(name, pty);
    // A character the name does not take is read as a blank, and said.
    ReadAsReport report;
    if (LastError == 0)
        SetPtyn(record::TextFromCoder(report, PtynFields::Name, name, "PTYN: PTY " + record::Picture(pty, 2) + " of the coder"),
                pty);
}

void PtynData::SetOneRds(uint8_t pty) {
    // A name set otherwise than by the load, the tab or a read is refused by name.
    record::LineGate gate("PTYN", "PTY " + record::Picture(pty, 2));
    record::SendPtyn(gate.Text(PtynFields::Name, Ptyn(pty)), pty);
}
