// Contact sheets of the fighter bodies, as PNGs, for looking at poses without a running game.
//   fighter_sheet [skin] [out.png] [name,name,...]   every animation of one skin at five moments
//   fighter_sheet --roster [out-prefix]              every fighter of the table at each power level
//                                                    in idle, attack, hit, KO and win poses, eight
//                                                    fighters a page (<prefix>_1.png, ...)
//   fighter_sheet --pose <animation> <seconds> <out.png> <skin,skin,...>
//                                                    close-ups of several skins in one pose
// Each body is drawn with the skeleton its level's body template names.
#include <cstdio>
#include <string>
#include <vector>

#include "BodySkeleton.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonDraw.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/render/Renderer.h"
#include "engine/render/Text.h"

using namespace eng;

namespace {

// Draws one skin in one animation at `time`, feet at (x, floorY) in pixels, facing right.
void DrawPose(Renderer& r, const std::shared_ptr<const anim::SkeletonData>& data, const std::string& skin,
              const std::string& animation, float time, float x, float floorY, float ppu) {
    // The skeleton and animation state are built anew on each call, so no pose carries over from
    // one cell to the next.
    anim::Skeleton sk(data);
    sk.SetSkin(skin);
    anim::AnimationState s(data);
    // An animation that can't be set draws nothing: the caller's floor line and label stay and the
    // cell is left without a body.
    if (!s.SetAnimation(0, animation, false)) return;
    // The order matters: Update moves the clock to `time`, Apply writes that moment into the
    // bones, and UpdateWorldTransform works out the world positions that drawing reads.
    s.Update(time);
    s.Apply(sk);
    sk.UpdateWorldTransform();
    // Skeleton y grows upward and pixel y downward, hence the minus. With x 210, floorY 110 and 45
    // pixels per unit, the point (1, 2) lands at (255, 20).
    anim::DrawSkeleton(r, sk, [&](Vector2 p) { return Vector2{x + p.x * ppu, floorY - p.y * ppu}; });
}

// Empty pieces are dropped, so "a,,b" gives a and b, and an empty string gives an empty list.
// Spaces are kept as part of a piece.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t a = 0;
    while (a <= s.size()) {
        size_t b = s.find(sep, a);
        if (b == std::string::npos) b = s.size();
        if (b > a) out.push_back(s.substr(a, b - a));
        // After the last piece b equals the size, so a becomes size + 1 and the loop ends.
        a = b + 1;
    }
    return out;
}

// Draws one row per animation. An empty `only` takes them all; the result is 1 when the skeleton
// can't be loaded or the picture can't be saved.
int OneSkin(const std::string& skin, const std::string& out, const std::string& only) {
    auto data = anim::LoadSkeletonData(body_skeleton::Of(skin));
    if (!data) return 1;
    // Commas on both sides make the search match whole names: "hit" looks for ",hit," and so isn't
    // found in ",hit_03,".
    std::string wanted = only.empty() ? "" : "," + only + ",";
    auto want = [&](const std::string& n) {
        return wanted.empty() || wanted.find("," + n + ",") != std::string::npos;
    };
    int rows = 0;
    // Rows are counted before drawing because the picture's height is fixed when the renderer is
    // created. The drawing loop must use the same filter to fit.
    for (const auto& a : data->animations) rows += want(a.name);
    // A chosen list gets larger cells: the sheet is 750 pixels wide with cells of 120 and 1150
    // with cells of 200, the 150 on the left being for names.
    const int cell = only.empty() ? 120 : 200, cols = 5;  // moments per animation
    const float ppu = cell * 0.375f;
    auto r = CreateSoftwareRenderer(cell * cols + 150, cell * rows);
    r->Clear({0.93f, 0.93f, 0.9f, 1});
    int row = 0;
    for (const auto& a : data->animations) {
        if (!want(a.name)) continue;
        for (int c = 0; c < cols; ++c) {
            // The feet stand in the middle of the cell, 10 pixels above its bottom: at cell size
            // 120 the first cell gives (210, 110).
            float ox = 150 + c * cell + cell * 0.5f, oy = (row + 1) * cell - 10.f;
            r->FillRect({150.f + c * cell, oy, float(cell), 1}, {0.4f, 0.4f, 0.4f, 1});
            // Dividing by cols - 1 includes both the first and the last moment: an animation of
            // 0.8 s is drawn at 0, 0.2, 0.4, 0.6 and 0.8.
            DrawPose(*r, data, skin, a.name, a.duration * c / (cols - 1), ox, oy, ppu);
        }
        text::DrawRun(*r, text::RenderRun(a.name, 14), {4.f, row * cell + cell * 0.5f}, {0, 0, 0, 1});
        ++row;
    }
    if (!SaveScreenshot(*r, out)) return 1;
    std::printf("%s\n", out.c_str());
    return 0;
}

struct Pose {
    const char* label;
    const char* animation;
    float time;  // seconds; past the end holds the last pose
};
// Roster finds the KO pose by its index, 3, to shift its feet, so reordering or inserting entries
// means changing that test too.
constexpr Pose kPoses[] = {
    {"idle", "idle", 0.f}, {"attack", "basic_attack_02", 0.16f}, {"hit", "hit_03", 0.12f}, {"KO", "die", 1.f},
    {"win", "win", 1.f},
};
// A pale, a night and a sky backdrop behind the three levels: outlines must read on each.
const Color kBackdrops[] = {{0.92f, 0.91f, 0.87f, 1}, {0.07f, 0.09f, 0.18f, 1}, {0.62f, 0.8f, 0.97f, 1}};

