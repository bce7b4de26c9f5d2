#pragma once
// One data file read whole into memory, from disk, a mounted archive or the set-aside
// directory. Readers of the game's reference data work on it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace moxel {

// Last-error code of the data file system; -1 is stored at the start of every Open.
//  0 not found, 1 read failure, 2 bad signature, 3 size word mismatch,
//  5 member does not decompress, 6 Close without an open file.
extern int FileSystemError;

class DataFile {
public:
    DataFile() = default;
    ~DataFile();
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    bool Open(const std::string& name);
    // Copies min(count, size - position) bytes; returns the number copied.
    std::uint32_t Read(void* dest, std::uint32_t count);
    // origin 0: set, 1: add, 2: from the end; other origins fail. Not clamped.
    bool Seek(std::int64_t offset, int origin);
    // Next non-empty line without its CR LF and "//" comment, at most capacity - 1
    // characters and a NUL. Callers stop when position has reached size.
    void ReadLine(char* buffer, std::size_t capacity);
    bool Close();

    bool IsOpen() const { return mode != 0; }
    bool AtEnd() const { return position >= size; }

    std::uint32_t mode = 0;
    std::unique_ptr<std::uint8_t[]> contents;
    std::uint32_t size = 0;
    std::uint32_t position = 0;
    std::uint8_t lineContinues = 0;
};

// The only way the editor opens a DataFile: false for an empty name or when the base
// directory cannot be made current.
bool OpenDataFile(DataFile& file, const std::string& name);

// Opens a file the person named: one chosen in a file dialog or lying in the mission
// directory they chose. Such a path may be absolute or lead out of the base directory; it is
// then read from disk as it stands. Any other path is a data-file name (OpenDataFile).
bool OpenUserDataFile(DataFile& file, const std::string& path);

} // namespace moxel
