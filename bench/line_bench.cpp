// The program at the pace of a real line, against the line-paced test coder (9600 baud 8N2,
// 5 ms answer time) on a pseudo-terminal, with the real serial backend, clock and event loop.
// Figures, each measured in this one run:
//  - LocalExchange: sends, reads and 0.2 s pauses as a whole-configuration transfer makes them,
//    in Local mode. time_over_bound = the time taken over its lower bound (every byte both ways
//    at the line rate, the coder's answer times and the pauses). Limit 1.01.
//  - Pause: the 0.2 s pause (Delay). mean_s within 0.200 to 0.202.
//  - AckWaitCpu: a whole 15 s acknowledgement wait for a coder that does not answer. CPU of the
//    process over the wait, at most 0.5 % of a core.
//  - IdleMainWindow: the main window started (offscreen) and left idle for 20 s. CPU at most
//    0.2 % of a core and at most 5 wake-ups (voluntary context switches) a second.
// The program exits non-zero when a limit is broken.
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <sys/resource.h>

#include <QApplication>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <string>

#include "fakes/FakePlatform.h"
#include "fakes/LinePacedCoder.h"
#include "fakes/ScriptedCoder.h"
#include "link/CommandTable.h"
#include "link/Commands.h"
#include "link/LinkState.h"
#include "link/SerialPortLink.h"
#include "link/Utility.h"
#include "platform/Profile.h"
#include "platform/qt/QtEventPump.h"
#include "platform/qt/QtSerialPort.h"
#include "records/ConfigData.h"
#include "records/Records.h"
#include "texts/LanguageData.h"
#include "windows/common/WaitForm.h"
#include "windows/main/MainForm.h"

#include "RigRunner.h"

namespace {

bool LimitsBroken = false;

void Check(bool ok, const char* what, double value, const char* limit) {
    if (ok) return;
    LimitsBroken = true;
    std::fprintf(stderr, "%s: %.4f (limit %s)\n", what, value, limit);
}

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec) + u.ru_utime.tv_usec / 1e6 + double(u.ru_stime.tv_sec) + u.ru_stime.tv_usec / 1e6;
}

// Voluntary context switches of every thread of the process: each is a sleep that ended, that
// is a wake-up.
long WakeUps() {
    long total = 0;
    DIR* dir = ::opendir("/proc/self/task");
    if (!dir) return 0;
    while (dirent* e = ::readdir(dir)) {
        if (e->d_name[0] == '.') continue;
        std::ifstream in(std::string("/proc/self/task/") + e->d_name + "/status");
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total += std::stol(line.substr(24));
    }
    ::closedir(dir);
    return total;
}

// The coder's answers: ACK to every frame; a read request (shorter than its command's frames)
// also gets a reply of the command's size.
struct Responder {
    std::atomic<long> answerBytes{0};
    Bytes operator()(const Bytes& frame) {
        Bytes answer{ACK};
        if (frame.size() >= 5 && frame[0] == STX) {
            const int size = ReplySize(frame[1]);
            if (int(frame.size()) < size) answer = answer + Frame(frame[1], frame[2], std::string(std::size_t(size - 5), '0'));
        }
        answerBytes += long(answer.size());
        return answer;
    }
};

struct Rig {
    Rig() {
        ThePlatform().clock = &clock;
        ThePlatform().pump = &pump;
        ResetLinkState();
        TheConfigData = std::make_unique<ConfigData>();
        TheConfigData->SetSatellite(false);
        coder.setResponder([this](const Bytes& f) { return responder(f); });
        LinkOk = OpenSerialPort(&port, coder.devicePath(), "9600,N,8,2", true);
        if (!LinkOk) std::abort();
    }
    ~Rig() {
        port.close();
        ResetLinkState();
        TheConfigData.reset();
    }
    FakePlatform fake;  // folders and message recorder
    SystemClock clock;
    QtEventPump pump;
    LinePacedCoder coder;
    Responder responder;
    QtSerialPort port;
};
Rig* TheRig = nullptr;

void BM_LocalExchange(benchmark::State& state) {
    Rig& rig = *TheRig;
    rig.coder.setAnswering(true);
    const double bt = rig.coder.byteSeconds();
    const double answer = rig.coder.options().answerSeconds;
    for (auto _ : state) {
        const std::size_t frames0 = rig.coder.frames().size();
        const std::size_t bytes0 = rig.coder.receivedCount();
        const long answers0 = rig.responder.answerBytes;
        int pauses = 0, failures = 0;
        const double start = LinePacedCoder::Now();
        for (int round = 0; round < 4; ++round) {
            for (int i = 0; i < 10; ++i) {
                SendRt(int16_t(i), 7, std::string(64, char('A' + i)));
                failures += LastError != 0;
            }
            Delay(0.2);
            ++pauses;
            for (int i = 0; i < 5; ++i) {
                int16_t rotation = 0;
                std::string text;
                ReadRt(int16_t(i), rotation, text);
                failures += LastError != 0;
            }
            SendPi(5, 0, 18);
            failures += LastError != 0;
            Delay(0.2);
            ++pauses;
        }
        const double took = LinePacedCoder::Now() - start;
        const double frames = double(rig.coder.frames().size() - frames0);
        const double bytes = double(rig.coder.receivedCount() - bytes0) + double(rig.responder.answerBytes - answers0);
        const double bound = bytes * bt + frames * answer + pauses * 0.2;
        const double ratio = took / bound;
        state.counters["time_s"] = took;
        state.counters["bound_s"] = bound;
        state.counters["time_over_bound"] = ratio;
        state.counters["failures"] = failures;
        Check(ratio <= 1.01 && failures == 0, "Local exchange time over its bound", ratio, "1.01, no failure");
    }
}
BENCHMARK(BM_LocalExchange)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

