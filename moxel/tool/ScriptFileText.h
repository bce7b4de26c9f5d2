#pragma once
// A script file written by hand rather than by a save: what a designer's text editor makes,
// mistakes included. The broken sample mission is written with it, and the tests plant their
// faults with it. Only the value lines are written (the reader skips comments), one tab before
// an action's type and two before its values; lines end in a line feed.

#include "terrain/MapGeometry.h"

#include <string>
#include <vector>

namespace moxel {
class TerrainLayers;
}

namespace moxel::tool {

// "%f", as the writers write real numbers.
std::string RealText(float value);

class ScriptFileText {
public:
    // Heights of objects placed on the ground come from `ground`.
    explicit ScriptFileText(const TerrainLayers& ground) : ground(ground) {}

    // Starts a script (the one before it ends).
    void Script(const std::string& name);
    // An action: its type line and one value line each.
    void Action(const std::string& type, const std::vector<std::string>& values);

    // The value lines of an AddEntity: a squad of one unit (SQUAD) or a building (ENTITY) at
    // (x, z), `above` metres over the ground there, facing north, with no weapon.
    std::vector<std::string> Squad(const std::string& type, const std::string& name, int team,
                                   float x, float z, float above = 0) const;
    std::vector<std::string> Building(const std::string& type, const std::string& name, int team,
                                      float x, float z) const;
    // An AddDropzone's: team, unlimited uses, on the ground.
    std::vector<std::string> DropZone(const std::string& name, int team, float x, float z) const;
    // x, y, z of a point `above` metres over the ground at (x, z).
    std::vector<std::string> Point3(float x, float z, float above) const;

    // The file: a header, every script, each closed with ENDSCRIPT.
    std::string Text() const;

private:
    float GroundAt(float x, float z) const;

    const TerrainLayers& ground;
    std::string text;
    bool open = false;
};

// A localization file holding `texts` in order.
std::string LocalizationText(const std::vector<std::string>& texts);

} // namespace moxel::tool
