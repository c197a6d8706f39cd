/*
 * Wraps a Box2D world and copies the motion of its bodies to engine nodes. The bind methods
 * convert points to metres through scale_, create the body in makeBody and give it one shape in
 * addFixture; after start, the scheduler drives update and _step, which converts the results back.
 * A body's user data holds its node together with one reference, taken in makeBody and given back
 * in destroyBodies, so bodies have to be removed through the unbind methods and not directly on
 * the world.
 */
#include "framework/TMPhysics.h"

#include <climits>
#include <unordered_map>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace {

// Box2D angles are radians growing counter-clockwise, while node rotation is in degrees growing
// clockwise, hence the minus sign: a quarter turn of 1.5708 becomes -90.
constexpr float kRadiansToNodeDegrees = -57.29578f;
constexpr int kStepPriority = INT_MIN + 1;  // before every ordinary update

}  // namespace

TMPhysics* TMPhysics::_shared = nullptr;

TMPhysics* TMPhysics::shared() {
    if (!_shared) {
        _shared = new TMPhysics();
        _shared->init();
    }
    return _shared;
}

TMPhysics::TMPhysics() = default;

TMPhysics::~TMPhysics() {
    if (world_) {
        // Deleting the world frees its bodies but knows nothing of the node references they hold,
        // so these are released first.
        unbindAll();
        delete world_;
        world_ = nullptr;
    }
    if (_shared == this) _shared = nullptr;
}

bool TMPhysics::init() {
    if (!engine::Node::init()) return false;
    const b2Vec2 earth(0.f, -10.f);
    // A world kept from before takes the gravity too: a screen's own must not carry over.
    if (!world_) world_ = new b2World(earth);
    world_->SetGravity(earth);
    world_->SetAllowSleeping(true);
    scale_ = 30.f;
    running_ = false;
    return true;
}

void TMPhysics::setScale(float pointsPerMetre) {
    // Zero and negative values are ignored because every bind divides by the scale. Bodies already
    // bound keep their metres, so after a change the next step places their moving nodes by the
    // new scale.
    if (pointsPerMetre > 0.f) scale_ = pointsPerMetre;
}

void TMPhysics::setGravity(const engine::Vec2& gravity) { world_->SetGravity(b2Vec2(gravity.x, gravity.y)); }

engine::Vec2 TMPhysics::getGravity() const {
    b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void TMPhysics::start() {
    running_ = true;
    // Straight on the scheduler: this node never enters a scene, so its own timers
    // would wait for an enter that never comes.
    engine::Director::shared()->getScheduler()->scheduleUpdate(this, kStepPriority, false);
}

void TMPhysics::stop() {
    running_ = false;
    engine::Director::shared()->getScheduler()->unscheduleUpdate(this);
}

void TMPhysics::update(float dt) {
    engine::Node::update(dt);
    _step(dt);
}

void TMPhysics::_step(float dt) {
    // An empty world has nothing to move, and the scheduler runs this on every frame.
    if (world_->GetBodyCount() == 0) return;
    // The arguments after the time are Box2D's velocity and position iterations.
    world_->Step(dt, 8, 3);

    // Each body holds its node once; a node with no holder besides its bodies is let go.
    std::unordered_map<engine::Node*, unsigned int> bodiesOfNode;
    // One node may have several bodies, each with its own reference, so the count is needed before
    // any node can be judged. With two bodies, a retain count of 2 means nobody else holds the
    // node, and 3 means somebody does.
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        if (engine::Node* node = nodeOfBody(b)) ++bodiesOfNode[node];
    }
    // Destroying a body while walking the list would break GetNext, so the orphans are gathered
    // here and removed after the walk.
    std::vector<b2Body*> orphans;
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        engine::Node* node = nodeOfBody(b);
        if (!node) continue;
        if (node->retainCount() <= bodiesOfNode[node]) {
            // Only its bodies still hold the node: its owner let it go without unbinding.
            orphans.push_back(b);
            continue;
        }
        // Comes after the orphan check: a static body never moves its node, but it must still let
        // an abandoned one go.
        if (b->GetType() == b2_staticBody) continue;
        const b2Vec2& p = b->GetPosition();
        // At a scale of 30 a body at 2 metres puts its node at 60 points. The position is set as
        // it is, in the coordinates of the node's parent.
        node->setPosition(engine::Vec2(p.x * scale_, p.y * scale_));
        node->setRotation(b->GetAngle() * kRadiansToNodeDegrees);
    }
    destroyBodies(orphans);
}

