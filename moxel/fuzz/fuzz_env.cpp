// Loads arbitrary bytes as an environment file, under the old and the current layout, and
// checks that what is saved reads back and saves to the same bytes.
#include "terrain/EnvironmentSettings.h"

#include "datafiles/BaseDirectory.h"
#include "datafiles/MessageSink.h"
#include "datafiles/TextRecords.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class QuietSink : public moxel::MessageSink {
public:
    void ShowMessage(const std::string&, const std::string&) override {}
};

// One directory for the whole run, removed at exit.
char fuzzDirectory[] = "/tmp/fuzz_env-XXXXXX";

const std::string& FuzzDirectory() {
    static const std::string dir = [] {
        if (!mkdtemp(fuzzDirectory))
            std::abort();
        std::atexit([] { std::filesystem::remove_all(fuzzDirectory); });
        return std::string(fuzzDirectory);
    }();
    return dir;
}

void WriteBytes(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QuietSink sink;
    moxel::SetMessageSink(&sink);
    const std::string& dir = FuzzDirectory();
    moxel::SetBaseDirectory(dir);
    WriteBytes(dir + "/in.env", data, size);

    for (const char* version : {moxel::Version::V3223, moxel::EditorVersion}) {
        moxel::LoadedFileVersion = version;
        moxel::EnvironmentSettings loaded;
        if (!moxel::LoadEnvironment(loaded, "in.env"))
            std::abort();
        moxel::LoadedFileVersion = moxel::EditorVersion;
        if (!moxel::SaveEnvironment(loaded, "a.env"))
            std::abort();
        moxel::EnvironmentSettings again;
        if (!moxel::LoadEnvironment(again, "a.env") || !moxel::SaveEnvironment(again, "b.env"))
            std::abort();
        // The header names the path, so compare what follows it.
        std::string a = ReadBytes(dir + "/a.env"), b = ReadBytes(dir + "/b.env");
        if (a.substr(a.find("//Corvane")) != b.substr(b.find("//Corvane")))
            std::abort();
    }
    return 0;
}
