/*
 * Holds the radiotext list: each item is a 64-character text and a rotation time, kept in items_
 * with the list size in size_. The constructor sets the default item and calls GetIni, which
 * negotiates the size (asking the coder through ReadRtNum when it can answer), rebuilds every item
 * from the default and then reads the "RtNN" keys. SetData and SetRotationTime are where values
 * are fitted or refused; GetOneRds stores a coder reply through them. SetOneRds passes the stored
 * fields through a LineGate before SendRt, and SetIni writes the size key and each item back.
 */
#include "records/RtData.h"

#include <algorithm>

#include "link/CommandTable.h"
#include "link/Commands.h"
#include "link/LinkState.h"
#include "link/Utility.h"
#include "records/IniManagement.h"
#include "records/LineGate.h"
#include "records/RecordFields.h"

std::unique_ptr<RtData> TheRtData;

namespace {
const char* const Section = "RT";
const record::ListSizeKey SizeKey{Section, "MaxRtNum", RtData::DefaultCount};
}  // namespace

RtData::RtData() {
    // TextLength blanks, 64, so an item that no key or reply fills shows as an empty message
    // rather than a short string.
    defaultItem_.Data = std::string(TextLength, ' ');
    defaultItem_.RotationTime = 0;
    GetIni();
}

RtData::~RtData() { items_.Shrink(); }

std::string RtData::Data(int16_t index) const { return items_.at(index).Data; }

void RtData::SetData(int16_t index, const std::string& text) { items_.Edit(index).Data = record::FitText(text, TextLength); }

int16_t RtData::RotationTime(int16_t index) const { return items_.at(index).RotationTime; }

void RtData::SetRotationTime(int16_t index, int16_t value) {
    RtItem& item = items_.Edit(index);
    // A value outside the rule's range, such as 300 against 0 to 255, throws before the narrowing
    // cast, so the item keeps its old rotation time.
    if (!RtFields::RotationTime.Holds(value)) throw OverflowError();
    item.RotationTime = uint8_t(value);
}

void RtData::GetOne(int16_t index, std::string& text, int16_t& rotationTime) const {
    const RtItem& item = items_.at(index);
    text = item.Data;
    rotationTime = item.RotationTime;
}

void RtData::SetOne(int16_t index, const std::string& text, int16_t rotationTime) {
    SetData(index, text);
    SetRotationTime(index, rotationTime);
}

void RtData::GetOneRds(int16_t index) {
    // The index is checked before anything goes on the link, so a bad index never costs a coder
    // round trip.
    record::CheckIndex(index, std::size_t(items_.size()));
    int16_t rotationTime = 0;
    std::string data;
    ReadAsReport report;  // what the reply holds beyond its fields, in one message
    ReadRt(index, rotationTime, data, ItemName(index));
    // A failed read returns before either setter runs, leaving the stored item as it was.
    if (LastError != 0) return;
    // A rotation time the field does not hold is read as 0, a character the text does not take as
    // a blank, and said.
    const std::string what = "RT: " + ItemName(index) + " of the coder";
    SetRotationTime(index, int16_t(record::FieldFromCoder(report, RtFields::RotationTime, rotationTime, 0, what)));
    SetData(index, record::TextFromCoder(report, RtFields::Text, data, what));
}

void RtData::SetOneRds(int16_t index) {
    const RtItem& item = items_.at(index);
    // The link carries every byte; what the field takes is judged here, by its name.
    record::LineGate gate("RT", ItemName(index));
    const auto rotationTime = gate.Number(RtFields::RotationTime, item.RotationTime);
    const auto text = gate.Text(RtFields::Text, item.Data);
    record::SendRt(index, rotationTime, text);
}

void RtData::GetIni() {
    const int16_t count = record::NegotiateListSize(size_, SizeKey, record::CoderCanAnswer(), &ReadRtNum);
    // Every item starts as the default, so a key missing from this file keeps nothing of a
    // previous load.
    items_.Recreate(count, defaultItem_);
    record::UnfitValues unfit(CurrentConfigFile());
    for (int16_t i = 0; i < count; ++i) {
        const std::string key = record::ItemKey("Rt", i, 2);
        const std::string value = ReadIni(Section, key);
        // An empty value leaves the item at its default.
        if (value.empty()) continue;
        RtItem& item = items_.at(i);
        record::LoadNumber(RtFields::RotationTime, GetField(value, 0), item.RotationTime, unfit, Section,
                           key + " field " + std::to_string(RtFields::RotationTime.fileField + 1));
        // The text is loaded only when the value has a ";": "Rt03=5" sets the rotation time and
        // keeps the 64 blanks.
        if (value.find(';') != std::string::npos)
            item.Data = record::LoadText(RtFields::Text, record::TailFrom(value, RtFields::Text.fileField, true), unfit,
                                         Section, key + " field " + std::to_string(RtFields::Text.fileField + 1));
    }
    // Unfit values from all keys are collected in the loop and reported together once it ends.
    unfit.Report();
}

bool RtData::SetIni() {
    record::Saver saver;
    // The size is written as a two-digit picture, beside the items it counts.
    saver.Put(Section, SizeKey.key, {record::FieldKind::Number, record::Picture(size_.size, 2)});
    for (int16_t i = 0; i < size_.size; ++i) {
        const RtItem& item = items_.at(i);
        saver.Put(Section, record::ItemKey("Rt", i, 2),
                  record::SavedValue(RtFields::RotationTime, item.RotationTime).Add(RtFields::Text, item.Data).Close());
    }
    return saver.Commit(items_);
}

std::vector<std::string> RtData::EditsDroppedBy(const RtData& loaded) const {
    return record::EditsFrom(items_, loaded.size_.size, ItemName);
}

bool RtData::ResizeFrom(const RtData& loaded) {
    return record::ResizeList(size_, items_, loaded.size_, loaded.items_);
}

void RtData::LendCoderCounts() const { record::CoderCountsInUse::Lend(SizeKey, size_); }
