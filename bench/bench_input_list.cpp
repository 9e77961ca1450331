// The input list at the scale of 100 000 rows: loading a list file, the check operations,
// removing checked rows and saving, each with a view attached that refreshes the enabled states
// after every change.
#include "rendomat/persistence/InputFileList.h"
#include "rendomat/persistence/InputListActions.h"

#include "bench_process.h"
#include "input_list_files.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;
using rendomat::InputFileList;

namespace {

constexpr int kRows = morvek::bench::kListRows;

// What the main window does on every change: recompute the enabled states.
class RefreshingView : public rendomat::InputFileListObserver {
public:
    explicit RefreshingView(InputFileList& list) : list_(list) { list_.AddObserver(this); }
    ~RefreshingView() override { list_.RemoveObserver(this); }
    void ListChanged() override {
        auto states = rendomat::GetInputListActionStates(list_, 0, "Open directory \"%s\"");
        benchmark::DoNotOptimize(states);
    }
    void RowsInserted(int first, int last) override { rows_ += last - first + 1; }

private:
    InputFileList& list_;
    int rows_ = 0;
};

morvek::bench::InputListFiles& SharedFiles() {
    return morvek::bench::InputListFiles::Shared();
}

// The largest resident set of this program so far, in megabytes: the memory figure of the list.
void CountMaxRss(benchmark::State& state) {
    state.counters["max_rss_mb"] = morvek::bench::MaxRssMb();
}

std::unique_ptr<InputFileList> LoadedList() {
    auto list = std::make_unique<InputFileList>();
    list->LoadFileList(SharedFiles().missingList);
    return list;
}

void BM_LoadFileList(benchmark::State& state, bool existing) {
    const std::string& file = existing ? SharedFiles().existingList : SharedFiles().missingList;
    for (auto _ : state) {
        InputFileList list;
        RefreshingView view(list);
        list.LoadFileList(file);
        benchmark::DoNotOptimize(list.Count());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    CountMaxRss(state);
}
BENCHMARK_CAPTURE(BM_LoadFileList, missing_files, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadFileList, existing_files, true)->Unit(benchmark::kMillisecond);

// Adding rows one at a time, each followed by the view's refresh: must grow linearly. A short
// sweep is enough to show the growth.
void BM_AddToListOneByOne(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    std::vector<std::string> paths;
    for (int i = 0; i < rows; ++i)
        paths.push_back("/nonexistent/clips/clip " + std::to_string(i) + ".avi");
    for (auto _ : state) {
        InputFileList list;
        RefreshingView view(list);
        for (const auto& path : paths)
            list.AddToList(path);
        benchmark::DoNotOptimize(list.Count());
    }
    state.SetComplexityN(rows);
}
BENCHMARK(BM_AddToListOneByOne)
    ->RangeMultiplier(4)
    ->Range(1000, 16000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_CheckAll(benchmark::State& state) {
    auto list = LoadedList();
    RefreshingView view(*list);
    for (auto _ : state) {
        state.PauseTiming();
        list->InvertChecks(); // all unchecked
        state.ResumeTiming();
        list->CheckAll();
    }
}
BENCHMARK(BM_CheckAll)->Unit(benchmark::kMillisecond);

void BM_InvertChecks(benchmark::State& state) {
    auto list = LoadedList();
    RefreshingView view(*list);
    for (auto _ : state)
        list->InvertChecks();
}
BENCHMARK(BM_InvertChecks)->Unit(benchmark::kMillisecond);

// Every other row checked: the worst case, 50 000 separate runs.
void BM_RemoveChecked(benchmark::State& state) {
    std::unique_ptr<InputFileList> list;
    std::unique_ptr<RefreshingView> view;
    for (auto _ : state) {
        state.PauseTiming();
        view.reset();
        list = LoadedList();
        for (int i = 0; i < kRows; i += 2)
            list->SetChecked(i, false);
        view = std::make_unique<RefreshingView>(*list);
        state.ResumeTiming();
        list->RemoveChecked();
        benchmark::DoNotOptimize(list->Count());
    }
    CountMaxRss(state);
}
BENCHMARK(BM_RemoveChecked)->Unit(benchmark::kMillisecond);

void BM_SaveFileList(benchmark::State& state) {
    auto list = LoadedList();
    for (auto _ : state)
        list->SaveFileList(SharedFiles().saveTarget);
}
BENCHMARK(BM_SaveFileList)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
