#pragma once
// The positions an action or an order carries on the map (an objective's point, a trigger's
// area, waypoints of a route): an ordered list of owned position objects, in one of two
// modes. In single-point mode map editing moves the one point; in several-points mode it
// appends points.

#include "scripting/ObjectView.h"
#include "scripting/PositionObject.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace moxel {

class RecordWriter;

// A point as the action editor hands it over: world position and range in metres.
struct RoutePoint {
    float x = 0;
    float y = 0;
    float z = 0;
    float range = 0;
    bool operator==(const RoutePoint&) const = default;
};

class PointList {
public:
    static constexpr std::int32_t kSinglePoint = 0;
    static constexpr std::int32_t kSeveralPoints = 1;

    explicit PointList(std::int32_t listMode = kSinglePoint) : mode(listMode) {}
    PointList(const PointList&) = delete;
    PointList& operator=(const PointList&) = delete;

    std::int32_t GetMode() const { return mode; }
    void SetMode(std::int32_t value) { mode = value; }
    const std::vector<std::unique_ptr<PositionObject>>& Points() const { return points; }
    std::size_t Count() const { return points.size(); }
    PositionObject* FirstPoint() const { return points.empty() ? nullptr : points[0].get(); }
    void Clear() { points.clear(); }
    PositionObject& Append(GroundPoint position, float rangeMetres);

    // Text forms. The single-point forms write the first point only; with no point they
    // write nothing and leave the owner's record out (it cannot be written whole).
    void WritePoint2(RecordWriter& out) const;
    void WritePoint3(RecordWriter& out) const;
    void WritePointWithRange(RecordWriter& out) const;
    void WriteCounted(RecordWriter& out) const;
    // Each reader appends what it reads.
    void ReadPoint2(std::FILE* file);
    void ReadPoint3(std::FILE* file);
    void ReadPointWithRange(std::FILE* file);
    void ReadCounted(std::FILE* file);

    // From the action editor: the one point at `position` with range 0, or the whole route.
    void SetOnePoint(GroundPoint position);
    void SetRoute(const std::vector<RoutePoint>& route);
    std::vector<RoutePoint> Route() const;

    // Map editing: in single-point mode the point there is moved, else a point is appended.
    void AddOrMovePoint(MapPoint point);
    // The first point hit, else the pick's near candidate among the points.
    PositionObject* PointAt(MapPoint point) const;
    bool DeletePointAt(MapPoint point);

    struct DrawResult {
        bool drawn = false;
        FloatPoint firstScreen; // screen position of the first point
    };
    // Lines from point to point and back to the first; each point named by the label (with
    // its number when there are several) and drawn.
    DrawResult Draw(const std::string& label, bool dimmed, const ObjectView& view) const;

private:
    std::int32_t mode;
    std::vector<std::unique_ptr<PositionObject>> points;
};

} // namespace moxel
