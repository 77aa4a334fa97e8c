#pragma once
// Transparent data channels: the 100 sub-channels of channel 0 (address, 20-bit command, active
// flag) and the channels 1 to 31 (32-bit command, active flag). Commands are texts of "0"/"1",
// most significant bit first. Fixed sizes: the coder is not asked.
#include <cstddef>
#include <cstdint>
#include <string>

#include "records/FieldRules.h"
#include "records/RecordBase.h"
#include "records/RecordFields.h"
#include "records/Records.h"

// The fields of a sub-channel of channel 0, in the order of its key in the file
// ("Ch03=ABC;On;0101...;"): the address goes out as three hexadecimal digits and the command as
// the five hexadecimal digits of its 20 bits. The load, the save, the TDC grids, the payload and
// the read of the coder's reply take a field's rule from here.
struct Tdc0Fields {
    using Rule = record::FieldRule;
    using Kind = record::FieldKind;
    static constexpr Rule Address = Rule{"address", Kind::Hex, 0, 0xFFF, 3, nullptr, 0}.PaddedInFile(3).OnLineIn(3);
    static constexpr Rule Active = Rule{"On flag", Kind::Flag, 0, 1, 1, nullptr, 1}.OnLineIn(1);
    static constexpr Rule Command = Rule{"command", Kind::Text, 20, 20, 20, "01", 2}.GoesAs(line::HexDigits(5));
    // In the file's order.
    static constexpr const Rule* All[] = {&Address, &Active, &Command};
};

// The fields of one of the channels 1 to 31 ("Ch01=On;0101...;"): a command of 32 bits, eight
// hexadecimal digits on the line.
struct TdcFields {
    using Rule = record::FieldRule;
    using Kind = record::FieldKind;
    static constexpr Rule Active = Rule{"On flag", Kind::Flag, 0, 1, 1, nullptr, 0}.OnLineIn(1);
    static constexpr Rule Command = Rule{"command", Kind::Text, 32, 32, 32, "01", 1}.GoesAs(line::HexDigits(8));
    // In the file's order.
    static constexpr const Rule* All[] = {&Active, &Command};
};

// One sub-channel of channel 0, with what its list does differently from the other channels.
struct Tdc0Item {
    using Fields = Tdc0Fields;
    static constexpr int16_t Count = 100;
    static constexpr std::size_t CommandBits = std::size_t(Fields::Command.max);
    static constexpr const char* Section = "TDC0";
    static constexpr const char* CommandTakes = "20 characters 0 or 1";
    static constexpr const char* SendTakes = "an address of 0 to FFF and a command of 20 characters 0 or 1";
    int16_t Address = 0;
    std::string Command = std::string(CommandBits, '0');
    bool Active = false;

    // A sub-channel as the TDC0 grid numbers it: "TDC sub-channel 03".
    static constexpr record::ItemNames ItemName{"TDC sub-channel", 2};
    static int ChannelByte(int index);  // code 17: sub-channel 0 is 0, sub-channel i is i + 31
    static int KeyNumber(int index) { return index; }
    // The 8 payload characters; empty when the address or the command does not fit its digits.
    std::string Payload() const;
    // The 8 hexadecimal digits of a reply: address, then command.
    void SetFromHex(const std::string& hex);
    record::SavedValue IniValue() const;  // address;flag;command;
    // The fields of key `key`; a value the line cannot carry (and the grid would not take back)
    // loads as the default, and is noted.
    void LoadIni(const std::string& value, record::UnfitValues& unfit, const std::string& key);
};

// One of the channels 1 to 31.
struct TdcItem {
    using Fields = TdcFields;
    static constexpr int16_t Count = 31;
    static constexpr std::size_t CommandBits = std::size_t(Fields::Command.max);
    static constexpr const char* Section = "TDC";
    static constexpr const char* CommandTakes = "32 characters 0 or 1";
    static constexpr const char* SendTakes = "a command of 32 characters 0 or 1";
    std::string Command = std::string(CommandBits, '0');
    bool Active = false;

    // A channel as the TDC grid numbers it, from 1: "TDC channel 01" is index 0.
    static constexpr record::ItemNames ItemName{"TDC channel", 2, 1};
    static int ChannelByte(int index) { return index + 1; }  // code 17: channel i + 1
    static int KeyNumber(int index) { return index + 1; }
    // The 8 payload characters; empty when the command is not 32 "0"/"1" characters.
    std::string Payload() const;
    void SetFromHex(const std::string& hex);
    record::SavedValue IniValue() const;  // flag;command;
    void LoadIni(const std::string& value, record::UnfitValues& unfit, const std::string& key);
};

namespace tdc {
// The channel byte of code 17 of sub-channel `index` of channel 0, and of channel index + 1.
inline int SubChannelByte(int index) { return Tdc0Item::ChannelByte(index); }
inline int ChannelByte(int index) { return TdcItem::ChannelByte(index); }

// A list of channels: a fixed number of items, each with a command of Item::CommandBits
// characters "0"/"1" and an active flag, sent, read, loaded and saved item by item. Creating a
// list loads it; releasing it keeps item 0 only; nothing is written.
template <class Item>
class ChannelList {
public:
    static constexpr int16_t Count = Item::Count;

    ChannelList(const ChannelList&) = delete;
    ChannelList& operator=(const ChannelList&) = delete;

    // The command's width of characters.
    std::string Command(int16_t i) const { return items_.at(i).Command; }
    // The text cut or padded with blanks to the command's width.
    void SetCommand(int16_t i, const std::string& text) { items_.at(i).Command = record::FitText(text, Item::CommandBits); }
    bool Active(int16_t i) const { return items_.at(i).Active; }
    void SetActive(int16_t i, bool value) { items_.at(i).Active = value; }
    // Reads item i; stored only when LastError is 0 and the reply holds 8 hexadecimal digits.
    void GetOneRds(int16_t i);
    // Sends item i; one whose fields do not fit their digits is refused by name and not sent.
    void SendOneRds(int16_t i);
    // Loads the list's section; every item starts from the default.
    void GetIni();
    // False when the file could not be written.
    bool SetIni();
    // The 8 payload characters of item i; empty when a field does not fit.
    std::string Payload(int16_t i) const { return items_.at(i).Payload(); }

protected:
    ChannelList() { GetIni(); }
    ~ChannelList() { items_.Shrink(); }

    int16_t count_ = Count;
    record::ItemList<Item> items_;
    Item defaultItem_;
};
}  // namespace tdc

class Tdc0Data : public tdc::ChannelList<Tdc0Item> {
public:
    int16_t MaxSubChannelNum() const { return count_; }
    int16_t Address(int16_t i) const { return items_.at(i).Address; }
    void SetAddress(int16_t i, int16_t value) { items_.at(i).Address = value; }
    // What the grid shows: three hexadecimal digits.
    std::string AddressText(int16_t i) const;
};

class TdcData : public tdc::ChannelList<TdcItem> {
public:
    int16_t MaxChannelNum() const { return count_; }
};
