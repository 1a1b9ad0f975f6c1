// Recording a software frame and replaying it over bands of rows on several threads.
#include "engine/render/SoftBands.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng::soft {

namespace {

// Bands per thread: more than one evens out a frame whose busy rows (the fighters) lie together.
constexpr int kBandsPerThread = 4;

}  // namespace

Bands::Bands(int threads) {
    threads = std::max(threads, 1);
    bandCount_ = threads * kBandsPerThread;
    rasters_.resize(size_t(bandCount_));
    for (Raster& r : rasters_) r.SetPass(Raster::Pass::Replay);
    for (int i = 1; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

Bands::~Bands() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void Bands::Keep(const Texture* t) {
    if (!t) return;
    // Textures made by the engine are shared; one the caller owns outright lives past its draw.
    if (auto held = t->weak_from_this().lock()) kept_.push_back(std::move(held));
}

void Bands::Clip(const Rect* clip) {
    Cmd c;
    c.kind = Kind::Clip;
    c.hasClip = clip != nullptr;
    if (clip) c.rect = *clip;
    cmds_.push_back(c);
}

void Bands::Clear(Color color) {
    Cmd c;
    c.kind = Kind::Clear;
    c.color = color;
    cmds_.push_back(c);
}

void Bands::FillRect(const Rect& r, Color color, BlendMode blend) {
    Cmd c;
    c.kind = Kind::Fill;
    c.rect = r;
    c.color = color;
    c.blend = blend;
    cmds_.push_back(c);
}

void Bands::DrawQuad(const Quad& q) {
    Cmd c;
    c.kind = Kind::Quad;
    c.quad = q;
    Keep(q.texture);
    // Every corner, at any rotation, lies within this reach of the centre.
    const float reach = (std::fabs(q.pivot.x) + std::fabs(1 - q.pivot.x)) * std::fabs(q.size.x) +
                        (std::fabs(q.pivot.y) + std::fabs(1 - q.pivot.y)) * std::fabs(q.size.y);
    Rows(c, q.center.y - reach, q.center.y + reach);
    cmds_.push_back(c);
}

void Bands::Rows(Cmd& c, float lo, float hi) {
    // Every row when a bound is not a number, so the draw meets every band as it would alone.
    c.y0 = std::numeric_limits<int>::min(), c.y1 = std::numeric_limits<int>::max();
    if (!std::isfinite(lo) || !std::isfinite(hi)) return;
    c.y0 = int(std::floor(std::max(lo, -1e8f))) - 2;
    c.y1 = int(std::ceil(std::min(hi, 1e8f))) + 2;
}

void Bands::DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                          const std::vector<int>& indices, BlendMode blend) {
    Cmd c;
    c.kind = Kind::Geometry;
    c.texture = texture;
    c.blend = blend;
    Keep(texture);
    if (batchesUsed_ == batches_.size()) batches_.emplace_back();
    c.batch = batchesUsed_++;
    Batch& b = batches_[c.batch];
    b.vertices.assign(vertices.begin(), vertices.end());
    b.indices.assign(indices.begin(), indices.end());
    // The rows its triangles can reach.
    float lo = std::numeric_limits<float>::infinity(), hi = -lo;
    bool finite = true;
    for (const Vertex& v : vertices) {
        finite = finite && std::isfinite(v.position.y);
        lo = std::min(lo, v.position.y), hi = std::max(hi, v.position.y);
    }
    Rows(c, lo, finite ? hi : std::numeric_limits<float>::quiet_NaN());
    cmds_.push_back(c);
}

void Bands::DrawBand(int band) {
    Raster& r = rasters_[size_t(band)];
    const int y0 = int(int64_t(target_.height) * band / bandCount_);
    const int y1 = int(int64_t(target_.height) * (band + 1) / bandCount_);
    r.SetTarget(target_);
    r.SetBand(y0, y1);
    for (const Cmd& c : cmds_) {
        switch (c.kind) {
            case Kind::Clip:
                r.SetClip(c.hasClip ? &c.rect : nullptr);
                break;
            case Kind::Clear:
                r.Clear(c.color);
                break;
            case Kind::Fill:
                r.FillRect(c.rect, c.color, c.blend);
                break;
            case Kind::Quad:
                if (c.y1 > y0 && c.y0 < y1) r.DrawQuad(c.quad);
                break;
            case Kind::Geometry:
                if (c.y1 <= y0 || c.y0 >= y1) break;
                r.DrawTriangles(c.texture, batches_[c.batch].vertices, batches_[c.batch].indices, c.blend);
                break;
        }
    }
    r.Flush();
}

void Bands::Work() {
    uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return quit_ || generation_ != seen; });
        if (quit_) return;
        seen = generation_;
        TakeBands(lock);
    }
}

void Bands::TakeBands(std::unique_lock<std::mutex>& lock) {
    while (next_ < bandCount_) {
        const int band = next_++;
        lock.unlock();
        DrawBand(band);
        lock.lock();
        if (++finished_ == bandCount_) done_.notify_one();
    }
}

void Bands::Run(const Target& target) {
    if (cmds_.empty()) return;
    target_ = target;
    std::unique_lock lock(mutex_);
    next_ = 0, finished_ = 0;
    ++generation_;
    wake_.notify_all();
    // A thread slow to wake finds the bands taken; the frame never waits for it.
    TakeBands(lock);
    done_.wait(lock, [&] { return finished_ == bandCount_; });
    lock.unlock();
    cmds_.clear();
    kept_.clear();
    for (size_t i = 0; i < batchesUsed_; ++i) batches_[i].vertices.clear(), batches_[i].indices.clear();
    batchesUsed_ = 0;
}

}  // namespace eng::soft
