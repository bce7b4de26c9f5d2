#pragma once
// The edit history's steps for the terrain and the settings: paint strokes and a change of
// texture family, objects and props put elsewhere (drags, the reset buttons), the playfield,
// and the settings records with the layers their dialogs and the imports replace. Each holds
// only what its edit changed.

#include "editor/EditHistory.h"
#include "scripting/MissionObject.h"
#include "terrain/EnvironmentSettings.h"
#include "terrain/Mission.h"
#include "terrain/Playfield.h"
#include "terrain/SessionSettings.h"
#include "terrain/TerrainLayers.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace moxel {

struct StrokeEdit;
class TextureMap;

// The cells a stroke changed, each by the code of its tile before and after (codes outlive a
// change of family; tiles do not).
class StrokeStep final : public EditStep {
public:
    StrokeStep(const StrokeEdit& stroke, const TextureMap& map);
    bool Empty() const { return cells.empty(); }

    std::string Name() const override { return "Paint"; }
    void Undo(MapDocument& document) override;
    void Redo(MapDocument& document) override;
    std::size_t Bytes() const override;

private:
    std::vector<std::uint32_t> cells;
    std::vector<std::uint16_t> before;
    std::vector<std::uint16_t> after;
};

// Another texture family for the whole map: the family before with every cell it had, and
// the family chosen (which starts every cell afresh).
class FamilyStep final : public EditStep {
public:
    FamilyStep(std::string familyBefore, std::vector<std::uint16_t> cellsBefore,
               std::string familyAfter);

    std::string Name() const override { return "Choose Texture Family"; }
    void Undo(MapDocument& document) override;
    void Redo(MapDocument& document) override;
    std::size_t Bytes() const override;

private:
    std::string familyBefore;
    std::vector<std::uint16_t> cellsBefore;
    std::string familyAfter;
};

// Where an object of the map is found again, whatever became of the objects themselves: a
// prop by its place in the prop list, a mission object as the object of an action, by the
// script's place and the action's place in it.
struct ObjectLocator {
    enum class Kind { Prop, ActionObject } kind = Kind::Prop;
    int script = -1;
    int index = -1;

    // None for an object that is neither.
    static std::optional<ObjectLocator> Of(const MapDocument& document,
                                           const MissionObject* object);
    MissionObject* Find(const MapDocument& document) const;
};

// Objects put elsewhere: a drag, or the reset buttons putting objects back on the ground.
class PlacementStep final : public EditStep {
public:
    struct Entry {
        ObjectLocator object;
        ObjectPlacement before;
        ObjectPlacement after;
    };
    PlacementStep(std::string name, std::vector<Entry> entries);

    std::string Name() const override { return name; }
    void Undo(MapDocument& document) override;
    void Redo(MapDocument& document) override;
    std::size_t Bytes() const override;

private:
    void Apply(MapDocument& document, bool undo) const;

    std::string name;
    std::vector<Entry> entries;
};

class PlayfieldStep final : public EditStep {
public:
    PlayfieldStep(const Playfield& before, const Playfield& after);

    std::string Name() const override { return "Edit Playfield"; }
    void Undo(MapDocument& document) override;
    void Redo(MapDocument& document) override;
    std::size_t Bytes() const override { return sizeof(*this); }

private:
    Playfield before;
    Playfield after;
};

// The settings records and the layers an edit changed: a settings dialog (with what it
// imported or generated before its OK or Cancel), an import of the height or light map.
// Records are held before and after; a layer is held as the map does not have it now, and
// swapped with the map's at every Undo and Redo.
class SettingsStep final : public EditStep {
public:
    explicit SettingsStep(std::string name) : name(std::move(name)) {}

    template <class Record> struct Change {
        Record before;
        Record after;
    };
    std::optional<Change<EnvironmentSettings>> environment;
    std::optional<Change<Mission>> mission;
    std::optional<Change<SessionSettings>> session;
    struct Layer {
        LayerKind kind;
        LayerContents contents;
    };
    std::vector<Layer> layers;

    bool Empty() const { return !environment && !mission && !session && layers.empty(); }

    std::string Name() const override { return name; }
    void Undo(MapDocument& document) override;
    void Redo(MapDocument& document) override;
    std::size_t Bytes() const override;

private:
    void Apply(MapDocument& document, bool undo);

    std::string name;
};

// What an edit of the settings or layers may change, taken before it runs; Finish makes the
// step of what did change (none when nothing did).
class SettingsRecording {
public:
    SettingsRecording(const MapDocument& document, std::vector<LayerKind> layers);
    std::unique_ptr<SettingsStep> Finish(const MapDocument& document, std::string name);

private:
    EnvironmentSettings environment;
    Mission mission;
    SessionSettings session;
    std::vector<SettingsStep::Layer> layers;
};

} // namespace moxel
