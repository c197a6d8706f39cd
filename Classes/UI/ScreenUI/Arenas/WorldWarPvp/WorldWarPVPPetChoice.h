// The world-war squad editor's pet choice: every pet of the player in a grid of three
// columns, the introduction of the pet tapped last, and the call button that seats it
// ("pp") on the editor's pet seat of the shown squad. A seat already held by another pet
// of the same squad is freed when the reply arrives.
#pragma once

#include <vector>

#include "Classes/widgets/MyAlertView.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

class MyScrollView;
class PageOfCard;
class WorldWarPVPSquadLayer;
namespace engine {
class LabelTTF;
}

class WorldWarPVPPetChoiceCell : public engine::Layer {
public:
    virtual bool initChoicePetCell(int position, int column);
    const char* typeName() const override { return "WorldWarPVPPetChoiceCell"; }
    PageOfCard* face() const;

    int monsterIndex = 0;
    int monsterLevel = 0;
    int column = 0;
    int row = 0;
    int position = 0;
    engine::Sprite* namePlate = nullptr;
    engine::LabelTTF* nameLabel = nullptr;
};

class WorldWarPVPPetChoice : public engine::Layer, public MyAlertViewDelegate {
public:
    static constexpr const char* kNoPetTag = "title";
    static WorldWarPVPPetChoice* create();
    ~WorldWarPVPPetChoice() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void AlertViewButtDown(MyAlertView* alert) override;

    void initWorldWarPVPPetChoice(WorldWarPVPSquadLayer* editor);
    void closeWorldWarPVPPetChoice(engine::Object* sender = nullptr);
    void callButtDown(engine::Object* sender = nullptr);
    void returnPetOnSquadSuccess(engine::Object* sender = nullptr);
    void showPetIntroduce(int monsterIndex, int level);
    void checkCollideByPet();
    static bool isHadMonsterBorn();
    const char* typeName() const override { return "WorldWarPVPPetChoice"; }

    engine::Sprite* panel = nullptr;
    engine::Vec2 touchPoint;
    bool moved = false;
    engine::Sprite* divider = nullptr;
    std::vector<engine::RefPtr<WorldWarPVPPetChoiceCell>> cells;
    MyScrollView* scrollView = nullptr;
    engine::LabelTTF* introHeading = nullptr;
    engine::LabelTTF* introText = nullptr;
    engine::Node* introNode = nullptr;
    int chosenPetId = 0;
    int columnCounter = 0;
    WorldWarPVPSquadLayer* editor = nullptr;
    engine::Node* callButton = nullptr;
};
