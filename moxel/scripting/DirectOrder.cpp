/*
 * Reads, edits, draws and writes an order whose type decides its extra data: a target list for
 * Attack and Guard, a point for Move. Read stores the target names only; Tie then builds a list of
 * entity pointers parallel to them, and has to run before Write, Draw or GetValues can see the
 * targets. PutValues replaces both lists together, so that an index means the same target in each.
 */
#include "scripting/DirectOrder.h"

#include "datafiles/TextRecords.h"
#include "scripting/ActionValues.h"
#include "scripting/EntityObject.h"
#include "scripting/RecordIO.h"
#include "scripting/ScriptContainer.h"
#include "vocabulary/Types.h"

namespace moxel {
namespace {

// Read and Write must choose by the same test, since only these types have a target list in the
// record.
bool HasTargets(std::int32_t type) {
    return type == DirectOrderType::Attack || type == DirectOrderType::Guard;
}

// From (10, 20) to (30, 60) this gives (20, 40).
FloatPoint Midpoint(FloatPoint from, FloatPoint to) {
    return FloatPoint{from.x + 0.5f * (to.x - from.x), from.y + 0.5f * (to.y - from.y)};
}

} // namespace

// An empty result covers an ordinary entity, no entity and no container alike.
std::string PlaceholderSuffix(const EntityObject* entity) {
    const ScriptContainer* container = CurrentScriptContainer();
    if (!entity || !container)
        return std::string();
    if (entity == container->Affected())
        return " (AFFECTED)";
    if (entity == container->Affector())
        return " (AFFECTOR)";
    return std::string();
}

void DirectOrder::Read(std::FILE* file) {
    source.Read(file);
    orderType = Types::DirectOrderTypeForName(Record::ReadText(file));
    // Records older than Version::kV3300 hold a single target name with no count before it; later
    // ones start with the count, as Write does.
    if (HasTargets(orderType)) {
        if (IsOlderThan(Version::kV3300))
            targetNames = Record::ReadTexts(file, 1);
        else
            targetNames = Record::ReadTexts(file, Record::ReadInt(file));
    } else if (orderType == DirectOrderType::Move) {
        points.ReadPoint2(file);
    }
}

bool DirectOrder::Tie() {
    bool tied = source.Tie();
    if (HasTargets(orderType)) {
        // One place for every name read: a name without an entity keeps its place (and is
        // written back there), and the others are tied all the same.
        targets.assign(targetNames.size(), nullptr);
        // With the names A, B, C and no entity for B, targets becomes A, null, C and the result is
        // false, yet A and C are usable.
        for (std::size_t i = 0; i < targetNames.size(); ++i) {
            targets[i] = FindCurrentEntity(targetNames[i]);
            if (!targets[i])
                tied = false;
        }
    }
    return tied;
}

void DirectOrder::Write(RecordWriter& out) const {
    out.Comment("source entity");
    source.Save(out);
    out.Comment("direct order type");
    out.Text(Types::NameForDirectOrderType(orderType));
    if (HasTargets(orderType)) {
        out.Comment("number of entities");
        // Counts places, not entities found: A, null, C gives 3, and the null place is written
        // from its name.
        out.Int(static_cast<int>(targets.size()));
        for (std::size_t i = 0; i < targets.size(); ++i) {
            out.Comment("target entity");
            out.Reference(targets[i], i < targetNames.size() ? targetNames[i] : std::string());
        }
    } else if (orderType == DirectOrderType::Move) {
        points.WritePoint2(out);
    }
    out.EmptyLine();
}

bool DirectOrder::PutValues(const ActionValues& values) {
    orderType = values.GetDirectOrderType();
    source.Set(values.GetEntity());
    if (!source.Get())
        return false;
    if (orderType == DirectOrderType::Move) {
        if (values.GetPositionGiven())
            points.SetOnePoint(values.GetPosition());
    } else if (HasTargets(orderType)) {
        // Stays empty when the record holds items of another registry kind, because the cast to
        // EntityObject is valid for Entity items only.
        std::vector<EntityObject*> chosen;
        if (values.GetNamedObjectKind() == RegistryKind::Entity)
            for (RegistryItem* item : values.GetNamedObjects())
                chosen.push_back(static_cast<EntityObject*>(item));
        // The editor lists only the targets that exist: given back as they were, the names
        // without an entity stay in their places.
        if (chosen != TiedTargets()) {
            // With the names A, B, C and no entity for B, getting A, C back changes nothing, while
            // getting A alone leaves one name and drops B's place too.
            targets = chosen;
            targetNames.clear();
            for (const EntityObject* target : targets)
                targetNames.push_back(target->GetName());
        }
    }
    return true;
}

void DirectOrder::GetValues(ActionValues& values) const {
    values.SetDirectOrderType(orderType);
    values.SetEntity(source.Get());
    if (HasTargets(orderType)) {
        values.SetNamedObjectKind(RegistryKind::Entity);
        const std::vector<EntityObject*> tied = TiedTargets();
        values.SetNamedObjects(std::vector<RegistryItem*>(tied.begin(), tied.end()));
    } else if (orderType == DirectOrderType::Move) {
        if (const PositionObject* p = points.FirstPoint())
            values.SetPosition(p->GetWorldPosition());
    }
}

void DirectOrder::Draw(bool dimmed, const ObjectView& view) const {
    if (!view.showOrderPoints)
        return;
    const std::string placeholder = PlaceholderSuffix(source.Get());
    // For a placeholder source the labelled points are all that is drawn, with no lines leading
    // from it.
    if (!placeholder.empty()) {
        points.Draw("POSITION" + placeholder, dimmed, view);
        return;
    }
    const std::uint16_t white = dimmed ? DimmedColour() : ScriptColour(255, 255, 255);
    const std::uint16_t green = dimmed ? DimmedColour() : ScriptColour(0, 255, 0);
    const std::uint16_t red = dimmed ? DimmedColour() : ScriptColour(255, 0, 0);
    const PointList::DrawResult drawn = points.Draw("POSITION", dimmed, view);
    if (!source.Get())
        return;
    const FloatPoint from = view.ToScreen(source.Get()->GetMapPosition());
    // Splits the line at its middle, white on the source's side and coloured on the far side, so
    // its direction can be seen; the word sits at the split.
    auto leg = [&](FloatPoint to, std::uint16_t second, const char* word) {
        const FloatPoint mid = Midpoint(from, to);
        view.DrawLine(from, mid, white);
        view.DrawLine(mid, to, second);
        view.DrawText(PixelOf(mid.x), PixelOf(mid.y), word, dimmed);
    };
    if (drawn.drawn)
        leg(drawn.firstScreen, green, "MOVE");
    if (!HasTargets(orderType))
        return;
    for (const EntityObject* target : TiedTargets())
        leg(view.ToScreen(target->GetMapPosition()), red,
            orderType == DirectOrderType::Attack ? "ATTACK" : "GUARD");
}

bool DirectOrder::RefersToEntity(const MissionObject* object) {
    if (source.Release(object))
        return true;
    // Targets are only compared here, not cleared. The null test keeps a place without an entity
    // from matching a null object.
    for (const EntityObject* target : targets)
        if (target && target == object)
            return true;
    return false;
}

void DirectOrder::ReplaceReference(const RegistryItem* from, RegistryItem* to) {
    source.Replace(from, to);
    RedirectEvery(targets, from, to);
}

// Null places are left out, so an index into the result need not fit targetNames.
std::vector<EntityObject*> DirectOrder::TiedTargets() const {
    std::vector<EntityObject*> tied;
    for (EntityObject* target : targets)
        if (target)
            tied.push_back(target);
    return tied;
}

std::string DirectOrder::EntityName() const {
    return source.ShownName();
}

} // namespace moxel
