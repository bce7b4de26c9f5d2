/*
 * Keeps a capped list of distinct, non-empty paths, newest first, and builds the menu text of an
 * entry.
 */
#include "editor/RecentFiles.h"

#include <algorithm>

namespace moxel {

void RecentFiles::Set(const std::vector<std::string>& kept) {
    paths.clear();
    for (const std::string& path : kept)
        if (!path.empty() && std::find(paths.begin(), paths.end(), path) == paths.end() &&
            paths.size() < kRecentFileCount)
            paths.push_back(path);
}

void RecentFiles::Add(const std::string& path) {
    if (path.empty())
        return;
    // Taking the path out first keeps it unique and spares the others: with A B C D, adding C
    // gives C A B D, while adding E drops D.
    Remove(path);
    paths.insert(paths.begin(), path);
    if (paths.size() > kRecentFileCount)
        paths.resize(kRecentFileCount);
}

void RecentFiles::Remove(const std::string& path) {
    paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
}

std::string RecentFileMenuText(std::size_t index, const std::string& path) {
    std::string text = "&" + std::to_string(index + 1) + " ";
    for (char c : path) {
        text += c;
        if (c == '&')
            text += '&';
    }
    return text;
}

} // namespace moxel
