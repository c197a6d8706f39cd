// The skill screen of one hero card: its main and secondary skill (icon, grade, lock,
// activity, description, effect line), the hero's re-roll groups, and for heroes above
// three stars a re-roll of each skill for gold ("hr"). The first re-roll on a screen asks
// to confirm the cost; the reply plays under a mask and opens the keep-or-cancel popup
// (KTSkillChangeSuss), as does a card that still has a pending skill. Message 85 (a kept
// skill) rebuilds the screen from the record.
//
// The "hr" handler is held with the screen's life and dropped when the screen leaves the
// stage: a late reply then only sets the gold.
#pragma once

#include <json/json.h>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "framework/TMButton.h"

class BoFlash;
class MaskLayer;
class MyScrollView;

// The popup of a re-rolled skill waiting to be kept ("hv") or cancelled ("hk"), for the
// card kept in the skill model. It closes when the answer's reply comes: 85 after a keep,
// 254 after a cancel; a refused keep leaves it open.
class KTSkillChangeSuss : public KTRewardLayer {
public:
    static KTSkillChangeSuss* createWithRewards(std::vector<KTReward>* list);
    void makeTitle() override;
    void makeButton() override;
    void changeSkill(engine::Object* sender = nullptr);
    void cancelBtnDown(engine::Object* sender = nullptr);
    void onEnter() override;
    void onExit() override;
    void closeOnReply(engine::Object* sender = nullptr) { onClose(); }
    const char* typeName() const override { return "KTSkillChangeSuss"; }

    TMButton* keepButton = nullptr;
    TMButton* cancelButton = nullptr;
};

class ScreenSkillIntroduce : public KTLayer, public MyAlertViewDelegate {
public:
    static ScreenSkillIntroduce* create();
    bool init() override;
    void initSkillIntroduce(const Json::Value& card);
    void onEnter() override;
    void onExit() override;

    void washSkillButtDown(engine::Object* sender);
    void AlertViewButtDown(MyAlertView* alert) override;
    void washSkillCommand();
    void getNewSkill(int skillId);
    void animationComplete();
    void checkHaveTmpSkill();
    void returnWashSucess(engine::Object* sender = nullptr);
    void updateSkillButtDown(engine::Object* sender);

    const char* typeName() const override { return "ScreenSkillIntroduce"; }

    int cardIndex = 0;
    int heroStar = 0;
    int mainSkill = 0;
    int secondSkill = 0;
    int activeSkills = 0;
    int cardLevel = 0;
    int cardId = 0;
    int chosenSlot = 0;
    bool confirmed = false;
    int newSkill = 0;
    MaskLayer* mask = nullptr;
    BoFlash* animation = nullptr;
    MyScrollView* scrollView = nullptr;
    engine::Sprite* block1 = nullptr;
    engine::Sprite* block2 = nullptr;
    TMButton* washButtons[2] = {};
    engine::RefPtr<MyAlertView> openAlert;

private:
    // Draws one skill block; returns the lower edge of its description panel.
    float drawSkillBlock(int slot, int skill, float top);
    void openKeepPopup(int skill);
    float nextTop_ = 0;
    float contentBottom_ = 0;
};

// One re-roll group: the four grades of its skills with their numbers.
class UpdateSkillCell : public KTPopup {
public:
    static UpdateSkillCell* create();
    void initUpdateSkillCell(int group, int heroId);
    // The group's skill of grade 4 - row (null when none).
    const Json::Value& get_SkillMeta(int row) const;
    const char* typeName() const override { return "UpdateSkillCell"; }

    int group = 0;
    Json::Value groups;
    int firstSkill = 0;
};
