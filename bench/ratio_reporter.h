#pragma once

// A console reporter that also keeps the time per iteration of every
// benchmark (CPU time, or wall-clock time for benchmarks of whole processes
// and files), so that a benchmark program can print ratios of two benchmarks
// measured in the same run. With --benchmark_repetitions it takes the median
// of the repetitions.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tesmoral::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    enum class Clock { Cpu, Wall };
    explicit RatioReporter(Clock clock = Clock::Cpu) : clock_(clock) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                errors_ = true;
                continue;
            }
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                samples_[name].push_back(TimeOf(run));
            } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians_[name] = TimeOf(run);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Median time per iteration of the named benchmark, in the unit it
    // reports in; nothing when it did not run.
    std::optional<double> Time(const std::string& name) const {
        if (const auto median = medians_.find(name); median != medians_.end()) return median->second;
        const auto found = samples_.find(name);
        if (found == samples_.end() || found->second.empty()) return std::nullopt;
        std::vector<double> times = found->second;
        std::sort(times.begin(), times.end());
        const size_t n = times.size();
        return n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    }

    // Whether any benchmark stopped with an error.
    bool AnyError() const { return errors_; }

private:
    double TimeOf(const Run& run) const {
        return clock_ == Clock::Cpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
    }

    Clock clock_;
    bool errors_ = false;
    std::map<std::string, std::vector<double>> samples_;
    std::map<std::string, double> medians_;
};

}  // namespace tesmoral::bench