void BM_Pause(benchmark::State& state) {
    double sum = 0, least = 1e9, most = 0;
    long n = 0;
    for (auto _ : state) {
        const double start = LinePacedCoder::Now();
        Delay(0.2);
        const double took = LinePacedCoder::Now() - start;
        sum += took;
        least = std::min(least, took);
        most = std::max(most, took);
        ++n;
    }
    const double mean = sum / double(n);
    state.counters["mean_s"] = benchmark::Counter(mean, benchmark::Counter::kDefaults);
    state.counters["min_s"] = least;
    state.counters["max_s"] = most;
    std::printf("pause: mean %.6f s, min %.6f s, max %.6f s over %ld\n", mean, least, most, n);
    Check(mean >= 0.200 && mean <= 0.202, "mean 0.2 s pause", mean, "0.200 to 0.202 s");
}
BENCHMARK(BM_Pause)->Iterations(25)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_AckWaitCpu(benchmark::State& state) {
    Rig& rig = *TheRig;
    rig.coder.setAnswering(false);
    for (auto _ : state) {
        const double start = LinePacedCoder::Now();
        const double cpu0 = CpuSeconds();
        const long wakes0 = WakeUps();
        SendPi(5, 0, 18);  // no ACK: ends after 15 s with 12
        const double cpu = CpuSeconds() - cpu0;
        const double wall = LinePacedCoder::Now() - start;
        const double percent = 100.0 * cpu / wall;
        state.counters["cpu_percent"] = percent;
        state.counters["wait_s"] = wall;
        state.counters["wakeups_per_s"] = double(WakeUps() - wakes0) / wall;
        state.counters["last_error"] = LastError;
        std::printf("acknowledgement wait: %.3f s, CPU %.3f %% of a core, LastError %d\n", wall, percent, int(LastError));
        Check(percent <= 0.5 && LastError == 12, "CPU % during the acknowledgement wait", percent, "0.5 %, LastError 12");
    }
    rig.coder.setAnswering(true);
}
BENCHMARK(BM_AckWaitCpu)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

void BM_IdleMainWindow(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        FakePlatform fake;
        SystemClock clock;
        QtEventPump pump;
        ThePlatform().clock = &clock;
        ThePlatform().pump = &pump;
        ResetLinkState();
        LinePacedCoder coder;
        QtSerialPort port;
        port.setDeviceLister([&coder] { return std::vector<SerialDevice>{{coder.devicePath(), coder.devicePath(), ""}}; });
        std::ofstream(fake.folders.editionFile(), std::ios::trunc) << "[Firm]\r\nFirm=NEU\r\n";
        const std::string file = fake.folders.dataFolder() + "/" + Folders::programName() + ".rds";
        profile::Write(file, "Serial Setup", "CommPort", "1");
        profile::Write(file, "Serial Setup", "Satellite", "On");
        profile::ClearCache();
        double cpu = 0, wall = 0;
        long wakes = 0;
        {
            MainForm form(&port);
            if (!form.Form_Load()) std::abort();
            QApplication::processEvents();
            state.ResumeTiming();
            const double start = LinePacedCoder::Now();
            const double cpu0 = CpuSeconds();
            const long wakes0 = WakeUps();
            QTimer::singleShot(20000, [] { QApplication::exit(0); });
            QApplication::exec();
            cpu = CpuSeconds() - cpu0;
            wakes = WakeUps() - wakes0;
            wall = LinePacedCoder::Now() - start;
            state.PauseTiming();
        }
        ReleaseRecords();
        ReleaseLanguageData();
        ReleaseConfigData();
        ReleaseWaitForm();
        ResetLinkState();
        state.ResumeTiming();
        const double percent = 100.0 * cpu / wall;
        const double perSecond = double(wakes) / wall;
        state.counters["cpu_percent"] = percent;
        state.counters["wakeups_per_s"] = perSecond;
        state.counters["idle_s"] = wall;
        std::printf("idle main window: %.1f s, CPU %.3f %% of a core, %.2f wake-ups a second\n", wall, percent, perSecond);
        Check(percent <= 0.2, "idle CPU %", percent, "0.2 %");
        Check(perSecond <= 5, "idle wake-ups a second", perSecond, "5");
    }
}
BENCHMARK(BM_IdleMainWindow)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RunBenchmarksOnRig(argc, argv, TheRig, LimitsBroken);
}
