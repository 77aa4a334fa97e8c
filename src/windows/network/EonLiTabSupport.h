#pragma once
// Small pieces the tabs of the other-network window share: the hexadecimal boxes (their key
// filter, their check and their text) and the loop options of
// the EON, LI and TA EON lists.
#include <QLineEdit>
#include <QString>
#include <cstdint>

#include "link/Utility.h"
#include "platform/qt/AnsiText.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/ControlEvents.h"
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

// A hexadecimal box holds exactly `digits` hexadecimal digits (text put in by pasting may hold
// other characters, which must never reach a frame).
inline bool HoldsHexDigits(const QLineEdit* box, int digits) {
    return box->text().size() == digits && HexToInt(ToAnsi(box->text())) >= 0;
}

// A stored value as its box shows it: `digits` upper-case hexadecimal digits, leading zeros
// included (0ABC), so that the box's check takes it back. A value of a hand-edited file beyond
// that width shows all its digits (the box is then left with it unedited, ShowStoredValue).
inline QString HexText(int32_t value, int digits) { return QString::fromStdString(IntToHex(value, digits)); }

// The change event of a hexadecimal box: an entered text is cut to `digits` characters and,
// once it holds exactly that many hexadecimal digits, its value is stored and shown in its own
// form; a box the operator has not edited since it was filled holds the stored value as shown
// and is taken as it is (it may be wider than the box from a hand-edited file).
template <class Store>
void HexBoxChanged(QLineEdit* box, int digits, Store store) {
    if (ShowsStoredValue(box) || CutText(box, digits)) return;  // the cut ran this handler again
    if (!HoldsHexDigits(box, digits)) return;
    const int32_t value = HexToInt(ToAnsi(box->text()));
    store(value);
    ShowStoredValue(box, HexText(value, digits));
}

// A hexadecimal box left: true when it holds exactly `digits` hexadecimal digits, or has not
// been edited since it was filled; otherwise the entry is refused.
inline bool CheckHexDigits(QLineEdit* box, int digits) {
    if (ShowsStoredValue(box) || HoldsHexDigits(box, digits)) return true;
    RefuseEntry(box);
    return false;
}

// Every item's exchange sets LastError, so the loops do not clear it first; they let the event
// loop run and pause 0.2 s after every item that succeeded.
constexpr ListOptions EonLoop{false, true, 0.2};

}  // namespace eonliwin
