// The cost of an open press's balance write: the save file written in its folder, alone and
// beside 200,000 other files (a data folder shared with much else, or left full of litter).
#include "common/SaveFile.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace six {
namespace {

namespace fs = std::filesystem;

void BM_BalanceWrite(benchmark::State& state) {
    const fs::path dir =
        fs::temp_directory_path() / ("sixsquares-save-bench-" + std::to_string(::getpid()) + "-" +
                                     std::to_string(state.range(0)));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (std::int64_t i = 0; i < state.range(0); ++i)
        std::ofstream(dir / ("other-" + std::to_string(i)));
    SaveFile save(dir);
    double balance = save.loadBalance();
    for (auto _ : state)
        benchmark::DoNotOptimize(save.writeBalance(++balance));
    fs::remove_all(dir);
}
BENCHMARK(BM_BalanceWrite)->Arg(0)->Arg(200'000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace six

BENCHMARK_MAIN();
