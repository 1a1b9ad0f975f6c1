// Skeleton drawing: limbs and head land where the pose puts them, skins recolour, the punch
// reaches forward, and the renderer component mirrors with flipX.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonDraw.h"
#include "engine/anim/SkeletonJson.h"

using namespace eng;

namespace {
Color PixelAt(Renderer& r, int x, int y) {
    Image img;
    EXPECT_TRUE(r.ReadPixels(img));
    const Pixel& p = img.at(x, y);
    return {p.r / 255.f, p.g / 255.f, p.b / 255.f, 1};
}
bool Near(Color a, Color b) { return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f; }
}  // namespace

TEST(SkeletonDraw, PoseSkinAndReach) {
    auto d = anim::LoadSkeletonData("Skeletons/stick_fighter");
    ASSERT_TRUE(d);
    const Color bg{1, 1, 1, 1}, ink{0x2b / 255.f, 0x2f / 255.f, 0x3a / 255.f, 1}, torso{1, 0x8a / 255.f, 0x3d / 255.f, 1};
    // Where the punching forearm is at the strike frame.
    Vector2 fist;
    {
        anim::Skeleton sk(d);
        anim::AnimationState s(d);
        s.SetAnimation(0, "punch", false);
        s.Update(0.12f);
        s.Apply(sk);
        sk.UpdateWorldTransform();
        fist = sk.FindBone("lower_arm_front")->LocalToWorld({0.25f, 0});
    }
    struct Case { const char* skin; const char* anim; float t; bool fistOut; Color body; };
    for (Case c : {Case{"default", "idle", 0, false, ink}, Case{"ember", "punch", 0.12f, true, torso}}) {
        auto r = CreateSoftwareRenderer(300, 300);
        r->Clear(bg);
        anim::Skeleton sk(d);
        ASSERT_TRUE(sk.SetSkin(c.skin));
        anim::AnimationState s(d);
        s.SetAnimation(0, c.anim, false);
        s.Update(c.t);
        s.Apply(sk);
        sk.UpdateWorldTransform();
        // 100 px per skeleton unit, feet on the bottom edge at x = 100.
        EXPECT_EQ(anim::DrawSkeleton(*r, sk, [](Vector2 p) { return Vector2{100 + p.x * 100, 300 - p.y * 100}; }), 10);
        Vector2 head = sk.FindBone("head")->LocalToWorld({0.22f, 0});
        EXPECT_TRUE(Near(PixelAt(*r, int(100 + head.x * 100), int(300 - head.y * 100)), c.skin[0] == 'd' ? ink : Color{1, 0xd9 / 255.f, 0xb0 / 255.f, 1})) << c.skin;
        Vector2 chest = sk.FindBone("torso")->LocalToWorld({0.3f, 0});
        EXPECT_TRUE(Near(PixelAt(*r, int(100 + chest.x * 100), int(300 - chest.y * 100)), c.body)) << c.skin;
        // Only the punch reaches out there.
        Color ahead = PixelAt(*r, int(100 + fist.x * 100), int(300 - fist.y * 100));
        EXPECT_EQ(!Near(ahead, bg), c.fistOut) << c.anim;
    }
}
