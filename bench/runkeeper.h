// SPDX-License-Identifier: MIT
// Shared by the benchmark programs that print ratios at the end: a console
// reporter that keeps one run of each benchmark to work them out from.
#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Keeps, for each benchmark, the median of its repetitions when it was
// repeated, else its one run; runs that failed are not kept.
class RunKeeper : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            if (r.error_occurred)
                continue;
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            const auto it = kept.find(r.run_name.str());
            if (median || (r.run_type == Run::RT_Iteration && (it == kept.end() || !it->second.median)))
                kept.insert_or_assign(r.run_name.str(), Kept{r, median});
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The run kept under the benchmark's full name, or null.
    const Run *find(const std::string &name) const
    {
        const auto it = kept.find(name);
        return it == kept.end() ? nullptr : &it->second.run;
    }
    // The real time per iteration of that run, in the benchmark's unit; 0 when none was kept.
    double realTime(const std::string &name) const
    {
        const Run *run = find(name);
        return run ? run->GetAdjustedRealTime() : 0;
    }
    bool isMedian(const std::string &name) const
    {
        const auto it = kept.find(name);
        return it != kept.end() && it->second.median;
    }

private:
    struct Kept {
        Run run;
        bool median;
    };
    std::map<std::string, Kept> kept;
};
