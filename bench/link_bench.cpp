// The link through the real serial backend and Qt's event pump against a coder on the master
// side of a pseudo-terminal (its own thread, answering at once):
//  - SendExchange: 1,000 send exchanges; the link's own time per frame is the exchange time
//    minus the coder's answer delay (from the frame's last byte read to the ACK written). Must
//    stay under 1 ms.
//  - AckWaitCpu: a full 15 s acknowledgement wait with a silent coder; the process's CPU time
//    over that wait must stay under 2 % of one core.
// The program exits non-zero when a limit is broken.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "fakes/FakePlatform.h"
#include "link/Commands.h"
#include "link/FrameExchange.h"
#include "link/LinkState.h"
#include "link/SerialPortLink.h"
#include "platform/qt/QtEventPump.h"
#include "platform/qt/QtSerialPort.h"
#include "records/ConfigData.h"

#include "RigRunner.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t FrameSize = 9;  // a PI frame
bool LimitsBroken = false;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

// The coder: reads whole frames from the master side and ACKs each one at once (or stays
// silent), adding up its own answer delay.
class ThreadCoder {
public:
    explicit ThreadCoder(int master) : master_(master), thread_([this] { run(); }) {}
    ~ThreadCoder() {
        stop_ = true;
        thread_.join();
    }
    std::atomic<bool> silent{false};
    std::atomic<long long> answerNanos{0};
    std::atomic<long> frames{0};

private:
    void run() {
        uint8_t buf[256];
        std::size_t have = 0;
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 500) <= 0) continue;
            const ssize_t n = ::read(master_, buf + have, sizeof buf - have);
            if (n <= 0) continue;
            have += std::size_t(n);
            while (have >= FrameSize) {
                const auto got = Clock::now();
                std::memmove(buf, buf + FrameSize, have - FrameSize);
                have -= FrameSize;
                ++frames;
                if (silent) continue;
                const uint8_t ack = ACK;
                (void)!::write(master_, &ack, 1);
                answerNanos += std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - got).count();
            }
        }
    }
    int master_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// The pseudo-terminal, the real platform services and the port opened through the link.
struct Rig {
    Rig() {
        termios raw{};
        cfmakeraw(&raw);
        char name[128] = {};
        if (::openpty(&master, &slave, name, &raw, nullptr) != 0) std::abort();
        ThePlatform().clock = &clock;
        ThePlatform().pump = &pump;
        ResetLinkState();
        TheConfigData = std::make_unique<ConfigData>();
        TheConfigData->SetSatellite(false);
        LinkOk = OpenSerialPort(&port, std::string(name), "9600,N,8,2", true);
        if (!LinkOk) std::abort();
        coder = std::make_unique<ThreadCoder>(master);
    }
    ~Rig() {
        coder.reset();
        port.close();
        ResetLinkState();
        TheConfigData.reset();
        ::close(master);
        ::close(slave);
    }
    FakePlatform fake;  // folders and message recorder
    SystemClock clock;
    struct CountingPump : EventPump {
        QtEventPump real;
        long turns = 0;
        void pump() override {
            ++turns;
            real.pump();
        }
        void waitFor(double seconds) override {
            ++turns;
            real.waitFor(seconds);
        }
    } pump;
    QtSerialPort port;
    int master = -1, slave = -1;
    std::unique_ptr<ThreadCoder> coder;
};

Rig* TheRig = nullptr;

void BM_SendExchange(benchmark::State& state) {
    Rig& rig = *TheRig;
    rig.coder->silent = false;
    const long framesBefore = rig.coder->frames;
    const long long answerBefore = rig.coder->answerNanos;
    double total = 0;
    long failures = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        SendPi(5, 0, 18);
        total += Seconds(start, Clock::now());
        if (LastError != 0) ++failures;
    }
    const long n = long(state.iterations());
    const double answer = (rig.coder->answerNanos - answerBefore) / 1e9;
    const double ownPerFrame = (total - answer) / double(n);
    state.counters["link_ms_per_frame"] = ownPerFrame * 1e3;
    state.counters["coder_ms_per_frame"] = answer / double(n) * 1e3;
    state.counters["failures"] = double(failures);
    state.counters["frames_seen"] = double(rig.coder->frames - framesBefore);
    if (ownPerFrame >= 1e-3 || failures > 0) {
        LimitsBroken = true;
        std::fprintf(stderr, "link time per frame %.3f ms (limit 1 ms), %ld failures\n", ownPerFrame * 1e3, failures);
    }
}
BENCHMARK(BM_SendExchange)->Iterations(1000)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_AckWaitCpu(benchmark::State& state) {
    Rig& rig = *TheRig;
    rig.coder->silent = true;
    for (auto _ : state) {
        const auto start = Clock::now();
        const double cpu0 = CpuSeconds();
        const long turns0 = rig.pump.turns;
        SendPi(5, 0, 18);  // no ACK: ends after 15 s with 12
        const double cpu = CpuSeconds() - cpu0;
        const double wall = Seconds(start, Clock::now());
        const double percent = 100.0 * cpu / wall;
        state.counters["cpu_percent"] = percent;
        state.counters["wait_s"] = wall;
        state.counters["turns"] = double(rig.pump.turns - turns0);
        state.counters["last_error"] = LastError;
        if (percent >= 2.0 || LastError != 12) {
            LimitsBroken = true;
            std::fprintf(stderr, "CPU during the acknowledgement wait %.2f %% (limit 2 %%), LastError %d\n", percent,
                         int(LastError));
        }
    }
    rig.coder->silent = false;
}
BENCHMARK(BM_AckWaitCpu)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return RunBenchmarksOnRig(argc, argv, TheRig, LimitsBroken);
}
