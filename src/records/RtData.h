#pragma once
// The radiotext messages: for each, 64 characters and the rotation time the coder gets with it.
// Section "RT" of the configuration file; the list size is negotiated with the coder.
#include <cstdint>
#include <string>
#include <vector>

#include "link/Commands.h"
#include "records/FieldRules.h"
#include "records/RecordBase.h"
#include "records/Records.h"

// The fields of a radiotext message ("RtNN=rotation time;text"), each stated once: the load, the
// save, the grid's columns, the send and the reading of the coder's reply take them from here,
// and each goes out in its form on the line (a rotation time as a decimal pair, above 99 with a
// first character beyond the digits; the text in the radiotext's 64 characters, a shorter field
// filled with blanks).
struct RtFields {
    static constexpr record::FieldRule RotationTime =
        record::FieldRule{"rotation time", record::FieldKind::Number, 0, 255, 3, nullptr, 0}.PaddedInFile(2).GoesAs(line::DecimalPair);
    static constexpr record::FieldRule Text =
        record::FieldRule{"text", record::FieldKind::Tail, 64, 64, 64, nullptr, 1}.GoesAs(line::RtText);
    static constexpr const record::FieldRule* All[] = {&RotationTime, &Text};
};

struct RtItem {
    std::string Data;          // exactly 64 characters (8-bit bytes)
    uint8_t RotationTime = 0;  // RtFields::RotationTime
    bool operator==(const RtItem&) const = default;
};

class RtData {
public:
    // An item as the RT grid labels it: "RT 07".
    static constexpr record::ItemNames ItemName{"RT", 2};
    static constexpr int16_t DefaultCount = 50;
    static constexpr std::size_t TextLength = std::size_t(RtFields::Text.max);

    // Sets the default item (64 blanks, rotation time 0) and loads.
    RtData();
    ~RtData();
    RtData(const RtData&) = delete;
    RtData& operator=(const RtData&) = delete;

    int16_t MaxRtNum() const { return size_.size; }
    // The message, trailing blanks included.
    std::string Data(int16_t index) const;
    // Stores the text cut or padded with blanks to 64 characters.
    void SetData(int16_t index, const std::string& text);
    int16_t RotationTime(int16_t index) const;
    // OverflowError for a value RtFields::RotationTime does not hold (nothing stored).
    void SetRotationTime(int16_t index, int16_t value);
    // Both fields of one item at once. Part of the record's interface; the windows read the
    // fields one by one and never call it.
    void GetOne(int16_t index, std::string& text, int16_t& rotationTime) const;
    // Stores the text, then the rotation time (whose OverflowError leaves the text stored).
    void SetOne(int16_t index, const std::string& text, int16_t rotationTime);

    // Reads message index from the coder; stores it only when the read succeeded.
    void GetOneRds(int16_t index);
    // Sends message index with its rotation time.
    void SetOneRds(int16_t index);

    // Negotiates the list size and loads section "RT".
    void GetIni();
    // Saves section "RT"; false when the file could not be written.
    bool SetIni();

    // Closing the setup window (ReloadListSizes), with `loaded` a load of the same file beside this
    // record that asked the coder again: EditsDroppedBy names the items holding changes not saved
    // that the list sizes found leave out (before anything changes); ResizeFrom takes those sizes
    // in place, the items below both keeping their values and changes, the items a larger size
    // adds as `loaded` holds them. False when the sizes are those in use.
    std::vector<std::string> EditsDroppedBy(const RtData& loaded) const;
    bool ResizeFrom(const RtData& loaded);
    // A load beside this record starts from its coder counts (record::CoderCountsInUse).
    void LendCoderCounts() const;

private:
    record::ListSize size_;
    record::ItemList<RtItem> items_;
    RtItem defaultItem_;
};
