#pragma once
// A small but complete game data set in a temporary base directory, enough for a map
// document to be made, saved and loaded: entity, weapon, prop and sky lists, one texture
// family with its pictures, the default layers and the interface picture files. Pictures
// are written by hand here so that tests can give them known pixels.

#include "datafiles/MessageSink.h"
#include "datafiles/TextRecords.h"
#include "document/DocumentOperations.h"
#include "document/MapDocument.h"
#include "document/PropContainer.h"
#include "document/ToolPanelModel.h"
#include "refdata/Database.h"
#include "scripting/ObjectWorld.h"
#include "scripting/Script.h"
#include "scripting/ScriptContainer.h"
#include "scripting/ScriptingUserInterface.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace moxel::test {

inline std::string CrLfLines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

// Uncompressed Targa files; `pixel(x, y)` gives the bytes of the pixel in row y from the top
// (grey; R G B; R G B A).
inline std::string TgaHeader(int type, int bits, int width, int height, int descriptor) {
    std::string s(18, '\0');
    s[2] = char(type);
    s[12] = char(width & 0xFF);
    s[13] = char(width >> 8);
    s[14] = char(height & 0xFF);
    s[15] = char(height >> 8);
    s[16] = char(bits);
    s[17] = char(descriptor);
    return s;
}

using PixelFunction = std::function<std::vector<std::uint8_t>(int x, int y)>;

inline std::string Tga(int bytesPerPixel, int width, int height, const PixelFunction& pixel) {
    std::string s = bytesPerPixel == 1 ? TgaHeader(3, 8, width, height, 8)
                                       : TgaHeader(2, bytesPerPixel * 8, width, height, 0);
    s.reserve(s.size() + std::size_t(width * height * bytesPerPixel));
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const std::vector<std::uint8_t> p = pixel(x, y);
            if (bytesPerPixel == 1) {
                s += char(p[0]);
                continue;
            }
            s += char(p[2]);
            s += char(p[1]);
            s += char(p[0]);
            if (bytesPerPixel == 4)
                s += char(p[3]);
        }
    }
    return s;
}

inline std::string UniformTga(int bytesPerPixel, int width, int height,
                              std::vector<std::uint8_t> value) {
    return Tga(bytesPerPixel, width, height, [&](int, int) { return value; });
}

// Answers the scripting layer's dialogs as the test says.
class DocumentTestUserInterface : public ScriptingUserInterface {
public:
    DocumentTestUserInterface() { SetScriptingUserInterface(this); }
    ~DocumentTestUserInterface() override { SetScriptingUserInterface(nullptr); }
    bool EditAction(ActionValues& values, int actionType) override {
        editedTypes.push_back(actionType);
        return onEdit ? onEdit(values) : false;
    }
    bool RunCloneDialog(CloneRequest& request) override {
        return onClone ? onClone(request) : false;
    }
    bool RandomRotation() const override { return randomRotation; }

    std::function<bool(ActionValues&)> onEdit;
    std::function<bool(CloneRequest&)> onClone;
    bool randomRotation = false;
    std::vector<int> editedTypes;
};

// Records what the document asks of its window.
class RecordingWindow : public DocumentWindow {
public:
    void SetTitle(const std::string& title) override { titles.push_back(title); }
    bool CreateToolPanelWindow(ToolPanelModel&) override { return panelCreates; }
    std::vector<std::string> titles;
    bool panelCreates = true;
};

class DocumentTest : public ::testing::Test {
protected:
    DocumentTest() {
        ResetLoadedFileVersion();
        ResetCloneSettings();
        NewActionDialogModel::ResetRememberedType();
        WriteGameData();
    }
    ~DocumentTest() override {
        document.reset();
        ResetLoadedFileVersion();
    }

    void WriteGameData() {
        dir.WriteFile("entfiles/TANK01.ENT",
                      CrLfLines({"Class", "Squad", "Radius", "64", "DefaultTeam", "2", "Force",
                                 "Belmaris", "Branch", "Tank"}));
        dir.WriteFile("managementdata/weapons.txt",
                      CrLfLines({"BEGIN WEAPON", "-", "LASER", "Unit", "TANK01", "BEGIN MOVER", "-",
                                 "BEAM"}));
        // Name, collision, slope modifier, radius, size x y z.
        dir.WriteFile("moxeldata/props.txt",
                      CrLfLines({"PROP", "TREE", "false", "0", "6.4", "6.25", "12", "6.25", "PROP",
                                 "WALL", "true", "1", "12.8", "25", "3", "12.5"}));
        dir.WriteFile("moxeldata/skies.txt", CrLfLines({"SKY", "CLEAR", "SKY", "DUSK"}));
        dir.WriteFile("sound/voice/HELLO.MPD", "");
        // One family: GRASS and MUD blend into each other through the tiles GM1 ... GM5.
        dir.WriteFile("moxeldata/texturefamilies/GREEN.fam",
                      CrLfLines({"<TYPES>", "GRASS", "MUD", "</TYPES>", "<TYPE>", "GRASS",
                                 "<RELATIONS>", "MUD", "GM", "</RELATIONS>", "<TYPE>", "MUD",
                                 "<RELATIONS>", "GRASS", "GM1", "</RELATIONS>"}));
        for (int n = 1; n <= 5; ++n) {
            const std::uint8_t shade = std::uint8_t(40 * n);
            dir.WriteFile("textures/GM" + std::to_string(n) + ".tga",
                          Tga(3, 4, 4, [shade](int x, int y) {
                              return std::vector<std::uint8_t>{shade, std::uint8_t(16 * x),
                                                               std::uint8_t(16 * y)};
                          }));
        }
        WriteDefault("defaultheightmap.tga", UniformTga(1, 512, 512, {100}));
        WriteDefault("defaultlightmap.tga", UniformTga(3, 512, 512, {255, 255, 255}));
        WriteDefault("defaultbumpmap.tga", UniformTga(3, 8, 8, {128, 128, 255}));
        WriteDefault("defaultcloudmap.tga", UniformTga(1, 128, 128, {60}));
        WriteDefault("minimapalpha.tga", Tga(1, 128, 128, [](int x, int) {
                         return std::vector<std::uint8_t>{std::uint8_t(x * 2)};
                     }));
        WriteDefault("minimapborder.tga", UniformTga(4, 128, 128, {255, 255, 255, 0}));
        WriteDefault("megamapborder.tga", UniformTga(4, 352, 352, {0, 0, 0, 0}));
    }
    void WriteDefault(const std::string& name, const std::string& bytes) {
        dir.WriteFile("moxeldata/defaultdata/" + name, bytes);
    }

    // A new document, asserting that it was made.
    MapDocument& Create() {
        document = CreateMapDocument(&window);
        EXPECT_TRUE(document) << (messages.entries.empty() ? "" : messages.Texts()[0]);
        return *document;
    }
    // A fresh document loaded from (directory, name).
    bool Reload(const std::string& directory, const std::string& name) {
        document.reset();
        document = CreateMapDocument(&window);
        return document && document->LoadMission(directory, name);
    }

    std::string MissionDir(const std::string& name) {
        std::filesystem::create_directories(dir.Path(name));
        return dir.Path(name);
    }
    // Every file of a directory with its bytes.
    static std::map<std::string, std::string> Files(const std::string& directory) {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(directory)) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[entry.path().filename().string()] =
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return files;
    }

    TempDir dir;
    MessageRecorder messages;
    RecordingWindow window;
    DocumentTestUserInterface ui;
    std::unique_ptr<MapDocument> document;
};

} // namespace moxel::test