// The user data is 0 for a body made without a node, which comes out as null here.
engine::Node* TMPhysics::nodeOfBody(const b2Body* body) {
    if (!body) return nullptr;
    return reinterpret_cast<engine::Node*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}

size_t TMPhysics::bodyCount() const { return static_cast<size_t>(world_->GetBodyCount()); }

// Creates the body without a shape; the bind methods add one afterwards. At a scale of 30 a
// position of 300 points becomes 10 metres, and a velocity is divided in the same way.
b2Body* TMPhysics::makeBody(b2BodyType type, const engine::Vec2& position, engine::Node* node,
                            const engine::Vec2& velocity) {
    b2BodyDef def;
    def.type = type;
    def.position.Set(position.x / scale_, position.y / scale_);
    def.angle = 0.f;
    def.linearDamping = 0.f;
    def.angularDamping = 0.f;
    def.allowSleep = true;
    def.awake = true;
    def.enabled = true;
    def.gravityScale = 1.f;
    if (node) {
        // This reference belongs to the body and is paired with the release in destroyBodies.
        // _step relies on there being exactly one for each body.
        node->retain();
        def.userData.pointer = reinterpret_cast<uintptr_t>(node);
    }
    b2Body* body = world_->CreateBody(&def);
    // Static bodies have no velocity in Box2D, so one passed for them is dropped here.
    if (type != b2_staticBody) {
        body->SetLinearVelocity(b2Vec2(velocity.x / scale_, velocity.y / scale_));
        if (velocity.x != 0.f || velocity.y != 0.f) body->SetAwake(true);
    }
    return body;
}

// Only dynamic bodies use the material. Static and kinematic ones get the fixed values below, so
// whatever their bind methods pass as material has no effect.
void TMPhysics::addFixture(b2Body* body, const b2Shape& shape, b2BodyType type, const Material& m) {
    b2FixtureDef fd;
    fd.shape = &shape;
    if (type == b2_dynamicBody) {
        fd.density = m.density;
        fd.friction = m.friction;
        fd.restitution = m.restitution;
    } else {
        fd.density = 0.f;
        fd.friction = 0.2f;
        fd.restitution = 0.f;
    }
    fd.isSensor = false;
    // One shared category and a full mask let every fixture collide with every other, as far as
    // Box2D lets their body types collide.
    fd.filter.categoryBits = 0x0001;
    fd.filter.maskBits = 0xFFFF;
    fd.filter.groupIndex = 0;
    body->CreateFixture(&fd);
}

// The end points are relative to the position. With no node the body can't be found by unbindNode
// or dropped as an orphan by _step, so it stays until unbindBody or unbindAll.
b2Body* TMPhysics::bindEdge(b2BodyType type, const engine::Vec2& position, const engine::Vec2& p1,
                            const engine::Vec2& p2, const engine::Vec2& velocity, const Material& m) {
    b2Body* body = makeBody(type, position, nullptr, velocity);
    b2EdgeShape edge;
    // A two-sided edge collides from either side, so the order of the end points doesn't matter.
    edge.SetTwoSided(b2Vec2(p1.x / scale_, p1.y / scale_), b2Vec2(p2.x / scale_, p2.y / scale_));
    addFixture(body, edge, type, m);
    return body;
}

b2Body* TMPhysics::bindCircle(b2BodyType type, engine::Node* node, float radius, const engine::Vec2& velocity,
                              const Material& m) {
    if (!node) return nullptr;
    b2Body* body = makeBody(type, node->getPosition(), node, velocity);
    b2CircleShape circle;
    // The circle is centred on the body's origin, which is the node's position.
    circle.m_p.Set(0.f, 0.f);
    circle.m_radius = radius / scale_;
    addFixture(body, circle, type, m);
    return body;
}

