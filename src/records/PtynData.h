#pragma once
// The programme type names: one 8-character name for each programme type 0-31, and the
// programme type shown in the PTYN tab. The setter takes the text first. The windows load the
// names once, when the record is created, and never save them.
#include <array>
#include <cstdint>
#include <string>

#include "records/FieldRules.h"
#include "records/RecordBase.h"
#include "records/Records.h"

// The one field of a PTY name key ("PtyNNN=name"), stated once: the load, its report, the
// window's box and the send take it from here.
struct PtynFields {
    static constexpr record::FieldRule Name =
        record::FieldRule{"name", record::FieldKind::Text, 0, 8, 8}.GoesAs(line::PtynName);
    static constexpr const record::FieldRule* All[] = {&Name};
    // A name not in the file: dashes, the field's length of them.
    static constexpr record::FieldDefault NameDefault = record::FieldDefault::Fitted(Name, "--------");
    static constexpr const record::FieldDefault* Defaults[] = {&NameDefault};
};

class PtynData {
public:
    static constexpr int Count = 32;
    // The name of each programme type's entry: "PTY 04".
    static constexpr record::ItemNames ItemName{"PTY", 2};
    // A name not in the file (PtynFields::NameDefault).
    static std::string DefaultName() { return PtynFields::NameDefault.Characters(); }

    // Loads, then selects programme type 0.
    PtynData();
    ~PtynData() = default;
    PtynData(const PtynData&) = delete;
    PtynData& operator=(const PtynData&) = delete;

    void SetCurrentPtyn(uint8_t value) { currentPtyn_ = value; }
    uint8_t CurrentPtyn() const { return currentPtyn_; }
    // The highest programme type (a last index, not a count).
    int16_t MaxPtyList() const { return Count - 1; }
    void GetIni();
    // False when the file could not be written.
    bool SetIni();
    // SubscriptError (nothing stored) for a programme type outside 0-31.
    void SetPtyn(const std::string& text, int16_t pty);
    std::string Ptyn(int16_t pty) const;
    // Reads the name of one programme type (command 23); stored only when the read succeeds.
    void GetOneRds(uint8_t pty);
    void SetOneRds(uint8_t pty);

private:
    std::array<std::string, Count> names_;
    uint8_t currentPtyn_ = 0;
};
