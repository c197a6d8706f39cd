// The equipment-skill screen: the piece the skill model works on, its skill line, level
// and exp, and the three actions the server decides (unseal or re-unseal, keep or cancel
// the rolled line, cultivate). Also the keep-or-cancel popup, the rules popup and the
// effect text every equipment-skill view shows.
#pragma once

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/MyAlertView.h"

class BoFlash;
class TMComplexLabel;
class TMProgressBar;

namespace engine {
class LayerColor;
}

namespace kt::equipskill {

// The effect line of one skill at 14 points: the template of its type with a markup size
// of 9 made 14 (the text's own digits stay), its markers filled as the type says. Null for
// the types without a line.
TMComplexLabel* skillLabel(int skillId, float width);
// The piece's record ("propsListJson" by "props_id"); null for none.
const Json::Value& pieceOf(int itemId);
// Toast of the level tip when the player is below "itemtrain" "openlevel"; true when open.
bool levelReached();

}  // namespace kt::equipskill

class EquipSkillLayer : public KTLayer, public MyAlertViewDelegate {
public:
    static EquipSkillLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void initWithId(int itemId);
    void upUI(engine::Object* sender = nullptr);
    void selectEquipBtnDown(engine::Object* sender = nullptr);
    void selectEquipSuccess(engine::Object* sender = nullptr);
    void jiefengBtnDown(engine::Object* sender = nullptr);
    void AlertViewButtDown(MyAlertView* alert) override;
    void showWashFlash();
    void animationComplete();
    void showWashLayer(engine::Object* sender = nullptr);
    void checkHaveTmpSkill();
    void xiulianBtnDown(engine::Object* sender = nullptr);
    void readMeBtnDown(engine::Object* sender = nullptr);
    TMComplexLabel* getSkill(int skillId, float width) { return kt::equipskill::skillLabel(skillId, width); }

    const char* typeName() const override { return "EquipSkillLayer"; }

    engine::Node* content = nullptr;
    BoFlash* washFlash = nullptr;  // the unseal animation while it plays
    engine::Sprite* scroll = nullptr;
    engine::Sprite* textArt = nullptr;
    engine::Sprite* itemFrame = nullptr;
    engine::Sprite* expBg = nullptr;
    engine::Sprite* inkBg = nullptr;
    bool needConfirm = true;

    // What the last redraw put up (null when it did not).
    TMProgressBar* expBar = nullptr;
    TMButton* unsealButton = nullptr;
    TMButton* reunsealButton = nullptr;
    TMButton* cultivateButton = nullptr;

private:
    void openWash(int skillId);
};

class ReturnEquipSkillWash : public TMLayer {
public:
    static constexpr int kTouchPriority = -1;

    ReturnEquipSkillWash* initWithRewards(int skillId);
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void makeTitle();
    void makeButton();
    void changeSkill(engine::Object* sender = nullptr);
    void cancelBtnDown(engine::Object* sender = nullptr);
    void onClose(engine::Object* sender = nullptr);
    TMComplexLabel* getSkill(int skillId, float width) { return kt::equipskill::skillLabel(skillId, width); }

    const char* typeName() const override { return "ReturnEquipSkillWash"; }

    int shownSkillId = 0;
    engine::LayerColor* dim = nullptr;
    TMButton* keepButton = nullptr;
    TMButton* cancelButton = nullptr;
};

class EquipSkillDetailPopup : public KTPopup {
public:
    static EquipSkillDetailPopup* create();
    bool init() override;
    void onClickBg() override;
    const char* typeName() const override { return "EquipSkillDetailPopup"; }
};
