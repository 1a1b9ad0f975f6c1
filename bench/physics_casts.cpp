// Cost of the casts the fighters and skills make every frame: a box cast through a field of
// 1000 boxes (and of 100, about a battle's count), with the per-query sync of resting colliders
// included, and with a tenth of the boxes moving between casts. The sync, one walk over every
// collider's parent chain, dominates.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"

namespace {

std::vector<eng::BoxCollider2D*> Field(int count) {
    eng::World::Get().ResetForTests();
    std::vector<eng::BoxCollider2D*> boxes;
    for (int i = 0; i < count; ++i) {
        eng::GameObject* g = eng::GameObject::Create("box");
        g->transform()->SetPosition({static_cast<float>(i % 50) * 3.f, static_cast<float>(i / 50) * 3.f, 0});
        auto* c = g->AddComponent<eng::BoxCollider2D>();
        c->size = {1, 1};
        boxes.push_back(c);
    }
    eng::Physics2D::SyncTransforms();
    return boxes;
}

void BM_BoxCastAllStill(benchmark::State& state) {
    Field(static_cast<int>(state.range(0)));
    size_t hits = 0;
    for (auto _ : state) {
        auto r = eng::Physics2D::BoxCastAll({1.5f, 3.f}, {1, 1}, 15, {1, 0}, 5);
        hits += r.size();
        benchmark::DoNotOptimize(r);
    }
    state.counters["hits/cast"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    eng::World::Get().ResetForTests();
}
BENCHMARK(BM_BoxCastAllStill)->Arg(1000)->Arg(100);

void BM_BoxCastAllMoving(benchmark::State& state) {
    auto boxes = Field(static_cast<int>(state.range(0)));
    float phase = 0;
    for (auto _ : state) {
        phase += 0.01f;
        for (size_t i = 0; i < boxes.size(); i += 10) {
            auto* t = boxes[i]->transform();
            eng::Vector3 p = t->position();
            t->SetPosition({p.x, p.y + (phase > 1 ? -0.5f : 0.05f), 0});
        }
        if (phase > 1) phase = 0;
        auto r = eng::Physics2D::BoxCastAll({1.5f, 3.f}, {1, 1}, 15, {1, 0}, 5);
        benchmark::DoNotOptimize(r);
    }
    eng::World::Get().ResetForTests();
}
BENCHMARK(BM_BoxCastAllMoving)->Arg(1000)->Arg(100);

}  // namespace
