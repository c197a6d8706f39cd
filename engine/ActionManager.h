// Steps every running action once per frame, target by target in the order targets got
// their first action. Targets and actions are retained while they run.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/Object.h"
#include "engine/Scheduler.h"

namespace engine {

class Action;
class Node;

class ActionManager : public Object, public Scheduler::Updatable {
public:
    ActionManager();
    ~ActionManager() override;

    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, Node* target) const;
    size_t numberOfRunningActionsInTarget(Node* target) const;
    size_t totalRunningActions() const;
    // Whether the target runs a timed action of at most `seconds` in all that has not ended:
    // a pop-in, a glide, a fade. Endless and long actions do not count.
    bool runsShortAction(Node* target, float seconds) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt) override;

private:
    struct Element {
        Node* target;
        bool paused;
        std::vector<Action*> actions;
    };
    Element* find(Node* target) const;
    void compact();

    std::vector<Element*> elements_;
    std::unordered_map<Node*, Element*> index_;
    unsigned long long stepCounter_ = 1;
    bool stepping_ = false;
    bool needsCompact_ = false;  // a slot was emptied since the last compaction
};

}  // namespace engine
