#pragma once
// The one open map: its terrain layers, texture map, slope map, props, settings records and
// the tool panel's model. A mission is a directory D of files named after the mission N:
// D + "/" + N + suffix (".map", ".env", "HeightMap.tga", ...).
//
// CreateMapDocument makes a document with the default terrain and rebuilds the process-wide
// Database and script container; the document's destruction releases them again. At most one
// document exists at a time.

#include "terrain/EnvironmentSettings.h"
#include "terrain/MapGeometry.h"
#include "terrain/Mission.h"
#include "terrain/SessionSettings.h"
#include "terrain/TerrainLayers.h"

#include <cstdint>
#include <memory>
#include <string>

namespace moxel {

class LightmapProgress;
class MapDocument;
class MissionObject;
class PropContainer;
class Script;
class SlopeMap;
class TextureMap;
class ToolPanelModel;

// What the document needs of the windows it is shown in. The editor implements it; the
// command line and tests pass none (or a recorder).
class DocumentWindow {
public:
    virtual ~DocumentWindow() = default;
    // The main window's title.
    virtual void SetTitle(const std::string& title) = 0;
    // Makes and shows the tool panel's window over the model, against the view's right edge
    // (its top-right corner at the view's top-right corner, at its own size). False when it
    // cannot be made ("Failed to create dialogbar!").
    virtual bool CreateToolPanelWindow(ToolPanelModel& panel) {
        (void)panel;
        return true;
    }
    // The model changed (lists, selections, texture previews): the panel's window shows it.
    virtual void ToolPanelChanged() {}
    // Called before the model goes.
    virtual void DestroyToolPanelWindow() {}
};

// Whoever keeps references to the map's objects outside it (the editor's map view): told when
// actions or scripts went, so that it lets go of the objects that went with them.
class ObjectReferences {
public:
    virtual void ForgetVanishedObjects(const MapDocument& document) = 0;

protected:
    ~ObjectReferences() = default;
};

// "Absolutely Untitled - Moxel Version 3.601" and "hill - Moxel Version 3.601".
std::string UntitledWindowTitle();
std::string MissionWindowTitle(const std::string& mapName);

// The path of one file of mission (directory, name): directory + "/" + name + suffix.
std::string MissionFilePath(const std::string& directory, const std::string& name,
                            const char* suffix);

class MapDocument {
public:
    // Seeds the random generator from the clock (mission files start with one of its
    // numbers); the settings records take their defaults; no layers, maps or containers.
    MapDocument();
    // Releases, in this order: height map, light map, tool panel, texture map, bump and
    // cloud maps, the script container, the props, the slope map, the Database.
    ~MapDocument();
    MapDocument(const MapDocument&) = delete;
    MapDocument& operator=(const MapDocument&) = delete;

    // Loads mission (directory, name) into a freshly created document; false when the map
    // file, the environment, the slope map or (for maps of 3.500 and later) the props fail.
    // The caller then reports "Failed to load map!!" and destroys the document.
    bool LoadMission(const std::string& directory, const std::string& name);
    // Writes the document as mission (directory, name); false at the first failure after its
    // message. A script file that cannot be written is reported and saving goes on, but the
    // save still ends with false. The directory must exist. The caller reports "Failed to
    // save map".
    bool SaveMission(const std::string& directory, const std::string& name);

    // Interface images, each true on success; paths may be anywhere on disk.
    // The whole texture map, unlit, size x size, 24-bit.
    bool WriteTextureImage(const std::string& path, std::int32_t size, bool smooth) const;
    // Lit textures cut to the playfield, size x size, 24-bit.
    bool WriteLitPlayfieldImage(const std::string& path, std::int32_t size, bool smooth) const;
    // The same, 32-bit with the alpha of the 8-bit image alphaPath (a data file).
    bool WriteMiniMapImage(const std::string& path, const std::string& alphaPath, std::int32_t size,
                           bool smooth) const;
    // The height picture cut to the playfield, size x size, 8-bit grey.
    bool WriteHeightPlayfieldImage(const std::string& path, std::int32_t size, bool smooth) const;
    // Read the written picture back, add the border (a data file), write it again.
    static bool AddMiniMapBorder(const std::string& picturePath, const std::string& borderPath);
    static bool AddMegaMapBorder(const std::string& picturePath, const std::string& borderPath);

    // Generates the light map from the height map and the environment's sun (lightMapRendered
    // becomes 1); the caller shows progress.
    bool GenerateLightMap(LightmapProgress* progress = nullptr, unsigned threadCount = 0);
    // Imports a height map (a file the person chose) and computes the slope map again.
    bool ImportHeightMap(const std::string& path);
    bool ImportLightMap(const std::string& path);
    // The slope map over the environment's playfield; false when it cannot be computed.
    bool ComputeSlopeMap();
    // After a save into (directory, name): the layers read from files in `from` (a folder
    // about to go) name the files that save wrote for them instead.
    void RenameLayerSources(const std::string& from, const std::string& directory,
                            const std::string& name);

    // The window it is shown in; may be null.
    DocumentWindow* window = nullptr;
    // The tool panel's model, made by CreateMapDocument.
    std::unique_ptr<ToolPanelModel> toolPanel;
    // Height, light, bump and cloud maps with their paths and lightMapRendered.
    TerrainLayers layers;
    std::unique_ptr<TextureMap> textureMap;
    std::unique_ptr<SlopeMap> slopeMap;
    std::unique_ptr<PropContainer> props;
    // A script of the process-wide script container; "START" after creation and load.
    Script* currentScript = nullptr;
    EnvironmentSettings environment;
    SessionSettings session;
    Mission mission;
    // Told when objects go with deleted actions or scripts; may be null.
    ObjectReferences* objectReferences = nullptr;

    // Sets the title through the window, if any.
    void SetTitle(const std::string& title) const;
    // Makes `script` current and has the tool panel show it.
    void SetCurrentScript(Script* script);
    // Whether `object` is still one of the map's props or the object of an action of the
    // process-wide script container; false for null.
    bool HoldsObject(const MissionObject* object) const;
    // After actions or scripts were deleted: whoever keeps references to the map's objects
    // lets go of those that went with them (Undo forgets an object that no longer exists).
    void ForgetVanishedObjects();

private:
    friend std::unique_ptr<MapDocument> CreateMapDocument(DocumentWindow* window);
    bool Create();
    void Release();
    bool ownsProcessObjects = false;
};

// A document with the default terrain, its tool panel, fresh reference data and a fresh script
// container with "START"; the title becomes "Absolutely Untitled - ...". None after the first
// failing step's message, with everything made on the way released again. The caller adds
// "Failed to create map!" (New) or "Failed to create map!!" (Open).
std::unique_ptr<MapDocument> CreateMapDocument(DocumentWindow* window);
// Releases the document and the process-wide objects it made; nothing when there is none.
void DestroyMapDocument(std::unique_ptr<MapDocument>& document);

} // namespace moxel
