// The pet screen: a strip with one card per owned pet, the pieces pages below it, and for
// the selected pet its level and experience, the mix, upgrade and finish buttons with the
// mix countdown, the skin switch, the avoid-war protection countdown, the level table and
// the way to the seat screen. A main screen of the hub; one instance, rebuilt by each
// initMonsterLayer. The selection lives on the root layer (cover_monsterSlotId).
#pragma once

#include <vector>

#include "Classes/UI/ScreenUI/Squads/PagedCardGrid.h"
#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "framework/KTShared.h"

class MyScrollView;
class PageOfCard;
class TMButton;
class TMProgressBar;
namespace engine {
class LabelTTF;
}

// One card of the strip.
class MonsterCell : public engine::Layer {
public:
    static MonsterCell* create(int position);
    virtual bool initMonsterCell(int position);
    void updateMonsterCell(int position);
    void setPetImg() { updateMonsterCell(position_); }
    PageOfCard* getCard() const { return card_; }
    int getListPosition() const { return position_; }
    bool hasSkin() const { return skin_; }
    const char* typeName() const override { return "MonsterCell"; }

private:
    engine::Node* container_ = nullptr;
    PageOfCard* card_ = nullptr;
    int position_ = 0;
    bool skin_ = false;
};

class MonsterLayer : public KTLayer, public MyAlertViewDelegate, public KTSharedScreen<MonsterLayer> {
public:
    static constexpr int kGrey = 110;
    static constexpr const char* kClick = "sound/otherSound/os_1.mp3";

    // True when the owned pet of that index has no piece at 0 (also when none is owned).
    static bool isMonsterCanMix(int monsterIndex);
    // True when a pet of that index is owned at a level above 0.
    static bool isMonsterCanUpgrade(int monsterIndex);
    // What a collected mix changes in the record: level and exp, every piece one less, the
    // countdown cleared. True when the level changed; false also for an unknown pet.
    static bool applyMix(int monsterIndex, int level, int exp);

    static MonsterLayer* instance() { return shared(); }
    using KTSharedScreen<MonsterLayer>::existing;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void AlertViewButtDown(MyAlertView* alert) override;

    // Builds the whole screen; the argument is kept only (the selection is the root
    // layer's).
    void initMonsterLayer(int slot);
    int petSlot = -1;
    bool isBuilt() const { return built_; }

    void updatePetInfor(int position);
    void returnUpdateLayer(bool full);
    void updateMonsterSplits(engine::Object* = nullptr);
    void updateSplitsTime(float dt = 0);
    void onMixStarted(engine::Object* = nullptr) { updateSplitsTime(); }
    void updateAvoidWarsTime(float dt = 0);
    void updateAvoidWarsTimeOnMessage(engine::Object* = nullptr);
    void bianshenSuccess(bool animate);
    void bianshenCallBack(engine::Object* = nullptr) { bianshenSuccess(true); }
    bool checkCoiildePet(const engine::Vec2& point);
    void returnMixPetSuccess(int level, int exp, int monsterIndex);

    void callButtDown(engine::Object* = nullptr);
    void mixButtDown(engine::Object* = nullptr);
    void mixOKDown(engine::Object* = nullptr);
    void monsterDatailButtDown(engine::Object* = nullptr);
    void bianshenButtDown(engine::Object* = nullptr);
    void avoidButtDown(engine::Object* = nullptr);

    int getSelectedPosition() const { return position_; }
    int getSelectedIndex() const { return monsterIndex_; }
    int getSelectedLevel() const { return monsterLevel_; }
    int getBuildingLevel() const { return buildLevel_; }
    const std::vector<engine::RefPtr<MonsterCell>>& getCells() const { return cells_; }
    MyScrollView* getStrip() const { return strip_; }
    engine::Node* getSplitsContainer() const { return splitsContainer_; }
    engine::Node* getInfoNode() const { return infoNode_; }
    engine::Vec2 getInfoHome() const { return infoHome_; }
    TMProgressBar* getExpBar() const { return expBar_; }
    engine::LabelTTF* getLevelLabel() const { return levelLabel_; }
    engine::LabelTTF* getMixLabel() const { return mixLabel_; }
    engine::LabelTTF* getAvoidLabel() const { return avoidLabel_; }
    engine::Node* getCountsNode() const { return countsNode_; }
    TMButton* callButton = nullptr;
    TMButton* mixButton = nullptr;
    TMButton* upgradeButton = nullptr;
    TMButton* finishButton = nullptr;
    TMButton* detailButton = nullptr;
    TMButton* transformButton = nullptr;
    TMButton* avoidButton = nullptr;

    const char* typeName() const override { return "MonsterLayer"; }

private:
    friend class KTShared<MonsterLayer, KTSharedKind::Screen>;
    MonsterLayer() = default;
    ~MonsterLayer() override = default;

    TMButton* addButton(const char* frame, void (MonsterLayer::*handler)(engine::Object*), engine::Vec2 at);
    void setButtonState(TMButton* button, bool white, bool enabled);
    void refreshTransform();
    const Json::Value& selected() const;
    void rebuildSplits();

    std::vector<engine::RefPtr<MonsterCell>> cells_;
    MyScrollView* strip_ = nullptr;
    engine::Node* splitsContainer_ = nullptr;
    engine::Node* infoNode_ = nullptr;
    engine::Vec2 infoHome_;
    TMProgressBar* expBar_ = nullptr;
    engine::LabelTTF* levelLabel_ = nullptr;
    engine::LabelTTF* mixLabel_ = nullptr;
    engine::LabelTTF* avoidLabel_ = nullptr;
    engine::Node* countsNode_ = nullptr;
    MyAlertView* lastAlert_ = nullptr;
    kt::grid::TapTracker tap_;
    bool built_ = false;
    int position_ = 0;
    int monsterIndex_ = 0;
    int monsterLevel_ = 0;
    int buildLevel_ = 0;
    int mixSeconds_ = 0;
    int avoidSeconds_ = 0;
};
