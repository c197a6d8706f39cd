/*
 * Runs timed effects that are recorded rather than drawn: the actions keep their settings and
 * progress but move or distort nothing. Starting one adds a log record under a new serial, and the
 * first update that reaches 1 marks that record finished. The records live in one list shared by
 * the whole program, and the serial is an action's only link to its record. Each start takes a new
 * serial, so an action run twice is logged twice.
 */
#include "engine/EffectActions.h"

#include <algorithm>
#include <cstdio>

#include "engine/CallRecord.h"
#include "engine/Node.h"

namespace engine {

namespace {
std::vector<EffectLog::Record>& effectRecords() {
    // Built on first use, so code that runs during static initialization can log too.
    static std::vector<EffectLog::Record> records;
    return records;
}
unsigned int gNextSerial = 1;

GridSize atLeastOne(GridSize g) { return GridSize(std::max(1, g.columns), std::max(1, g.rows)); }

std::string number(float v) {
    char buf[32];
    // %g keeps six significant digits and drops trailing zeros: 2.0 prints as 2, 0.25 as 0.25.
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}
}  // namespace

// ---- EffectLog ------------------------------------------------------------------------------------
const std::vector<EffectLog::Record>& EffectLog::records() { return effectRecords(); }

std::vector<std::string> EffectLog::descriptionsFor(const Object* target) {
    std::vector<std::string> out;
    // Effects started without a target are logged under id 0; asking for null gives an empty list
    // rather than those.
    if (!target) return out;
    for (const Record& r : effectRecords())
        if (r.targetId == target->objectId()) out.push_back(r.description);
    return out;
}

// The serial counter runs on, so an effect started before the clear and finished after it cannot
// mark a newer record.
void EffectLog::clear() { effectRecords().clear(); }

unsigned int EffectLog::started(const Object* target, const std::string& targetName, const std::string& description) {
    const unsigned int serial = gNextSerial++;
    // The record takes the target's id and name, not a pointer, so it stays readable after the
    // node is gone.
    appendBoundedReserved(effectRecords(),
                          Record{serial, target ? target->objectId() : 0, targetName, description, false});
    return serial;
}

void EffectLog::finished(unsigned int serial) {
    // Searches from the newest record back; a serial that is no longer in the list is ignored.
    for (auto it = effectRecords().rbegin(); it != effectRecords().rend(); ++it)
        if (it->serial == serial) {
            it->finished = true;
            return;
        }
}

// ---- GridAction ---------------------------------------------------------------------------------------
const char* GridAction::kindName(Kind kind) {
    switch (kind) {
    case Kind::Liquid: return "liquid";
    case Kind::SplitRows: return "split-rows";
    case Kind::SplitColumns: return "split-columns";
    case Kind::FadeOutTilesTopRight: return "fade-out-tiles-top-right";
    case Kind::FadeOutTilesBottomLeft: return "fade-out-tiles-bottom-left";
    case Kind::FadeOutTilesUp: return "fade-out-tiles-up";
    case Kind::FadeOutTilesDown: return "fade-out-tiles-down";
    }
    // A new Kind needs a case above, or it is described by this fallback.
    return "grid";
}

bool GridAction::initGrid(Kind kind, float duration, GridSize grid) {
    kind_ = kind;
    // Clamped to at least 1 by 1 here, so descriptions and clones use the same grid: 0 by 5
    // becomes 1 by 5.
    grid_ = atLeastOne(grid);
    return initWithDuration(duration);
}

std::string GridAction::describe() const {
    std::string out = kindName(kind_);
    // A split prints only the side that varies: createRows(0.5, 4) gives "split-rows rows=4
    // duration=0.5".
    if (kind_ == Kind::SplitRows) out += " rows=" + std::to_string(grid_.rows);
    else if (kind_ == Kind::SplitColumns) out += " columns=" + std::to_string(grid_.columns);
    else out += " grid=" + std::to_string(grid_.columns) + "x" + std::to_string(grid_.rows);
    return out + " duration=" + number(duration_);
}

void GridAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    progress_ = 0.f;
    ended_ = false;
    serial_ = EffectLog::started(target, target ? target->getName() : std::string(), describe());
}

void GridAction::update(float t) {
    progress_ = t;
    // ended_ lets the finish count once even if more updates arrive at 1. An effect stopped
    // earlier stays unfinished in the log.
    if (t >= 1.f && !ended_) {
        ended_ = true;
        EffectLog::finished(serial_);
    }
}

// ---- LiquidEffect ----------------------------------------------------------------------------------------
LiquidEffect* LiquidEffect::create(float duration, GridSize grid, unsigned int waves, float amplitude) {
    auto* a = new LiquidEffect();
    a->initGrid(Kind::Liquid, duration, grid);
    // These must be set before the action starts, because the log takes its description at that
    // moment.
    a->waves_ = waves;
    a->amplitude_ = amplitude;
    a->autorelease();
    return a;
}

