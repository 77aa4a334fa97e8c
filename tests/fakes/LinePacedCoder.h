#pragma once
// A coder on a pseudo-terminal that behaves like one at the end of a real serial line: it takes
// bytes in, and sends bytes out, no faster than the line carries them (9600 baud 8N2 by
// default: 11 bit times a byte), and answers a complete frame after its answer time (5 ms).
// It runs on a thread of its own, so the program under test keeps the event-loop thread.
//
// Because it reads only as fast as the line, what the program writes faster piles up in the
// pseudo-terminal and in the program, as it would ahead of a real UART: a test sees what really
// reached the coder, and when.
//
//   LinePacedCoder coder;                       // opens the pseudo-terminal, starts its thread
//   OpenSerialPort(&port, coder.devicePath(), "9600,N,8,2", true);
//   ... exchanges ...
//   coder.frames();                             // every frame, with when it crossed the line
//
// Frames: ENQ alone (outside a frame), or STX ... ETX + check byte (complete once the byte after
// an ETX makes the XOR of the frame 0, at the earliest at 5 bytes). Every complete frame is
// passed to the responder (on the coder's thread); the bytes it returns go back after the answer
// time, at the line's pace. The default responder ACKs every frame. Times are seconds of the
// monotonic clock (Now()), taken when a byte has fully crossed the line.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Bytes.h"

class LinePacedCoder {
public:
    struct Options {
        int baud = 9600;
        double bitsPerByte = 11;       // start, 8 data, 2 stop bits
        double answerSeconds = 0.005;  // from the frame's last byte to the first answer byte
    };
    LinePacedCoder();
    explicit LinePacedCoder(Options options);
    ~LinePacedCoder();
    LinePacedCoder(const LinePacedCoder&) = delete;
    LinePacedCoder& operator=(const LinePacedCoder&) = delete;

    // The program's side of the pseudo-terminal.
    const std::string& devicePath() const { return path_; }
    double byteSeconds() const { return byteSeconds_; }
    const Options& options() const { return options_; }
    static double Now();

    // What the coder answers to a complete frame (called on the coder's thread); {} = nothing.
    void setResponder(std::function<Bytes(const Bytes& frame)> responder);
    // Silent: the coder reads but never answers (a Satellite link, or a coder that is gone).
    void setAnswering(bool on) { answering_ = on; }
    // Not reading: bytes pile up in the pseudo-terminal as ahead of a line that does not move.
    void setReading(bool on);

    struct ReceivedFrame {
        Bytes bytes;
        double firstAt = 0, lastAt = 0;  // when its first and its last byte had crossed the line
    };
    std::vector<ReceivedFrame> frames() const;
    // Every byte received, in order, and when the last one had crossed the line (0: none yet).
    Bytes received() const;
    std::size_t receivedCount() const;
    double lastByteAt() const;
    // Blocks the calling thread until `count` bytes have been received or `timeout` seconds have
    // passed (for checks after the program's part is over). True when they all came.
    bool waitForBytes(std::size_t count, double timeout) const;

private:
    void run();
    void wake();
    void onByte(uint8_t byte, double at, std::vector<std::pair<double, uint8_t>>& out, double& txFree);
    void complete(const Bytes& frame, double first, double last, std::vector<std::pair<double, uint8_t>>& out,
                  double& txFree);

    Options options_;
    double byteSeconds_;
    int master_ = -1, slave_ = -1, wake_ = -1;
    std::string path_;
    std::atomic<bool> stop_{false}, answering_{true}, reading_{true};

    mutable std::mutex mutex_;
    std::function<Bytes(const Bytes&)> responder_;
    std::vector<ReceivedFrame> frames_;
    Bytes received_;
    double lastAt_ = 0;
    Bytes partial_;
    double partialFirst_ = 0;

    std::thread thread_;
};
