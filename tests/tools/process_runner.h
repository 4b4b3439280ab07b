#pragma once

#include <string>
#include <vector>

namespace tesmoral::testkit {

struct ProcessResult {
    int ExitCode = -1;  // -1 when the program did not exit normally
    std::string Out;
    std::string Err;
};

// Runs the program with the arguments (no shell), with the given variables
// ("NAME=value") added to this process's environment, and collects what it
// prints. Throws std::runtime_error when it cannot be started.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& extraEnvironment = {});

// The full path of a program found on PATH, or empty.
std::string FindOnPath(const std::string& name);

}  // namespace tesmoral::testkit
