/*
 * Keeps a map's props in one owning, ordered list and moves them between that list, the prop file
 * and the user's edits. Edits by map point go through PickProp first and then change the prop
 * found; new props are built completely before they join the end of the list. List order matters
 * throughout: it decides which prop a click hits, the order of drawing and the order of records in
 * the saved file. The interface for dialogs is fetched when needed and may be absent, in which
 * case props are inserted unrotated and edits or clones change nothing.
 */
#include "document/PropContainer.h"

#include "datafiles/BaseDirectory.h"
#include "datafiles/OutputFile.h"
#include "datafiles/TextRecords.h"
#include "refdata/PropType.h"
#include "scripting/ActionValues.h"
#include "scripting/PropObject.h"
#include "scripting/RecordIO.h"
#include "vocabulary/Types.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace moxel {

PropContainer::~PropContainer() {
    ClearProps();
}

bool PropContainer::LoadProps(const std::string& path) {
    StdioFile file = OpenStdioFile(path, "rt");
    if (!file)
        return false;
    std::FILE* stream = file.get();
    // ReadRecordLine leaves its line in the shared LineBuffer, and prop->Read continues on the
    // same stream, so the next pass starts wherever that prop's record ended.
    while (ReadRecordLine(stream)) {
        // Letter case counts: a "prop" line is skipped, and so are the lines after it.
        if (std::strcmp(LineBuffer, "PROP") != 0)
            continue;
        auto prop = std::make_unique<PropObject>();
        if (!prop->Read(stream))
            return false;
        props.push_back(std::move(prop));
    }
    // The loop ends the same way at the end of the file and on a read error; ferror tells them
    // apart, so an empty file counts as a successful load.
    return std::ferror(stream) == 0;
}

bool PropContainer::SaveProps(const std::string& path) const {
    OutputFile out;
    if (!out.Open(path, OutputFile::Mode::Text))
        return false;
    out.Write(TextFileHeader(path, "Prop"));
    for (const auto& prop : props)
        out.Write(PropRecord(*prop));
    return out.Commit();
}

std::string PropContainer::PropRecord(const PropObject& prop) {
    RecordWriter record;
    prop.Write(record);
    return "\tPROP\n" + record.Contents();
}

PropObject* PropContainer::InsertProp(const PropType* type, GroundPoint point) {
    float degrees = 0;
    // The remainder by 360 gives whole degrees from 0 to 359, so a full turn never appears as a
    // second form of 0.
    if (const ScriptingUserInterface* ui = CurrentScriptingUserInterface();
        ui && ui->RandomRotation())
        degrees = static_cast<float>(std::rand() % 360);
    auto prop = std::make_unique<PropObject>(type, point, DegreesToRadians(degrees));
    // Snapping comes after construction because the footprint depends on the rotation the prop has
    // just been given. A null type skips it.
    if (type && type->slopeModifier != 0)
        prop->SnapToSlopeGrid(type->Footprint(prop->GetRotationDegrees()));
    return Append(std::move(prop));
}

bool PropContainer::ReadPropFromScript(std::FILE* file) {
    auto prop = std::make_unique<PropObject>();
    // On failure the unique_ptr still owns the half-read prop and destroys it on return, so the
    // list never sees it.
    if (prop->Read(file))
        props.push_back(std::move(prop));
    return true;
}

// A direct hit ends the search at once. Otherwise every prop has had the chance to record itself
// in the shared pick, and the result is null if none did.
PropObject* PropContainer::PickProp(MapPoint point) const {
    ObjectPick pick;
    for (const auto& prop : props)
        if (prop->HitTest(point, pick))
            return prop.get();
    // Only props take part, so a near candidate is one of them.
    return static_cast<PropObject*>(pick.nearCandidate);
}

bool PropContainer::DeleteProp(MapPoint point, MissionObject*& selection) {
    PropObject* prop = PickProp(point);
    if (!prop)
        return false;
    // The view's pointer is cleared before RemoveProp destroys the object, as it would dangle
    // afterwards.
    if (selection == prop)
        selection = nullptr;
    return RemoveProp(prop);
}

