#pragma once
// Runs a piece of a test in a forked child process: as another user (file permissions then hold
// as they do for an operator, and the test process stays root), possibly in a folder entered
// before the switch, or under a limit of its address space (what reading a file costs is then
// checked, not only how large the file is). The child hands back a text and ends with _exit, so
// nothing of the test process runs twice.
#include <cstddef>
#include <functional>
#include <string>

struct ChildOptions {
    bool asNobody = false;          // become user and group "nobody" (65534) for good
    // Entered before the switch: the work reaches its files by names relative to it, where the
    // other user may not pass the folders above it (a temporary folder only its owner may enter).
    std::string workingFolder = "";
    std::size_t addressSpace = 0;   // RLIMIT_AS in bytes; 0 for no limit
};

struct ChildOutcome {
    enum Ending { Returned, CannotSwitch, Died } ending = Died;
    std::string text;  // what the work returned (Returned), or how the child ended (Died: what it
                       // threw, or the signal or status it ended with)
};

ChildOutcome RunInChild(const std::function<std::string()>& work, ChildOptions options = {});

// Address-space limits mean nothing under AddressSanitizer, which reserves terabytes up front.
#if defined(__SANITIZE_ADDRESS__)
#define RDS_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RDS_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef RDS_ADDRESS_SANITIZER
#define RDS_ADDRESS_SANITIZER 0
#endif
