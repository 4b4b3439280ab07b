/*
 * Keeps the last 40 action lines and mirrors them as plain bytes in a static buffer, from which a
 * crash handler can print them. Add refreshes the buffer before it returns, so the newest line is
 * there when the next action crashes. The handlers and the buffer belong to the process, not to
 * one log: a second log would overwrite the buffer, and destroying either one removes the handlers
 * for both.
 */
#include "tests/app/monkey_log.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

#include "tests/app/address_sanitizer.h"

#if defined(TESMORAL_MONKEY_UNDER_ASAN) && __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define TESMORAL_MONKEY_SANITIZER_CALLBACK 1
#endif

namespace tesmoral::testkit {

namespace {

constexpr size_t kTailLines = 40;

// The tail as plain bytes, rewritten after every line, so that a signal
// handler can write it without allocating.
char crashText[kTailLines * 200 + 256];
size_t crashLength = 0;

void WriteCrashText() {
    const char head[] = "\n*** the monkey crashed; the tail of its log:\n";
    ssize_t ignored = ::write(STDERR_FILENO, head, sizeof head - 1);
    ignored = ::write(STDERR_FILENO, crashText, crashLength);
    (void)ignored;
}

void OnFatalSignal(int signal) {
    WriteCrashText();
    // The default action is restored first, so that the raised signal ends the process with its
    // original cause instead of coming back here.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

}  // namespace

MonkeyLog::MonkeyLog() : verbose_(std::getenv("TESMORAL_MONKEY_VERBOSE") != nullptr) {
    for (int s : kFatalSignals) std::signal(s, OnFatalSignal);
#ifdef TESMORAL_MONKEY_SANITIZER_CALLBACK
    __sanitizer_set_death_callback(WriteCrashText);
#endif
}

MonkeyLog::~MonkeyLog() {
    for (int s : kFatalSignals) std::signal(s, SIG_DFL);
#ifdef TESMORAL_MONKEY_SANITIZER_CALLBACK
    __sanitizer_set_death_callback(nullptr);
#endif
    crashLength = 0;
}

void MonkeyLog::StartStep(unsigned seed, int step) {
    seed_ = seed;
    step_ = step;
}

void MonkeyLog::Add(const std::string& line) {
    lines_.push_back("seed " + std::to_string(seed_) + " step " + std::to_string(step_) + ": " + line);
    if (verbose_) std::printf("%s\n", lines_.back().c_str());
    while (lines_.size() > kTailLines) lines_.pop_front();
    const std::string tail = Tail();
    crashLength = std::min(tail.size(), sizeof crashText);
    // When the tail exceeds the 8256 bytes of the buffer, the oldest bytes are dropped: of 9000
    // bytes the first 744 go, which may cut into a line.
    std::memcpy(crashText, tail.data() + (tail.size() - crashLength), crashLength);
}

std::string MonkeyLog::Tail() const {
    std::string text;
    for (const std::string& line : lines_) text += line + "\n";
    return text;
}

}  // namespace tesmoral::testkit