bool PropContainer::RemoveProp(const PropObject* prop) {
    for (auto it = props.begin(); it != props.end(); ++it) {
        if (it->get() == prop) {
            props.erase(it);
            return true;
        }
    }
    return false;
}

bool PropContainer::EditProp(MapPoint point) {
    PropObject* prop = PickProp(point);
    if (!prop)
        return false;
    // The editor works on a copy of the prop's values, so a cancelled edit leaves the prop
    // untouched.
    ActionValues values;
    values.SetPropType(prop->GetPropType());
    values.SetPosition(prop->GetWorldPosition());
    values.SetRotation(prop->GetRotationDegrees());
    ScriptingUserInterface* ui = CurrentScriptingUserInterface();
    if (ui && ui->EditAction(values, ActionType::AddProp)) {
        // The page always offers a type; a prop is never left without one.
        if (values.GetPropType())
            prop->SetPropType(values.GetPropType());
        // Only x and z are taken back. SetMapPosition puts the prop on the terrain at that spot,
        // so a height typed in the editor has no effect.
        const GroundPoint p = values.GetPosition();
        const MapPoint m = WorldToMap(p.x, p.z);
        prop->SetMapPosition(m.u, m.v);
        prop->SetRotationDegrees(values.GetRotation());
    }
    return true;
}

bool PropContainer::CloneProp(MapPoint point) {
    const PropObject* source = PickProp(point);
    if (!source)
        return false;
    CloneRequest request;
    request.source = source;
    request.nameEnabled = false; // props have no name
    request.settings = RememberedCloneSettings();
    ScriptingUserInterface* ui = CurrentScriptingUserInterface();
    // Settings are remembered only after the dialog is accepted; a cancelled one leaves the
    // earlier ones for next time.
    if (!ui || !ui->RunCloneDialog(request))
        return false;
    RememberedCloneSettings() = request.settings;
    const CloneSettings& s = request.settings;
    auto copy = std::make_unique<PropObject>(*source, std::string());
    const MapPoint p = source->GetMapPosition();
    // Dividing by kMapSize turns world offsets into map fractions, and v runs against z. With both
    // offsets at a quarter of kMapSize, a source at (0.5, 0.5) gives a copy at (0.75, 0.25).
    copy->SetMapPosition(p.u + s.offsetX / kMapSize, p.v - s.offsetZ / kMapSize);
    copy->SetRotationDegrees(source->GetRotationDegrees() + s.rotationDelta);
    // SetMapPosition has already given the copy the ground height of its new place. Without getY
    // the source's height replaces it, while x and z stay the copy's own.
    if (!s.getY) {
        const GroundPoint w = copy->GetWorldPosition();
        copy->SetWorldPosition(w.x, source->GetWorldPosition().y, w.z);
    }
    Append(std::move(copy));
    return true;
}

void PropContainer::DrawProps(bool dimmed, const ObjectView& view) const {
    for (const auto& prop : props)
        prop->Draw(dimmed, view, true);
}

void PropContainer::ResetPropsToGround() {
    for (const auto& prop : props) {
        // Setting the position a prop already has is not idle: it makes the prop look up the
        // terrain height again.
        const MapPoint m = prop->GetMapPosition();
        prop->SetMapPosition(m.u, m.v);
    }
}

void PropContainer::ClearProps() {
    props.clear();
}

PropObject* PropContainer::Append(std::unique_ptr<PropObject> prop) {
    if (!prop)
        return nullptr;
    props.push_back(std::move(prop));
    // The prop lives on the heap, so the returned pointer stays good when the vector grows, until
    // the prop itself is removed.
    return props.back().get();
}

PropObject* PropContainer::InsertAt(std::size_t index, std::unique_ptr<PropObject> prop) {
    if (!prop)
        return nullptr;
    // Clamping keeps the iterator within the list: with 3 props, index 7 becomes 3 and the prop is
    // appended.
    index = std::min(index, props.size());
    return props.insert(props.begin() + std::ptrdiff_t(index), std::move(prop))->get();
}

bool PropContainer::RemoveAt(std::size_t index) {
    if (index >= props.size())
        return false;
    props.erase(props.begin() + std::ptrdiff_t(index));
    return true;
}

} // namespace moxel
