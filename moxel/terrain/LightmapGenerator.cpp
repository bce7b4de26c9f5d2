#include "terrain/LightmapGenerator.h"

#include "imaging/Display.h"
#include "terrain/MapGeometry.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

namespace moxel {

namespace {

constexpr std::int32_t kSide = kHeightMapSide;
constexpr std::size_t kCellCount = std::size_t(kSide) * kSide;
constexpr std::int32_t kHeightValues = 256;
constexpr float kPi = 3.14159f;
// 256 / 12.5 in cell units: no ground reaches this height.
constexpr float kCeiling = 20.48f;
// A march runs at most this many steps. The light vector has unit length, so one of its
// horizontal components is at least about 0.5 and every ray leaves the map within about
// 1030 steps; the bound only keeps a damaged vector from marching forever.
constexpr std::int32_t kMaxSteps = 2048;
constexpr std::size_t kLineBytes = 64;

template <typename T> std::unique_ptr<T[]> AllocateArray(std::size_t count) {
    return std::unique_ptr<T[]>(new (std::nothrow) T[count]);
}

// An array starting on a cache line, so that blocks written by different workers share none.
template <typename T> class LineArray {
public:
    bool Allocate(std::size_t count) {
        storage = AllocateArray<T>(count + kLineBytes / sizeof(T));
        if (!storage)
            return false;
        const auto address = reinterpret_cast<std::uintptr_t>(storage.get());
        data = storage.get() + (kLineBytes - address % kLineBytes) % kLineBytes / sizeof(T);
        return true;
    }
    T* data = nullptr;

private:
    std::unique_ptr<T[]> storage;
};

// The march of every cell samples positions that depend only on its column (x), its row (z)
// and its own height byte (y), each advanced by repeated subtraction of the light vector. The
// three sequences are computed once and shared, so a step of the march is a few table reads.
// Samples that cannot raise the shadow depth are left out: the first one (the cell itself,
// always 0) and, when the ray never sinks, those above the highest ground of the map.
struct Tables {
    const std::uint8_t* heights = nullptr;
    LightVector light;
    float top = 0; // highest ground of the map in cell units

    LineArray<float> scaled;  // height / 12.5 of every cell
    LineArray<float> diffuse; // 1 - (L.N + 1) / 2 of every cell
    // trunc(x) of step k from column j at [j × kMaxSteps + k]; columnSteps[j] steps stay
    // inside the map.
    LineArray<std::int16_t> columns;
    std::int32_t columnSteps[kSide] = {};
    // The ray height of step k from height byte h at [h × kMaxSteps + k], while it may still
    // matter.
    LineArray<float> rises;
    std::int32_t riseSteps[kHeightValues] = {};
    // A row of start offsets (trunc(z) × kSide for each step) per worker.
    LineArray<std::int32_t> rowOffsets;

    float fadeDivisor = 1;
    float sun[3] = {};
    float ambient[3] = {};
    // Each channel's share of a display pixel, so that packing is three lookups.
    std::uint16_t packRed[256] = {};
    std::uint16_t packGreen[256] = {};
    std::uint16_t packBlue[256] = {};
    std::uint16_t* out = nullptr;

    bool Allocate(unsigned workers) {
        return scaled.Allocate(kCellCount) && diffuse.Allocate(kCellCount) &&
               columns.Allocate(std::size_t(kSide) * kMaxSteps) &&
               rises.Allocate(std::size_t(kHeightValues) * kMaxSteps) &&
               rowOffsets.Allocate(std::size_t(workers) * kMaxSteps);
    }

    void SetFormat(const PixelFormat& format) {
        for (int v = 0; v < 256; ++v) {
            const auto value = std::uint8_t(v);
            packRed[v] = format.Pack(value, 0, 0);
            packGreen[v] = format.Pack(0, value, 0);
            packBlue[v] = format.Pack(0, 0, value);
        }
    }

    // The normal of cell (i, j) from the two triangles over A = (j, i + 1), B = (j, i),
    // C = (j + 1, i), D = (j + 1, i + 1), one row and column past the edge repeating the last:
    // (C - A) × (B - A) + (D - A) × (C - A). Every term is a multiple of 0.5 well inside float
    // precision, so the sums are exact and only the normalisation rounds.
    void DiffuseRow(std::int32_t i) {
        const std::uint8_t* upper = heights + std::size_t(i) * kSide;
        const std::uint8_t* lower = heights + std::size_t(std::min(i + 1, kSide - 1)) * kSide;
        float nx[kSide], nz[kSide];
        for (std::int32_t j = 0; j < kSide; ++j) {
            const std::int32_t next = std::min(j + 1, kSide - 1);
            const int a = lower[j], b = upper[j], c = upper[next], d = lower[next];
            nx[j] = kHeightCellSize * float(b - c - d + a);
            nz[j] = kHeightCellSize * float(b + c - d - a);
        }
        const float ny = 2 * kHeightCellSize * kHeightCellSize;
        const float lx = light.x, ly = light.y, lz = light.z;
        float* row = diffuse.data + std::size_t(i) * kSide;
        for (std::int32_t j = 0; j < kSide; ++j) {
            const float length = std::sqrt(nx[j] * nx[j] + ny * ny + nz[j] * nz[j]);
            const float dot = lx * (nx[j] / length) + ly * (ny / length) + lz * (nz[j] / length);
            row[j] = 1 - (dot + 1) / 2;
        }
        float* ground = scaled.data + std::size_t(i) * kSide;
        for (std::int32_t j = 0; j < kSide; ++j)
            ground[j] = float(upper[j]) / kHeightCellSize;
    }

