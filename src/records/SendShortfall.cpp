/*
 * Collects, across the sends of one command, the items that went out carrying less than their
 * records hold, and words them for the operator. AfBListSent and AfAListSent run after each send
 * and add items to their vectors at most once, in the order first noted. They do nothing after a
 * failed send or when the record is absent. Text gives one sentence per kind that has items, and
 * Details lists every item only when some sentence had to count instead of name.
 */
#include "records/SendShortfall.h"

#include <algorithm>

#include "link/LinkState.h"
#include "records/AfAData.h"
#include "records/AfBData.h"
#include "records/RecordBase.h"

namespace record {

namespace {

template <class Index>
void NoteOnce(std::vector<Index>& noted, Index item) {
    // A linear search keeps first-noted order and drops repeats, since a burst may send the same
    // list several times.
    if (std::find(noted.begin(), noted.end(), item) == noted.end()) noted.push_back(item);
}

// Items a sentence names at most; it counts the rest.
constexpr std::size_t NamedInSentence = 8;

// "00", "00, 03", the first eight and "and 4 more" of a longer run.
template <class Index>
std::string Numbers(const std::vector<Index>& items) {
    std::string s;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // With 11 items, items 0 to 7 are named and " and 3 more" is appended.
        if (i == NamedInSentence) return s + " and " + std::to_string(items.size() - i) + " more";
        s += (i ? ", " : "") + Picture(long(items[i]), 2);
    }
    return s;
}

}  // namespace

void SendShortfall::AfBListSent(int16_t list) {
    if (LastError != 0 || !TheAfBData) return;
    switch (TheAfBData->WhatIsSent(list)) {
    case AfBData::Sent::Whole: break;
    case AfBData::Sent::Empty: NoteOnce(afBEmpty_, list); break;
    case AfBData::Sent::Fewer: NoteOnce(afBFewer_, list); break;
    }
}

void SendShortfall::AfAListSent() {
    if (LastError != 0 || !TheAfAData) return;
    // Starts true so that the AND below keeps the hint only while every method A send reports that
    // a rearranged order carries every entry.
    bool arrangedCarries = true;
    for (int entry : TheAfAData->LeftOutBySend(&arrangedCarries)) NoteOnce(afALeftOut_, entry);
    // One send that cannot be carried by any order clears the hint for the rest of the command.
    afAArrangedCarries_ = afAArrangedCarries_ && arrangedCarries;
}

std::string SendShortfall::Text() const {
    std::vector<std::string> parts;
    if (!afALeftOut_.empty())
        parts.push_back(std::string(afALeftOut_.size() == 1 ? "AF method A entry " : "AF method A entries ") +
                        Numbers(afALeftOut_) + (afALeftOut_.size() == 1 ? " was" : " were") +
                        " not sent: in the order the list stands, its 25 codes have no room for " +
                        (afALeftOut_.size() == 1 ? "it" : "them") +
                        " (an offset, LF or MF frequency takes two, its prefix at an even place)." +
                        (afAArrangedCarries_ ? " Send on the AF Method A tab puts the list in an order that carries "
                                               "every entry."
                                             : ""));
    if (!afBEmpty_.empty())
        parts.push_back(std::string(afBEmpty_.size() == 1 ? "AF list " : "AF lists ") + Numbers(afBEmpty_) +
                        " went out empty: a list is sent only with a valid main frequency and at least one valid "
                        "alternative frequency.");
    if (!afBFewer_.empty())
        parts.push_back(std::string(afBFewer_.size() == 1 ? "AF list " : "AF lists ") + Numbers(afBFewer_) +
                        std::string(afBFewer_.size() == 1 ? " went out with its" : " went out with their") +
                        " first 12 alternative frequencies: a list carries at most 12.");
    std::string text;
    // Parts are joined by newlines with none at the end, and an empty result means every send
    // carried everything.
    for (const std::string& part : parts) text += (text.empty() ? "" : "\n") + part;
    return text;
}

std::string SendShortfall::Details() const {
    // When no kind has more than eight items, Text already names them all. Nine empty lists would
    // fill the details instead.
    if (afALeftOut_.size() <= NamedInSentence && afBEmpty_.size() <= NamedInSentence &&
        afBFewer_.size() <= NamedInSentence)
        return "";
    std::string details;
    auto line = [&details](const std::string& text) { details += (details.empty() ? "" : "\n") + text; };
    for (int entry : afALeftOut_) line("AF method A entry " + Picture(long(entry), 2) + " was not sent.");
    for (int16_t list : afBEmpty_) line("AF list " + Picture(long(list), 2) + " went out empty.");
    for (int16_t list : afBFewer_)
        line("AF list " + Picture(long(list), 2) + " went out with its first 12 alternative frequencies.");
    return details;
}

}  // namespace record
