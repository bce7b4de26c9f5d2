// Archive reading: the input is an archive file; it is listed, mounted, and every member it
// names is looked up and read, and its directories listed: once with every look-up reading
// the directory blocks afresh, once with the blocks kept from one look-up to the next, which
// must find the same.

#include "FuzzSupport.h"

#include "datafiles/DataArchive.h"
#include "datafiles/DataFile.h"
#include "datafiles/DiskPath.h"
#include "datafiles/FileStamp.h"

#include <set>
#include <string>
#include <vector>

using namespace moxel;

namespace {

void ListRecursively(const std::string& path, int depth, int& budget,
                     std::vector<std::string>& seen) {
    if (depth >= 32 || --budget < 0)
        return;
    for (const FileListEntry& e : ListDataDirectory(path)) {
        std::string child = path + "/" + e.name;
        seen.push_back(child + (e.isDirectory ? "/" : ""));
        if (e.isDirectory) {
            ListRecursively(child, depth + 1, budget, seen);
        } else {
            DataFile f;
            seen.push_back(OpenDataFile(f, child) ? std::to_string(f.size) : "-");
        }
    }
}

// What the mounted archive gives for the members it names and the directories above them.
std::vector<std::string> LookUp(const std::vector<ArchiveMemberInfo>& members,
                                const std::set<std::string>& tops) {
    std::vector<std::string> seen;
    if (!MountArchive("A.SDF"))
        return seen;
    for (const ArchiveMemberInfo& m : members) {
        DataFile f;
        // An empty name fails before the open, leaving the last error as it was.
        FileSystemError = -1;
        if (OpenDataFile(f, m.path))
            seen.push_back(std::string(reinterpret_cast<const char*>(f.contents.get()), f.size));
        else
            seen.push_back("- " + std::to_string(FileSystemError));
        seen.push_back(DataFileExists(m.path) ? "exists" : "missing");
    }
    int budget = 200;
    for (const std::string& top : tops)
        ListRecursively(top, 1, budget, seen);
    UnmountAllArchives();
    return seen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Run run;
    const std::string archive = run.Write("A.SDF", data, size);
    fuzz::Check(ChangeToBaseDirectory());

    std::vector<ArchiveMemberInfo> members;
    std::string error;
    ListArchiveFile(archive, members, error);
    for (const ArchiveMemberInfo& m : members) {
        MemberBytes bytes;
        ReadArchiveFileMember(archive, m.path, bytes, error);
    }

    std::set<std::string> tops = {"A", "D", "ENTFILES"};
    for (const ArchiveMemberInfo& m : members)
        tops.insert(m.path.substr(0, m.path.find('/')));
    const double settle = FileSettleSeconds();
    SetFileSettleSeconds(1e9);
    const std::vector<std::string> afresh = LookUp(members, tops);
    SetFileSettleSeconds(0);
    const std::vector<std::string> kept = LookUp(members, tops);
    SetFileSettleSeconds(settle);
    ForgetDiskListings();
    fuzz::Check(afresh == kept);
    return 0;
}
