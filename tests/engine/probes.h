// Small recording objects shared by the engine tests.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"

namespace kt::test {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

// Records its destruction in the journal.
class Tracked : public engine::Object {
public:
    explicit Tracked(std::string name) : name_(std::move(name)) {}
    ~Tracked() override { journal().push_back("freed " + name_); }

private:
    std::string name_;
};

// A node that records visits, enter/exit and the calls the tests aim at it.
class ProbeNode : public engine::Node {
public:
    static ProbeNode* create(std::string name) {
        auto* n = new ProbeNode();
        n->name_ = std::move(name);
        n->autorelease();
        return n;
    }
    ~ProbeNode() override { journal().push_back("freed " + name_); }
    void visit() override {
        journal().push_back("visit " + name_);
        engine::Node::visit();
    }
    void onEnter() override {
        journal().push_back("enter " + name_);
        engine::Node::onEnter();
    }
    void onExit() override {
        journal().push_back("exit " + name_);
        engine::Node::onExit();
    }
    void tick(float dt) {
        ++ticks;
        lastDt = dt;
        journal().push_back("tick " + name_);
        if (removeSelfOnTick) {
            removeFromParentAndCleanup(true);
            // Still alive here: the scheduler holds a reference during the call.
            journal().push_back("after remove " + name_ + " ticks=" + std::to_string(ticks));
        }
        if (unscheduleOnTick) unschedule(engine::selector(&ProbeNode::tick));
    }
    void update(float dt) override {
        ++updates;
        journal().push_back("update " + name_);
        if (unscheduleUpdateOnUpdate) unscheduleUpdate();
    }
    void called() { journal().push_back("called " + name_); }
    void calledWithNode(engine::Node* n) { journal().push_back("calledN " + name_ + (n == this ? " self" : " other")); }

    int ticks = 0;
    int updates = 0;
    float lastDt = 0;
    bool removeSelfOnTick = false;
    bool unscheduleOnTick = false;
    bool unscheduleUpdateOnUpdate = false;
    const std::string& probeName() const { return name_; }

private:
    std::string name_;
};

}  // namespace kt::test