// Copies the settings only; the clone has its own progress and gets its own serial when it starts.
LiquidEffect* LiquidEffect::clone() const { return create(duration_, grid_, waves_, amplitude_); }

std::string LiquidEffect::describe() const {
    return std::string(kindName(kind_)) + " grid=" + std::to_string(grid_.columns) + "x" + std::to_string(grid_.rows) +
           " waves=" + std::to_string(waves_) + " amplitude=" + number(amplitude_) + " duration=" + number(duration_);
}

// ---- SplitTilesEffect ---------------------------------------------------------------------------------------
SplitTilesEffect* SplitTilesEffect::createRows(float duration, int rows) {
    auto* a = new SplitTilesEffect();
    a->initGrid(Kind::SplitRows, duration, GridSize(1, rows));
    a->autorelease();
    return a;
}

SplitTilesEffect* SplitTilesEffect::createColumns(float duration, int columns) {
    auto* a = new SplitTilesEffect();
    a->initGrid(Kind::SplitColumns, duration, GridSize(columns, 1));
    a->autorelease();
    return a;
}

SplitTilesEffect* SplitTilesEffect::clone() const {
    // kind_ tells which side of the grid holds the count; the other side is 1.
    return kind_ == Kind::SplitRows ? createRows(duration_, grid_.rows) : createColumns(duration_, grid_.columns);
}

// ---- FadeOutTilesEffect ---------------------------------------------------------------------------------------
FadeOutTilesEffect* FadeOutTilesEffect::make(Kind kind, float duration, GridSize grid) {
    // The four directions and clone() all come through here and differ only in kind.
    auto* a = new FadeOutTilesEffect();
    a->initGrid(kind, duration, grid);
    a->autorelease();
    return a;
}

FadeOutTilesEffect* FadeOutTilesEffect::createTowardsTopRight(float duration, GridSize grid) {
    return make(Kind::FadeOutTilesTopRight, duration, grid);
}
FadeOutTilesEffect* FadeOutTilesEffect::createTowardsBottomLeft(float duration, GridSize grid) {
    return make(Kind::FadeOutTilesBottomLeft, duration, grid);
}
FadeOutTilesEffect* FadeOutTilesEffect::createUpwards(float duration, GridSize grid) {
    return make(Kind::FadeOutTilesUp, duration, grid);
}
FadeOutTilesEffect* FadeOutTilesEffect::createDownwards(float duration, GridSize grid) {
    return make(Kind::FadeOutTilesDown, duration, grid);
}
FadeOutTilesEffect* FadeOutTilesEffect::clone() const { return make(kind_, duration_, grid_); }

// ---- OrbitCamera ------------------------------------------------------------------------------------------------
OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                 float angleX, float deltaAngleX) {
    auto* a = new OrbitCamera();
    a->initWithDuration(duration);
    a->radius_ = radius;
    a->deltaRadius_ = deltaRadius;
    a->angleZ_ = angleZ;
    a->deltaAngleZ_ = deltaAngleZ;
    a->angleX_ = angleX;
    a->deltaAngleX_ = deltaAngleX;
    a->autorelease();
    return a;
}

OrbitCamera* OrbitCamera::clone() const {
    return create(duration_, radius_, deltaRadius_, angleZ_, deltaAngleZ_, angleX_, deltaAngleX_);
}

OrbitCamera* OrbitCamera::reverse() const {
    // Starts where this one ends and negates the changes: radius 1 with delta 0.5 becomes radius
    // 1.5 with delta -0.5, and angleZ 0 with delta 90 becomes 90 with delta -90.
    return create(duration_, radius_ + deltaRadius_, -deltaRadius_, angleZ_ + deltaAngleZ_, -deltaAngleZ_,
                  angleX_ + deltaAngleX_, -deltaAngleX_);
}

std::string OrbitCamera::describe() const {
    return "orbit-camera radius=" + number(radius_) + " deltaRadius=" + number(deltaRadius_) +
           " angleZ=" + number(angleZ_) + " deltaAngleZ=" + number(deltaAngleZ_) + " angleX=" + number(angleX_) +
           " deltaAngleX=" + number(deltaAngleX_) + " duration=" + number(duration_);
}

void OrbitCamera::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    progress_ = 0.f;
    ended_ = false;
    // Repeats the bookkeeping of GridAction, so a change in how effects are logged has to be made
    // in both places.
    serial_ = EffectLog::started(target, target ? target->getName() : std::string(), describe());
}

void OrbitCamera::update(float t) {
    // Only the progress is kept; radius and angles are not turned into a camera position.
    progress_ = t;
    if (t >= 1.f && !ended_) {
        ended_ = true;
        EffectLog::finished(serial_);
    }
}

}  // namespace engine
