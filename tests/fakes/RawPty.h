#pragma once
// A pseudo-terminal pair for the tests that put a coder on a real line: raw mode (no echo, no line
// editing, every byte as it is), the master side not blocking, so that a test coder reading it from
// the event loop never stalls the program. The slave's path is what the program opens as its port.
#include <fcntl.h>
#include <pty.h>
#include <termios.h>

#include <string>

// Opens the pair; the slave's path, or "" when no pseudo-terminal could be had.
inline std::string OpenRawPty(int& master, int& slave) {
    termios raw{};
    cfmakeraw(&raw);
    char name[128] = {};
    if (::openpty(&master, &slave, name, &raw, nullptr) != 0) return "";
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    return name;
}
