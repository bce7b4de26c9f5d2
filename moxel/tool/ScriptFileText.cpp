/*
 * Builds a script file by appending to one growing string: a script's header, then its actions,
 * with the closing line added only when the next script starts or the text is read out. The
 * helpers that return value lines append nothing; their result goes to Action, and they take their
 * heights from the terrain.
 */
#include "ScriptFileText.h"

#include "datafiles/CLocale.h"
#include "terrain/TerrainLayers.h"

namespace moxel::tool {

std::string RealText(float value) {
    return FormatC("%f", double(value));
}

void ScriptFileText::Script(const std::string& name) {
    if (open)
        text += "ENDSCRIPT\n\n";
    text += "SCRIPT\n" + name + "\n\n";
    open = true;
}

void ScriptFileText::Action(const std::string& type, const std::vector<std::string>& values) {
    text += "\t" + type + "\n";
    for (const std::string& value : values)
        text += "\t\t" + value + "\n";
}

std::vector<std::string> ScriptFileText::Squad(const std::string& type, const std::string& name,
                                               int team, float x, float z, float above) const {
    // The height is the ground plus the offset: ground at 12.5 with above 2 is written as
    // 14.500000.
    return {"SQUAD",       "1",         "ENTITY",
            name,          type,        std::to_string(team),
            "<no weapon>", RealText(x), RealText(GroundAt(x, z) + above),
            RealText(z),   RealText(0)};
}

std::vector<std::string> ScriptFileText::Building(const std::string& type, const std::string& name,
                                                  int team, float x, float z) const {
    return {"ENTITY",
            name,
            type,
            std::to_string(team),
            "<no weapon>",
            RealText(x),
            RealText(GroundAt(x, z)),
            RealText(z),
            RealText(0)};
}

std::vector<std::string> ScriptFileText::DropZone(const std::string& name, int team, float x,
                                                  float z) const {
    return {name,        std::to_string(team), "-1", RealText(x), RealText(GroundAt(x, z)),
            RealText(z), RealText(0)};
}

std::vector<std::string> ScriptFileText::Point3(float x, float z, float above) const {
    return {RealText(x), RealText(GroundAt(x, z) + above), RealText(z)};
}

std::string ScriptFileText::Text() const {
    std::string file = "//Corvane Script File, written by hand\n\n" + text;
    // The last script is closed only in the returned copy, so more actions can still be added to
    // it after a call.
    return open ? file + "ENDSCRIPT\n\n" : file;
}

float ScriptFileText::GroundAt(float x, float z) const {
    // The terrain is read with z mirrored: z = 0 looks up kMapSize and z = kMapSize looks up 0,
    // while the written z stays as given.
    return ground.HeightAt(x, kMapSize - z);
}

std::string LocalizationText(const std::vector<std::string>& texts) {
    std::string file = "//Corvane Localization File, written by hand\n\n";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string n = std::to_string(i);
        file += "//BEGIN TEXT " + n + "\n" + texts[i] + "\n//END TEXT " + n + "\n\n";
    }
    return file;
}

} // namespace moxel::tool
