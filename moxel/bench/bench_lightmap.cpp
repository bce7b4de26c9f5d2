// Light map generation on a rough 512 x 512 height map, low and high sun. Beside the
// generator runs a plain transcription of the algorithm (one thread, no tables), both for
// comparison of speed and as a check that the generator's pixels are the same.
//
// Counters of the generator runs, each from the best times (best of a few runs for the
// transcription and the one-thread generator, best iteration of the run itself):
//   x_transcription  transcription time / generator time
//   x_one_thread     one-thread generator time / generator time
//   efficiency       x_one_thread / threads

#include "bench/BenchSupport.h"
#include "imaging/Bitmap16.h"
#include "imaging/Display.h"
#include "imaging/Image.h"
#include "terrain/LightmapGenerator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace moxel;

constexpr std::uint32_t kSunColour = 0xE0F0FF;
constexpr std::uint32_t kAmbientColour = 0x403020;
constexpr float kSunDirection = 135;
constexpr float kShadowFade = 16;

// Ridges and valleys at several scales plus pixel noise, over the whole byte range.
const Image& RoughHeights() {
    static const std::unique_ptr<Image> image = bench::MakeRoughHeights(35, 20);
    return *image;
}

// ---- The algorithm as written, one pixel after the other --------------------------------

struct Vec3 {
    float x, y, z;
};
Vec3 Sub(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3 Add(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 Normalised(Vec3 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / length, v.y / length, v.z / length};
}

void TranscribedRun(const Image& image, Bitmap16& light, float elevation) {
    const float d = -kSunDirection * 3.14159f / 180.0f;
    const float e = elevation * 3.14159f / 180.0f;
    const Vec3 L = Normalised({-std::cos(d), -std::sin(e), -std::sin(d)});

    const int w = image.width, h = image.height;
    std::vector<float> grid(std::size_t(w + 1) * std::size_t(h + 1));
    for (int i = 0; i <= h; ++i)
        for (int j = 0; j <= w; ++j)
            grid[std::size_t(i) * (w + 1) + j] =
                *image.PixelAt(std::min(j, w - 1), std::min(i, h - 1));
    const auto G = [&](int i, int j) { return grid[std::size_t(i) * (w + 1) + j]; };
    std::vector<Vec3> normals(std::size_t(w) * h);
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j) {
            const Vec3 A{12.5f * j, G(i + 1, j), 12.5f * (i + 1)};
            const Vec3 B{12.5f * j, G(i, j), 12.5f * i};
            const Vec3 C{12.5f * (j + 1), G(i, j + 1), 12.5f * i};
            const Vec3 D{12.5f * (j + 1), G(i + 1, j + 1), 12.5f * (i + 1)};
            normals[std::size_t(i) * w + j] =
                Normalised(Add(Cross(Sub(C, A), Sub(B, A)), Cross(Sub(D, A), Sub(C, A))));
        }
    }

    light.Fill(0);
    const auto H = [&](int row, int column) { return *image.PixelAt(column, row); };
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j) {
            float x = float(j), z = float(i), y = H(i, j) / 12.5f;
            float m = 0;
            while (y < 20.48f) {
                if (x < 0 || z < 0 || !(x < 512) || !(z < 512))
                    break;
                const float t = H(int(z), int(x)) / 12.5f - y;
                if (t > m)
                    m = t;
                x = x - L.x;
                y = y - L.y;
                z = z - L.z;
            }
            const float r = 1 - (Dot(L, normals[std::size_t(i) * w + j]) + 1) / 2;
            float s = 0;
            if (m > 0) {
                s = m / ((kShadowFade + 1) / 12.5f);
                if (s > 1)
                    s = 1;
            }
            std::uint8_t rgb[3];
            for (int c = 0; c < 3; ++c) {
                const float sun = float((kSunColour >> (8 * c)) & 0xFF);
                const float ambient = float((kAmbientColour >> (8 * c)) & 0xFF);
                float value = r * (1 - s) * sun + r * s * ambient;
                if (value > 255)
                    value = 255;
                rgb[c] = std::uint8_t(int(value));
            }
            light.SetPixel(j, i, Display::Pack(rgb[0], rgb[1], rgb[2]));
        }
    }
}

