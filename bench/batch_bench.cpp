// gu2013 running CSV batches of payroll and package cases, as a payroll
// office runs it: the time per row and the peak memory of the whole
// process. The CSV files are made once in a temporary folder; the output
// goes to /dev/null. Ten thousand rows beside a million show that memory
// does not grow with the file. The monthly batch in JSON with and without
// --explain gives the cost of the working per row; without it the batch
// records nothing.

#include "childprocess.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The temporary folder of the CSV files, removed when the bench ends.
class CsvFolder {
public:
    CsvFolder() {
        std::string pattern = (fs::temp_directory_path() / "gu_batch_bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder_ = pattern;
    }
    ~CsvFolder() {
        std::error_code ec;
        if (!folder_.empty()) fs::remove_all(folder_, ec);
    }

    // A file of `rows` cases for the command, made on first use.
    std::string Csv(const std::string& command, long rows) {
        const std::string path = (fs::path(folder_) / (command + std::to_string(rows) + ".csv")).string();
        if (made_[path]) return path;
        std::ofstream out(path);
        if (command == "monthly") {
            out << "id,age,salary,employer-medical,beneficiaries\n";
            for (long i = 1; i <= rows; ++i)
                out << 'E' << i << ',' << 20 + i % 50 << ',' << 5000 + (i * 37) % 60000 << ',' << (i % 3) * 500 << ','
                    << i % 4 << '\n';
        } else {
            out << "id,age,amount,employee-medical,members\n";
            for (long i = 1; i <= rows; ++i)
                out << 'E' << i << ',' << 20 + i % 50 << ',' << 3000 + (i * 37) % 60000 << ',' << (i % 3) * 500
                    << ',' << i % 4 << '\n';
        }
        made_[path] = true;
        return path;
    }

private:
    std::string folder_;
    std::map<std::string, bool> made_;
};

CsvFolder& Folder() {
    static CsvFolder folder;
    return folder;
}

void Batch(benchmark::State& state, const std::vector<std::string>& command) {
    const long rows = state.range(0);
    std::vector<std::string> args = command;
    args.push_back("--csv");
    args.push_back(Folder().Csv(command.front(), rows));
    gu::bench::ChildRun o;
    for (auto _ : state) {
        o = gu::bench::RunChild(GU_CLI, args);
        state.SetIterationTime(o.seconds);
    }
    if (o.exitCode != 0) state.SkipWithError("gu2013 did not run the batch");
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["per_row_us"] = o.seconds / static_cast<double>(rows) * 1e6;
    state.counters["peak_MB"] = o.peakMb;
}

void BM_MonthlyBatch(benchmark::State& state) { Batch(state, {"monthly"}); }
void BM_GrossupMonthlyBatch(benchmark::State& state) { Batch(state, {"grossup", "--monthly"}); }
void BM_MonthlyJsonBatch(benchmark::State& state) { Batch(state, {"monthly", "--format", "json"}); }
void BM_MonthlyExplainBatch(benchmark::State& state) { Batch(state, {"monthly", "--format", "json", "--explain"}); }

BENCHMARK(BM_MonthlyBatch)->Arg(10'000)->Arg(1'000'000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_GrossupMonthlyBatch)->Arg(10'000)->Arg(1'000'000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_MonthlyJsonBatch)->Arg(10'000)->Arg(1'000'000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_MonthlyExplainBatch)->Arg(10'000)->Arg(1'000'000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
