/*
 * Owns the points of an order or action and moves them between script records, editor values and
 * the map view. Readers append to the list, while SetOnePoint and SetRoute replace it. Writers for
 * a single point take the first and report the record as left out when there is none. The mode
 * matters when a point is placed on the map, where it decides between moving and adding. Drawing
 * also names the points, since each one shows its own label.
 */
#include "scripting/PointList.h"

#include "datafiles/CLocale.h"
#include "datafiles/TextRecords.h"
#include "refdata/ObjectSize.h"
#include "scripting/RecordIO.h"

namespace moxel {

// The list owns the point through a pointer, so the returned reference stays good when the vector
// grows, until the point is erased or the list cleared.
PositionObject& PointList::Append(GroundPoint position, float rangeMetres) {
    points.push_back(std::make_unique<PositionObject>(position, rangeMetres));
    return *points.back();
}

namespace {

// The first point; without one the record cannot be written whole and is left out.
const PositionObject* FirstPointOrLeaveOut(const PointList& list, RecordWriter& out) {
    const PositionObject* p = list.FirstPoint();
    if (!p)
        out.LeaveOut(kLeftOutNoPoint);
    return p;
}

// A point on the ground: x and z, the height is not written.
void WriteGroundPoint(RecordWriter& out, const PositionObject& p) {
    const GroundPoint w = p.GetWorldPosition();
    out.Comment("point");
    out.Float(w.x);
    out.Float(w.z);
}

} // namespace

void PointList::WritePoint2(RecordWriter& out) const {
    if (const PositionObject* p = FirstPointOrLeaveOut(*this, out))
        WriteGroundPoint(out, *p);
}

void PointList::WritePoint3(RecordWriter& out) const {
    const PositionObject* p = FirstPointOrLeaveOut(*this, out);
    if (!p)
        return;
    const GroundPoint w = p->GetWorldPosition();
    out.Comment("point");
    out.Float(w.x);
    out.Float(w.y);
    out.Float(w.z);
}

void PointList::WritePointWithRange(RecordWriter& out) const {
    const PositionObject* p = FirstPointOrLeaveOut(*this, out);
    if (!p)
        return;
    WriteGroundPoint(out, *p);
    out.Comment("range");
    out.Float(p->GetRadius());
}

void PointList::WriteCounted(RecordWriter& out) const {
    out.Comment("number of points");
    // An empty list is written as a count of 0 and is not left out, unlike the single-point
    // records.
    out.Int(static_cast<int>(points.size()));
    for (const auto& p : points)
        WriteGroundPoint(out, *p);
}

void PointList::ReadPoint2(std::FILE* file) {
    const float x = Record::ReadFloat(file);
    const float z = Record::ReadFloat(file);
    // The record has no height, so y is 0, and the radius is 0 until the caller sets one.
    Append(GroundPoint{x, 0, z}, 0);
}

void PointList::ReadPoint3(std::FILE* file) {
    const float x = Record::ReadFloat(file);
    const float y = Record::ReadFloat(file);
    const float z = Record::ReadFloat(file);
    Append(GroundPoint{x, y, z}, 0);
}

void PointList::ReadPointWithRange(std::FILE* file) {
    const float x = Record::ReadFloat(file);
    const float z = Record::ReadFloat(file);
    const float range = Record::ReadFloat(file);
    Append(GroundPoint{x, 0, z}, range);
}

void PointList::ReadCounted(std::FILE* file) {
    // A count of zero or less reads no points.
    const int count = Record::ReadInt(file);
    for (int i = 0; i < count; ++i) {
        // A count beyond what the file holds ends with the file.
        if (!ReadRecordLine(file))
            break;
        // The check above has already read the line with x, so x is parsed from the buffer;
        // another read call would take z's line instead.
        const float x = NarrowToFloat(Atof(LineBuffer));
        const float z = Record::ReadFloat(file);
        Append(GroundPoint{x, 0, z}, 0);
    }
}

void PointList::SetOnePoint(GroundPoint position) {
    // The old points are destroyed, so pointers to them must not be kept across this call, and a
    // radius has to be set again afterwards.
    points.clear();
    Append(position, 0);
}

void PointList::SetRoute(const std::vector<RoutePoint>& route) {
    points.clear();
    for (const RoutePoint& p : route)
        Append(GroundPoint{p.x, p.y, p.z}, p.range);
}

std::vector<RoutePoint> PointList::Route() const {
    std::vector<RoutePoint> route;
    for (const auto& p : points) {
        const GroundPoint w = p->GetWorldPosition();
        // The same four values that SetRoute takes, so a route passes through the editor with
        // heights and ranges kept.
        route.push_back(RoutePoint{w.x, w.y, w.z, p->GetRadius()});
    }
    return route;
}

void PointList::AddOrMovePoint(MapPoint point) {
    // A single-point list moves its point and so keeps the radius; an empty one falls through and
    // gets its first point.
    if (mode == kSinglePoint && !points.empty()) {
        points[0]->SetMapPosition(point.u, point.v);
        return;
    }
    auto p = std::make_unique<PositionObject>();
    p->SetMapPosition(point.u, point.v);
    points.push_back(std::move(p));
}

// The first point in list order whose circle contains the place wins, even if a later one is
// closer. Failing that, the nearest miss within the near distance is taken, or null. The cast
// holds because this list offers just its own position objects to the pick.
PositionObject* PointList::PointAt(MapPoint point) const {
    ObjectPick pick;
    for (const auto& p : points)
        if (p->HitTest(point, pick))
            return p.get();
    return static_cast<PositionObject*>(pick.nearCandidate);
}

bool PointList::DeletePointAt(MapPoint point) {
    // With no hit this is null, which matches no point in the list, and the result is false.
    const PositionObject* hit = PointAt(point);
    for (auto it = points.begin(); it != points.end(); ++it) {
        if (it->get() == hit) {
            points.erase(it);
            return true;
        }
    }
    return false;
}

PointList::DrawResult PointList::Draw(const std::string& label, bool dimmed,
                                      const ObjectView& view) const {
    DrawResult result;
    const std::uint16_t colour = dimmed ? DimmedColour() : ScriptColour(0, 255, 0);
    FloatPoint previous;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Not const although the method is: the points sit behind pointers, which lets drawing
        // rename them.
        PositionObject& p = *points[i];
        const FloatPoint s = view.ToScreen(p.GetMapPosition());
        if (i == 0)
            result.firstScreen = s;
        else
            view.DrawLine(previous, s, colour);
        // Named only when the name changes: the map view's bands draw the same list side by
        // side after a first drawing has named its points.
        const std::string name =
            points.size() == 1 ? label : label + FormatC("%d", static_cast<int>(i));
        if (p.GetName() != name)
            p.SetName(name);
        p.Draw(dimmed, view, true);
        previous = s;
    }
    if (!points.empty()) {
        // Closes the route from the last point back to the first; with one point both ends are the
        // same. `firstScreen` means something only when `drawn` is set.
        view.DrawLine(previous, result.firstScreen, colour);
        result.drawn = true;
    }
    return result;
}

} // namespace moxel
