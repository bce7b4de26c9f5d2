#pragma once
// The base directory (the directory the editor was started in) and the stdio wrappers
// through which every file the editor reads with stdio or writes is opened.

#include <cstdio>
#include <memory>
#include <string>

namespace moxel {

struct StdioCloser {
    void operator()(std::FILE* f) const {
        if (f)
            std::fclose(f);
    }
};
using StdioFile = std::unique_ptr<std::FILE, StdioCloser>;

void SetBaseDirectory(const std::string& path);
const std::string& BaseDirectory();
// Makes the base directory current; false when that fails.
bool ChangeToBaseDirectory();

// Opens `name` relative to the base directory with a stdio mode ("rt", "rb", "wt", "wb").
// Null when `name` is empty or the base directory cannot be made current. Names are looked
// up without regard to letter case when the exact name does not exist. Text modes do not
// translate line ends; the stream readers and OutputFile take care of CR LF.
StdioFile OpenStdioFile(const std::string& name, const char* mode);

// True when `name` opens for reading on disk (archives are not consulted).
bool FileExistsOnDisk(const std::string& name);

} // namespace moxel
