// Listing and numbering 300 USB serial adapters over a fake device tree (sysfs, device nodes,
// udev's links), as the setup window and every opening of a port do. Each use must stay well
// under 50 ms. In every twenty adapters two carry one serial number, as cheap adapters do.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "fakes/FakeDeviceTree.h"
#include "fakes/FakePlatform.h"
#include "platform/PortNumbering.h"
#include "platform/SerialDevices.h"

namespace {

constexpr int kAdapters = 300;

class Machine {
public:
    Machine() {
        for (int i = 0; i < kAdapters; ++i) {
            char text[5][64];
            std::snprintf(text[0], sizeof text[0], "ttyUSB%d", i);
            std::snprintf(text[1], sizeof text[1], "usb-FTDI_FT232R_USB_UART_S%d-if00-port0", i % 20 == 1 ? i - 1 : i);
            std::snprintf(text[2], sizeof text[2], "pci-0000:00:14.0-usb-0:%d:1.0-port0", i + 1);
            std::snprintf(text[3], sizeof text[3], "1-%d", i + 1);
            std::snprintf(text[4], sizeof text[4], "S%d", i % 20 == 1 ? i - 1 : i);
            names_.insert(names_.end(), std::begin(text), std::end(text));
        }
        std::vector<FakeDevice> devices;
        for (std::size_t at = 0; at < names_.size(); at += 5)
            devices.push_back({names_[at].c_str(), names_[at + 1].c_str(), names_[at + 2].c_str(),
                               names_[at + 3].c_str(), "FT232R USB UART", names_[at + 4].c_str()});
        tree.boot(devices);
    }

    FakePlatform platform;  // the numbering file lives in its program folder
    FakeTree tree{platform.dir + "/root"};

private:
    std::vector<std::string> names_;
};

void BM_ListSerialDevices(benchmark::State& state) {
    Machine machine;
    std::size_t listed = 0;
    for (auto _ : state) listed = ListSerialDevices(machine.tree.root()).size();
    if (listed != std::size_t(kAdapters)) state.SkipWithError("not every adapter was listed");
}
BENCHMARK(BM_ListSerialDevices)->Unit(benchmark::kMillisecond);

// A use once the numbers are in the file: list, read the file, number, nothing to write.
void BM_ListAndNumberPorts(benchmark::State& state) {
    Machine machine;
    PortNumbering numbering([root = machine.tree.root()] { return ListSerialDevices(root); }, "");
    numbering.ports();
    std::size_t numbered = 0;
    for (auto _ : state) numbered = numbering.ports().size();
    if (numbered != std::size_t(kAdapters)) state.SkipWithError("not every adapter was numbered");
}
BENCHMARK(BM_ListAndNumberPorts)->Unit(benchmark::kMillisecond);

// The first start: every adapter is numbered and the file written.
void BM_NumberPortsAtFirstStart(benchmark::State& state) {
    Machine machine;
    const std::string root = machine.tree.root();
    for (auto _ : state) {
        state.PauseTiming();
        std::remove((machine.platform.folders.dataFolder() + "/" + PortNumbering::FileName).c_str());
        PortNumbering numbering([root] { return ListSerialDevices(root); }, "");
        state.ResumeTiming();
        benchmark::DoNotOptimize(numbering.ports());
    }
}
BENCHMARK(BM_NumberPortsAtFirstStart)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
