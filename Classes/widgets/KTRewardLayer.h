// The display of things gained. A reply reader builds a list of KTReward records and puts
// KTRewardLayer::createWithRewards(list) on the hub's popup stack; the display owns the
// list from then on and deletes it when it goes.
//
// This build keeps the list for the readers and the tests; showing the rewards one by one
// comes with the display's own work.
#pragma once

#include <vector>

#include "framework/TMLayer.h"

// One reward: the kind of thing (2 hero card, 4 item, 9 gem...), its static id, how many,
// and a kind-dependent value (0 for most kinds).
struct KTReward {
    int type = 0;
    int id = 0;
    int count = 0;
    int extra = 0;
    bool operator==(const KTReward& o) const {
        return type == o.type && id == o.id && count == o.count && extra == o.extra;
    }
};

class KTRewardLayer : public TMLayer {
public:
    // Takes over the list (null is an empty one).
    static KTRewardLayer* createWithRewards(std::vector<KTReward>* list);
    static KTRewardLayer* createWithReward(int type, int id, int count, int extra);

    ~KTRewardLayer() override;
    virtual bool initWithRewards(std::vector<KTReward>* list);

    const std::vector<KTReward>& getRewards() const;

    const char* typeName() const override { return "KTRewardLayer"; }

protected:
    std::vector<KTReward>* rewards = nullptr;
};
