#include "document/MapDocument.h"

#include "datafiles/BaseDirectory.h"
#include "datafiles/CLocale.h"
#include "datafiles/DataFile.h"
#include "datafiles/MessageSink.h"
#include "datafiles/OutputFile.h"
#include "datafiles/TextRecords.h"
#include "document/PropContainer.h"
#include "document/ToolPanelModel.h"
#include "imaging/TgaFile.h"
#include "refdata/Database.h"
#include "scripting/ObjectWorld.h"
#include "scripting/PropObject.h"
#include "scripting/Script.h"
#include "scripting/ScriptContainer.h"
#include "scripting/ScriptingUserInterface.h"
#include "terrain/BriefingImages.h"
#include "terrain/Playfield.h"
#include "terrain/SlopeMap.h"
#include "terrain/TextureMap.h"

#include <cstdlib>
#include <ctime>

namespace moxel {

namespace {

// The name a layer is saved under: "HeightMap." and the last three characters of the file
// it was read from (so "tga" for every Targa layer).
std::string LayerSuffix(const char* layer, const std::string& sourcePath) {
    const std::string tail =
        sourcePath.size() > 3 ? sourcePath.substr(sourcePath.size() - 3) : sourcePath;
    return std::string(layer) + "." + tail;
}

// Copies a layer's source file over the target, through the data file system so that a
// default layer held only in an archive is copied too. The target is replaced only once the
// whole file was written.
bool CopyLayerFile(const std::string& source, const std::string& target) {
    DataFile file;
    if (!OpenUserDataFile(file, source))
        return false;
    const bool written = WriteWholeFile(target, file.contents.get(), file.size);
    file.Close();
    return written;
}

// Copies the layer when it came from anywhere but its place in this mission.
bool SaveLayerCopy(const std::string& source, const std::string& target, const char* failure) {
    if (source == target)
        return true;
    if (CopyLayerFile(source, target))
        return true;
    ShowMessage(failure);
    return false;
}

bool Fail(const char* message) {
    ShowMessage(message);
    return false;
}

} // namespace

MapDocument::MapDocument() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    ResetSession(session);
    mission.Reset();
}

MapDocument::~MapDocument() {
    Release();
}

void MapDocument::SetTitle(const std::string& title) const {
    if (window)
        window->SetTitle(title);
}

void MapDocument::SetCurrentScript(Script* script) {
    currentScript = script;
    if (toolPanel)
        toolPanel->ShowScript(script);
}

bool MapDocument::HoldsObject(const MissionObject* object) const {
    if (!object)
        return false;
    if (props)
        for (const auto& prop : props->Props())
            if (prop.get() == object)
                return true;
    if (const ScriptContainer* scripts = CurrentScriptContainer())
        for (const auto& script : scripts->Scripts())
            for (const auto& action : script->Actions())
                if (action->PickableObject() == object)
                    return true;
    return false;
}

void MapDocument::ForgetVanishedObjects() {
    if (objectReferences)
        objectReferences->ForgetVanishedObjects(*this);
}

bool MapDocument::ComputeSlopeMap() {
    const Image* height = layers.HeightImage();
    if (!slopeMap || !height)
        return false;
    const Playfield playfield = PlayfieldOf(environment);
    return slopeMap->ComputeSlopeMap(*height, playfield.OriginUV(), playfield.AspectU());
}

bool MapDocument::ImportHeightMap(const std::string& path) {
    if (!layers.ImportHeightMap(path))
        return false;
    ComputeSlopeMap();
    return true;
}

bool MapDocument::ImportLightMap(const std::string& path) {
    return layers.ImportLightMap(path);
}

bool MapDocument::GenerateLightMap(LightmapProgress* progress, unsigned threadCount) {
    return layers.GenerateLightMap(environment, progress, threadCount);
}

