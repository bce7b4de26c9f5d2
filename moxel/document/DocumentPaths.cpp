// Mission file names, window titles and the rules that turn a chosen file into a map
// directory and name.

#include "datafiles/TextRecords.h"
#include "document/DocumentOperations.h"
#include "document/MapDocument.h"

namespace moxel {

namespace {

// The chosen path's file name, and the path and name with ".<extension>" taken off the end
// when the file name has one.
MapLocation StripExtension(const std::string& chosenPath) {
    const std::size_t slash = chosenPath.find_last_of('/');
    std::string fileName = slash == std::string::npos ? chosenPath : chosenPath.substr(slash + 1);
    std::string path = chosenPath;
    const std::size_t dot = fileName.rfind('.');
    if (dot != std::string::npos) {
        const std::size_t cut = fileName.size() - dot;
        fileName.erase(dot);
        path.erase(path.size() - cut);
    }
    return MapLocation{path, fileName};
}

// The path less its last (name length + 1) characters: the directory holding the file.
std::string ParentOf(const std::string& path, const std::string& name) {
    const std::size_t cut = name.size() + 1;
    return cut <= path.size() ? path.substr(0, path.size() - cut) : std::string();
}

} // namespace

std::string MissionFilePath(const std::string& directory, const std::string& name,
                            const char* suffix) {
    return directory + "/" + name + suffix;
}

std::string UntitledWindowTitle() {
    return std::string("Absolutely Untitled - ") + EditorVersion;
}

std::string MissionWindowTitle(const std::string& mapName) {
    return mapName + " - " + EditorVersion;
}

MapLocation MapLocationForOpen(const std::string& chosenPath) {
    MapLocation stripped = StripExtension(chosenPath);
    return MapLocation{ParentOf(stripped.directory, stripped.name), stripped.name};
}

SaveAsTarget SaveAsTargetFor(const std::string& chosenPath) {
    MapLocation stripped = StripExtension(chosenPath);
    const std::string chosenDirectory = ParentOf(stripped.directory, stripped.name);
    SaveAsTarget target;
    target.location.name = stripped.name;
    // Saving over a map from inside its own directory: the directory already bears its name.
    // (Only the end of the path counts; a name that also occurs earlier in the path does not
    // make the map go one directory deeper.)
    const std::string& name = stripped.name;
    const bool endsWithName =
        !name.empty() && chosenDirectory.size() >= name.size() &&
        chosenDirectory.compare(chosenDirectory.size() - name.size(), name.size(), name) == 0;
    if (endsWithName) {
        target.location.directory = chosenDirectory;
    } else {
        target.location.directory = stripped.directory;
        target.createDirectory = true;
    }
    return target;
}

} // namespace moxel
