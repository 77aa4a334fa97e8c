#pragma once
// The main of a benchmark program that measures against one rig (a port, a test coder, the
// process-wide objects): the rig lives exactly as long as the benchmarks run, and the program
// fails when a measured figure broke its limit.
#include <benchmark/benchmark.h>

template <class Rig>
int RunBenchmarksOnRig(int& argc, char** argv, Rig*& current, const bool& limitsBroken) {
    benchmark::Initialize(&argc, argv);
    {
        Rig rig;
        current = &rig;
        benchmark::RunSpecifiedBenchmarks();
        current = nullptr;
    }
    benchmark::Shutdown();
    return limitsBroken ? 1 : 0;
}
