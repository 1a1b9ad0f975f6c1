// Ki colours: a body's charge effects take its level's colours when the body is built, each
// power-up's transformation aura takes the new level's colours as it is made (the older aura
// keeps its own), and the charge sparks come and go with the body's aura.
#include "FighterFixture.h"
#include "battle/effects/ChargeColorControl.h"
#include "battle/fighter/FighterEffectsSeam.h"
#include "engine/render/ParticleSystem.h"

// Builds fighters whose levels differ in body and ki colours, then reads the colours back from the
// effects on the body and on the auras.
class KiColourTest : public FighterTest {
protected:
    static std::shared_ptr<CharacterInfo> Coloured(const char* body, eng::Color ki, eng::Color ki2) {
        auto lv = Level(1000, body);
        lv->kiColor = ki;
        lv->kiColor2 = ki2;
        return lv;
    }
    // Compares red, green and blue within 1e-4 and leaves alpha out, so two colours that differ
    // only in opacity count as the same.
    static bool Same(eng::Color a, eng::Color b) {
        return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f;
    }
    // The charge-colour controls of the fighter's transformation auras, oldest first.
    static std::vector<ChargeColorControl*> Auras(BaseCharacter* f) {
        std::vector<ChargeColorControl*> out;
        // rfind from position 0 can match only at the start, so this is a prefix test and a suffix
        // on the name does no harm. An aura without the control is listed as null, which is why
        // the test checks back() before reading it.
        for (eng::Transform* c : f->bodyTrans()->children())
            if (!c->gameObject()->IsDestroyed() && c->gameObject()->name().rfind("super_aura", 0) == 0)
                out.push_back(c->gameObject()->GetComponent<ChargeColorControl>());
        return out;
    }
};

TEST_F(KiColourTest, ChargeEffectsAndEachTransformationAuraTakeTheirLevelsKiColours) {
    const eng::Color blue{0.2f, 0.4f, 1, 1}, ice{0.8f, 0.9f, 1, 1}, red{1, 0.2f, 0.1f, 1},
        gold{1, 0.85f, 0.3f, 1}, green{0.3f, 1, 0.4f, 1}, mint{0.8f, 1, 0.9f, 1};
    BaseCharacter* f = Spawn(true, 0,
                             {Coloured("Bodies/kai_0", blue, ice), Coloured("Bodies/kai_1", red, gold),
                              Coloured("Bodies/kai_2", green, mint)});
    // Looked up anew on each call: a power-up replaces the body, so a pointer kept from the old
    // one would show the wrong effects.
    auto body = [&] {
        return f->AnimatorTransform()->gameObject()->GetComponentInChildren<ChargeColorControl>(true);
    };
    ASSERT_NE(body(), nullptr) << "the body carries its charge effects";
    EXPECT_TRUE(Same(body()->Effect1->startColor, blue));
    EXPECT_TRUE(Same(body()->Effect2->startColor, ice));
    // The second ki colour reaches Effect3 through the last key of its gradient, not through a
    // start colour.
    EXPECT_TRUE(Same(body()->Effect3->colorOverLifetime.colorKeys.back().color, ice));

    // Level 0 is checked above, so entry i holds the colours expected after power-up i + 1.
    const std::pair<eng::Color, eng::Color> levels[] = {{red, gold}, {green, mint}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(f->PowerUpLevel());
        fighter_fx::ActiveSuperAuraFX(*f);
        EXPECT_TRUE(Same(body()->Effect1->startColor, levels[i].first)) << "the new body's charge effects";
        auto auras = Auras(f);
        ASSERT_EQ(auras.size(), i + 1) << "one aura per power-up";
        ASSERT_NE(auras.back(), nullptr);
        EXPECT_TRUE(Same(auras.back()->Effect1->startColor, levels[i].first));
        EXPECT_TRUE(Same(auras.back()->Effect3->colorOverLifetime.colorKeys.back().color, levels[i].second));
        // In the first pass front and back are the same aura. The second pass is the real check:
        // front must still be red while back is green.
        EXPECT_TRUE(Same(auras.front()->Effect1->startColor, red)) << "the first aura keeps its colours";
    }
}

TEST_F(KiColourTest, ChargeSparksEmitOnlyWhileTheBodyShowsItsAura) {
    BaseCharacter* f = Spawn(true, 0, {Level(1000, "Bodies/kai_0")});
    auto* fx = f->AnimatorTransform()->gameObject()->GetComponentInChildren<ChargeColorControl>(true);
    ASSERT_NE(fx, nullptr);
    struct Case {
        const char* anim;
        bool emits;
    };
    // Idle stands between the two aura animations so that the sparks must stop after playing and
    // then start again.
    for (const Case& c : {Case{"charge", true}, Case{"idle", false}, Case{"ultimate_skill_start", true}}) {
        SCOPED_TRACE(c.anim);
        f->PlayAnimation(c.anim, true, true);
        Step(3);
        EXPECT_EQ(fx->Effect1->isPlaying(), c.emits);
        EXPECT_EQ(fx->Effect3->isPlaying(), c.emits);
    }
}
