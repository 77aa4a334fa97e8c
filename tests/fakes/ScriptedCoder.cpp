/*
 * Builds check-byte frames and plays the far-end coder for tests on a fake port. Each frame the
 * link writes reaches onFrame through the port's onWrite hook and is recorded. It is then answered
 * from the script queue first, else from an exact-bytes rule, else with an ACK when autoAck is
 * set. Answers are scheduled on the fake pump and reach the port only when the pump runs them.
 * CoderBench resets link state and configuration before connecting and clears both on destruction.
 */
#include "fakes/ScriptedCoder.h"

#include "link/FrameExchange.h"
#include "link/LinkState.h"
#include "link/SerialPortLink.h"
#include "records/ConfigData.h"

Bytes WithCheck(Bytes body) {
    body.push_back(FrameChecksum(body));
    return body;
}

Bytes Frame(uint8_t code, uint8_t sub, const std::string& payload) {
    Bytes f{STX, code, sub};
    f.insert(f.end(), payload.begin(), payload.end());
    f.push_back(ETX);
    return WithCheck(f);
}

Bytes ErrorFrame(uint8_t error) { return WithCheck({STX, 0, error, ETX}); }

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

ScriptedCoder::ScriptedCoder(FakeSerialPort& port, FakePump& pump) : port_(port), pump_(pump) {
    // Every write to the fake port is taken as one whole frame; the hook captures `this`.
    port_.onWrite = [this](const Bytes& frame) { onFrame(frame); };
}

void ScriptedCoder::connect() {
    if (!TheConfigData) TheConfigData = std::make_unique<ConfigData>();
    // The open needs TheConfigData, hence the check above; its result becomes LinkOk.
    LinkOk = OpenSerialPort(&port_, 1, "9600,N,8,2", true);
}

ScriptedCoder& ScriptedCoder::ack(double d) {
    script_.push_back(Step(d, Bytes{ACK}));
    return *this;
}
ScriptedCoder& ScriptedCoder::nak(uint8_t error, double d) {
    script_.push_back(Step(d, Bytes{NAK} + ErrorFrame(error)));
    return *this;
}
ScriptedCoder& ScriptedCoder::reply(const Bytes& replyFrame, double d) {
    script_.push_back(Step(d, Bytes{ACK} + replyFrame));
    return *this;
}
ScriptedCoder& ScriptedCoder::silence() {
    script_.push_back(Step(-1, Bytes{}));
    return *this;
}
ScriptedCoder& ScriptedCoder::raw(const Bytes& bytes, double d) {
    script_.push_back(Step(d, bytes));
    return *this;
}
ScriptedCoder& ScriptedCoder::ackThenReply(const Bytes& replyFrame, double replyDelay) {
    // The ACK uses the default delay and the reply follows replyDelay seconds later, both counted
    // from the frame's arrival.
    script_.push_back(Step(-1, Bytes{ACK}, replyDelay, replyFrame));
    return *this;
}

void ScriptedCoder::replyTo(const Bytes& request, const Bytes& replyFrame) {
    // Keyed by the exact request bytes, check byte included, so a request differing in any byte
    // misses this rule; a second rule for the same request replaces the first.
    rules_[std::string(request.begin(), request.end())] = replyFrame;
}

int ScriptedCoder::count(uint8_t code) const {
    int n = 0;
    for (const Bytes& f : frames)
        if (f.size() > 1 && f[0] == STX && f[1] == code) ++n;
    return n;
}

void ScriptedCoder::onFrame(const Bytes& frame) {
    frames.push_back(frame);
    // A scripted step is used up by whichever frame comes next, whatever its bytes, and it wins
    // over the rules.
    if (!script_.empty()) {
        Step step = script_.front();
        script_.pop_front();
        answer(step);
        return;
    }
    if (auto rule = rules_.find(std::string(frame.begin(), frame.end())); rule != rules_.end()) return answer(Step(-1, Bytes{ACK} + rule->second));
    if (autoAck) answer(Step(-1, Bytes{ACK}));
}

void ScriptedCoder::answer(const Step& step) {
    // A negative step delay falls back to the member `delay` as it stands when the frame arrives,
    // so changing `delay` also affects steps already queued.
    const double first = step.delay < 0 ? delay : step.delay;
    FakeSerialPort* port = &port_;
    if (!step.bytes.empty()) pump_.after(first, [port, b = step.bytes] { port->deliver(b); });
    if (!step.second.empty())
        pump_.after(first + step.secondDelay, [port, b = step.second] { port->deliver(b); });
}

CoderBench::CoderBench(bool satellite) {
    ResetLinkState();
    TheConfigData = std::make_unique<ConfigData>();
    TheConfigData->SetSatellite(satellite);
    coder.connect();
}

CoderBench::~CoderBench() {
    ResetLinkState();
    TheConfigData.reset();
}
