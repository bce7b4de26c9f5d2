#pragma once
// Builders of small archives for the data file tests.

#include "datafiles/DataArchive.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace moxel::test {

// Packs `files` (relative path -> bytes) with PackDirectory into `archive` inside `dir`.
inline void PackFiles(const TempDir& dir, const std::string& archive,
                      const std::map<std::string, std::string>& files,
                      SdfPackOptions options = {}) {
    std::string source = "src-" + archive;
    for (const auto& [path, bytes] : files)
        dir.WriteFile(source + "/" + path, bytes);
    std::filesystem::create_directories(dir.Path(source));
    std::string error;
    ASSERT_TRUE(PackDirectory(dir.Path(source), dir.Path(archive), options, error)) << error;
    std::filesystem::remove_all(dir.Path(source));
}

inline void PutWord(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline std::string Scrambled(std::string bytes, int version) {
    ScrambleUnit(reinterpret_cast<std::uint8_t*>(bytes.data()),
                 static_cast<std::uint32_t>(bytes.size()), version);
    return bytes;
}

// Position of the root block-size word in a version 7 archive.
constexpr std::uint32_t kRootBlockWord = 12;
// A plain version 7 archive with one root directory written entry by entry, for names and
// damage the packer never produces. `count` overrides the entry count when nonzero.
struct RawEntry {
    std::string name;
    std::string data;
    bool isDirectory = false;
    std::int64_t size = -1;     // overrides the data's length
    std::int64_t position = -1; // overrides the data's position
};
inline std::string RawArchive(const std::vector<RawEntry>& entries, std::uint32_t count = 0) {
    std::size_t blockSize = 4 * entries.size();
    for (const RawEntry& e : entries)
        blockSize += 9 + e.name.size() + 1;
    std::size_t dataStart = 8 + 8 + blockSize;
    std::string block, data;
    std::size_t offset = 4 * entries.size();
    for (const RawEntry& e : entries) {
        PutWord(block, static_cast<std::uint32_t>(offset));
        offset += 9 + e.name.size() + 1;
    }
    for (const RawEntry& e : entries) {
        PutWord(block, static_cast<std::uint32_t>(e.size >= 0 ? e.size : e.data.size()));
        PutWord(block,
                static_cast<std::uint32_t>(e.position >= 0 ? e.position : dataStart + data.size()));
        block += e.isDirectory ? '\1' : '\0';
        block += e.name;
        block += '\0';
        data += e.data;
    }
    std::string countWord, sizeWord;
    PutWord(countWord, count ? count : static_cast<std::uint32_t>(entries.size()));
    PutWord(sizeWord, static_cast<std::uint32_t>(blockSize));
    std::string out = "RYS\x07";
    PutWord(out, static_cast<std::uint32_t>(dataStart + data.size()));
    out += Scrambled(countWord, 7) + Scrambled(sizeWord, 7) + Scrambled(block, 7) + data;
    return out;
}

} // namespace moxel::test
