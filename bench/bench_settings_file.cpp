// Loading the worksheet from, and saving it to, a large settings file: the ten
// reads of start-up plus the one save at close, for files of 1, 8 and 15 MB (16 MiB is the most read at all).
// Two shapes: blank lines (the most lines per byte) and a foreign section of
// short keys (the most key lines to look at). Run: build/bench/bench_settings_file
#include "WorksheetSettings.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

enum Shape { kBlankLines, kForeignKeys };

std::string makeContent(std::size_t size, Shape shape)
{
    std::string content = "[GeneralValues]\nRun=1\n[Other]\n";
    if (shape == kBlankLines) {
        content.append(size, '\n');
    } else {
        for (int i = 0; content.size() < size; ++i)
            content += "k" + std::to_string(i) + "=1\n";
    }
    content += "[LastValues]\nSalesPrice=250000\nTerm=20\n";
    return content;
}

void BM_LoadAndSave(benchmark::State& state)
{
    const auto size = static_cast<std::size_t>(state.range(0)) << 20;
    const std::string content = makeContent(size, static_cast<Shape>(state.range(1)));
    char folder[] = "/tmp/bench_settings_XXXXXX";
    if (!::mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = std::string(folder) + "/quorvel.ini";
    const RegionalSettings regional;
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
        state.ResumeTiming();
        ProfileFile file(path);
        const WorksheetValues values = LoadSettings(file.load(), regional);
        benchmark::DoNotOptimize(values);
        SaveValuesAtExit(file, values, regional);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * content.size()));
    std::remove(path.c_str());
    ::rmdir(folder);
}

} // namespace

BENCHMARK(BM_LoadAndSave)
    ->ArgNames({"MB", "keys"})
    ->ArgsProduct({{1, 8, 15}, {kBlankLines, kForeignKeys}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
