#pragma once
// The station's linkage information: linkage actuator, extended generic indicator,
// international linkage flag and linkage set number. A single record: no member takes an index.
#include <cstdint>

#include "records/FieldRules.h"
#include "records/Records.h"

// The linkage information's fields, each a key of its own in the file: three flags ("On" or
// "Off") and the linkage set number, three hexadecimal digits on the line (line::LiSetNumber) and
// in the LI tab. The load, the save, the LI tab, the send and the read of the coder's reply take a
// field's rule from here.
struct LiFields {
    using Rule = record::FieldRule;
    using Kind = record::FieldKind;
    static constexpr Rule La = Rule{"LA flag", Kind::Flag, 0, 1, 1, nullptr, -1}.OnLineIn(1);
    static constexpr Rule Egi = Rule{"EG flag", Kind::Flag, 0, 1, 1, nullptr, -1}.OnLineIn(1);
    static constexpr Rule Il = Rule{"IL flag", Kind::Flag, 0, 1, 1, nullptr, -1}.OnLineIn(1);
    static constexpr Rule Lsn = Rule{"linkage set number", Kind::Hex, 0, 0xFFF, 3, nullptr, -1}.GoesAs(line::LiSetNumber);
    static constexpr const Rule* All[] = {&La, &Egi, &Il, &Lsn};
    // The set number of a file without one, or with one beyond the rule: 501. The flags are Off.
    static constexpr record::FieldDefault LsnDefault = record::FieldDefault::Number(Lsn, 0x501);
    static constexpr const record::FieldDefault* Defaults[] = {&LsnDefault};
};

class LiData {
public:
    static constexpr int16_t DefaultLsn = int16_t(LiFields::LsnDefault.Value());

    // Loads.
    LiData();
    ~LiData() = default;
    LiData(const LiData&) = delete;
    LiData& operator=(const LiData&) = delete;

    // False when the file could not be written.
    bool SetIni();
    void GetIni();
    bool La() const { return la_; }
    void SetLa(bool value) { la_ = value; }
    bool Egi() const { return egi_; }
    void SetEgi(bool value) { egi_ = value; }
    bool Il() const { return il_; }
    void SetIl(bool value) { il_ = value; }
    int16_t Lsn() const { return lsn_; }
    void SetLsn(int16_t value) { lsn_ = value; }
    // Reads the four values (command 27); stored only when LastError is 0.
    void GetOneRds();
    void SetOneRds();

private:
    bool la_ = false;
    bool egi_ = false;
    bool il_ = false;
    int16_t lsn_ = 0;
};
