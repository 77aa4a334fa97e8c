/*
 * Runs a test's work in a forked child and reports how it ended. The child enters the folder, then
 * becomes user and group 65534, then limits its address space, and only then runs the work. It
 * writes the work's result, or what it threw, to a pipe and leaves with _exit. The parent reads
 * the pipe to its end, reaps the child and turns its exit status into a ChildOutcome.
 */
#include "fakes/ChildProcess.h"

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>

namespace {

// Of the child's exit codes, 77 is reported as CannotSwitch with no text, and 70 as Died with
// whatever text the child wrote.
constexpr int CannotSwitchExit = 77;
constexpr int ThrewExit = 70;

// Supplementary groups and group IDs are changed first, because once the user IDs are no longer
// root the process may not change its groups.
bool BecomeNobody() {
    constexpr uid_t Nobody = 65534;
    constexpr gid_t NoGroup = 65534;
    return ::setgroups(0, nullptr) == 0 && ::setresgid(NoGroup, NoGroup, NoGroup) == 0 &&
           ::setresuid(Nobody, Nobody, Nobody) == 0;
}

// Carries on after partial writes and interrupted calls; any other failure drops the rest without
// a word.
void WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += std::size_t(n);
    }
}

}  // namespace

ChildOutcome RunInChild(const std::function<std::string()>& work, ChildOptions options) {
    ChildOutcome outcome;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        outcome.text = std::strerror(errno);
        return outcome;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        outcome.text = std::strerror(errno);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return outcome;
    }
    if (child == 0) {
        ::close(pipeFds[0]);
        if (!options.workingFolder.empty() && ::chdir(options.workingFolder.c_str()) != 0) {
            WriteAll(pipeFds[1], "cannot enter " + options.workingFolder + ": " + std::strerror(errno));
            ::_exit(ThrewExit);
        }
        if (options.asNobody && !BecomeNobody()) ::_exit(CannotSwitchExit);
        if (options.addressSpace) {
            const rlimit limit{options.addressSpace, options.addressSpace};
            if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(CannotSwitchExit);
        }
        // An exception must not reach the test framework of the child, which would go on with the
        // next tests: the child ends, and the test says how.
        try {
            WriteAll(pipeFds[1], work());
        } catch (const std::exception& e) {
            WriteAll(pipeFds[1], std::string("threw ") + e.what());
            ::_exit(ThrewExit);
        } catch (...) {
            WriteAll(pipeFds[1], "threw something");
            ::_exit(ThrewExit);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    // The pipe is read to its end before waiting, so a child that writes more than the pipe holds
    // is not left blocked while the parent waits for it to exit. The end of the pipe only comes
    // because the parent closed its own write end above.
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, std::size_t(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        outcome.ending = ChildOutcome::Returned;
        outcome.text = text;
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == CannotSwitchExit) {
        outcome.ending = ChildOutcome::CannotSwitch;
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == ThrewExit) {
        outcome.text = text;
    } else {
        // For example, a child ended by signal 9 gives "killed by signal 9 (" followed by the
        // system's name for that signal and ")".
        outcome.text = WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status)) + " (" +
                                                 strsignal(WTERMSIG(status)) + ")"
                                           : "exit status " + std::to_string(WEXITSTATUS(status));
    }
    return outcome;
}
