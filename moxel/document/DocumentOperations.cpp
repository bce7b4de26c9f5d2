/*
 * Runs the document commands and reports a failure to the user before returning null or false. New
 * and Open get a complete default document from CreateMapDocument, and Open then loads the mission
 * into it. Save As settles the location, makes the directory if needed and hands over to
 * SaveMapDocument. Document and location belong to the caller; nothing is kept here between calls.
 */
#include "document/DocumentOperations.h"

#include "datafiles/BaseDirectory.h"
#include "datafiles/DiskPath.h"
#include "datafiles/MessageSink.h"
#include "document/MapDocument.h"
#include "terrain/BriefingImages.h"

#include <sys/stat.h>

#include <optional>

namespace moxel {

std::unique_ptr<MapDocument> NewMapDocument(DocumentWindow* window) {
    std::unique_ptr<MapDocument> document = CreateMapDocument(window);
    if (!document)
        ShowWarning("Failed to create map!", "New Map");
    return document;
}

std::unique_ptr<MapDocument> OpenMapDocument(DocumentWindow* window, const MapLocation& location,
                                             std::vector<std::string>* loadMessages) {
    std::unique_ptr<MapDocument> document = CreateMapDocument(window);
    if (!document) {
        ShowMessage("Failed to create map!!");
        return nullptr;
    }
    bool loaded = false;
    {
        // The tap exists only when messages are wanted and ends with this block. Its entries are
        // copied out even when the load failed, but the failure message below is not among them.
        std::optional<MessageTap> tap;
        if (loadMessages)
            tap.emplace();
        loaded = document->LoadMission(location.directory, location.name);
        if (tap)
            for (const MessageRecorder::Entry& entry : tap->entries)
                loadMessages->push_back(entry.text);
    }
    if (!loaded) {
        DestroyMapDocument(document);
        ShowMessage("Failed to load map!!");
        return nullptr;
    }
    return document;
}

bool SaveMapDocument(MapDocument& document, const MapLocation& location) {
    // False also when only the script files could not be written, so the message can appear
    // although the rest of the mission is on disk.
    if (document.SaveMission(location.directory, location.name))
        return true;
    ShowMessage("Failed to save map");
    return false;
}

bool SaveMapDocumentAs(MapDocument& document, const std::string& chosenPath,
                       MapLocation& location) {
    const SaveAsTarget target = SaveAsTargetFor(chosenPath);
    location = target.location;
    if (target.createDirectory) {
        // A directory of that name already there counts as a failure too: saving into it
        // could overwrite another map's files.
        if (!ChangeToBaseDirectory() || ::mkdir(location.directory.c_str(), 0777) != 0) {
            ShowMessage("Couldn't create directory");
            return false;
        }
        // Has to come after mkdir and before the save, which resolves its paths next.
        ForgetDiskListings();
    }
    return SaveMapDocument(document, location);
}

// SaveMission writes these pictures only when they are missing, so this is how existing ones
// follow later edits. The order inside both conditions counts: file present, then Yes, then the
// write, so only a failed write reaches the message and a No leaves the result true. A failed
// texture picture does not stop the height picture.
bool GenerateBriefingMap(const MapDocument& document, const MapLocation& location,
                         DocumentQuestions& questions) {
    // A map that was never saved has no briefing pictures to replace.
    if (location.IsEmpty())
        return true;
    bool ok = true;
    const std::string texturePath =
        MissionFilePath(location.directory, location.name, "BriefingMap.tga");
    if (FileExistsOnDisk(texturePath) &&
        questions.AskYesNo(kOverwriteBriefingTextureQuestion, kBriefingTextureCaption) &&
        !document.WriteLitPlayfieldImage(texturePath, kBriefingMapSize, false)) {
        ShowMessage("Failed to save briefing texturemap image");
        ok = false;
    }
    const std::string heightPath =
        MissionFilePath(location.directory, location.name, "BriefingHeightMap.tga");
    if (FileExistsOnDisk(heightPath) &&
        questions.AskYesNo(kOverwriteBriefingHeightQuestion, kBriefingHeightCaption) &&
        !document.WriteHeightPlayfieldImage(heightPath, kBriefingHeightMapSize, true)) {
        ShowMessage("Failed to save briefing heightmap image");
        ok = false;
    }
    return ok;
}

// Fails too when the document has no texture map.
bool ExportTextureMap(const MapDocument& document, const std::string& path) {
    if (document.WriteTextureImage(path, kExportedTextureSize, false))
        return true;
    ShowMessage("Failed to export texture map");
    return false;
}

} // namespace moxel