// ---- Harness ---------------------------------------------------------------------------

bool GeneratorRun(Bitmap16& light, float elevation, unsigned threads) {
    LightmapGenerator generator;
    generator.sunColour = kSunColour;
    generator.ambientColour = kAmbientColour;
    generator.sunDirection = kSunDirection;
    generator.sunElevation = elevation;
    generator.shadowFade = kShadowFade;
    generator.threadCount = threads;
    return generator.Run(RoughHeights(), light);
}

struct Baseline {
    double transcription = 0;
    double oneThread = 0;
    bool same = false;
};

// Measured once per elevation, with the pixel check.
Baseline& BaselineFor(float elevation) {
    static std::map<float, Baseline> baselines;
    auto found = baselines.find(elevation);
    if (found != baselines.end())
        return found->second;
    Baseline b;
    auto expected = Bitmap16::Create(512, 512);
    auto actual = Bitmap16::Create(512, 512);
    // The first runs pay for cold caches and fresh pages; they do not count.
    b.transcription =
        bench::BestSeconds(4, [&] { TranscribedRun(RoughHeights(), *expected, elevation); });
    b.oneThread = bench::BestSeconds(16, [&] { GeneratorRun(*actual, elevation, 1); });
    b.same = std::memcmp(expected->pixels, actual->pixels, 512 * 512 * 2) == 0;
    auto threaded = Bitmap16::Create(512, 512);
    GeneratorRun(*threaded, elevation, 0);
    b.same = b.same && std::memcmp(expected->pixels, threaded->pixels, 512 * 512 * 2) == 0;
    return baselines.emplace(elevation, b).first->second;
}

void BM_LightmapGenerator(benchmark::State& state) {
    const float elevation = float(state.range(0));
    const unsigned threads = unsigned(state.range(1));
    Baseline& baseline = BaselineFor(elevation);
    if (!baseline.same) {
        state.SkipWithError("generator pixels differ from the transcription");
        return;
    }
    auto light = Bitmap16::Create(512, 512);
    double best = 1e30;
    for (auto _ : state) {
        const bench::Clock::time_point start = bench::Clock::now();
        GeneratorRun(*light, elevation, threads);
        benchmark::DoNotOptimize(light->pixels[0]);
        best = std::min(best, bench::SecondsSince(start));
    }
    // The one-thread run's own best also serves as the scale for the runs on more threads.
    if (threads == 1)
        baseline.oneThread = std::min(baseline.oneThread, best);
    state.counters["x_transcription"] = baseline.transcription / best;
    state.counters["x_one_thread"] = baseline.oneThread / best;
    state.counters["efficiency"] = baseline.oneThread / best / threads;
}

void BM_LightmapTranscription(benchmark::State& state) {
    const float elevation = float(state.range(0));
    auto light = Bitmap16::Create(512, 512);
    for (auto _ : state) {
        TranscribedRun(RoughHeights(), *light, elevation);
        benchmark::DoNotOptimize(light->pixels[0]);
    }
}

void GeneratorArgs(benchmark::internal::Benchmark* b) {
    const long cores = std::max(1L, long(std::thread::hardware_concurrency()));
    for (long elevation : {45L, 5L}) {
        for (long threads = 1; threads < cores; threads *= 2)
            b->Args({elevation, threads});
        b->Args({elevation, cores});
    }
}

BENCHMARK(BM_LightmapGenerator)
    ->Apply(GeneratorArgs)
    ->ArgNames({"elevation", "threads"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LightmapTranscription)
    ->Arg(45)
    ->Arg(5)
    ->ArgNames({"elevation"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
