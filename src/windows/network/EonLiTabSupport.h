#pragma once
// Small pieces the tabs of the other-network window share: the hexadecimal boxes (their key
// filter, their check and their text) and the loop options of
// the EON, LI and TA EON lists.
#include <QLineEdit>
#include <QString>
#include <cstdint>
#include <string>

#include "link/Utility.h"
#include "platform/qt/AnsiText.h"
#include "records/EonData.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/ControlEvents.h"
#include "windows/common/FieldEntryNet.h"
#include "windows/common/RefusedEntry.h"

namespace eonliwin {

// The filter of the hexadecimal boxes: 0-9 and A-F pass, a-f become upper case, every other
// key (Backspace and control keys too) is dropped without a sound.
inline void HexKey(int& keyAscii) {
    if ((keyAscii >= '0' && keyAscii <= '9') || (keyAscii >= 'A' && keyAscii <= 'F')) return;
    if (keyAscii >= 'a' && keyAscii <= 'f') {
        keyAscii -= 'a' - 'A';
        return;
    }
    keyAscii = 0;
}

// A hexadecimal box holds a value its field takes: exactly the field's `width` hexadecimal
// digits (text put in by pasting may hold other characters, which must never reach a frame),
// within the field's range.
inline bool HoldsHexValue(const QLineEdit* box, const record::FieldRule& rule) {
    if (box->text().size() != rule.width) return false;
    const int32_t value = HexToInt(ToAnsi(box->text()));
    return value >= 0 && rule.Holds(value);
}

// A stored value as its box shows it: `digits` upper-case hexadecimal digits, leading zeros
// included (0ABC), so that the box's check takes it back. A value of a hand-edited file beyond
// that width shows all its digits (the box is then left with it unedited, ShowStoredValue).
inline QString HexText(int32_t value, int digits) { return QString::fromStdString(IntToHex(value, digits)); }

// A key typed into a full box (no selection to replace) is dropped: typing stops at the field's
// width, key by key, as a key filter drops any other key it does not take.
inline void DropKeyWhenFull(const QLineEdit* box, int width, int& keyAscii) {
    if (keyAscii >= 32 && box->text().size() - box->selectedText().size() >= width) keyAscii = 0;
}

// The key filter of a hexadecimal box of `digits` digits: HexKey, and nothing beyond its width.
inline void HexBoxKey(const QLineEdit* box, int digits, int& keyAscii) {
    HexKey(keyAscii);
    DropKeyWhenFull(box, digits, keyAscii);
}

// A hexadecimal box left: a box the operator has not edited since it was filled holds the stored
// value as shown (it may be wider than the box, from a hand-edited file) and is taken as it is.
// An entry that holds a value its field takes (all its digits, within its range) is stored and
// shown in its own form; any other (digits still being typed, a value beyond the range, a paste
// of other characters or of more digits) is refused with the item, the field and what it takes
// ("LI linkage set number 12: the field takes 3 hexadecimal digits, 000 to FFF.") and stays in
// the box, never cut, changed or stored. Nothing is stored while the box is typed in.
template <class Store>
bool LeaveHexBox(QLineEdit* box, const std::string& item, const record::FieldRule& rule, Store store) {
    if (ShowsStoredValue(box)) return true;
    if (!HoldsHexValue(box, rule)) {
        HoldRefusedEntry(box);
        fieldentry::SayRefused(item, rule.name, box->text(), fieldentry::TakesDigits(rule));
        return false;
    }
    const int32_t value = HexToInt(ToAnsi(box->text()));
    store(value);
    ShowStoredValue(box, HexText(value, rule.width));
    return true;
}

// The EON entry as the refusals name it, by the number the tab's list box shows ("EON network 1").
inline std::string EonItemName(int entry) { return EonData::ItemName(entry); }

// Every item's exchange sets LastError, so the loops do not clear it first; they let the event
// loop run and pause 0.2 s after every item that succeeded.
constexpr ListOptions EonLoop{false, true, 0.2};

}  // namespace eonliwin
