#pragma once
// Shared by the reference data fuzz targets: one base directory for the whole run (removed at
// exit) into which each input is written as a data file, and a sink that drops messages.

#include "datafiles/BaseDirectory.h"
#include "datafiles/MessageSink.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace moxel::fuzz {

class QuietSink : public MessageSink {
public:
    void ShowMessage(const std::string&, const std::string&) override {}
};

inline char fuzzDirectory[] = "/tmp/fuzz_refdata-XXXXXX";

// Makes the run's directory the base directory, messages quiet, and writes `data` to
// `relative` inside it.
inline void WriteInput(const char* relative, const std::uint8_t* data, std::size_t size) {
    static QuietSink sink;
    SetMessageSink(&sink);
    static const std::string dir = [] {
        if (!mkdtemp(fuzzDirectory))
            std::abort();
        std::atexit([] { std::filesystem::remove_all(fuzzDirectory); });
        return std::string(fuzzDirectory);
    }();
    SetBaseDirectory(dir);
    std::filesystem::path path = std::filesystem::path(dir) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    if (size && std::fwrite(data, 1, size, f) != size)
        std::abort();
    std::fclose(f);
}

// Sizes are kept in whole slope cells (checked where floats still hold the fraction).
inline bool InWholeCells(float v) {
    if (!std::isfinite(v) || std::fabs(v) > 1e6f)
        return true;
    float cells = v / 6.25f;
    return cells == std::floor(cells);
}

inline void Check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace moxel::fuzz