// Pages are saved one by one, so a failed save returns 1 but leaves the earlier pages on disk.
int Roster(const std::string& prefix) {
    auto table = Resources::LoadJson("DataTable/ConfigFighter");
    if (!table) return 1;
    struct Row {
        std::string name;
        std::vector<std::string> levels;
    };
    std::vector<Row> rows;
    // A level is simply the position in the comma-separated list. Split drops empty pieces, so a
    // blank entry would move the later ones down a level.
    for (auto& rec : (*table)["records"]) rows.push_back({rec["name"], Split(rec["level_data"], ',')});
    // `levels` also indexes kBackdrops, so it must not exceed the number of colours there.
    const int perPage = 8, poses = sizeof(kPoses) / sizeof(kPoses[0]), levels = 3;
    // A full page is 90 + 104 * 5 * 3 = 1650 pixels wide and 24 + 132 * 8 = 1080 high.
    const int cellW = 104, cellH = 132, label = 90, header = 24;
    const float ppu = 42;
    int page = 0;
    for (size_t first = 0; first < rows.size(); first += perPage, ++page) {
        // The last page is only as tall as its fighters need: 20 fighters make pages of 8, 8 and
        // 4.
        size_t count = std::min<size_t>(perPage, rows.size() - first);
        auto r = CreateSoftwareRenderer(label + cellW * poses * levels, header + cellH * int(count));
        r->Clear({1, 1, 1, 1});
        for (int lv = 0; lv < levels; ++lv) {
            float x0 = label + float(cellW * poses * lv);
            r->FillRect({x0, 0, float(cellW * poses), float(header + cellH * int(count))}, kBackdrops[lv]);
            // Level 1 has the dark backdrop, so its headings need light ink.
            Color ink = lv == 1 ? Color(0.9f, 0.9f, 0.9f, 1) : Color(0, 0, 0, 1);
            for (int p = 0; p < poses; ++p)
                text::DrawRun(*r,
                              text::RenderRun(std::string(kPoses[p].label) + " " + std::to_string(lv), 12),
                              {x0 + p * cellW + 6.f, 4.f}, ink);
        }
        for (size_t i = 0; i < count; ++i) {
            const Row& row = rows[first + i];
            float floorY = header + cellH * float(i + 1) - 12;
            text::DrawRun(*r, text::RenderRun(row.name, 14), {6.f, floorY - cellH * 0.5f}, {0, 0, 0, 1});
            // A fighter with fewer than three levels leaves bare backdrop in the remaining
            // columns; entries past the third are not drawn.
            for (int lv = 0; lv < levels && lv < int(row.levels.size()); ++lv) {
                auto data = anim::LoadSkeletonData(body_skeleton::Of(row.levels[lv]));
                // One unloadable level only leaves its cells empty, and the rest of the page is
                // still drawn.
                if (!data) continue;
                for (int p = 0; p < poses; ++p) {
                    // Columns run through the poses of one level before the next level starts:
                    // level 1, pose 2 begins at 90 + 104 * 7 = 818.
                    float x = label + float(cellW * (poses * lv + p));
                    r->FillRect({x + 4, floorY, cellW - 8.f, 1}, {0.45f, 0.45f, 0.45f, 1});
                    // The KO pose lies back from the feet: start it further right.
                    float feet = x + cellW * (p == 3 ? 0.78f : 0.42f);
                    DrawPose(*r, data, row.levels[lv], kPoses[p].animation, kPoses[p].time, feet, floorY,
                             ppu);
                }
            }
        }
        std::string out = prefix + "_" + std::to_string(page + 1) + ".png";
        if (!SaveScreenshot(*r, out)) return 1;
        std::printf("%s\n", out.c_str());
    }
    return 0;
}

int Closeups(const std::string& animation, float time, const std::string& out, const std::string& skins) {
    std::vector<std::string> list = Split(skins, ',');
    const int cols = 4, cell = 300;
    // Rounds up to whole rows: five skins give (5 + 3) / 4 = 2.
    int rows = (int(list.size()) + cols - 1) / cols;
    // At least one row is kept, so an empty skin list still gives a canvas with some height.
    auto r = CreateSoftwareRenderer(cell * cols, cell * std::max(1, rows));
    r->Clear({0.93f, 0.93f, 0.9f, 1});
    for (size_t i = 0; i < list.size(); ++i) {
        auto data = anim::LoadSkeletonData(body_skeleton::Of(list[i]));
        // A skin that fails to load keeps its place empty, since positions come from the index in
        // the list.
        if (!data) continue;
        // Index 5 falls in the second column of the second row: x is 300 and the floor 300 * 2 -
        // 16 = 584.
        float x = cell * float(i % cols), floorY = cell * float(i / cols + 1) - 16;
        r->FillRect({x + 8, floorY, cell - 16.f, 1}, {0.45f, 0.45f, 0.45f, 1});
        DrawPose(*r, data, list[i], animation, time, x + cell * 0.45f, floorY, cell * 0.4f);
        text::DrawRun(*r, text::RenderRun(list[i], 14), {x + 8, floorY - cell + 24.f}, {0, 0, 0, 1});
    }
    if (!SaveScreenshot(*r, out)) return 1;
    std::printf("%s\n", out.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string first = argc > 1 ? argv[1] : "kai_0";
    if (first == "--pose" && argc > 5) return Closeups(argv[2], std::stof(argv[3]), argv[4], argv[5]);
    if (first == "--roster") return Roster(argc > 2 ? argv[2] : "fighter_roster");
    return OneSkin(first, argc > 2 ? argv[2] : "fighter_sheet.png", argc > 3 ? argv[3] : "");
}
