#pragma once

#include <deque>
#include <string>

namespace tesmoral::testkit {

// The monkey's action log: every action and every answer it gave, tagged
// with the seed and step, so that a failing run can be replayed. Only the
// tail is kept; with TESMORAL_MONKEY_VERBOSE set, every line is also printed
// as it is added. While a log is alive, a crash (a fatal signal, or a report
// of the address sanitizer) prints its tail before the process dies.
class MonkeyLog {
public:
    MonkeyLog();
    ~MonkeyLog();
    MonkeyLog(const MonkeyLog&) = delete;
    MonkeyLog& operator=(const MonkeyLog&) = delete;

    void StartStep(unsigned seed, int step);
    void Add(const std::string& line);
    std::string Tail() const;

private:
    std::deque<std::string> lines_;
    unsigned seed_ = 0;
    int step_ = 0;
    bool verbose_ = false;
};

}  // namespace tesmoral::testkit
