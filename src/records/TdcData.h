#pragma once
// Transparent data channels: the 100 sub-channels of channel 0 (address, 20-bit command, active
// flag) and the channels 1 to 31 (32-bit command, active flag). Commands are texts of "0"/"1",
// most significant bit first. Fixed sizes: the coder is not asked.
#include <cstddef>
#include <cstdint>
#include <string>

#include "records/RecordBase.h"
#include "records/Records.h"

struct Tdc0Item {
    static constexpr std::size_t CommandBits = 20;
    int16_t Address = 0;  // 12 bits
    std::string Command = std::string(CommandBits, '0');
    bool Active = false;
};

struct TdcItem {
    static constexpr std::size_t CommandBits = 32;
    std::string Command = std::string(CommandBits, '0');
    bool Active = false;
};

namespace tdc {
// The channel byte of code 17: sub-channel 0 of channel 0 is 0, sub-channel i is i + 31;
// channel i + 1 is i + 1.
int SubChannelByte(int index);
int ChannelByte(int index);

// What the two lists share: a fixed number of items, each with a command of Item::CommandBits
// characters and an active flag. Releasing a list keeps item 0 only; nothing is written.
template <class Item>
class ChannelList {
public:
    ChannelList(const ChannelList&) = delete;
    ChannelList& operator=(const ChannelList&) = delete;

    std::string Command(int16_t i) const { return items_.at(i).Command; }
    // The text cut or padded with blanks to the command's width.
    void SetCommand(int16_t i, const std::string& text) { items_.at(i).Command = record::FitText(text, Item::CommandBits); }
    bool Active(int16_t i) const { return items_.at(i).Active; }
    void SetActive(int16_t i, bool value) { items_.at(i).Active = value; }

protected:
    ChannelList() = default;
    ~ChannelList() { items_.Shrink(); }

    record::ItemList<Item> items_;
    Item defaultItem_;
};
}  // namespace tdc

class Tdc0Data : public tdc::ChannelList<Tdc0Item> {
public:
    static constexpr int16_t Count = 100;

    Tdc0Data();

    int16_t MaxSubChannelNum() const { return maxSubChannelNum_; }
    int16_t Address(int16_t i) const { return items_.at(i).Address; }
    void SetAddress(int16_t i, int16_t value) { items_.at(i).Address = value; }
    // Reads sub-channel i; stored only when LastError is 0.
    void GetOneRds(int16_t i);
    // Sends sub-channel i; an address or command that does not fit its digits is not sent.
    void SendOneRds(int16_t i);
    // Loads section "TDC0"; every sub-channel starts from the default.
    void GetIni();
    // False when the file could not be written.
    bool SetIni();

    // The 8 payload characters of sub-channel i; empty when a field does not fit.
    std::string Payload(int16_t i) const;

private:
    int16_t maxSubChannelNum_ = Count;
};

class TdcData : public tdc::ChannelList<TdcItem> {
public:
    static constexpr int16_t Count = 31;

    TdcData();

    int16_t MaxChannelNum() const { return maxChannelNum_; }
    // Reads channel i + 1; stored only when LastError is 0.
    void GetOneRds(int16_t i);
    // Sends channel i + 1; a command that is not 32 "0"/"1" characters is not sent.
    void SendOneRds(int16_t i);
    // Loads section "TDC"; every channel starts from the default.
    void GetIni();
    // False when the file could not be written.
    bool SetIni();

    std::string Payload(int16_t i) const;

private:
    int16_t maxChannelNum_ = Count;
};
