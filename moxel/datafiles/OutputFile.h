#pragma once
// Every file the editor writes goes through OutputFile: it writes into a temporary file in
// the target's directory and renames it over the target only when everything was written,
// so a failed or interrupted save never leaves a truncated file or damages the old one. The
// temporary file is named ".NAME.moxel-tmp-" and six letters or digits (a long NAME cut and
// tagged so that it fits); opening removes what killed saves left of that pattern.

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace moxel {

class OutputFile {
public:
    enum class Mode { Binary, Text }; // Text writes every "\n" as CR LF
    OutputFile() = default;
    ~OutputFile(); // discards the temporary file unless Commit succeeded
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // `name` is relative to the base directory (looked up without regard to letter case).
    // False for an empty name, a failing base directory, a target that is not a file or that
    // this process may not write, or an uncreatable temporary file.
    bool Open(const std::string& name, Mode mode);
    bool IsOpen() const { return file != nullptr; }

    bool Write(const void* data, std::size_t count);
    bool Write(const std::string& text) { return Write(text.data(), text.size()); }
    bool Print(const char* format, ...) __attribute__((format(printf, 2, 3))); // C locale
    bool PutU8(std::uint8_t v) { return Write(&v, 1); }
    bool PutU16(std::uint16_t v);
    bool PutU32(std::uint32_t v);
    bool PutFloat(float v);

    // True once any write failed.
    bool Failed() const { return failed; }
    // Hands what is buffered to the system (which reports a full disk or a size limit); false
    // (and Failed) when anything failed. A writer of several files that belong together
    // flushes them all before it commits any. Nothing waits for the disk (see OutputFile.cpp).
    bool Flush();
    // Flushes, closes and renames over the target; false when anything failed.
    bool Commit();
    void Discard();

private:
    std::FILE* file = nullptr;
    Mode mode = Mode::Binary;
    bool failed = false;
    std::string tempPath;
    std::string targetPath;
};

// Writes `bytes` to `name` through an OutputFile in one go.
bool WriteWholeFile(const std::string& name, const void* bytes, std::size_t count,
                    OutputFile::Mode mode = OutputFile::Mode::Binary);

} // namespace moxel
