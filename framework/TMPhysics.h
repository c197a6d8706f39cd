// One rigid-body world for falling coins and boxes. Screens bind sprites to bodies; while
// the world is started it is stepped every frame and every bound sprite follows its body.
//
// A bound node is retained by its body, so a body never moves a freed node. A body whose
// node nobody else holds any more (its screen went away without unbinding) is dropped
// at the next step, together with the node.
#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "engine/Node.h"

class TMPhysics : public engine::Node {
public:
    static TMPhysics* _shared;
    // The instance, created and initialised on first use; lives for the run.
    static TMPhysics* shared();

    TMPhysics();
    ~TMPhysics() override;

    bool init() override;
    // Points per world metre for later binds and steps (not the node's drawing scale).
    void setScale(float pointsPerMetre) override;
    float getPointsPerMetre() const { return scale_; }

    // Metres per second squared; (0, -10) after init.
    void setGravity(const engine::Vec2& gravity);
    engine::Vec2 getGravity() const;

    // Steps the world every frame, before ordinary updates.
    void start();
    void stop();
    // True between start and stop (this node never enters a scene).
    bool isRunning() const { return running_; }

    void update(float dt) override;
    void _step(float dt);

    b2Body* bindStaticBodyOfEdge(const engine::Vec2& position, const engine::Vec2& p1, const engine::Vec2& p2);
    b2Body* bindKinematicBodyOfEdge(const engine::Vec2& position, const engine::Vec2& p1, const engine::Vec2& p2,
                                    const engine::Vec2& velocity);
    b2Body* bindDynamicBodyOfEdge(const engine::Vec2& position, const engine::Vec2& p1, const engine::Vec2& p2,
                                  const engine::Vec2& velocity, float density, float friction, float restitution);

    b2Body* bindStaticBodyOfCircle(engine::Node* node, float radius);
    b2Body* bindKinematicBodyOfCircle(engine::Node* node, float radius, const engine::Vec2& velocity);
    b2Body* bindDynamicBodyOfCircle(engine::Node* node, float radius, const engine::Vec2& velocity, float density,
                                    float friction, float restitution);

    // Convex polygons of 3 to 8 points relative to the node's position; other counts bind
    // nothing and give null.
    b2Body* bindStaticBodyOfPolygon(engine::Node* node, const engine::Vec2* points, unsigned int count);
    b2Body* bindKinematicBodyOfPolygon(engine::Node* node, const engine::Vec2* points, unsigned int count,
                                       const engine::Vec2& velocity);
    b2Body* bindDynamicBodyOfPolygon(engine::Node* node, const engine::Vec2* points, unsigned int count,
                                     const engine::Vec2& velocity, float density, float friction, float restitution);

    void unbindBody(b2Body* body);
    void unbindNode(engine::Node* node);
    void unbindAll();

    b2World* getWorld() const { return world_; }
    // The node a body moves, or null (edges).
    static engine::Node* nodeOfBody(const b2Body* body);
    size_t bodyCount() const;

    const char* typeName() const override { return "TMPhysics"; }

private:
    struct Material {
        float density, friction, restitution;
    };
    b2Body* makeBody(b2BodyType type, const engine::Vec2& position, engine::Node* node, const engine::Vec2& velocity);
    void addFixture(b2Body* body, const b2Shape& shape, b2BodyType type, const Material& m);
    b2Body* bindEdge(b2BodyType type, const engine::Vec2& position, const engine::Vec2& p1, const engine::Vec2& p2,
                     const engine::Vec2& velocity, const Material& m);
    b2Body* bindCircle(b2BodyType type, engine::Node* node, float radius, const engine::Vec2& velocity,
                       const Material& m);
    b2Body* bindPolygon(b2BodyType type, engine::Node* node, const engine::Vec2* points, unsigned int count,
                        const engine::Vec2& velocity, const Material& m);
    void destroyBodies(const std::vector<b2Body*>& bodies);

    float scale_ = 30.f;
    b2World* world_ = nullptr;
    bool running_ = false;
};
