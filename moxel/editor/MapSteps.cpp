/*
 * Takes edits of the terrain, the placements and the settings back and does them again, each step
 * writing its stored state into the document it is given. Steps hold cell codes, list positions
 * and copies of records instead of pointers into the map, so they still apply after tiles or
 * objects were replaced. A settings edit is recorded in two halves: a copy taken before it runs,
 * then a comparison afterwards that keeps only the differences. Steps that alter the playfield or
 * the height layer compute the slope map again once the new values are in place.
 */
#include "editor/MapSteps.h"

#include "document/MapDocument.h"
#include "document/PropContainer.h"
#include "document/ToolPanelModel.h"
#include "editor/MapEdit.h"
#include "scripting/ScriptContainer.h"
#include "terrain/TextureMap.h"

namespace moxel {

namespace {

// Adds the characters of the strings to the size of the record, as an estimate for
// SettingsStep::Bytes; spare string capacity is not counted.
std::size_t RecordBytes(const EnvironmentSettings& e) {
    return sizeof(e) + e.skyModel.size() + e.textureStyle.size();
}
std::size_t RecordBytes(const SessionSettings& s) {
    return sizeof(s) + s.mission.size();
}
std::size_t RecordBytes(const Mission& m) {
    return sizeof(m);
}

// Decides whether putting back an environment record makes a new slope map necessary. Records that
// differ in other fields, such as the sky model, still count as the same here.
bool SamePlayfield(const EnvironmentSettings& a, const EnvironmentSettings& b) {
    return a.playfieldOriginX == b.playfieldOriginX && a.playfieldOriginZ == b.playfieldOriginZ &&
           a.playfieldAspect == b.playfieldAspect;
}

// The family chooser follows the family the map now has.
void SelectFamily(MapDocument& document, const std::string& family) {
    TextureMap* map = document.textureMap.get();
    if (!map)
        return;
    map->SelectTextureFamily(family);
    if (document.toolPanel)
        document.toolPanel->SelectLoadedFamily();
}

} // namespace

// ---- strokes and families -------------------------------------------------------------------

StrokeStep::StrokeStep(const StrokeEdit& stroke, const TextureMap& map) {
    // The three lists run in parallel: entry i of each belongs to the same cell, so a change is
    // either added to all of them or to none.
    cells.reserve(stroke.cells.size());
    before.reserve(stroke.cells.size());
    after.reserve(stroke.cells.size());
    for (const CellChange& change : stroke.cells) {
        // A cell outside the map is dropped, because its row and column would give the number of
        // some other cell or of none.
        if (change.column < 0 || change.row < 0 || change.column >= map.Width() ||
            change.row >= map.Height())
            continue;
        // Cells are numbered row by row: in a map 100 cells wide, row 2 and column 5 become 2 *
        // 100 + 5 = 205.
        cells.push_back(std::uint32_t(change.row) * std::uint32_t(map.Width()) +
                        std::uint32_t(change.column));
        before.push_back(map.TileCode(change.before));
        after.push_back(map.TileCode(change.after));
    }
}

void StrokeStep::Undo(MapDocument& document) {
    if (document.textureMap)
        document.textureMap->SetCellCodes(cells, before);
}

void StrokeStep::Redo(MapDocument& document) {
    if (document.textureMap)
        document.textureMap->SetCellCodes(cells, after);
}

std::size_t StrokeStep::Bytes() const {
    return sizeof(*this) + cells.capacity() * sizeof(cells[0]) +
           (before.capacity() + after.capacity()) * sizeof(before[0]);
}

FamilyStep::FamilyStep(std::string familyBefore, std::vector<std::uint16_t> cellsBefore,
                       std::string familyAfter)
    : familyBefore(std::move(familyBefore)), cellsBefore(std::move(cellsBefore)),
      familyAfter(std::move(familyAfter)) {}

void FamilyStep::Undo(MapDocument& document) {
    // The family has to come first: choosing one resets the cells, so codes restored before it
    // would be lost.
    SelectFamily(document, familyBefore);
    if (document.textureMap)
        document.textureMap->RestoreCellCodes(cellsBefore);
}

void FamilyStep::Redo(MapDocument& document) {
    SelectFamily(document, familyAfter);
}

std::size_t FamilyStep::Bytes() const {
    return sizeof(*this) + familyBefore.size() + familyAfter.size() +
           cellsBefore.capacity() * sizeof(cellsBefore[0]);
}

// ---- objects put elsewhere ------------------------------------------------------------------

std::optional<ObjectLocator> ObjectLocator::Of(const MapDocument& document,
                                               const MissionObject* object) {
    // Looks the object up by its address, first among the props and then among the objects of
    // every script's actions. The result is a position, so it holds only while the lists have the
    // order they had when it was taken.
    if (!object)
        return std::nullopt;
    if (document.props) {
        const auto& props = document.props->Props();
        for (std::size_t i = 0; i < props.size(); ++i)
            if (props[i].get() == object)
                return ObjectLocator{Kind::Prop, -1, int(i)};
    }
    if (const ScriptContainer* container = CurrentScriptContainer()) {
        const auto& scripts = container->Scripts();
        for (std::size_t s = 0; s < scripts.size(); ++s) {
            const auto& actions = scripts[s]->Actions();
            for (std::size_t a = 0; a < actions.size(); ++a)
                if (actions[a]->PickableObject() == object)
                    return ObjectLocator{Kind::ActionObject, int(s), int(a)};
        }
    }
    return std::nullopt;
}

// Gives null when the position no longer exists, for instance a prop index of 5 in a list of 5.
// PlacementStep::Apply then skips that entry and still places the others.
MissionObject* ObjectLocator::Find(const MapDocument& document) const {
    if (kind == Kind::Prop) {
        if (!document.props || index < 0 || std::size_t(index) >= document.props->Count())
            return nullptr;
        return document.props->Props()[std::size_t(index)].get();
    }
    const ScriptContainer* container = CurrentScriptContainer();
    const Script* owner = container ? container->ScriptAt(script) : nullptr;
    const Action* action = owner ? owner->ActionAt(index) : nullptr;
    return action ? action->PickableObject() : nullptr;
}

PlacementStep::PlacementStep(std::string name, std::vector<Entry> entries)
    : name(std::move(name)), entries(std::move(entries)) {}

void PlacementStep::Apply(MapDocument& document, bool undo) const {
    for (const Entry& entry : entries)
        if (MissionObject* object = entry.object.Find(document))
            object->SetPlacement(undo ? entry.before : entry.after);
}

void PlacementStep::Undo(MapDocument& document) {
    Apply(document, true);
}

void PlacementStep::Redo(MapDocument& document) {
    Apply(document, false);
}

std::size_t PlacementStep::Bytes() const {
    return sizeof(*this) + name.size() + entries.capacity() * sizeof(Entry);
}

// ---- playfield ------------------------------------------------------------------------------

PlayfieldStep::PlayfieldStep(const Playfield& before, const Playfield& after)
    : before(before), after(after) {}

void PlayfieldStep::Undo(MapDocument& document) {
    // The slope map is computed from the document, so the playfield must be set before it.
    SetPlayfield(document.environment, before);
    document.ComputeSlopeMap();
}

void PlayfieldStep::Redo(MapDocument& document) {
    SetPlayfield(document.environment, after);
    document.ComputeSlopeMap();
}

// ---- settings and layers --------------------------------------------------------------------

void SettingsStep::Apply(MapDocument& document, bool undo) {
    // Collects the reasons for a new slope map, so that it is computed at most once, after all
    // records and layers are in place.
    bool slopeMapBehind = false;
    if (environment) {
        const EnvironmentSettings& record = undo ? environment->before : environment->after;
        // The comparison must come before the assignment below; after it the two records would
        // always be equal.
        slopeMapBehind = !SamePlayfield(document.environment, record);
        document.environment = record;
    }
    if (mission)
        document.mission = undo ? mission->before : mission->after;
    if (session)
        document.session = undo ? session->before : session->after;
    for (Layer& layer : layers) {
        // The swap needs no direction. After the edit the step holds the old layer; Undo trades it
        // for the new one, and Redo trades them back. This works only while Undo and Redo strictly
        // alternate.
        document.layers.SwapLayer(layer.kind, layer.contents);
        slopeMapBehind = slopeMapBehind || layer.kind == LayerKind::Height;
    }
    if (slopeMapBehind)
        document.ComputeSlopeMap();
}

void SettingsStep::Undo(MapDocument& document) {
    Apply(document, true);
}

void SettingsStep::Redo(MapDocument& document) {
    Apply(document, false);
}

std::size_t SettingsStep::Bytes() const {
    std::size_t bytes = sizeof(*this) + name.size();
    if (environment)
        bytes += RecordBytes(environment->before) + RecordBytes(environment->after);
    if (mission)
        bytes += RecordBytes(mission->before) + RecordBytes(mission->after);
    if (session)
        bytes += RecordBytes(session->before) + RecordBytes(session->after);
    for (const Layer& layer : layers)
        bytes += sizeof(layer) + layer.contents.Bytes();
    return bytes;
}

SettingsRecording::SettingsRecording(const MapDocument& document, std::vector<LayerKind> kinds)
    : environment(document.environment), mission(document.mission), session(document.session) {
    // Copies are made only of the layers the caller names, so a change to a layer left out of
    // `kinds` cannot be undone.
    for (LayerKind kind : kinds) {
        SettingsStep::Layer layer{kind, {}};
        // Without the memory for the copy the layer's change cannot be taken back; the
        // edit itself goes ahead.
        if (document.layers.CopyLayer(kind, layer.contents))
            layers.push_back(std::move(layer));
    }
}

std::unique_ptr<SettingsStep> SettingsRecording::Finish(const MapDocument& document,
                                                        std::string name) {
    auto step = std::make_unique<SettingsStep>(std::move(name));
    if (!(environment == document.environment))
        step->environment =
            SettingsStep::Change<EnvironmentSettings>{environment, document.environment};
    if (!(mission == document.mission))
        step->mission = SettingsStep::Change<Mission>{mission, document.mission};
    if (!(session == document.session))
        step->session = SettingsStep::Change<SessionSettings>{session, document.session};
    // The copy taken before the edit moves into the step, while the map keeps the new contents.
    // That is the state the swap in Apply expects before the first Undo.
    for (SettingsStep::Layer& layer : layers)
        if (!document.layers.LayerEquals(layer.kind, layer.contents))
            step->layers.push_back(std::move(layer));
    // Some of the copies have been moved from and the others are not needed, so their memory is
    // released now. A recording is good for one Finish.
    layers.clear();
    if (step->Empty())
        return nullptr;
    return step;
}

} // namespace moxel