bool MapDocument::Create() {
    // The default terrain.
    if (!layers.ImportHeightMap(""))
        return Fail("Failed to import default heightmap!");
    if (!layers.ImportLightMap(""))
        return Fail("Failed to import default lightmap!");
    if (!layers.ImportBumpMap(""))
        return Fail("Failed to import default bumpmap!");
    if (!layers.ImportCloudMap(""))
        return Fail("Failed to import default cloudmap!");

    // The tool panel, which the reference data fills while it loads.
    toolPanel = std::make_unique<ToolPanelModel>(*this);
    if (window && !window->CreateToolPanelWindow(*toolPanel))
        return Fail("Failed to create dialogbar!");
    toolPanel->FillTreeFixedNodes();

    // Fresh reference data. The old scripts refer to the old types, so they go first.
    ownsProcessObjects = true;
    DestroyScriptContainer();
    DestroyDatabase();
    if (!CreateDatabase())
        return Fail("Failed to create database!");
    Database& database = *CurrentDatabase();
    database.SetObjectTree(&toolPanel->Tree());
    database.SetSkyModelTarget(&environment.skyModel);
    database.Load(); // its failures are reported by the loaders and do not stop creation
    database.SetObjectTree(nullptr);
    database.SetSkyModelTarget(nullptr);

    // The texture map with the tool panel's first family.
    toolPanel->FillFamilyList(database);
    if (!textureMap) {
        textureMap = std::make_unique<TextureMap>();
        toolPanel->AttachTextureMap(textureMap.get());
        textureMap->ResetTextureMap(kTextureMapSide, kTextureMapSide);
    }

    // The slope map, the props, and the slope map computed over the playfield.
    slopeMap = CreateSlopeMap(kSlopeMapSide, kSlopeMapSide);
    if (!slopeMap)
        return Fail("Failed to allocate slope map");
    SetObjectWorld(&layers, slopeMap.get());
    props = std::make_unique<PropContainer>();
    SetPropScriptReader(props.get());
    if (!ComputeSlopeMap())
        return Fail("Failed to calculate slope map");

    // Fresh scripts with "START" current.
    if (!CreateScriptContainer())
        return Fail("Failed to create ScriptContainer instances");
    Script* start = CurrentScriptContainer()->FindScript(kStartScriptName);
    if (!start)
        return Fail("Failed to get START script");
    SetCurrentScript(start);

    SetTitle(UntitledWindowTitle());
    return true;
}

void MapDocument::Release() {
    currentScript = nullptr;
    if (toolPanel && window)
        window->DestroyToolPanelWindow();
    toolPanel.reset();
    textureMap.reset();
    if (props && CurrentPropScriptReader() == props.get())
        SetPropScriptReader(nullptr);
    if (ownsProcessObjects)
        DestroyScriptContainer();
    props.reset();
    // The objects are gone; nothing stands on this terrain any more.
    if (ObjectSlopeMap() == slopeMap.get() || ObjectTerrain() == &layers)
        ClearObjectWorld();
    slopeMap.reset();
    if (ownsProcessObjects)
        DestroyDatabase();
    ownsProcessObjects = false;
    layers = TerrainLayers();
}

bool MapDocument::LoadMission(const std::string& directory, const std::string& name) {
    const auto path = [&](const char* suffix) { return MissionFilePath(directory, name, suffix); };
    if (!textureMap || !slopeMap || !props || !CurrentScriptContainer())
        return false;

    // The map file decides the layout of every later file. The document was made for
    // this load moments ago, so a family it selected then is the one on disk now.
    if (!textureMap->ReadMapFile(path(".map"), true))
        return false;
    if (toolPanel)
        toolPanel->SelectLoadedFamily();

    // Scripts and their texts.
    const bool easy = IsOlderThan(Version::kV3300);
    const std::string scriptPath = path(easy ? "Easy.sct" : ".sct");
    ScriptContainer& scripts = *CurrentScriptContainer();
    if (!scripts.Load(scriptPath, path(easy ? "Easy.mbx" : ".mbx"),
                      path(easy ? "Easy.obn" : ".obn"), path(easy ? "Easy.obd" : ".obd")))
        ShowMessage("Failed to load script file " + scriptPath);
    SetCurrentScript(scripts.FindScript(kStartScriptName));

    // Environment and layers (a missing layer falls back to its default file).
    if (!LoadEnvironment(environment, path(".env")))
        return false;
    layers.ImportHeightMap(path("HeightMap.tga"));
    layers.ImportLightMap(path("LightMap.tga"));
    layers.ImportBumpMap(path("BumpMap.tga"));
    layers.ImportCloudMap(path("CloudMap.tga"));

    // Mission and session configuration.
    if (!mission.Load(path(".mis")))
        ShowMessage("Failed to load mission file, using default values");
    if (mission.gameType == GameType::Multiplayer && !LoadSession(session, path(".ses")))
        ShowMessage("Failed to load session config file, using default values");

    // The slope map over the loaded playfield and heights, then the props.
    if (!ComputeSlopeMap())
        return Fail("Failed to calculate slope map");
    if (!props->LoadProps(path(".prp")) && !IsOlderThan(Version::kV3500))
        return Fail("Failed to load prop file");

    SetTitle(MissionWindowTitle(name));
    return true;
}

