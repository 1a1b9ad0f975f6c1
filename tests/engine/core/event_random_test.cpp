/*
 * Checks small core helpers that need no game world. The event test changes the handler list from
 * inside a raise, the random test checks bounds and repeatable seeds, and the last one pins
 * rounding and string hashes to fixed values. Random keeps global state, so the test seeds it
 * before drawing.
 */
#include <set>

#include "engine/core/Event.h"
#include "engine/core/Hash.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include <gtest/gtest.h>

using namespace eng;

TEST(EventTest, RaiseUsesSnapshotSoHandlersMayUnsubscribe) {
    Event<int> e;
    int a = 0, b = 0;
    // Declared before the first handler, which captures it by reference and reads the real token
    // only when raised.
    EventToken tb = 0;
    e.Add([&](int v) {
        a += v;
        e.Remove(tb);  // removes the next handler during the raise
    });
    tb = e.Add([&](int v) { b += v; });
    e.Add([&](int) { e.Add([&](int v) { a += 100 * v; }); });  // added during raise: not called now
    e(1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    e(1);
    // The second raise adds 1, then 100 from the handler added in the first: 1 + 1 + 100 = 102.
    // The one it adds itself waits.
    EXPECT_EQ(a, 102);
}

TEST(RandomTest, RangesAndSeeds) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The integer range excludes its upper bound, while the float range may return it.
        int v = Random::Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        seen.insert(v);
        float f = Random::Range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(42);
    int x = Random::Range(0, 1000000);
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 1000000), x);
}

TEST(MathTest, BankersRoundingAndHash) {
    // Ties go to the even neighbour: 2.5 gives 2, but 5.5 gives 6.
    const std::pair<float, int> cases[] = {{2.5f, 2}, {5.5f, 6}, {-2.5f, -2}, {3.49f, 3}, {0.5f, 0}, {1.5f, 2}};
    for (auto [in, out] : cases) EXPECT_EQ(Mathf::RoundToInt(in), out) << in;
    EXPECT_EQ(StringHashU(""), 2166136261u);
    EXPECT_EQ(StringHashU("a"), 0xe40c292cu);
    EXPECT_NE(StringHash("idle"), StringHash("run"));
}
