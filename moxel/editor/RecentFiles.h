#pragma once
// The File menu's list of the missions opened or saved last: their map files, the newest
// first, at most four, each once. The window keeps the list in the toolkit's settings between
// runs; the document commands add to it and take off what no longer exists.

#include <string>
#include <vector>

namespace moxel {

inline constexpr std::size_t kRecentFileCount = 4;

class RecentFiles {
public:
    const std::vector<std::string>& Paths() const { return paths; }
    // The list as the settings kept it: empty entries and repeats left out, at most four.
    void Set(const std::vector<std::string>& kept);
    // The path goes to the top (from wherever it was); the oldest falls off.
    void Add(const std::string& path);
    void Remove(const std::string& path);

private:
    std::vector<std::string> paths;
};

// "&1 /maps/hill/hill.map": the menu text of entry `index` (0-based), with the path's '&'
// doubled so that it shows as itself.
std::string RecentFileMenuText(std::size_t index, const std::string& path);

} // namespace moxel
