#include "scripting/FallbackOrder.h"

#include "scripting/ActionValues.h"
#include "scripting/EntityObject.h"
#include "scripting/RecordIO.h"
#include "scripting/ScriptContainer.h"
#include "vocabulary/Types.h"

namespace moxel {

void FallbackOrder::Read(std::FILE* file) {
    entityName = Record::ReadText(file);
    orderType = Types::FallbackOrderTypeForName(Record::ReadText(file));
    switch (orderType) {
    case FallbackOrderType::StandGround:
        points.SetMode(PointList::SinglePoint);
        points.ReadPoint2(file);
        break;
    case FallbackOrderType::Star:
    case FallbackOrderType::Patrol:
        points.SetMode(PointList::SeveralPoints);
        points.ReadCounted(file);
        break;
    case FallbackOrderType::Scout: {
        points.SetMode(PointList::SinglePoint);
        points.ReadPoint2(file);
        const float scoutRange = Record::ReadFloat(file);
        if (PositionObject* p = points.FirstPoint())
            p->SetRadius(scoutRange);
        break;
    }
    case FallbackOrderType::Follow:
        targetName = Record::ReadText(file);
        range = Record::ReadFloat(file);
        break;
    default:
        break;
    }
}

bool FallbackOrder::Tie() {
    entity = FindCurrentEntity(entityName);
    bool tied = entity != nullptr;
    if (orderType == FallbackOrderType::Follow) {
        target = FindCurrentEntity(targetName);
        tied = tied && target != nullptr;
    }
    return tied;
}

void FallbackOrder::Write(RecordWriter& out) const {
    out.Comment("entity");
    out.Reference(entity, entityName);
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
        out.Reference(target, targetName);
        out.Comment("range");
        out.Float(range);
        break;
    default:
        break;
    }
    out.EmptyLine();
}

bool FallbackOrder::PutValues(const ActionValues& values) {
    orderType = values.GetFallbackOrderType();
    entity = values.GetEntity();
    if (!entity)
        return false;
    switch (orderType) {
    case FallbackOrderType::StandGround:
        points.SetMode(PointList::SinglePoint);
        if (values.GetPositionGiven())
            points.SetOnePoint(values.GetPosition());
        break;
    case FallbackOrderType::Star:
    case FallbackOrderType::Patrol:
        points.SetMode(PointList::SeveralPoints);
        points.SetRoute(values.GetRoute());
        break;
    case FallbackOrderType::Scout:
        points.SetMode(PointList::SinglePoint);
        points.SetOnePoint(values.GetPosition());
        points.FirstPoint()->SetRadius(values.GetRange());
        break;
    case FallbackOrderType::Follow:
        target = values.GetSecondEntity();
        range = values.GetRange();
        if (!target)
            return false;
        break;
    default:
        break;
    }
    return true;
}

void FallbackOrder::GetValues(ActionValues& values) const {
    values.SetFallbackOrderType(orderType);
    values.SetEntity(entity);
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
        values.SetSecondEntity(target);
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
    const std::string placeholder = PlaceholderSuffix(entity);
    if (!placeholder.empty()) {
        points.Draw("WAYPOINT" + placeholder, dimmed, view);
        return;
    }
    FloatPoint to;
    if (orderType == FallbackOrderType::Follow) {
        if (!target)
            return;
        to = view.ToScreen(target->GetMapPosition());
    } else {
        const PointList::DrawResult drawn = points.Draw("WAYPOINT", dimmed, view);
        if (!drawn.drawn)
            return;
        to = drawn.firstScreen;
    }
    if (entity)
        view.DrawLine(view.ToScreen(entity->GetMapPosition()), to,
                      dimmed ? DimmedColour() : ScriptColour(255, 0, 255));
}

bool FallbackOrder::RefersToEntity(const MissionObject* object) {
    if (object == entity)
        return true;
    if (object == target) {
        if (orderType == FallbackOrderType::Follow)
            return true;
        // A target kept from an earlier FOLLOW must not outlive its entity.
        target = nullptr;
    }
    return false;
}

void FallbackOrder::ReplaceReference(const RegistryItem* from, RegistryItem* to) {
    Redirect(entity, from, to);
    Redirect(target, from, to);
}

std::string FallbackOrder::EntityName() const {
    return entity ? entity->GetName() : entityName;
}

} // namespace moxel
