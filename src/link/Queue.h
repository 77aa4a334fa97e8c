#pragma once
// The receive ring: 1024 bytes, all usable. When the two indices meet, LastWasPop tells an empty
// queue (True) from a full one (False).
#include <array>
#include <cstdint>

class Queue {
public:
    Queue() { QReset(); }
    void QReset() {
        WriteIndex = 0;
        ReadIndex = 0;
        LastWasPop = true;
    }
    bool QEmpty() const { return WriteIndex == ReadIndex && LastWasPop; }
    bool QFull() const { return WriteIndex == ReadIndex && !LastWasPop; }
    // 0 on an empty queue, which cannot be told from a received 0: test QEmpty first.
    uint8_t QPop() {
        if (QEmpty()) return 0;
        uint8_t value = Buffer[ReadIndex];
        ReadIndex = (ReadIndex + 1) & 1023;
        LastWasPop = true;
        return value;
    }
    // A push on a full queue drops the byte.
    void QPush(uint8_t value) {
        if (QFull()) return;
        Buffer[WriteIndex] = value;
        WriteIndex = (WriteIndex + 1) & 1023;
        LastWasPop = false;
    }

private:
    std::array<uint8_t, 1024> Buffer{};
    int16_t WriteIndex = 0;
    int16_t ReadIndex = 0;
    bool LastWasPop = true;
};
