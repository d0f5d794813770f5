// This test program started again, in a fresh process, with some environment
// variables changed. GLib and GIO fix their folders, schema sources and
// settings backend once per process, so a test that changes those runs the
// code under test in a process of its own: a probe of the test file's, set
// off by one of the variables and answering through the exit code before any
// test runs.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// Exit codes of the fresh process itself are 0..255; these say it had none.
constexpr int kFreshProcessNotStarted = -1;
constexpr int kFreshProcessTimedOut = -2;
constexpr int kFreshProcessCrashed = -3;

// Runs this program with the environment changed by `overrides` (an empty
// value unsets the variable) and returns its exit code.
inline int RunThisProgramWith(const std::map<std::string, std::string>& overrides)
{
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        if (!overrides.count(variable.substr(0, variable.find('='))))
            variables.push_back(variable);
    }
    for (const auto& [name, value] : overrides) {
        if (!value.empty())
            variables.push_back(name + "=" + value);
    }
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    char program[] = "unit_tests";
    char* argv[] = {program, nullptr};

    pid_t child = 0;
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv, envp.data()) != 0)
        return kFreshProcessNotStarted;
    // Wait with a deadline, so that a stuck probe fails its case instead of the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return kFreshProcessTimedOut;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : kFreshProcessCrashed;
}
