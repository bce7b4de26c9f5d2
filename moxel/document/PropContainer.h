#pragma once
// The mission's props (trees, rocks, wrecks): one ordered list per map document, in the order
// of insertion, owning its props. Saved as the mission's ".prp" file:
//   "//<path>\n//Corvane Prop File\n//<EditorVersion>\n\n", then per prop "\tPROP\n" and
//   the prop's own lines.
// Reading takes every record line that is exactly "PROP" as the start of a prop and skips
// every other line.

#include "scripting/PropObject.h"
#include "scripting/ScriptingUserInterface.h"
#include "terrain/MapGeometry.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace moxel {

struct ObjectView;
struct PropType;
class MissionObject;

class PropContainer : public PropScriptReader {
public:
    PropContainer() = default;
    ~PropContainer() override;
    PropContainer(const PropContainer&) = delete;
    PropContainer& operator=(const PropContainer&) = delete;

    const std::vector<std::unique_ptr<PropObject>>& Props() const { return props; }
    std::size_t Count() const { return props.size(); }

    // False when the file cannot be opened or a prop fails to read: that prop is destroyed,
    // reading stops and the props read before it stay.
    bool LoadProps(const std::string& path);
    // False when the file cannot be written; an old file is then left as it was.
    bool SaveProps(const std::string& path) const;

    // A prop of the type at the point, turned by a random whole number of degrees when the
    // action editor's random rotation is on (else 0), appended.
    PropObject* InsertProp(const PropType* type, GroundPoint point);
    // Reads the prop record of an AddProp action of a script file; true when a prop could be
    // made, also when its reading failed (it is then dropped).
    bool ReadPropFromScript(std::FILE* file) override;
    // The first prop hit in list order, else the pick's near candidate.
    PropObject* PickProp(MapPoint point) const;
    // Deletes the picked prop; `selection` (the view's) is cleared when it is that prop.
    bool DeleteProp(MapPoint point, MissionObject*& selection);
    // Removes and destroys the prop; false when it is not one of the container's.
    bool RemoveProp(const PropObject* prop);
    // Edits the picked prop in the action editor's prop pages; true whenever one was picked.
    bool EditProp(MapPoint point);
    // Clones the picked prop through the Clone dialog; false without a prop or on Cancel.
    bool CloneProp(MapPoint point);
    // Each prop in list order, with its rotation line allowed.
    void DrawProps(bool dimmed, const ObjectView& view) const;
    // Every prop takes the terrain height at its map position again.
    void ResetPropsToGround();
    void ClearProps();

    // Appends a prop made elsewhere (tests, the sample missions, pasted props).
    PropObject* Append(std::unique_ptr<PropObject> prop);
    // The edit history puts props back where they were and takes them out again: a prop
    // inserted before position `index` (appended past the end), and the prop at `index`
    // destroyed (false when there is none).
    PropObject* InsertAt(std::size_t index, std::unique_ptr<PropObject> prop);
    bool RemoveAt(std::size_t index);

    // One prop's record as the prop file holds it: "\tPROP\n" and the prop's lines.
    static std::string PropRecord(const PropObject& prop);

private:
    std::vector<std::unique_ptr<PropObject>> props;
};

} // namespace moxel
