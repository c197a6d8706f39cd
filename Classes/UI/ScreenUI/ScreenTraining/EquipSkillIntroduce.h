// The equipment-skill panel of one piece: the skill it carries (icon, name, level, rules
// and current effect), the way to the equipment-skill screen, and the skill lines its item
// can roll, each opening a popup with that line's values at every level. Read once, when
// filled; it observes nothing.
#pragma once

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/KTPopup.h"

class MyScrollView;
class TMComplexLabel;

class EquipSkillIntroduce : public KTLayer {
public:
    static EquipSkillIntroduce* create();
    bool init() override;

    void initSkillIntroduce(int itemId);
    void updateSkill01();
    void washSkillButtDown(engine::Object* sender = nullptr);
    void updateSkillButtDown(engine::Object* sender);
    TMComplexLabel* getSkill(int skillId, float width);

    const char* typeName() const override { return "EquipSkillIntroduce"; }

    int panelSkillId = 0;
    int panelSkillExp = 0;
    int panelItemId = 0;
    engine::Sprite* skillFrame = nullptr;
    engine::Sprite* ribbon = nullptr;
    MyScrollView* scrollView = nullptr;
    float listTop = 0;
    TMButton* washButton = nullptr;
};

class UpdateEquipSkillCell : public KTPopup {
public:
    bool init() override;
    void initUpdateSkillCell(int firstSkillId);
    const char* typeName() const override { return "UpdateEquipSkillCell"; }

    int levelSkillId = 0;
    engine::Node* panelSprite = nullptr;  // the frame's panel
};
