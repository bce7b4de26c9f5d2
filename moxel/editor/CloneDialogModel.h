#pragma once
// What the Clone dialog shows and decides, free of any window toolkit: the offsets, rotation
// delta and Get Y choice it starts with (the editor-wide clone settings the request carries),
// the object's diameter and turned footprint behind its eight offset buttons, and the rule
// that keeps an entity clone's name unused. The clone itself is made by whoever asked (the
// current script for entities and squads, the prop container for props).

#include "editor/SettingsDialogs.h"
#include "refdata/ObjectSize.h"
#include "scripting/ScriptingUserInterface.h"

#include <optional>
#include <string>

namespace moxel {

struct EntityType;

namespace CloneControl {
inline constexpr int kOffsetX = 1091;
inline constexpr int kOffsetZ = 1093;
inline constexpr int kGetY = 1096;
inline constexpr int kPlusDiameterX = 1095;
inline constexpr int kMinusDiameterX = 1100;
inline constexpr int kPlusDiameterZ = 1097;
inline constexpr int kMinusDiameterZ = 1101;
inline constexpr int kPlusSlopeX = 1098;
inline constexpr int kMinusSlopeX = 1102;
inline constexpr int kPlusSlopeZ = 1103;
inline constexpr int kMinusSlopeZ = 1104;
inline constexpr int kRotationDelta = 1099;
inline constexpr int kName = 1020;
} // namespace CloneControl

inline constexpr const char* kCloneCaption = "Clone";

struct CloneFields {
    std::string offsetX;
    std::string offsetZ;
    std::string rotationDelta;
    bool getY = true;
    std::string name;
};

enum class CloneButton {
    PlusDiameterX,
    MinusDiameterX,
    PlusDiameterZ,
    MinusDiameterZ,
    PlusSlopeX,
    MinusSlopeX,
    PlusSlopeZ,
    MinusSlopeZ,
};

class CloneDialogModel {
public:
    CloneDialogModel(CloneRequest& request, UserInterface& ui);

    const CloneFields& Fields() const { return initial; }
    // Twice the source's pick radius, in metres.
    float Diameter() const { return diameter; }
    // The source type's footprint turned by the source's rotation, in metres.
    const Size3& Footprint() const { return footprint; }
    // The four slope buttons: only for a type with a slope modifier.
    bool SlopeButtonsEnabled() const { return slopeButtons; }
    // Entities only; a prop has no name.
    bool NameEnabled() const { return request.nameEnabled && entityType != nullptr; }

    // Reads the fields, sets the offset the button names and answers the fields to show;
    // none after the message of a field that does not read.
    std::optional<CloneFields> Press(CloneButton button, const CloneFields& fields);
    // The name to show after the name field changed: a name some entity has already is
    // replaced by the next unused name of the source's type.
    std::string NameChanged(const std::string& name) const;
    // OK: the values go into the request (the caller keeps them editor-wide); false, with
    // nothing changed, when a field does not read.
    bool Accept(const CloneFields& fields);

    const std::optional<FieldError>& LastError() const { return lastError; }

private:
    std::optional<CloneSettings> Read(const CloneFields& fields);

    CloneRequest& request;
    UserInterface& ui;
    const EntityType* entityType = nullptr;
    CloneFields initial;
    float diameter = 0;
    Size3 footprint;
    bool slopeButtons = false;
    std::optional<FieldError> lastError;
};

} // namespace moxel