    void ColumnSequence(std::int32_t j) {
        std::int16_t* steps = columns.data + std::size_t(j) * kMaxSteps;
        float x = float(j);
        std::int32_t k = 0;
        for (; k < kMaxSteps && x >= 0 && x < float(kSide); ++k) {
            steps[k] = std::int16_t(x);
            x -= light.x;
        }
        columnSteps[j] = k;
    }

    void RiseSequence(std::int32_t h) {
        // A ray that never sinks cannot meet higher ground once it is above the top.
        const bool neverSinks = light.y <= 0;
        float* steps = rises.data + std::size_t(h) * kMaxSteps;
        float y = float(h) / kHeightCellSize;
        std::int32_t k = 0;
        for (; k < kMaxSteps && y < kCeiling && !(neverSinks && y >= top); ++k) {
            steps[k] = y;
            y -= light.y;
        }
        riseSteps[h] = k;
    }

    // The first pass's share of index i: the diffuse factors of row i, the column sequence of
    // column i and, for the first 256, the rise sequence of height byte i.
    void Prepare(std::int32_t i) {
        DiffuseRow(i);
        ColumnSequence(i);
        if (i < kHeightValues)
            RiseSequence(i);
    }

    std::uint8_t Channel(float lit, float dark, int c) const {
        float value = lit * sun[c] + dark * ambient[c];
        value = value > 255 ? 255.0f : value;
        value = value >= 0 ? value : 0.0f; // only a nonsensical shadow fade goes below 0
        return std::uint8_t(value);
    }

    void TraceRow(std::int32_t i, unsigned worker) {
        std::int32_t* rowOffset = rowOffsets.data + std::size_t(worker) * kMaxSteps;
        float z = float(i);
        std::int32_t rowSteps = 0;
        for (; rowSteps < kMaxSteps && z >= 0 && z < float(kSide); ++rowSteps) {
            rowOffset[rowSteps] = std::int32_t(z) * kSide;
            z -= light.z;
        }
        const std::uint8_t* heightRow = heights + std::size_t(i) * kSide;
        const float* diffuseRow = diffuse.data + std::size_t(i) * kSide;
        std::uint16_t* outRow = out + std::size_t(i) * kSide;
        const float* ground = scaled.data;
        for (std::int32_t j = 0; j < kSide; ++j) {
            const std::uint8_t h = heightRow[j];
            const std::int32_t n = std::min({rowSteps, columnSteps[j], riseSteps[h]});
            const std::int16_t* column = columns.data + std::size_t(j) * kMaxSteps;
            const float* ray = rises.data + std::size_t(h) * kMaxSteps;
            // Two running maxima, joined at the end: a maximum is exact in any order.
            float m0 = 0, m1 = 0;
            std::int32_t k = 1;
            for (; k + 1 < n; k += 2) {
                const float t0 = ground[rowOffset[k] + column[k]] - ray[k];
                const float t1 = ground[rowOffset[k + 1] + column[k + 1]] - ray[k + 1];
                m0 = t0 > m0 ? t0 : m0;
                m1 = t1 > m1 ? t1 : m1;
            }
            if (k < n) {
                const float t = ground[rowOffset[k] + column[k]] - ray[k];
                m0 = t > m0 ? t : m0;
            }
            const float m = m1 > m0 ? m1 : m0;

            float s = m / fadeDivisor;
            s = s > 1 ? 1.0f : s;
            s = m > 0 ? s : 0.0f;
            const float r = diffuseRow[j];
            const float lit = r * (1 - s);
            const float dark = r * s;
            outRow[j] =
                std::uint16_t(packRed[Channel(lit, dark, 0)] | packGreen[Channel(lit, dark, 1)] |
                              packBlue[Channel(lit, dark, 2)]);
        }
    }
};

// Shows the progress of one pass: one step per finished row.
class PassReport {
public:
    PassReport(LightmapProgress* progress, const char* text) : progress(progress) {
        if (progress) {
            progress->SetText(text);
            progress->SetRange(0, kSide);
            progress->SetPosition(0);
        }
    }
    void Advance(std::int32_t done) {
        for (; reported < done; ++reported)
            if (progress)
                progress->SetPosition(reported + 1);
    }

private:
    LightmapProgress* progress;
    std::int32_t reported = 0;
};

// Both passes, over worker threads when there are several. The calling thread works too
// and is the only one that shows progress. Rows are handed out in order from a shared
// counter, so a thread that starts late or is held up by the system takes fewer rows
// instead of holding up the end; which thread takes a row does not change its pixels. The
// tracing needs every table of the first pass, so no thread traces before that is done.
class Passes {
public:
    Passes(Tables& tables, unsigned workers) : tables(tables), workers(workers) {}

