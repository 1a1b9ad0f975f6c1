// A frame of the software rasterizer drawn by several threads: the draws are recorded in order
// (a copy of each, its texture kept alive), then every thread replays them over its own bands of
// rows, each band with its own Raster. A draw gives each row the pixels it gives it on the whole
// canvas, so the frame is byte for byte the one a single thread draws. Recording and Run happen
// on one thread; Run returns when every band is drawn.
#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/render/SoftRaster.h"

namespace eng::soft {

class Bands {
public:
    // `threads` drawing threads in all, the calling one among them.
    explicit Bands(int threads);
    ~Bands();
    Bands(const Bands&) = delete;
    Bands& operator=(const Bands&) = delete;

    bool empty() const { return cmds_.empty(); }
    // The clip in force when the first draw of a frame is recorded.
    void Clip(const Rect* clip);
    void Clear(Color c);
    void FillRect(const Rect& r, Color c, BlendMode blend);
    void DrawQuad(const Quad& q);
    void DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices, BlendMode blend);
    // Draws everything recorded onto `target` and forgets it.
    void Run(const Target& target);

private:
    enum class Kind { Clip, Clear, Fill, Quad, Geometry };
    struct Cmd {
        Kind kind = Kind::Clip;
        bool hasClip = false;
        Rect rect;
        Color color;
        BlendMode blend = BlendMode::Normal;
        Quad quad;
        const Texture* texture = nullptr;
        size_t batch = 0;    // batches_ slot of a geometry draw
        int y0 = 0, y1 = 0;  // rows a quad or geometry draw can touch
    };
    struct Batch {
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };

    void Keep(const Texture* t);
    // Rows [lo, hi] with a margin, as the command's rows.
    static void Rows(Cmd& c, float lo, float hi);
    void DrawBand(int band);
    // Draws bands until none is left to take; called and returns with the lock held.
    void TakeBands(std::unique_lock<std::mutex>& lock);
    void Work();

    std::vector<Cmd> cmds_;
    std::vector<Batch> batches_;
    size_t batchesUsed_ = 0;
    std::vector<std::shared_ptr<const Texture>> kept_;
    std::vector<Raster> rasters_;  // one per band
    Target target_;
    int bandCount_ = 0;

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    uint64_t generation_ = 0;
    int next_ = 0, finished_ = 0;
    bool quit_ = false;
};

}  // namespace eng::soft
