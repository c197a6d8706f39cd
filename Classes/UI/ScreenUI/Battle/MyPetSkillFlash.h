// The full-screen cut-in of a pet skill: the screen darkens and, for the pet skills
// 80098-80108 and 81098-81108, the pet's picture, its fire and its word play (and, for
// the knock-out skills, the hero it hits). The kept callback runs when the word has played
// once; clearPetSkillFlash tiles the cut-in away and removes it. The caller adds it.
#pragma once

#include <string>

#include "engine/Action.h"
#include "engine/Sprite.h"

class BoFlash;

class MyPetSkillFlash : public engine::Sprite {
public:
    // callback: run when the word animation has played once (retained until the cut-in
    // leaves the screen); targetCardIndex: the hit hero of a knock-out skill, 0 for none.
    static MyPetSkillFlash* createPetSkillFlash(int side, int skillId, engine::FiniteTimeAction* callback,
                                                int targetCardIndex);
    ~MyPetSkillFlash() override;

    virtual bool initPetSkillFlash(int side, int skillId, engine::FiniteTimeAction* callback, int targetCardIndex);
    void onEnter() override;
    void onExit() override;
    void setOpacity(uint8_t opacity) override;
    void setColor(const engine::Color3B& color) override;

    static int getPetSkillSoundId(int skillId);
    static bool hasCutIn(int skillId);
    void drawSkillPet(int skillId, int targetCardIndex);
    void clearPetSkillFlash();

    int getSide() const { return side_; }
    int getSkillId() const { return skillId_; }
    BoFlash* getFire() const { return fire_; }
    BoFlash* getWord() const { return word_; }
    BoFlash* getDark() const { return dark_; }
    engine::Sprite* getPicture() const { return picture_; }
    engine::Sprite* getTargetHero() const { return targetHero_; }

    const char* typeName() const override { return "MyPetSkillFlash"; }

private:
    void removeNow();
    void shakeScreen();
    BoFlash* addFlash(const std::string& name, const engine::Vec2& at);

    int side_ = 0;
    int skillId_ = 0;
    engine::RefPtr<engine::FiniteTimeAction> callback_;
    BoFlash* fire_ = nullptr;
    BoFlash* word_ = nullptr;
    BoFlash* dark_ = nullptr;
    engine::Sprite* picture_ = nullptr;
    engine::Sprite* targetHero_ = nullptr;
    std::string sheetName_;
};
