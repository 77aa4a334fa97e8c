#pragma once
// A coder on the far end of a FakeSerialPort. Every written frame gets an answer after `delay`
// fake seconds, chosen in this order:
//   1. the next scripted answer, if any (ack(), nak(), reply(), silence(), raw());
//   2. a standing rule for exactly this frame (replyTo(request, reply)): ACK + the reply;
//   3. autoAck: ACK alone (on by default); otherwise silence.
// Frames and replies are built with Frame()/Request(), which add the check byte.
//
// Typical record test:
//   FakePlatform platform; FakeSerialPort port(platform.pump); ScriptedCoder coder(port, platform.pump);
//   coder.connect();                      // opens the port for the link, LinkOk = true
//   coder.replyTo(Request(7, 3), Frame(7, 3, "07" + text64));
//   ReadRt(3, rotation, data);            // ACK + reply come 10 ms (fake) after the request
#include <deque>
#include <unordered_map>
#include <utility>
#include <string>
#include <vector>

#include "fakes/FakePlatform.h"
#include "fakes/FakeSerialPort.h"

// STX, code, sub-index, payload, ETX, check byte (XOR of everything before it).
Bytes Frame(uint8_t code, uint8_t sub, const std::string& payload = "");
// A read request: the same layout (most requests have no payload).
inline Bytes Request(uint8_t code, uint8_t sub, const std::string& payload = "") { return Frame(code, sub, payload); }
// The 5-byte error frame that follows a NAK.
Bytes ErrorFrame(uint8_t error);
// Appends the check byte to bytes that run from STX to ETX.
Bytes WithCheck(Bytes body);
// Bytes of a text.
inline Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }
Bytes operator+(Bytes a, const Bytes& b);

class ScriptedCoder {
public:
    ScriptedCoder(FakeSerialPort& port, FakePump& pump);

    // Opens the port through the link (OpenSerialPort with "9600,N,8,2") and sets LinkOk.
    // Needs TheConfigData (Satellite decides the receive threshold); creates one when missing.
    void connect();

    // --- scripted answers to the next frames, in order
    ScriptedCoder& ack(double delay = -1);
    ScriptedCoder& nak(uint8_t error, double delay = -1);
    ScriptedCoder& reply(const Bytes& replyFrame, double delay = -1);  // ACK + the frame
    ScriptedCoder& silence();                                            // no answer at all
    ScriptedCoder& raw(const Bytes& bytes, double delay = -1);           // exactly these bytes
    // ACK now, then `replyFrame` only after `replyDelay` more seconds.
    ScriptedCoder& ackThenReply(const Bytes& replyFrame, double replyDelay);

    // --- standing rules
    void replyTo(const Bytes& request, const Bytes& replyFrame);
    bool autoAck = true;
    double delay = 0.01;

    // Every frame the coder saw, in order.
    std::vector<Bytes> frames;
    // Frames seen with the given command code.
    int count(uint8_t code) const;

private:
    struct Step {
        Step(double d, Bytes b, double sd = 0, Bytes s = {})
            : delay(d), bytes(std::move(b)), secondDelay(sd), second(std::move(s)) {}
        double delay;
        Bytes bytes;
        double secondDelay;
        Bytes second;
    };
    void onFrame(const Bytes& frame);
    void answer(const Step& step);
    FakeSerialPort& port_;
    FakePump& pump_;
    std::deque<Step> script_;
    // By the request's bytes: a whole configuration's worth of rules is looked up, not searched.
    std::unordered_map<std::string, Bytes> rules_;
};

// Everything a test of the link or of a record needs, on the fake platform: fresh link state,
// a fresh TheConfigData (Local mode unless `satellite`), a fake port opened through the link
// (LinkOk true) and a scripted coder that ACKs every frame. Restores the link state and drops
// TheConfigData on destruction.
struct CoderBench {
    explicit CoderBench(bool satellite = false);
    ~CoderBench();
    CoderBench(const CoderBench&) = delete;
    CoderBench& operator=(const CoderBench&) = delete;

    FakePlatform platform;
    FakeSerialPort port{platform.pump};
    ScriptedCoder coder{port, platform.pump};
    // Shorthands.
    FakeClock& clock() { return platform.clock; }
    FakePump& pump() { return platform.pump; }
    std::vector<ShownMessage>& messages() { return platform.dialogs.messages; }
};
