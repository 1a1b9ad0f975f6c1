// Tween runner cost per frame with many live tweens and sequences, and recipe rendering cost
// of a music loop (paid once at load).
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/SoundRecipe.h"

static void BM_TweenFrame(benchmark::State& state) {
    eng::Tweens::KillAll();
    const int n = static_cast<int>(state.range(0));
    // The tweens keep raw pointers into this vector, so it gets its full size up front and must
    // not grow while they live.
    std::vector<float> values(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        auto t = eng::Tweens::To<float>(
            {}, [v] { return *v; }, [v](float x) { *v = x; }, 1, 2);
        // Endless loops keep the number of live tweens the same however many iterations the
        // benchmark runs.
        t->SetLoops(-1, eng::LoopType::Yoyo).SetEase(eng::Ease::OutBack);
        // Every tenth value also gets a sequence that writes the same float as its tween: 1000
        // values come with 100 sequences, each 0.5 + 0.25 + 0.5 = 1.25 s a round.
        if (i % 10 == 0) {
            auto s = eng::Tweens::NewSequence();
            s->Append(eng::Tweens::To<float>(
                          {}, [v] { return *v; }, [v](float x) { *v = x; }, 2, 0.5f))
                .AppendInterval(0.25f)
                .Append(eng::Tweens::To<float>(
                    {}, [v] { return *v; }, [v](float x) { *v = x; }, 0, 0.5f));
            s->SetLoops(-1);
        }
    }
    for (auto _ : state) eng::Tweens::Update(1.0f / 45, 1.0f / 45);
    // Must come before the vector goes out of scope, since the endless tweens still point into it.
    eng::Tweens::KillAll();
}
BENCHMARK(BM_TweenFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

static void BM_RenderMusicRecipe(benchmark::State& state) {
    // Parsed once outside the loop, so only the rendering is measured.
    auto recipe = nlohmann::json::parse(R"({"bpm":120,"loop":true,"tracks":[
        {"wave":"triangle","notes":"C3:2 G2:2 A2:2 F2:2 C3:2 G2:2 A2:2 F2:2"},
        {"wave":"saw","lowpass":1200,"notes":"C4+E4+G4:4 G3+B3+D4:4 A3+C4+E4:4 F3+A3+C4:4"},
        {"wave":"square","duty":0.25,"lowpass":3000,"notes":"E5:1 G5:1 C6:2 D5:1 B4:1 G4:2 C5:1 A4:1 E5:2 F5:2 A4:2"}]})");
    for (auto _ : state) benchmark::DoNotOptimize(eng::RenderSoundRecipe("bench", recipe).clip);
}
BENCHMARK(BM_RenderMusicRecipe)->Unit(benchmark::kMillisecond);
