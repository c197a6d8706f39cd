// What a task or a day-score box pays, shown before it is claimed: a dark overlay, a panel
// with its title, a row of reward faces (silver, gold, hero cards, items and, for a box,
// VIP experience) and a confirm button that closes it. It lies on the hub's popup stack
// and takes every touch meanwhile.
#pragma once

#include <json/json.h>

#include <vector>

#include "Classes/widgets/KTLayer.h"

class MyScrollView;
namespace engine {
class Sprite;
}

class AchievementRewardPopupLayer : public KTLayer {
public:
    // Kinds of preview.
    static constexpr int kDaily = 0;
    static constexpr int kGrowth = 1;
    static constexpr int kCompanion = 2;
    static constexpr int kBox = 3;
    // Kinds of face.
    static constexpr int kFaceSilver = 0;
    static constexpr int kFaceGold = 1;
    static constexpr int kFaceHero = 2;
    static constexpr int kFaceItem = 3;
    static constexpr int kFaceVip = 4;

    static AchievementRewardPopupLayer* create();
    bool init() override;
    // Builds the preview: the index is the row (kind 0, 2), the growth group (kind 1, with
    // the task id) or the box (kind 3).
    void initWithData(int kind, int index, int taskId);
    engine::Node* makeCell(int faceKind, int id, int amount);
    virtual void onClickBg(engine::Object* sender = nullptr);

    // The reward array [silver, gold, hero cards, items] of a preview, and a box's VIP
    // experience (0 for the other kinds).
    static Json::Value rewardOf(int kind, int index, int taskId);
    static int vipExperienceOf(int kind, int index);

    const char* typeName() const override { return "AchievementRewardPopupLayer"; }

    int kind = 1;
    int index = 0;
    MyScrollView* faces = nullptr;
    engine::Sprite* panelPicture = nullptr;
    engine::Sprite* title = nullptr;
    TMButton* confirmButton = nullptr;
    // The faces in row order.
    std::vector<engine::Node*> faceNodes;
};