b2Body* TMPhysics::bindPolygon(b2BodyType type, engine::Node* node, const engine::Vec2* points, unsigned int count,
                               const engine::Vec2& velocity, const Material& m) {
    // The checks run before anything is created, so a refusal leaves no body or reference behind.
    // The upper limit also guards the fixed array below.
    if (!node || !points || count < 3 || count > static_cast<unsigned int>(b2_maxPolygonVertices)) {
        engine::log("TMPhysics: a polygon needs 3 to %d points, got %u", b2_maxPolygonVertices, count);
        return nullptr;
    }
    b2Vec2 verts[b2_maxPolygonVertices];
    for (unsigned int i = 0; i < count; ++i) verts[i].Set(points[i].x / scale_, points[i].y / scale_);
    b2Body* body = makeBody(type, node->getPosition(), node, velocity);
    b2PolygonShape polygon;
    polygon.Set(verts, static_cast<int32>(count));
    addFixture(body, polygon, type, m);
    return body;
}

namespace {
constexpr float kNoMaterial = 0.f;
}

b2Body* TMPhysics::bindStaticBodyOfEdge(const engine::Vec2& position, const engine::Vec2& p1, const engine::Vec2& p2) {
    return bindEdge(b2_staticBody, position, p1, p2, {}, {kNoMaterial, kNoMaterial, kNoMaterial});
}

b2Body* TMPhysics::bindKinematicBodyOfEdge(const engine::Vec2& position, const engine::Vec2& p1, const engine::Vec2& p2,
                                           const engine::Vec2& velocity) {
    return bindEdge(b2_kinematicBody, position, p1, p2, velocity, {});
}

b2Body* TMPhysics::bindDynamicBodyOfEdge(const engine::Vec2& position, const engine::Vec2& p1, const engine::Vec2& p2,
                                         const engine::Vec2& velocity, float density, float friction,
                                         float restitution) {
    return bindEdge(b2_dynamicBody, position, p1, p2, velocity, {density, friction, restitution});
}

b2Body* TMPhysics::bindStaticBodyOfCircle(engine::Node* node, float radius) {
    return bindCircle(b2_staticBody, node, radius, {}, {});
}

b2Body* TMPhysics::bindKinematicBodyOfCircle(engine::Node* node, float radius, const engine::Vec2& velocity) {
    return bindCircle(b2_kinematicBody, node, radius, velocity, {});
}

b2Body* TMPhysics::bindDynamicBodyOfCircle(engine::Node* node, float radius, const engine::Vec2& velocity,
                                           float density, float friction, float restitution) {
    return bindCircle(b2_dynamicBody, node, radius, velocity, {density, friction, restitution});
}

b2Body* TMPhysics::bindStaticBodyOfPolygon(engine::Node* node, const engine::Vec2* points, unsigned int count) {
    return bindPolygon(b2_staticBody, node, points, count, {}, {});
}

b2Body* TMPhysics::bindKinematicBodyOfPolygon(engine::Node* node, const engine::Vec2* points, unsigned int count,
                                              const engine::Vec2& velocity) {
    return bindPolygon(b2_kinematicBody, node, points, count, velocity, {});
}

b2Body* TMPhysics::bindDynamicBodyOfPolygon(engine::Node* node, const engine::Vec2* points, unsigned int count,
                                            const engine::Vec2& velocity, float density, float friction,
                                            float restitution) {
    return bindPolygon(b2_dynamicBody, node, points, count, velocity, {density, friction, restitution});
}

// The node is read before DestroyBody, which frees the body holding the pointer. The release comes
// last because it may free the node, and no body may refer to it by then. A node listed through
// two bodies is released twice, once for each.
void TMPhysics::destroyBodies(const std::vector<b2Body*>& bodies) {
    for (b2Body* b : bodies) {
        engine::Node* node = nodeOfBody(b);
        world_->DestroyBody(b);
        if (node) node->release();
    }
}

// The pointer is only compared with the bodies in the world, never read through, so one that isn't
// in the list destroys nothing.
void TMPhysics::unbindBody(b2Body* body) {
    if (!body) return;
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        if (b == body) {
            destroyBodies({b});
            return;
        }
    }
}

// Finds all bodies of the node before destroying them, as the list can't change during the walk.
// If they held the last references, the node is freed here.
void TMPhysics::unbindNode(engine::Node* node) {
    if (!node) return;
    std::vector<b2Body*> found;
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        if (nodeOfBody(b) == node) found.push_back(b);
    }
    destroyBodies(found);
}

void TMPhysics::unbindAll() {
    std::vector<b2Body*> all;
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) all.push_back(b);
    destroyBodies(all);
}
