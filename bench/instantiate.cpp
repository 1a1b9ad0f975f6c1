// Cost of copying templates: a small effect and the full fighter template.
#include <benchmark/benchmark.h>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {
void Copy(benchmark::State& state, const char* path) {
    eng::log::SetConsoleLevel(eng::log::Level::Error);
    // Loaded once before the loop, so fetching the template is not part of the measured cost.
    eng::GameObject* tpl = eng::Resources::LoadTemplate(path);
    if (!tpl) {
        state.SkipWithError("template missing");
        return;
    }
    for (auto _ : state) {
        eng::GameObject* g = eng::Instantiate(tpl);
        eng::Destroy(g);
        // Sweeping in each iteration keeps destroyed copies from piling up over a long run; the
        // reported time is therefore copy, destroy and sweep together.
        eng::World::Get().Sweep();
    }
}
void BM_InstantiateEffect(benchmark::State& s) {
    Copy(s, "Effects/hit_spark_small");
}
void BM_InstantiateFighter(benchmark::State& s) {
    Copy(s, "Characters/PLAYER");
}
}  // namespace

BENCHMARK(BM_InstantiateEffect);
BENCHMARK(BM_InstantiateFighter);
