// The battle player: a full-screen layer on the hub's popup stack, built from the store's
// current record when a reply reader calls ReturnWarsProcessData::playWars, that plays the
// record phase by phase as a chain of delayed steps, then opens the result screen (or, for
// the two bosses, closes itself). It also holds the battle entry, sendCommand, through
// which most features ask for a fight.
//
// Battle modes (GameLayer::battleMode): 0 task boss ("tl"), 1-8 raids, spars and revenges
// ("cb"), 15 a replayed fight message ("mr"), 100 the trial tower ("cx"), 101 the world
// boss ("cb"), 102 the cross-server contest, 103 a coalition position ("lz"), 104 the
// coalition boss, 105 a team-arena series, 300 practice, 400 the stage campaign, 500
// world-war PvP, 600 the country war.
//
// There is no per-frame update: each step starts the next one as a delayed action, or asks
// an animation to call it when it has played once. Playback speed is the scheduler's time
// scale: 2.0 for replays and mode 15, else 1.0; it is back at 1.0 whenever the player goes.
//
// The one lasting reference is the popup stack's: removing the player destroys it with its
// pending steps, and the next battle builds a new one.
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Battle/MyPetSkillFlash.h"
#include "Classes/widgets/BoFlash.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

class MyKeltoSprite;
class MyRollingNumLabel;

class KeltoWarsProcessLayer : public engine::Layer, public MyFlashHelpDelegate {
public:
    static constexpr int kTouchPriority = -1;

    // ---- the battle entry ----------------------------------------------------------------
    // Records the replay flag, the mode and the target, then asks the server for the fight:
    // mode 0 "tl" (a = repeat flag), 15 "mr", 100 "cx", 103 "lz", every other mode "cb"
    // with mode, target, a, b, c.
    static void sendCommand(bool replay, int mode, int target, int a, int b, int c);

    // ---- the current player ----------------------------------------------------------------
    // The player, built from the current record when there is none (autoreleased: a player
    // nobody adds to a parent goes at the end of the frame).
    static KeltoWarsProcessLayer* instance();
    // The current player, or null; builds nothing.
    static KeltoWarsProcessLayer* existing();

    KeltoWarsProcessLayer();
    ~KeltoWarsProcessLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void registerWithTouchDispatcher() override;
    void flashBackFunction(MyFlashHelp* flash) override;

    // ---- the playback frame ----------------------------------------------------------------
    // Phase start, or the end of the battle once the last phase is done.
    void showCloud();
    // The attacker cloud has played: the phase's steps begin.
    void showKelto();
    // The skip button (enabled from the end of a phase's duel to the next phase start).
    void jumpOutWars(engine::Object* sender);
    // Off the popup stack and forgotten (the result screen's close-all).
    void closeWarsButtDown();

    // ---- the board -------------------------------------------------------------------------
    void drawUpHeroSquad();
    void drawDownHeroSquad();
    // Both squads, the avatar frames and the pets, once (the frame after the open).
    void drawSquadsAndPets();
    void aboutSquadBuff(int side, int index, engine::Node* squadLayer);
    void showUserBaseData();
    void showHeroSquadLifeNum();
    // Status entries minus dead entries; may be negative.
    int getAliveHeroCount(int side) const;
    void showUserStars();
    void showUserPetSquad();
    void updatePetList(int side, int type, const Json::Value& targets);
    // Applies a squad change of an effect type and redraws; returns the side's hero skill.
    int updateSquadList(int side, int type, const Json::Value& targets);
    void showThreeBom();
    void showCompleteFlash();

