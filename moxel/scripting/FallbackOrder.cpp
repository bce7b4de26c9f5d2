/*
 * Carries one fallback order between script record, editor values and map view, with the order
 * type deciding which data count. Reading fills the references with names and the point list with
 * points; Tie must follow before the entity pointers can be used. Editing goes through GetValues
 * and PutValues, which need no names. Each of these methods switches on the same type, so a new
 * order type needs a case in the reader, the writer, both value methods and, if it has no points,
 * in Draw.
 */
#include "scripting/FallbackOrder.h"

#include "scripting/ActionValues.h"
#include "scripting/EntityObject.h"
#include "scripting/RecordIO.h"
#include "vocabulary/Types.h"

namespace moxel {

// The points read are appended, so this expects an order that holds none yet. The mode is set
// first in each case that has points.
void FallbackOrder::Read(std::FILE* file) {
    entity.Read(file);
    orderType = Types::FallbackOrderTypeForName(Record::ReadText(file));
    switch (orderType) {
    case FallbackOrderType::StandGround:
        points.SetMode(PointList::kSinglePoint);
        points.ReadPoint2(file);
        break;
    case FallbackOrderType::Star:
    case FallbackOrderType::Patrol:
        points.SetMode(PointList::kSeveralPoints);
        points.ReadCounted(file);
        break;
    case FallbackOrderType::Scout: {
        points.SetMode(PointList::kSinglePoint);
        points.ReadPoint2(file);
        // The range has its own line after the point, and ReadPoint2 gives the point radius 0, so
        // the radius is put in afterwards. The line is read before the check for a point, which
        // keeps the file position right either way.
        const float scoutRange = Record::ReadFloat(file);
        if (PositionObject* p = points.FirstPoint())
            p->SetRadius(scoutRange);
        break;
    }
    case FallbackOrderType::Follow:
        target.Read(file);
        range = Record::ReadFloat(file);
        break;
    default:
        break;
    }
}

bool FallbackOrder::Tie() {
    bool tied = entity.Tie();
    // The target is looked up even when the entity was not found, because Tie stands left of the
    // &&. For other types a target is not needed and its name stays untied.
    if (orderType == FallbackOrderType::Follow)
        tied = target.Tie() && tied;
    return tied;
}

// Values go out in the order in which Read takes them back; a change to one needs the same change
// in the other.
void FallbackOrder::Write(RecordWriter& out) const {
    out.Comment("entity");
    entity.Save(out);
    out.Comment("fallback order type");
    out.Text(Types::NameForFallbackOrderType(orderType));
    switch (orderType) {
    case FallbackOrderType::StandGround:
        points.WritePoint2(out);
        break;
    case FallbackOrderType::Star:
    case FallbackOrderType::Patrol:
        points.WriteCounted(out);
        break;
    case FallbackOrderType::Scout:
        points.WritePoint2(out);
        if (const PositionObject* p = points.FirstPoint())
            out.Float(p->GetRadius());
        break;
    case FallbackOrderType::Follow:
        out.Comment("target entity");
        target.Save(out);
        out.Comment("range");
        out.Float(range);
        break;
    default:
        break;
    }
    out.EmptyLine();
}

bool FallbackOrder::PutValues(const ActionValues& values) {
    // Type and entity are stored before the checks, so a false result still leaves them changed.
    orderType = values.GetFallbackOrderType();
    entity.Set(values.GetEntity());
    if (!entity.Get())
        return false;
    switch (orderType) {
    case FallbackOrderType::StandGround:
        points.SetMode(PointList::kSinglePoint);
        // With no position given, the list is not refilled here.
        if (values.GetPositionGiven())
            points.SetOnePoint(values.GetPosition());
        break;
    case FallbackOrderType::Star:
    case FallbackOrderType::Patrol:
        points.SetMode(PointList::kSeveralPoints);
        points.SetRoute(values.GetRoute());
        break;
    case FallbackOrderType::Scout:
        points.SetMode(PointList::kSinglePoint);
        points.SetOnePoint(values.GetPosition());
        // SetOnePoint has just left exactly one point with radius 0, so there is a point to take
        // the range.
        points.FirstPoint()->SetRadius(values.GetRange());
        break;
    case FallbackOrderType::Follow:
        target.Set(values.GetSecondEntity());
        range = values.GetRange();
        if (!target.Get())
            return false;
        break;
    default:
        break;
    }
    return true;
}

void FallbackOrder::GetValues(ActionValues& values) const {
    values.SetFallbackOrderType(orderType);
    values.SetEntity(entity.Get());
    const PositionObject* p = points.FirstPoint();
    switch (orderType) {
    case FallbackOrderType::StandGround:
        if (p)
            values.SetPosition(p->GetWorldPosition());
        break;
    case FallbackOrderType::Scout:
        if (p) {
            values.SetPosition(p->GetWorldPosition());
            values.SetRange(p->GetRadius());
        }
        break;
    case FallbackOrderType::Follow:
        values.SetSecondEntity(target.Get());
        values.SetRange(range);
        break;
    case FallbackOrderType::Star:
    case FallbackOrderType::Patrol:
        values.SetRoute(points.Route());
        break;
    default:
        break;
    }
}

void FallbackOrder::Draw(bool dimmed, const ObjectView& view) const {
    if (!view.showOrderPoints)
        return;
    // For a placeholder entity the points carry its suffix in their label, and no line is drawn
    // from the entity to them.
    const std::string placeholder = PlaceholderSuffix(entity.Get());
    if (!placeholder.empty()) {
        points.Draw("WAYPOINT" + placeholder, dimmed, view);
        return;
    }
    FloatPoint to;
    if (orderType == FallbackOrderType::Follow) {
        if (!target.Get())
            return;
        to = view.ToScreen(target.Get()->GetMapPosition());
    } else {
        const PointList::DrawResult drawn = points.Draw("WAYPOINT", dimmed, view);
        if (!drawn.drawn)
            return;
        // The line from the entity ends at the first point, even for a route with several.
        to = drawn.firstScreen;
    }
    if (entity.Get())
        view.DrawLine(view.ToScreen(entity.Get()->GetMapPosition()), to,
                      dimmed ? DimmedColour() : ScriptColour(255, 0, 255));
}

// When the entity itself goes, the target is not looked at, since the caller then deletes the
// order.
bool FallbackOrder::RefersToEntity(const MissionObject* object) {
    if (entity.Release(object))
        return true;
    // A target kept from an earlier FOLLOW must not outlive its entity either.
    return target.Release(object) && orderType == FallbackOrderType::Follow;
}

void FallbackOrder::ReplaceReference(const RegistryItem* from, RegistryItem* to) {
    entity.Replace(from, to);
    target.Replace(from, to);
}

std::string FallbackOrder::EntityName() const {
    return entity.ShownName();
}

} // namespace moxel
