// The input list at 100 000 rows through the main window (offscreen): its list view over the
// item model, each operation started from its action and timed until the window has handled
// every event it caused (layout, repaint, enabled states). The program's largest resident set
// is reported as max_rss_mb; this program holds nothing else, so it is the list's memory.
#include "input_list_files.h"
#include "ui_bench_support.h"

#include "rendomat/persistence/InputFileList.h"

#include <benchmark/benchmark.h>

#include <memory>

using morvek::bench::Converter;
using morvek::bench::InputListFiles;

namespace {

Converter& SharedConverter() {
    static Converter converter;
    return converter;
}

rendomat::InputFileList& List() {
    return *SharedConverter().Context().InputList;
}

void Empty() {
    List().CheckAll();
    List().RemoveChecked();
    Converter::Settle();
}

// The list as loaded from the list file of missing files, all rows checked.
void LoadFresh() {
    Empty();
    SharedConverter().TriggerWithFile("actLoadFileList", InputListFiles::Shared().missingList);
}

void Finish(benchmark::State& state) {
    state.counters["rows"] = static_cast<double>(List().Count());
    state.counters["max_rss_mb"] = morvek::bench::MaxRssMb();
}

void BM_ViewLoadFileList(benchmark::State& state, bool existing) {
    const auto& files = InputListFiles::Shared();
    for (auto _ : state) {
        state.PauseTiming();
        Empty();
        state.ResumeTiming();
        SharedConverter().TriggerWithFile("actLoadFileList",
                                          existing ? files.existingList : files.missingList);
    }
    Finish(state);
}
BENCHMARK_CAPTURE(BM_ViewLoadFileList, missing_files, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_ViewLoadFileList, existing_files, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

void BM_ViewCheckAll(benchmark::State& state) {
    LoadFresh();
    for (auto _ : state) {
        state.PauseTiming();
        SharedConverter().Trigger("actInvertSelection"); // all unchecked
        state.ResumeTiming();
        SharedConverter().Trigger("actCheckAll");
    }
    Finish(state);
}
BENCHMARK(BM_ViewCheckAll)->Unit(benchmark::kMillisecond);

void BM_ViewInvertChecks(benchmark::State& state) {
    LoadFresh();
    for (auto _ : state)
        SharedConverter().Trigger("actInvertSelection");
    Finish(state);
}
BENCHMARK(BM_ViewInvertChecks)->Unit(benchmark::kMillisecond);

// Every other row checked: the worst case, 50 000 separate runs of rows to remove.
void BM_ViewRemoveChecked(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        LoadFresh();
        {
            rendomat::InputFileListUpdate update(List());
            for (int i = 0; i < morvek::bench::kListRows; i += 2)
                List().SetChecked(i, false);
        }
        Converter::Settle();
        state.ResumeTiming();
        SharedConverter().Trigger("actRemoveChecked");
    }
    Finish(state);
}
BENCHMARK(BM_ViewRemoveChecked)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ViewSaveFileList(benchmark::State& state) {
    LoadFresh();
    for (auto _ : state)
        SharedConverter().TriggerWithFile("actSaveFileList", InputListFiles::Shared().saveTarget);
    Finish(state);
}
BENCHMARK(BM_ViewSaveFileList)->Unit(benchmark::kMillisecond);

} // namespace