    // ---- the phase steps ------------------------------------------------------------------------
    // Pets: each side's pet may cast, cut in, then change the values or knock out.
    void showPetSkills();
    void petAttackerFight();
    void petDefenderFight();
    void petSkillFightState(int side, int type, int passive, const char* name);
    void petFightLogic();
    void petSkillAfter();
    void closePetSkillEffect();
    // Whether a side's live buffs (or its equipment shield, for 80108) carry an effect code.
    bool isHaveSkillId(int side, int code) const;
    void petAfterBuffFlash(int stage);
    void petAfterBuffFlash02(int stage, int attackerSkill, int defenderSkill, int index);
    void petAttBuff(int skill, int index);
    void petDefBuff(int skill, int index);
    void releasePetAttackBuffFlash();
    void releasePetDefendBuffFlash();
    static int getPetSkillBuffId(int code);
    // Heroes: the attacker's skill, then the defender's, steered by the clash state.
    void showHeroSkills();
    void attackerFight();
    void defenderFight();
    void skillFightState(int side, int type, int passive, int position, const char* name);
    void delaySkillState_0();
    void delaySkillState_1();
    void delaySkillState_2();
    void delaySkillState_3();
    void delaySkillState_4();
    void showJieYin();
    void showSkillTimes(int times);
    // Styles, the duel and the phase result.
    void showKeltoMark(int side, int style);
    void showBasedOnMark();
    void showKeltoCompete();
    void delayShowKeltoCompete();
    void resultOfWars();
    void delayResultOfWars01();
    void delayResultOfWars02();
    // After the duel, and after a fall.
    void showAfterSkills();
    void attackerAfterFight();
    void defenderAfterFight();
    void afterSkillFightState(int side, int type, int position, const char* name);
    void delayAfterSkill_0();
    void showEquipSkills();
    void equipAttackerAfterFight();
    void equipDefenderAfterFight();
    void afterEquipSkillFightState(int side, int type, int position, const char* name);
    void delayAfterEquipSkill_0();
    void showEquipSkillJieYin();
    void equipSKillEnd();

    // ---- fields the board and the steps share -------------------------------------------------
    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* topWaveSprite = nullptr;
    engine::Sprite* bottomWaveSprite = nullptr;
    engine::Layer* defenderHalf = nullptr;
    engine::Layer* attackerHalf = nullptr;
    engine::MenuItemSprite* skipItem = nullptr;
    engine::Menu* skipMenu = nullptr;
    engine::Size leadCardSize;
    engine::Layer* defenderSquadLayer = nullptr;
    engine::Layer* attackerSquadLayer = nullptr;
    engine::Sprite* defenderAvatarFrame = nullptr;
    engine::Sprite* attackerAvatarFrame = nullptr;
    engine::Sprite* defenderStageIcon = nullptr;
    engine::Sprite* attackerStageIcon = nullptr;
    engine::Layer* starsLayer = nullptr;
    engine::Vec2 attackerPanelPos;
    engine::Vec2 defenderPanelPos;
    engine::Sprite* attackerPanel = nullptr;
    engine::Sprite* defenderPanel = nullptr;
    Json::Value processKeys;
    engine::LabelTTF* attackerNameLabel = nullptr;
    engine::LabelTTF* defenderNameLabel = nullptr;
    engine::LabelTTF* attackerLevelLabel = nullptr;
    engine::LabelTTF* defenderLevelLabel = nullptr;
    engine::LabelTTF* attackerAliveLabel = nullptr;
    engine::LabelTTF* attackerTotalLabel = nullptr;
    engine::LabelTTF* defenderAliveLabel = nullptr;
    engine::LabelTTF* defenderTotalLabel = nullptr;
    MyRollingNumLabel* attackerValueLabel = nullptr;
    MyRollingNumLabel* defenderValueLabel = nullptr;
    Json::Value lastSquadTargets;
    Json::Value phaseFighters;
    int attackerPhaseValue = 0;
    int defenderPhaseValue = 0;
    int attackerPhaseResult = 0;
    int defenderPhaseResult = 0;
    int attackerEquipSurplus = 0;
    int defenderEquipSurplus = 0;
    int attackerCardIndex = 0;
    int defenderCardIndex = 0;
    int attackerStyle = 0;
    int defenderStyle = 0;
    MyKeltoSprite* attackerSprite = nullptr;
    MyKeltoSprite* defenderSprite = nullptr;
    BoFlash* attackerCloud = nullptr;
    BoFlash* defenderCloud = nullptr;
    // 0-based index into "process"; the last step of a phase moves it on.
    int phaseIndex = 0;

