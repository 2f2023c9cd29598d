// What the stored skin and the agreement check add to the start before the main window appears:
// the main window built and drawn for the first time, plain and with each skin attached first
// (the agreement marker is looked up in both, as every start does). The difference between a
// skin's figure and "none" is that skin's cost.
// Run: cmake -S . -B build/bench -G Ninja -DVENLORIN_BENCH=ON -DVENLORIN_TESTS=OFF &&
//      cmake --build build/bench --target skin_start_bench && build/bench/bench/skin_start_bench
#include "platform/services/agreement_marker.hpp"
#include "platform/skins/style_sheet_skins.hpp"
#include "ui/main_window.hpp"

#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const char* const skinFiles[] = {"", "SkinH.She", "vista.she", "银白经典.she"};

void firstWindow(benchmark::State& state) {
    const std::filesystem::path skinFolder = std::filesystem::path(VENLORIN_SOURCE_DIR) / "data" / "skn";
    const char* const skin = skinFiles[state.range(0)];
    QTemporaryDir config;
    const AgreementMarker marker{std::filesystem::path(config.path().toStdString())};
    marker.write();
    StyleSheetSkins skins;
    for (auto _ : state) {
        benchmark::DoNotOptimize(marker.exists());
        if (*skin != '\0') {
            skins.attach(skinFolder / skin);
            skins.setAero(1);
        }
        MainWindow window;
        window.show();
        benchmark::DoNotOptimize(window.grab());
        state.PauseTiming();
        skins.detach();
        state.ResumeTiming();
    }
    state.SetLabel(*skin != '\0' ? skin : "none");
}

BENCHMARK(firstWindow)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
