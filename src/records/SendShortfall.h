#pragma once
// What the sends of one command put on the line with less than the records hold, and so less than
// the windows show: a method B list goes out empty without a valid main frequency or without a
// valid alternative, and with its first twelve alternatives only; the method A list goes out in
// the order it stands, and its 25 codes may have no room for its last entries. The frames are the
// coder's rules; the operator is told, once, at the end of the command (Send One, Send All, a
// burst, or a whole-configuration send), every item that went out so.
#include <cstdint>
#include <string>
#include <vector>

namespace record {

class SendShortfall {
public:
    // After AfBData::SetOneRds(list): notes the list when the send carried less than it holds. A
    // burst sends a list several times: it is named once. Nothing when the send failed.
    void AfBListSent(int16_t list);
    // After AfAData::SetOneRds: notes the entries of the list that its codes left out.
    void AfAListSent();
    // One text naming the items noted, a sentence for each kind: a sentence names at most eight
    // items and counts the others. Empty when every send carried what its record holds.
    std::string Text() const;
    // Where Text() counts items it does not name, every item noted, one line each, so that the
    // message's details name each of them; empty where Text() names them all.
    std::string Details() const;

private:
    std::vector<int16_t> afBEmpty_, afBFewer_;
    std::vector<int> afALeftOut_;
    bool afAArrangedCarries_ = true;
};

}  // namespace record
