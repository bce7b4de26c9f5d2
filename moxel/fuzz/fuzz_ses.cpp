// Loads arbitrary bytes as a session configuration file and checks that what is saved reads
// back and saves to the same bytes.
#include "terrain/SessionSettings.h"

#include "datafiles/BaseDirectory.h"
#include "datafiles/MessageSink.h"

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
char fuzzDirectory[] = "/tmp/fuzz_ses-XXXXXX";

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
    WriteBytes(dir + "/in.ses", data, size);

    moxel::SessionSettings loaded;
    if (!moxel::LoadSession(loaded, "in.ses") || !moxel::SaveSession(loaded, "a.ses"))
        std::abort();
    moxel::SessionSettings again;
    if (!moxel::LoadSession(again, "a.ses") || !moxel::SaveSession(again, "b.ses"))
        std::abort();
    std::string a = ReadBytes(dir + "/a.ses"), b = ReadBytes(dir + "/b.ses");
    if (a.substr(a.find("//Corvane")) != b.substr(b.find("//Corvane")))
        std::abort();
    return 0;
}
