// Writes each fighter's full portrait (the record's `avatar_full`, e.g. Sprites/AvatarFull/kai.png)
// from its base skin on its body build's skeleton: head and shoulders in the guard pose, facing right,
// on a transparent background. Run from the repository root after the skins change:
//   make_portraits [assets folder] [size]
// Drawn four times larger and averaged down (smooth edges); the alpha comes from drawing once
// on black and once on white, since the software frame has no alpha of its own.
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "BodySkeleton.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonDraw.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/render/AssetPath.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

using namespace eng;

namespace {

constexpr int kSuper = 4;
constexpr float kHeadFromTop = 0.40f;    // where the head's centre sits, as a fraction of the height
constexpr float kPixelsPerUnit = 0.72f;  // times the size: the head and shoulders fill the frame

Image Draw(const anim::Skeleton& sk, int size, Color background, Vector2 head) {
    int big = size * kSuper;
    auto r = CreateSoftwareRenderer(big, big);
    r->Clear(background);
    float ppu = kPixelsPerUnit * big;
    Vector2 centre{big * 0.5f, big * kHeadFromTop};
    anim::DrawSkeleton(*r, sk, [&](Vector2 p) {
        return Vector2{centre.x + (p.x - head.x) * ppu, centre.y - (p.y - head.y) * ppu};
    });
    Image img;
    r->ReadPixels(img);
    return img;
}

// Box-filters the supersampled black and white frames into one straight-alpha picture.
Image Combine(const Image& black, const Image& white, int size) {
    Image out(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float a = 0, r = 0, g = 0, b = 0;
            for (int j = 0; j < kSuper; ++j)
                for (int i = 0; i < kSuper; ++i) {
                    const Pixel& k = black.at(x * kSuper + i, y * kSuper + j);
                    const Pixel& w = white.at(x * kSuper + i, y * kSuper + j);
                    float alpha = 1.f - (w.g - k.g) / 255.f;  // white shows through where the picture is thin
                    alpha = alpha < 0 ? 0 : alpha > 1 ? 1 : alpha;
                    a += alpha;
                    r += k.r / 255.f;  // on black the colour is already alpha-weighted
                    g += k.g / 255.f;
                    b += k.b / 255.f;
                }
            float n = kSuper * kSuper;
            a /= n;
            Pixel& p = out.at(x, y);
            p.a = static_cast<uint8_t>(a * 255.f + 0.5f);
            if (a > 0.001f) {
                p.r = static_cast<uint8_t>(std::min(1.f, r / n / a) * 255.f + 0.5f);
                p.g = static_cast<uint8_t>(std::min(1.f, g / n / a) * 255.f + 0.5f);
                p.b = static_cast<uint8_t>(std::min(1.f, b / n / a) * 255.f + 0.5f);
            }
        }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string root = argc > 1 ? argv[1] : "assets";
    int size = argc > 2 ? std::atoi(argv[2]) : 128;
    SetAssetRoot(root);
    std::ifstream in(root + "/DataTable/ConfigFighter.json");
    if (!in) {
        std::fprintf(stderr, "no fighter table under %s\n", root.c_str());
        return 1;
    }
    nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    if (table.is_discarded()) return 1;
    int written = 0;
    for (const auto& rec : table["records"]) {
        std::string path = rec.value("avatar_full", "");
        std::string levels = rec.value("level_data", "");
        std::string skin = levels.substr(0, levels.find(','));
        if (path.empty() || skin.empty()) continue;
        auto data = anim::LoadSkeletonData(body_skeleton::Of(skin));  // the skin's body build
        if (!data) return 1;
        anim::Skeleton sk(data);
        if (!sk.SetSkin(skin)) {
            std::fprintf(stderr, "no skin %s in %s\n", skin.c_str(), data->path.c_str());
            return 1;
        }
        anim::AnimationState state(data);
        state.SetAnimation(0, "guard", false);
        state.Update(0.3f);
        state.Apply(sk);
        sk.UpdateWorldTransform();
        const anim::Bone* head = sk.FindBone("head");
        Vector2 h = head ? Vector2{head->worldX, head->worldY} : Vector2{0, 2};
        h.y += 0.12f;  // the head bone sits at the neck: centre on the face
        Image out = Combine(Draw(sk, size, {0, 0, 0, 1}, h), Draw(sk, size, {1, 1, 1, 1}, h), size);
        std::string file = root + "/" + path + ".png";
        if (!SavePng(out, file)) return 1;
        std::printf("%s\n", file.c_str());
        ++written;
    }
    return written > 0 ? 0 : 1;
}
