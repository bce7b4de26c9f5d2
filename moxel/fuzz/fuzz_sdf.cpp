// Archive reading: the input is an archive file; it is listed, mounted, and every member it
// names is looked up and read, and its directories listed.

#include "datafiles/BaseDirectory.h"
#include "datafiles/DataArchive.h"
#include "datafiles/DataFile.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

using namespace moxel;

namespace {

const std::string& WorkDirectory() {
    static const std::string dir = [] {
        char pattern[] = "/tmp/fuzz_sdf-XXXXXX";
        if (!::mkdtemp(pattern))
            std::abort();
        SetBaseDirectory(pattern);
        std::atexit([] {
            ::unlink((BaseDirectory() + "/A.SDF").c_str());
            ::rmdir(BaseDirectory().c_str());
        });
        return std::string(pattern);
    }();
    return dir;
}

void ListRecursively(const std::string& path, int depth, int& budget) {
    if (depth >= 32 || --budget < 0)
        return;
    for (const FileListEntry& e : ListDataDirectory(path)) {
        std::string child = path + "/" + e.name;
        if (e.isDirectory) {
            ListRecursively(child, depth + 1, budget);
        } else {
            DataFile f;
            OpenDataFile(f, child);
        }
    }
}

} // namespace

// The target works inside its own directory, so crash artifacts are pinned to the directory
// the fuzzer was started in.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<char*> args;
    static std::string prefix;
    char cwd[4096];
    if (!::getcwd(cwd, sizeof cwd))
        return 0;
    for (int i = 0; i < *argc; ++i) {
        if (std::string((*argv)[i]).rfind("-artifact_prefix=", 0) == 0)
            return 0;
        args.push_back((*argv)[i]);
    }
    prefix = std::string("-artifact_prefix=") + cwd + "/";
    args.push_back(prefix.data());
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string archive = WorkDirectory() + "/A.SDF";
    std::FILE* out = std::fopen(archive.c_str(), "wb");
    if (!out)
        std::abort();
    if (size > 0)
        std::fwrite(data, 1, size, out);
    std::fclose(out);
    ChangeToBaseDirectory();

    std::vector<ArchiveMemberInfo> members;
    std::string error;
    ListArchiveFile(archive, members, error);

    std::set<std::string> tops = {"A", "D", "ENTFILES"};
    for (const ArchiveMemberInfo& m : members)
        tops.insert(m.path.substr(0, m.path.find('/')));
    if (MountArchive("A.SDF")) {
        for (const ArchiveMemberInfo& m : members) {
            DataFile f;
            OpenDataFile(f, m.path);
            DataFileExists(m.path);
            std::vector<std::uint8_t> bytes;
            ReadArchiveFileMember(archive, m.path, bytes, error);
        }
        int budget = 200;
        for (const std::string& top : tops)
            ListRecursively(top, 1, budget);
        UnmountAllArchives();
    }
    return 0;
}