bool MapDocument::SaveMission(const std::string& directory, const std::string& name) {
    const auto path = [&](const std::string& suffix) {
        return MissionFilePath(directory, name, suffix.c_str());
    };
    if (!textureMap || !slopeMap || !props)
        return false;
    // Texts beyond what the text tables hold would be lost: such a mission is not saved at
    // all, rather than saved in part beside its old scripts.
    ScriptContainer* scripts = CurrentScriptContainer();
    if (scripts && !scripts->FillTextTables())
        return false;

    // Settings, scripts and the map file first: a script file that cannot be written is
    // reported and the save goes on.
    if (!SaveEnvironment(environment, path(".env")))
        return false;
    bool scriptsSaved = true;
    if (scripts) {
        const std::string scriptPath = path(".sct");
        scriptsSaved = scripts->Save(scriptPath, path(".mbx"), path(".obn"), path(".obd"));
        if (!scriptsSaved)
            ShowMessage("Failed to save script file " + scriptPath);
    }
    if (!textureMap->WriteMapFile(path(".map")))
        return Fail("Couldn't save map file");

    // Interface pictures, all cut from one lit picture of the map; the briefing
    // pictures only when they are missing.
    const Playfield playfield = PlayfieldOf(environment);
    const std::unique_ptr<Bitmap16> litMap = LitMapPicture(*textureMap, layers, false);
    // Each picture and its border (the same as writing it, then reading it back to add the
    // border) in one write.
    const BorderedPicture miniMap =
        litMap
            ? WriteBorderedMiniMapImage(*litMap, playfield, path("MiniMap.tga"), kMiniMapAlphaPath,
                                        kMiniMapSize, false, kMiniMapBorderPath)
            : BorderedPicture::PictureFailed;
    if (miniMap == BorderedPicture::PictureFailed)
        return Fail("Couldn't save minimap image");
    if (miniMap == BorderedPicture::BorderFailed)
        return Fail("Couldn't add border to minimap image");
    const BorderedPicture megaMap = WriteBorderedMegaMapImage(
        *litMap, playfield, path("MegaMap.tga"), kMegaMapSize, false, kMegaMapBorderPath);
    if (megaMap == BorderedPicture::PictureFailed)
        return Fail("Couldn't save megamap image");
    if (megaMap == BorderedPicture::BorderFailed)
        return Fail("Couldn't add border to megamap image");
    const std::string briefingMap = path("BriefingMap.tga");
    if (!FileExistsOnDisk(briefingMap) &&
        !moxel::WriteLitPlayfieldImage(*litMap, playfield, briefingMap, kBriefingMapSize, false))
        return Fail("Couldn't save briefing texturemap image");
    const std::string briefingHeightMap = path("BriefingHeightMap.tga");
    if (!FileExistsOnDisk(briefingHeightMap) &&
        !WriteHeightPlayfieldImage(briefingHeightMap, kBriefingHeightMapSize, true))
        return Fail("Couldn't save briefing heightmap image");

    // Layers: copied when they came from elsewhere, the light map written when it
    // was generated.
    if (!SaveLayerCopy(layers.heightMapPath, path(LayerSuffix("HeightMap", layers.heightMapPath)),
                       "Failed to copy height map image"))
        return false;
    const std::string lightTarget = path(LayerSuffix("LightMap", layers.lightMapPath));
    if (layers.lightMapRendered == 0) {
        if (!SaveLayerCopy(layers.lightMapPath, lightTarget, "Failed to copy light map image"))
            return false;
    } else if (!layers.LightSurface() || !WriteTga24(*layers.LightSurface(), lightTarget)) {
        return Fail("Failed to save rendered light map image");
    }
    if (!SaveLayerCopy(layers.bumpMapPath, path(LayerSuffix("BumpMap", layers.bumpMapPath)),
                       "Failed to copy bump map image"))
        return false;
    if (!layers.cloudMapPath.empty() &&
        !SaveLayerCopy(layers.cloudMapPath, path(LayerSuffix("CloudMap", layers.cloudMapPath)),
                       "Failed to copy cloud map image"))
        return false;

    // Configuration, slope map and props.
    if (!mission.Save(path(".mis")))
        return Fail("Couldn't save mission file");
    if (mission.gameType == GameType::Multiplayer) {
        session.mission = "multiplayer/missions/" + name + "/" + name;
        if (!SaveSession(session, path(".ses")))
            return Fail("Couldn't save session config file");
    }
    if (!slopeMap->WriteSlopeFile(path(".slp")))
        return Fail("Couldn't save slope map file");
    if (!props->SaveProps(path(".prp")))
        return Fail("Couldn't save prop file");

    SetTitle(MissionWindowTitle(name));
    // The rest of the mission is written, but its scripts are not: the save failed, so that
    // the editor still counts the map as modified and closing it still offers to save.
    return scriptsSaved;
}