    void Run(LightmapProgress* progress) {
        std::unique_ptr<std::thread[]> threads;
        unsigned started = 0;
        if (workers > 1)
            threads = AllocateArray<std::thread>(workers - 1);
        for (; threads && started < workers - 1; ++started) {
            try {
                threads[started] = std::thread([this, started] { Work(started + 1); });
            } catch (const std::exception&) {
                break; // the rows are shared among those that did start
            }
        }
        PassReport preparing(progress, kLightmapNormalsText);
        Take(nextToPrepare, prepared, 0, &preparing);
        Follow(prepared, preparing);
        PassReport tracing(progress, kLightmapTracingText);
        Take(nextToTrace, traced, 0, &tracing);
        Follow(traced, tracing);
        for (unsigned t = 0; t < started; ++t)
            threads[t].join();
    }

private:
    void Work(unsigned worker) {
        Take(nextToPrepare, prepared, worker, nullptr);
        {
            std::unique_lock<std::mutex> lock(mutex);
            passDone.wait(lock, [this] { return prepared.load() == kSide; });
        }
        Take(nextToTrace, traced, worker, nullptr);
    }

    // Works rows off the pass until none is left; `report` is given on the calling thread.
    void Take(std::atomic<std::int32_t>& next, std::atomic<std::int32_t>& done, unsigned worker,
              PassReport* report) {
        const bool tracing = &next == &nextToTrace;
        for (std::int32_t i = next.fetch_add(1); i < kSide; i = next.fetch_add(1)) {
            if (tracing)
                tables.TraceRow(i, worker);
            else
                tables.Prepare(i);
            const std::int32_t finished = done.fetch_add(1) + 1;
            if (finished == kSide) {
                { std::lock_guard<std::mutex> lock(mutex); }
                passDone.notify_all();
            }
            if (report)
                report->Advance(finished);
        }
    }

    // Waits for the rows still being worked on by others, showing their progress a few times
    // a second.
    void Follow(const std::atomic<std::int32_t>& done, PassReport& report) {
        std::unique_lock<std::mutex> lock(mutex);
        while (!passDone.wait_for(lock, std::chrono::milliseconds(20),
                                  [&] { return done.load() == kSide; })) {
            lock.unlock();
            report.Advance(done.load());
            lock.lock();
        }
        lock.unlock();
        report.Advance(kSide);
    }

    Tables& tables;
    const unsigned workers;
    std::mutex mutex;
    std::condition_variable passDone;
    std::atomic<std::int32_t> nextToPrepare{0};
    std::atomic<std::int32_t> prepared{0};
    std::atomic<std::int32_t> nextToTrace{0};
    std::atomic<std::int32_t> traced{0};
};

} // namespace

LightVector LightmapGenerator::LightVectorFor(float direction, float elevation) {
    const float d = -direction * kPi / 180.0f;
    const float e = elevation * kPi / 180.0f;
    LightVector v{-std::cos(d), -std::sin(e), -std::sin(d)};
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    v.x /= length;
    v.y /= length;
    v.z /= length;
    return v;
}

bool LightmapGenerator::Run(const Image& heightImage, Bitmap16& lightSurface,
                            LightmapProgress* progress) {
    if (heightImage.width != kSide || heightImage.height != kSide ||
        heightImage.bytesPerPixel != 1 || !heightImage.pixels || lightSurface.width != kSide ||
        lightSurface.height != kSide || !lightSurface.pixels)
        return false;

    lightVector = LightVectorFor(sunDirection, sunElevation);
    unsigned workers = threadCount ? threadCount : std::thread::hardware_concurrency();
    workers = std::clamp(workers, 1u, unsigned(kSide));

    const auto tables = std::unique_ptr<Tables>(new (std::nothrow) Tables());
    if (!tables || !tables->Allocate(workers))
        return false;
    tables->heights = heightImage.pixels.get();
    tables->light = lightVector;
    std::uint8_t highest = 0;
    for (std::size_t c = 0; c < kCellCount; ++c)
        highest = std::max(highest, tables->heights[c]);
    tables->top = float(highest) / kHeightCellSize;
    tables->fadeDivisor = (shadowFade + 1) / kHeightCellSize;
    for (int c = 0; c < 3; ++c) {
        tables->sun[c] = float((sunColour >> (8 * c)) & 0xFF);
        tables->ambient[c] = float((ambientColour >> (8 * c)) & 0xFF);
    }
    tables->SetFormat(CurrentPixelFormat());
    tables->out = lightSurface.pixels;

    // Every pixel is written by the tracing, so the surface needs no clearing first.
    if (progress)
        progress->Open(kLightmapProgressCaption);
    Passes(*tables, workers).Run(progress);
    if (progress)
        progress->Close();
    return true;
}

} // namespace moxel
