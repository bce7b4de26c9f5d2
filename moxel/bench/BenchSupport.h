#pragma once
// What the benchmark programs share: silenced messages, the demo data set in a scratch
// directory as the game directory, a rough height map to work on, and best-of-n timing for the
// baselines a result is measured against.

#include "datafiles/MessageSink.h"
#include "imaging/Image.h"
#include "refdata/GameArchives.h"
#include "support/ScratchDirectory.h"
#include "tool/DemoData.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace moxel::bench {

// A benchmark shows no message: every message goes nowhere.
class QuietSink : public MessageSink {
public:
    void ShowMessage(const std::string&, const std::string&) override {}
};

// Messages go to a QuietSink for as long as this lives.
class QuietMessages {
public:
    QuietMessages() { SetMessageSink(&sink); }
    ~QuietMessages() { SetMessageSink(nullptr); }
    QuietMessages(const QuietMessages&) = delete;
    QuietMessages& operator=(const QuietMessages&) = delete;

private:
    QuietSink sink;
};

// The demo data set written into a temporary directory and started in as the game directory,
// with messages silenced; the directory is removed again when this goes.
class DemoGame {
public:
    explicit DemoGame(const char* prefix) : directory(prefix) {
        std::string error;
        if (!tool::WriteDemoData(directory.Path(), tool::DemoDataOptions{}, error) ||
            !StartInGameDirectory(directory.Path()))
            std::abort();
    }

    const std::string& Directory() const { return directory.Path(); }

private:
    // Silenced before the directory is made, spoken again only after it is gone.
    QuietMessages quiet;
    test::ScratchDirectory directory;
};

// A 512 x 512 height map over the whole byte range: ridges and valleys at two scales, a third
// set of ridges across them `crossRidges` high (none for 0), and pixel noise of up to `noise`
// either way, the same on every run.
inline std::unique_ptr<Image> MakeRoughHeights(double crossRidges, int noise) {
    auto heights = Image::Create8(512, 512);
    const std::uint32_t noiseValues = std::uint32_t(2 * noise + 1);
    std::uint32_t state = 12345;
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const double v = 128 + 70 * std::sin(x / 37.0) * std::cos(y / 29.0) +
                             crossRidges * std::sin((x + 2 * y) / 11.0) +
                             15 * std::cos((3 * x - y) / 5.0) + double(state % noiseValues) - noise;
            *heights->PixelAt(x, y) = std::uint8_t(std::clamp(v, 0.0, 255.0));
        }
    }
    return heights;
}

using Clock = std::chrono::steady_clock;

inline double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The best time of `runs` runs of `work`, in seconds.
template <typename Work> double BestSeconds(int runs, Work work) {
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        const Clock::time_point start = Clock::now();
        work();
        best = std::min(best, SecondsSince(start));
    }
    return best;
}

} // namespace moxel::bench