void MapDocument::RenameLayerSources(const std::string& from, const std::string& directory,
                                     const std::string& name) {
    const std::string prefix = from + "/";
    const auto rename = [&](std::string& path, const char* layer) {
        if (path.compare(0, prefix.size(), prefix) == 0)
            path = MissionFilePath(directory, name, LayerSuffix(layer, path).c_str());
    };
    rename(layers.heightMapPath, "HeightMap");
    rename(layers.lightMapPath, "LightMap");
    rename(layers.bumpMapPath, "BumpMap");
    rename(layers.cloudMapPath, "CloudMap");
}

bool MapDocument::WriteTextureImage(const std::string& path, std::int32_t size, bool smooth) const {
    return textureMap && moxel::WriteTextureImage(*textureMap, path, size, smooth);
}

bool MapDocument::WriteLitPlayfieldImage(const std::string& path, std::int32_t size,
                                         bool smooth) const {
    return textureMap && moxel::WriteLitPlayfieldImage(
                             *textureMap, layers, PlayfieldOf(environment), path, size, smooth);
}

bool MapDocument::WriteMiniMapImage(const std::string& path, const std::string& alphaPath,
                                    std::int32_t size, bool smooth) const {
    return textureMap && moxel::WriteMiniMapImage(*textureMap, layers, PlayfieldOf(environment),
                                                  path, alphaPath, size, smooth);
}

bool MapDocument::WriteHeightPlayfieldImage(const std::string& path, std::int32_t size,
                                            bool smooth) const {
    return moxel::WriteHeightPlayfieldImage(layers, PlayfieldOf(environment), path, size, smooth);
}

bool MapDocument::AddMiniMapBorder(const std::string& picturePath, const std::string& borderPath) {
    return moxel::AddMiniMapBorder(picturePath, borderPath);
}

bool MapDocument::AddMegaMapBorder(const std::string& picturePath, const std::string& borderPath) {
    return moxel::AddMegaMapBorder(picturePath, borderPath);
}

std::unique_ptr<MapDocument> CreateMapDocument(DocumentWindow* window) {
    auto document = std::make_unique<MapDocument>();
    document->window = window;
    if (!document->Create())
        return nullptr; // the destructor releases what was made
    return document;
}

void DestroyMapDocument(std::unique_ptr<MapDocument>& document) {
    document.reset();
}

} // namespace moxel
