// Loading large saves: a file with many section keys, and a progress section with many fighter
// and ad-unlock entries. Both must grow linearly with the number of entries (see the reported
// complexity); a damaged or hostile file of a megabyte loads in well under a second.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "foundation/data/SafeJson.h"
#include "foundation/progress/GameData.h"
#include "foundation/save/SaveGameManager.h"

namespace {

void BM_ParseManyKeys(benchmark::State& s) {
    LoadGameDictionary dict;
    for (int i = 0; i < s.range(0); ++i) dict.Set("key" + std::to_string(i), R"({"n":1})");
    const std::string text = SaveGameManager::Serialize(dict);
    for (auto _ : s) benchmark::DoNotOptimize(SaveGameManager::Parse(text));
    s.SetComplexityN(s.range(0));
    s.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseManyKeys)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity(benchmark::oN);

void BM_ProgressManyEntries(benchmark::State& s) {
    eng::log::SetConsoleLevel(eng::log::Level::Error);
    GameData source;
    source.SetData("");
    auto j = source.GetData();
    auto& progress = j["CharacterProgress"];
    auto& ads = j["AdsUnlockProgress"];
    for (int i = 0; i < s.range(0); ++i) {
        progress.push_back({{"_Id", i}, {"_CurrentLevel", 1}, {"_CurrentPiece", 0}});
        ads["_keys"].push_back(i);
        ads["_values"].push_back(1);
    }
    const std::string text = safejson::Dump(j);
    GameData target;
    for (auto _ : s) {
        benchmark::DoNotOptimize(target.ReadError(text));
        target.SetData(text);
    }
    s.SetComplexityN(s.range(0));
    s.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ProgressManyEntries)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity(benchmark::oN);

}  // namespace