    // The pet step.
    int attackerPetSkill = 0;
    int defenderPetSkill = 0;
    Json::Value petSkillTargets;
    Json::Value attackerPetEffect;
    Json::Value defenderPetEffect;
    int petActingSide = 0;
    // Live for the whole fight: the pet skills cast and not yet expired.
    Json::Value attackerPetBuffs{Json::arrayValue};
    Json::Value defenderPetBuffs{Json::arrayValue};
    int attackerPetAnime = 0;
    int defenderPetAnime = 0;
    int attackerBuffPhases = 0;
    int defenderBuffPhases = 0;
    // Each side's lasting buff flashes, newest last; a release fades out the newest.
    std::vector<engine::RefPtr<MyFlashHelp>> attackerBuffFlashes;
    std::vector<engine::RefPtr<MyFlashHelp>> defenderBuffFlashes;
    engine::RefPtr<MyPetSkillFlash> petSkillFlash;
    engine::RefPtr<MyPetSkillFlash> koFlash;
    bool attackerEquipShield = false;
    bool defenderEquipShield = false;
    // The hero skill step.
    int heroSkillType = 0;
    int attackerHeroSkill = 0;
    int defenderHeroSkill = 0;
    int attackerBuffedValue = 0;
    int defenderBuffedValue = 0;
    int attackerStyledValue = 0;
    int defenderStyledValue = 0;
    Json::Value heroSkillTargets;
    Json::Value attackerSkillEffect;
    Json::Value defenderSkillEffect;
    int skillClashState = -1;
    int actingSide = -1;
    int skillType = 0;
    int skillPosition = 0;
    int castSkillId = 0;
    int copiedSkill = 0;
    MyKeltoSprite* actorSprite = nullptr;
    MyKeltoSprite* targetSprite = nullptr;
    // Removed and cleared together, so no step reaches a flash that is gone.
    engine::RefPtr<BoFlash> skillFlash;
    engine::RefPtr<MyFlashHelp> attackerStatusFlash;
    engine::RefPtr<MyFlashHelp> defenderStatusFlash;
    // Hero turns taken in this phase; a record that would loop is cut short.
    int heroTurns = 0;
    // The style step.
    engine::RefPtr<engine::Sprite> styleEffectPanel;
    engine::Node* styleEffectBadge = nullptr;
    engine::Sprite* attackerStyleIcon = nullptr;
    engine::Sprite* defenderStyleIcon = nullptr;
    engine::Sprite* attackerStyleBack = nullptr;
    engine::Sprite* defenderStyleBack = nullptr;
    // The after-battle and equipment steps.
    int attackerAfterSkill = 0;
    int defenderAfterSkill = 0;
    int attackerAfterSkillType = 0;
    int defenderAfterSkillType = 0;
    Json::Value attackerAfterEffect;
    Json::Value defenderAfterEffect;
    int afterSkillType = -1;
    bool attackerGreyed = false;
    bool defenderGreyed = false;
    int attackerEquipSkill = 0;
    int defenderEquipSkill = 0;
    Json::Value attackerEquipEffect;
    Json::Value defenderEquipEffect;
    Json::Value equipSkillTargets;
    Json::Value equipSkillPetTargets;
    // The names of the steps played, in order (the walk prints them).
    std::vector<std::string> stepTrace;
    int petSkillCount = 0;
    bool petSkillShown = false;

    const char* typeName() const override { return "KeltoWarsProcessLayer"; }

private:
    // Mode 101 and 104: the player closes itself and the boss screen comes back.
    void endBossBattle(int mode);
    void endOfPlayback(bool checkResultScreen);
    void setSkipEnabled(bool on);
    void changeFighter(int side, const Json::Value& entry);
    int phaseCount() const;
    const Json::Value& currentPhase() const;
    void drawSquad(int side);
    // A delayed call of one of the steps, in the player's scaled time.
    void after(float seconds, void (KeltoWarsProcessLayer::*step)());
    void playKnockOut(int side, int cardIndex);
    // Removes the skill animation, if any.
    void dropSkillFlash();
    // Runs the step when the skill animation ends, or after 1 s when there is none that
    // can end.
    void whenSkillFlashEnds(void (KeltoWarsProcessLayer::*step)());
    void trace(const char* step);
    void setFighterValue(int side, long value, int allowNonPositive);
    long fighterValue(int side) const;
    void addBuffFlash(int side);
    void releaseBuffFlash(int side);
    void endPetBuff(int side, int skill);

    bool touchOn_ = false;
};
