#pragma once
// The station's linkage information: linkage actuator, extended generic indicator,
// international linkage flag and linkage set number. A single record: no member takes an index.
#include <cstdint>

#include "records/Records.h"

class LiData {
public:
    static constexpr int16_t DefaultLsn = 0x501;
    // The linkage set number: three hexadecimal digits on the line and in the LI tab.
    static constexpr int16_t MaxLsn = 0xFFF;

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
