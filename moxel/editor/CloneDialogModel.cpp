/*
 * Prepares the texts and sizes a clone dialog shows, and turns its edited fields back into clone
 * settings. The constructor measures the source once; Press and Accept both go through Read, which
 * reports a bad field and gives nothing. Only Accept writes to the request, so leaving the dialog
 * any other way keeps the request as it was. The model holds references to the request and the
 * user interface, and both must outlive it.
 */
#include "editor/CloneDialogModel.h"

#include "refdata/EntityType.h"
#include "refdata/PropType.h"
#include "scripting/EntityObject.h"
#include "scripting/PropObject.h"
#include "scripting/ScriptContainer.h"

namespace moxel {

CloneDialogModel::CloneDialogModel(CloneRequest& request, UserInterface& ui)
    : request(request), ui(ui) {
    const CloneSettings& s = request.settings;
    initial.offsetX = FloatFieldText(s.offsetX);
    initial.offsetZ = FloatFieldText(s.offsetZ);
    initial.rotationDelta = FloatFieldText(s.rotationDelta);
    initial.getY = s.getY;
    initial.name = request.name;
    const MissionObject* source = request.source;
    // Without a source the starting texts are still filled in, but the diameter stays 0, the slope
    // buttons stay off and the name is disabled.
    if (!source)
        return;
    diameter = 2.0f * source->PickRadius() * kWorldSize;
    const float rotation = source->GetRotationDegrees();
    // The kind decides which cast is valid. A source of neither kind keeps its diameter but has no
    // footprint, slope buttons or name.
    if (source->GetKind() == MissionObjectKind::Entity) {
        entityType = static_cast<const EntityObject*>(source)->GetEntityType();
        if (entityType) {
            footprint = entityType->Footprint(rotation);
            slopeButtons = entityType->slopeModifier != 0;
        }
    } else if (source->GetKind() == MissionObjectKind::Prop) {
        if (const PropType* type = static_cast<const PropObject*>(source)->GetPropType()) {
            footprint = type->Footprint(rotation);
            slopeButtons = type->slopeModifier != 0;
        }
    }
}

std::optional<CloneSettings> CloneDialogModel::Read(const CloneFields& f) {
    namespace C = CloneControl;
    const CloneSettings& s = request.settings;
    FieldReader r;
    CloneSettings v;
    v.offsetX = r.Float(C::kOffsetX, f.offsetX, s.offsetX);
    v.offsetZ = r.Float(C::kOffsetZ, f.offsetZ, s.offsetZ);
    v.rotationDelta = r.Float(C::kRotationDelta, f.rotationDelta, s.rotationDelta);
    v.getY = f.getY;
    // Overwritten on every read, so a good read clears the error of an earlier one.
    lastError = r.Error();
    if (lastError) {
        ShowFieldError(ui, *lastError);
        return std::nullopt;
    }
    return v;
}

// Every number must read, even the offset about to be replaced. With offsets 5 and 7 typed and a
// diameter of 4, MinusDiameterX shows -4 and 7. Get Y and the name pass through untouched, and the
// request does not change.
std::optional<CloneFields> CloneDialogModel::Press(CloneButton button, const CloneFields& fields) {
    std::optional<CloneSettings> v = Read(fields);
    if (!v)
        return std::nullopt;
    switch (button) {
    case CloneButton::PlusDiameterX:
        v->offsetX = diameter;
        break;
    case CloneButton::MinusDiameterX:
        v->offsetX = -diameter;
        break;
    case CloneButton::PlusDiameterZ:
        v->offsetZ = diameter;
        break;
    case CloneButton::MinusDiameterZ:
        v->offsetZ = -diameter;
        break;
    case CloneButton::PlusSlopeX:
        v->offsetX = footprint.x;
        break;
    case CloneButton::MinusSlopeX:
        v->offsetX = -footprint.x;
        break;
    case CloneButton::PlusSlopeZ:
        v->offsetZ = footprint.z;
        break;
    case CloneButton::MinusSlopeZ:
        v->offsetZ = -footprint.z;
        break;
    }
    CloneFields shown = fields;
    shown.offsetX = FloatFieldText(v->offsetX);
    shown.offsetZ = FloatFieldText(v->offsetZ);
    shown.rotationDelta = FloatFieldText(v->rotationDelta);
    return shown;
}

std::string CloneDialogModel::NameChanged(const std::string& name) const {
    const ScriptContainer* container = CurrentScriptContainer();
    // NameEnabled comes first because it also guarantees the entity type that UniqueEntityName is
    // given below.
    if (!NameEnabled() || !container || container->IsEntityNameFree(name, nullptr))
        return name;
    return container->UniqueEntityName(entityType);
}

bool CloneDialogModel::Accept(const CloneFields& fields) {
    const std::optional<CloneSettings> v = Read(fields);
    if (!v)
        return false;
    request.settings = *v;
    // The name is taken as it stands, since NameChanged is where a used one is replaced; a source
    // without a name leaves the request's name alone.
    if (NameEnabled())
        request.name = fields.name;
    return true;
}

} // namespace moxel
