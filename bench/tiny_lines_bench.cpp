// Reading a 64 MiB configuration file of tiny lines (the largest a file may be) through the INI
// access: each file is read once in a child process of its own, which reports its peak memory
// (getrusage: maximum resident set) and the time of the read. Kinds of lines: section headers
// "[", empty lines (LF and CR LF), and keys of one section each with a name of its own. The
// program exits non-zero when a read fails or its peak memory grows by more than eight times the
// file's size (the text itself, and for keys each of its own name the index of them).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "fakes/FakePlatform.h"
#include "fakes/TinyLines.h"
#include "platform/Profile.h"

namespace {

constexpr std::size_t Size = std::size_t(64) << 20;

long PeakKiB() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main() {
    FakePlatform platform;
    const std::string file = platform.dir + "/data/tiny.rds";
    struct Kind {
        const char* name;
        const char* line;
        bool numbered;
    } kinds[] = {{"headers \"[\"", "[\n", false},
                 {"empty lines (LF)", "\n", false},
                 {"empty lines (CR LF)", "\r\n", false},
                 {"keys \"k<n>=\"", "", true}};
    bool ok = true;
    std::printf("%-22s %10s %14s %14s %10s\n", "64 MiB of", "read (s)", "peak (MiB)", "growth (MiB)", "x size");
    for (const auto& kind : kinds) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << TinyLines(kind.line, kind.numbered, Size);
        int fds[2];
        if (::pipe(fds) != 0) return 2;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            const long before = PeakKiB();
            const auto start = std::chrono::steady_clock::now();
            profile::Read(file, "S", "k1", "");
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const bool read = profile::ReadProblem(file).empty();
            char line[128];
            const int n = std::snprintf(line, sizeof line, "%d %f %ld %ld", read ? 1 : 0, seconds, before, PeakKiB());
            if (::write(fds[1], line, std::size_t(n)) != n) ::_exit(3);
            ::_exit(0);
        }
        ::close(fds[1]);
        char line[128] = {};
        const ssize_t got = ::read(fds[0], line, sizeof line - 1);
        ::close(fds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        int read = 0;
        double seconds = 0;
        long before = 0, peak = 0;
        if (got <= 0 || std::sscanf(line, "%d %lf %ld %ld", &read, &seconds, &before, &peak) != 4 || !read) {
            std::printf("%-22s the read failed\n", kind.name);
            ok = false;
            continue;
        }
        const double growth = double(peak - before) / 1024.0;
        std::printf("%-22s %10.3f %14.1f %14.1f %10.2f\n", kind.name, seconds, double(peak) / 1024.0, growth,
                    growth / double(Size >> 20));
        ok = ok && growth <= 8.0 * double(Size >> 20);
    }
    std::remove(file.c_str());
    return ok ? 0 : 1;
}
