// An interval action that changes a node's content size to a target size.
#pragma once

#include "engine/Action.h"
#include "engine/Types.h"

class TMSizeTo : public engine::ActionInterval {
public:
    static TMSizeTo* create(float duration, const engine::Size& size);
    virtual bool initWithDuration(float duration, const engine::Size& size);

    TMSizeTo* clone() const override;
    // Records the node's content size as the start.
    void startWithTarget(engine::Node* target) override;
    // t is the (possibly eased) progress from 0 to 1.
    void update(float t) override;

    const engine::Size& getTargetSize() const { return target_size_; }

private:
    engine::Size target_size_;
    engine::Size start_size_;
    engine::Size delta_;
};
