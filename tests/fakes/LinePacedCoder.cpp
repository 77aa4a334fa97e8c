#include "fakes/LinePacedCoder.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <poll.h>
#include <pty.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <stdexcept>

namespace {
constexpr uint8_t kStx = 0x02, kEtx = 0x03, kEnq = 0x05, kAck = 0x06;

timespec ToTimespec(double seconds) {
    if (seconds < 0) seconds = 0;
    timespec t{};
    t.tv_sec = time_t(seconds);
    t.tv_nsec = long((seconds - double(t.tv_sec)) * 1e9);
    return t;
}
}  // namespace

double LinePacedCoder::Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

LinePacedCoder::LinePacedCoder() : LinePacedCoder(Options{}) {}

LinePacedCoder::LinePacedCoder(Options options)
    : options_(options), byteSeconds_(options.bitsPerByte / double(options.baud)) {
    termios raw{};
    cfmakeraw(&raw);
    char name[128] = {};
    if (::openpty(&master_, &slave_, name, &raw, nullptr) != 0) throw std::runtime_error("openpty failed");
    path_ = name;
    // The slave stays open here too, so that what the program leaves in the pseudo-terminal when
    // it closes its side can still be read.
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    responder_ = [](const Bytes&) { return Bytes{kAck}; };
    thread_ = std::thread([this] { run(); });
}

LinePacedCoder::~LinePacedCoder() {
    stop_ = true;
    wake();
    thread_.join();
    ::close(wake_);
    ::close(master_);
    ::close(slave_);
}

void LinePacedCoder::wake() {
    const uint64_t one = 1;
    (void)!::write(wake_, &one, sizeof one);
}

void LinePacedCoder::setResponder(std::function<Bytes(const Bytes&)> responder) {
    std::lock_guard lock(mutex_);
    responder_ = std::move(responder);
}

void LinePacedCoder::setReading(bool on) {
    reading_ = on;
    wake();
}

std::vector<LinePacedCoder::ReceivedFrame> LinePacedCoder::frames() const {
    std::lock_guard lock(mutex_);
    return frames_;
}

Bytes LinePacedCoder::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::size_t LinePacedCoder::receivedCount() const {
    std::lock_guard lock(mutex_);
    return received_.size();
}

double LinePacedCoder::lastByteAt() const {
    std::lock_guard lock(mutex_);
    return lastAt_;
}

bool LinePacedCoder::waitForBytes(std::size_t count, double timeout) const {
    const double end = Now() + timeout;
    while (receivedCount() < count) {
        if (Now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void LinePacedCoder::complete(const Bytes& frame, double first, double last,
                              std::vector<std::pair<double, uint8_t>>& out, double& txFree) {
    std::function<Bytes(const Bytes&)> responder;
    {
        std::lock_guard lock(mutex_);
        frames_.push_back({frame, first, last});
        responder = responder_;
    }
    if (!answering_ || !responder) return;
    const Bytes answer = responder(frame);
    // Each answer byte reaches the program when it has fully crossed the line.
    double t = std::max(last + options_.answerSeconds, txFree);
    for (uint8_t b : answer) {
        t += byteSeconds_;
        out.emplace_back(t, b);
    }
    txFree = t;
}

void LinePacedCoder::onByte(uint8_t byte, double at, std::vector<std::pair<double, uint8_t>>& out, double& txFree) {
    {
        std::lock_guard lock(mutex_);
        received_.push_back(byte);
        lastAt_ = at;
    }
    if (partial_.empty()) {
        if (byte == kEnq) {
            complete(Bytes{kEnq}, at, at, out, txFree);
        } else if (byte == kStx) {
            partial_.push_back(byte);
            partialFirst_ = at;
        }
        return;  // a stray byte outside a frame is only recorded
    }
    partial_.push_back(byte);
    const std::size_t n = partial_.size();
    if (n >= 5 && partial_[n - 2] == kEtx) {
        uint8_t sum = 0;
        for (uint8_t b : partial_) sum ^= b;
        if (sum == 0) {
            const Bytes frame = std::move(partial_);
            partial_.clear();
            complete(frame, partialFirst_, at, out, txFree);
        }
    }
}

void LinePacedCoder::run() {
    // A coder is hardware that keeps its timing whatever the computer does: where the system
    // allows it, the simulated one runs ahead of ordinary threads so that a busy machine does not
    // make it late (the program under test keeps its ordinary priority).
    sched_param param{};
    param.sched_priority = 1;
    ::pthread_setschedparam(::pthread_self(), SCHED_FIFO, &param);
    std::vector<std::pair<double, uint8_t>> pendingOut;  // (time it has crossed the line, byte)
    std::deque<std::pair<double, uint8_t>> out;
    double txFree = 0;
    // The receiving line: while a transmission is known to run, the slot of the next byte ends
    // at rxFree + one byte time; bytes are read one slot at a time, never ahead of their slot.
    bool rxBusy = false;
    double rxFree = 0;
    uint8_t buf[4096];
    while (!stop_) {
        double now = Now();
        // Answer bytes whose time has come.
        Bytes chunk;
        while (!out.empty() && out.front().first <= now) {
            chunk.push_back(out.front().second);
            out.pop_front();
        }
        if (!chunk.empty()) (void)!::write(master_, chunk.data(), chunk.size());

        if (reading_) {
            if (!rxBusy) {
                pollfd p{master_, POLLIN, 0};
                if (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
                    // A byte is there: it is on the line from now on and arrives one byte time later.
                    rxBusy = true;
                    rxFree = now;
                }
            }
            if (rxBusy && now >= rxFree + byteSeconds_) {
                const std::size_t slots =
                    std::min<std::size_t>(sizeof buf, std::size_t(std::floor((now - rxFree) / byteSeconds_)));
                const ssize_t got = ::read(master_, buf, slots);
                const std::size_t n = got > 0 ? std::size_t(got) : 0;
                for (std::size_t k = 0; k < n; ++k) onByte(buf[k], rxFree + double(k + 1) * byteSeconds_, pendingOut, txFree);
                rxFree += double(n) * byteSeconds_;
                if (n < slots) rxBusy = false;  // the line ran dry: the next byte starts a new transmission
                for (auto& o : pendingOut) out.push_back(o);
                pendingOut.clear();
                std::sort(out.begin(), out.end());
            }
        } else {
            rxBusy = false;
        }

        // Sleep until the next answer byte, the next receive slot, a byte to read, or a wake-up.
        now = Now();
        double until = 1e9;
        if (!out.empty()) until = std::min(until, out.front().first);
        if (reading_ && rxBusy) until = std::min(until, rxFree + byteSeconds_);
        pollfd fds[2] = {{wake_, POLLIN, 0}, {master_, short(reading_ && !rxBusy ? POLLIN : 0), 0}};
        const timespec timeout = ToTimespec(until - now);
        ::ppoll(fds, 2, until < 1e8 ? &timeout : nullptr, nullptr);
        if (fds[0].revents & POLLIN) {
            uint64_t v;
            (void)!::read(wake_, &v, sizeof v);
        }
    }
}
