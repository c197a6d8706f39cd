// The steps inside one phase: the pets' casts and their lasting buffs, the two hero skill
// turns, the style badge, the duel, the after-battle skills, the phase result and, after a
// fall, the equipment skills. Each step hands over to the next with a delayed call or at
// the end of an animation; where the animation that should end a turn cannot play, the
// turn goes on after 1 s instead of waiting for ever.
#include <cstdlib>

#include "Classes/UI/ScreenUI/Battle/KeltoWarsProcessLayer.h"
#include "Classes/UI/ScreenUI/Battle/MyFightEffectNum.h"
#include "Classes/UI/ScreenUI/Battle/MyFightNotice.h"
#include "Classes/UI/ScreenUI/Battle/MyKeltoSprite.h"
#include "Classes/UI/ScreenUI/Battle/MyPetSprite.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/MyRollingNumLabel.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "engine/LabelBMFont.h"
#include "framework/TMUtils.h"

namespace {

using Step = void (KeltoWarsProcessLayer::*)();

// One less than the board's own base, because this one is added to a seat counted from 1: seat 1
// gives tag 1000, the first pet. The two constants must change together. Seat 0 gives 999, a tag
// the board gives to no pet.
constexpr int kPetTagBase = 999;
// These codes are compared with the number in a skill's "anime" and not with skill ids.
// isHaveSkillId also accepts the code plus 1000, so 81099 counts as 80099.
constexpr int kKnockOut = 80099;
constexpr int kStyleBreak = 80102;
constexpr int kBadgeCancel = 80103;
constexpr int kFallBurst = 80106;
constexpr int kSquadChange = 80107;
constexpr int kShield = 80108;
constexpr int kWorldBossMode = 101;
constexpr int kUnionBossMode = 104;
// Turns one phase's hero skills may take; a record whose turns would go round for ever
// goes on to the style step instead.
constexpr int kMaxHeroTurns = 8;

const engine::Color3B kGrey(110, 110, 110);

engine::Size winSize() { return GameLayer::instance()->winSize; }
ReturnWarsProcessData* store() { return ReturnWarsProcessData::shared(); }
const char* sideKey(int side) { return side == 0 ? "attacker" : "defender"; }

const Json::Value& skillMeta(int id) { return KTStatic::shared()->getSkillMeta(id); }
int skillInt(int id, const char* key) { return kt::json::intAt(skillMeta(id), key); }
std::string skillText(int id, const char* key) { return kt::json::stringAt(skillMeta(id), key); }
const Json::Value& skillCycle(int id) { return kt::json::member(skillMeta(id), "cycle"); }
// As the buff code reads it, entry 0 of a cycle is the stage at which the buff is looked at (0, 1
// or 2) and entry 1 is the number of phases it lasts.
int cycleAt(int id, int i) { return kt::json::toInt(kt::json::element(skillCycle(id), i)); }
bool hasCycle(int id) { return kt::json::size(skillCycle(id)) > 0; }

// The skill's "anime" as a number; 0 for one that is not.
int effectCode(int id) {
    // strtol stops at the first character that is not a digit, so "25A" gives 25, while a text
    // without leading digits gives 0.
    const std::string anime = skillText(id, "anime");
    if (anime.empty()) return 0;
    char* end = nullptr;
    const long v = std::strtol(anime.c_str(), &end, 10);
    // end equal to the start means that nothing was read. Where long is wider than int, a number
    // beyond the int range also gives 0 instead of being cut off.
    if (end == anime.c_str() || v > 2147483647L || v < -2147483647L) return 0;
    return static_cast<int>(v);
}

// Skill types that leave the lasting "41A" flash on a fighter. The hero step and the after-battle
// step share this list.
bool marksTarget(int type) { return type == 34 || type == 38 || type == 41 || type == 47 || type == 67; }

engine::FiniteTimeAction* shakeAction() {
    // The three moves add up to zero (8 - 16 + 8), so the node ends where it began. The shake
    // lasts 0.12 s, a figure the waits in resultOfWars are built on.
    return engine::Sequence::create({engine::MoveBy::create(0.03f, engine::Vec2(8, 0)),
                                     engine::MoveBy::create(0.06f, engine::Vec2(-16, 0)),
                                     engine::MoveBy::create(0.03f, engine::Vec2(8, 0))});
}
void shake(engine::Node* n) {
    if (n) n->runAction(shakeAction());
}
void pulse(engine::Node* n) {
    // Ends at scale 1.4 and not 1.0, whatever scale the node had before.
    if (n)
        n->runAction(
            engine::Sequence::create({engine::ScaleTo::create(0.1f, 1.6f), engine::ScaleTo::create(0.1f, 1.4f)}));
}

// A flash without a current action has nothing that could finish, so a callback hung on its end
// can't be relied on to carry the phase further.
bool canEnd(BoFlash* flash) { return flash && !flash->getCurrActionID().empty(); }

// The limits are symmetric, so a clamped value can change sign without overflowing an int.
long clampInt(long v) { return v > 2147483647L ? 2147483647L : (v < -2147483647L ? -2147483647L : v); }
long valueAt(const Json::Value& list, int i) { return kt::json::toInt(kt::json::element(list, i)); }

}  // namespace

// ---- shared helpers ----------------------------------------------------------------------------

void KeltoWarsProcessLayer::trace(const char* step) { stepTrace.emplace_back(step); }

void KeltoWarsProcessLayer::dropSkillFlash() {
    // The steps call this on entry, often with no flash left, so a null flash must be harmless. It
    // leaves the parent first, and then the layer's own reference is let go.
    if (!skillFlash) return;
    skillFlash->removeFromParentAndCleanup(true);
    skillFlash = nullptr;
}

// Hands over to the next step when the current skill animation ends, or after 1 s when there is
// none or it can't end. skillFlash must already be set and playing when this is called.
void KeltoWarsProcessLayer::whenSkillFlashEnds(Step step) {
    if (canEnd(skillFlash.get())) {
        skillFlash->returnFunc(engine::CallFunc::create(this, engine::selector(step)), false);
    } else {
        after(1.0f, step);
    }
}

// The number label is where a fighter's running value is kept; the steps read it, add their effect
// and write it back. A side without a label reads as 0.
long KeltoWarsProcessLayer::fighterValue(int side) const {
    MyRollingNumLabel* label = side == 0 ? attackerValueLabel : defenderValueLabel;
    return label ? label->getNum() : 0;
}

// Writes the new value as a rolling number, limited to the int range. The pet and hero steps pass
// 0 for the last argument; the duel and the steps after it pass 1.
void KeltoWarsProcessLayer::setFighterValue(int side, long value, int allowNonPositive) {
    MyRollingNumLabel* label = side == 0 ? attackerValueLabel : defenderValueLabel;
    if (label) label->setRollingNum(clampInt(value), allowNonPositive);
}

// ---- the pet step ------------------------------------------------------------------------------

int KeltoWarsProcessLayer::getPetSkillBuffId(int code) { return code >= 81099 && code <= 81108 ? code - 1000 : code; }

bool KeltoWarsProcessLayer::isHaveSkillId(int side, int code) const {
    if (side != 0 && side != 1) return false;
    // The shield has a second source: a type 94 equipment skill raises it without an entry in the
    // pet buffs.
    if ((code == kShield || code == kShield + 1000) && (side == 0 ? attackerEquipShield : defenderEquipShield))
        return true;
    const Json::Value& buffs = side == 0 ? attackerPetBuffs : defenderPetBuffs;
    for (int i = 0; i < kt::json::size(buffs); ++i) {
        // The buffs hold skill ids, so each is turned into its animation code first. Asking for
        // 80102 finds 80102 and 81102, but asking for 81102 does not find 80102.
        const int c = effectCode(kt::json::toInt(buffs[i]));
        if (c == code || c == code + 1000) return true;
    }
    return false;
}

void KeltoWarsProcessLayer::showPetSkills() {
    trace("showPetSkills");
    const Json::Value& keys = ReturnWarsProcessData::processKeyNames();
    // The key names are copied over step by step as the phase advances: 2 to 4 here, 5 to 9 in the
    // hero step, then 10 and 11, 12, and 13 to 17.
    for (int k = 2; k <= 4; ++k) processKeys[k] = keys[k];
    const Json::Value& phase = currentPhase();
    const Json::Value& skills = kt::json::member(phase, "pet_skill");
    // In the paired lists entry 0 belongs to the attacker and entry 1 to the defender. The skills,
    // targets and effects are all taken over before the first cast, because the delayed steps read
    // them from the members.
    attackerPetSkill = kt::json::toInt(kt::json::element(skills, 0));
    defenderPetSkill = kt::json::toInt(kt::json::element(skills, 1));
    petSkillTargets = kt::json::member(phase, "pet_skill_targets");
    const Json::Value& effect = kt::json::member(phase, "pet_skill_effect");
    attackerPetEffect = kt::json::member(effect, "attacker");
    defenderPetEffect = kt::json::member(effect, "defender");
    petAttackerFight();
}

void KeltoWarsProcessLayer::petAttackerFight() {
    // Skill id 0 means that the side has no pet cast. The attacker goes first and then the
    // defender; with neither, the phase moves straight on to the hero skills.
    if (attackerPetSkill == 0) {
        petDefenderFight();
        return;
    }
    closePetSkillEffect();
    petSkillFightState(0, skillInt(attackerPetSkill, "type"), skillInt(attackerPetSkill, "passive"),
                       skillText(attackerPetSkill, "name").c_str());
}

void KeltoWarsProcessLayer::petDefenderFight() {
    if (defenderPetSkill == 0) {
        showHeroSkills();
        return;
    }
    // Closing comes before the new cast because it uses petActingSide to find the pet to put back
    // in fog, and petSkillFightState changes that side.
    closePetSkillEffect();
    petSkillFightState(1, skillInt(defenderPetSkill, "type"), skillInt(defenderPetSkill, "passive"),
                       skillText(defenderPetSkill, "name").c_str());
}

void KeltoWarsProcessLayer::petSkillFightState(int side, int, int passive, const char*) {
    trace(side == 0 ? "petAttackerCast" : "petDefenderCast");
    petActingSide = side;
    if (passive != 0) {
        // Only active pet skills are expected; a passive one is passed over.
        after(0, side == 0 ? &KeltoWarsProcessLayer::petDefenderFight : &KeltoWarsProcessLayer::showHeroSkills);
        return;
    }
    Json::Value& buffs = side == 0 ? attackerPetBuffs : defenderPetBuffs;
    // The cast is recorded as a buff even if it has no cycle, because petSkillAfter finds out what
    // the skill does by searching this list.
    buffs.append(side == 0 ? attackerPetSkill : defenderPetSkill);
    int& anime = side == 0 ? attackerPetAnime : defenderPetAnime;
    anime = effectCode(kt::json::toInt(buffs[buffs.size() - 1]));
    engine::Layer* half = side == 0 ? attackerHalf : defenderHalf;
    // The seat is looked up by the animation code of the skill just cast, not by its skill id.
    const int seat = store()->getWarsPetSeat(side, anime);
    if (auto* pet = half ? dynamic_cast<MyPetSprite*>(half->getChildByTag(kPetTagBase + seat)) : nullptr)
        pet->setPetLightPlay(true);
    // Leaves the pet lit for 0.8 s before its cut-in starts.
    after(0.8f, &KeltoWarsProcessLayer::petFightLogic);
}

void KeltoWarsProcessLayer::petFightLogic() {
    const int side = petActingSide;
    auto* callback = engine::CallFunc::create(this, engine::selector(&KeltoWarsProcessLayer::petSkillAfter));
    // The cut-in gets the opponent's card index, and its callback leads to petSkillAfter. Without
    // a cut-in that step is scheduled directly, so the phase goes on either way.
    petSkillFlash = MyPetSkillFlash::createPetSkillFlash(side, side == 0 ? attackerPetAnime : defenderPetAnime,
                                                         callback, side == 0 ? defenderCardIndex : attackerCardIndex);
    // Takes down the side's newest buff flash now; petSkillAfter puts up the new one if the skill
    // has a cycle.
    releaseBuffFlash(side);
    if (petSkillFlash) {
        addChild(petSkillFlash.get(), 10);
    } else {
        after(0, &KeltoWarsProcessLayer::petSkillAfter);
    }
}

void KeltoWarsProcessLayer::addBuffFlash(int side) {
    const int anime = side == 0 ? attackerPetAnime : defenderPetAnime;
    MyKeltoSprite* fighter = side == 0 ? attackerSprite : defenderSprite;
    // Codes 81099 to 81108 share the animations of 80099 to 80108: for 81102, getPetSkillBuffId
    // gives 80102 and the name becomes "fight_buff80102". flashBackFunction relies on these lower
    // names.
    const std::string name =
        TMStringFromFormat(std::string("fight_buff@1"), {std::string(TMStringFromInteger(getPetSkillBuffId(anime)))});
    const engine::Vec2 at = fighter ? fighter->getPosition() : engine::Vec2();
    MyFlashHelp* flash = MyFlashHelp::create(name.c_str(), "play", at, false, fighter, this);
    if (!flash) return;
    (side == 0 ? attackerBuffFlashes : defenderBuffFlashes).emplace_back(flash);
    addChild(flash);
}

void KeltoWarsProcessLayer::petSkillAfter() {
    trace("petSkillAfter");
    const int s = petActingSide;
    const int o = 1 - s;
    const int skill = s == 0 ? attackerPetSkill : defenderPetSkill;
    // This also runs the stage 0 expiry. If one of a side's buffs has a cycle starting with 0,
    // that side's list is already empty when the checks below search it.
    closePetSkillEffect();
    const Step next = s == 0 ? &KeltoWarsProcessLayer::petDefenderFight : &KeltoWarsProcessLayer::showHeroSkills;
    if (hasCycle(skill)) addBuffFlash(s);
    // The style is overwritten and its icon redrawn before the style step, so showBasedOnMark
    // compares with -3 for this side.
    if (isHaveSkillId(s, kStyleBreak)) {
        (s == 0 ? attackerStyle : defenderStyle) = -3;
        showKeltoMark(s, -3);
    }
    if (isHaveSkillId(s, kSquadChange) && kt::json::size(kt::json::member(petSkillTargets, sideKey(s))) > 0)
        updateSquadList(s, skillInt(skill, "type"), petSkillTargets);
    // The picture appears on both sides when the opponent holds the shield and the caster has none
    // of the codes 80102, 80103 and 80108 and no animation without a number, which counts as code
    // 0.
    if (!isHaveSkillId(s, 0) && !isHaveSkillId(s, kBadgeCancel) && !isHaveSkillId(s, kStyleBreak) &&
        !isHaveSkillId(s, kShield) && isHaveSkillId(o, kShield)) {
        MyFightEffectNum::openHurtValue(0, 0, 0, "zd_mianyi.png");
        MyFightEffectNum::openHurtValue(1, 0, 0, "zd_mianyi.png");
    }
    const int mode = GameLayer::instance()->battleMode;
    // A knock-out skips the hero skills, the duel and the after-battle skills. The opponent's
    // shield stops it, and it has no such effect in the two boss modes.
    if (isHaveSkillId(s, kKnockOut) && !isHaveSkillId(o, kShield) && mode != kWorldBossMode && mode != kUnionBossMode) {
        // resultOfWars expects the defender as actor and the attacker as target, whoever cast the
        // skill, because its falling animations pick the fighter through these two pointers.
        actorSprite = defenderSprite;
        targetSprite = attackerSprite;
        resultOfWars();
        return;
    }
    // The loss is stored as a positive number and subtracted from the opponent, unlike the hero
    // effects, which are signed and added. With [50, 30] cast by the attacker, 200 against 180
    // becomes 250 against 150.
    const Json::Value& e = s == 0 ? attackerPetEffect : defenderPetEffect;
    const long gain = valueAt(e, 0);
    const long loss = valueAt(e, 1);
    if (s == 0) {
        MyFightEffectNum::openHurtValue(0, static_cast<int>(gain), static_cast<int>(-loss), nullptr);
        setFighterValue(0, fighterValue(0) + gain, 0);
        setFighterValue(1, fighterValue(1) - loss, 0);
    } else {
        MyFightEffectNum::openHurtValue(1, static_cast<int>(-loss), static_cast<int>(gain), nullptr);
        setFighterValue(0, fighterValue(0) - loss, 0);
        setFighterValue(1, fighterValue(1) + gain, 0);
    }
    after(1.0f, next);
}

void KeltoWarsProcessLayer::closePetSkillEffect() {
    // Closing the cut-ins also ends the buffs whose cycle starts with 0, so each call can change
    // what isHaveSkillId answers afterwards.
    petAfterBuffFlash(0);
    if (koFlash) {
        koFlash->clearPetSkillFlash();
        koFlash = nullptr;
    }
    if (petSkillFlash) {
        petSkillFlash->clearPetSkillFlash();
        // The pet belongs to petActingSide, so this has to run while that still names the caster
        // of the open cut-in.
        const int side = petActingSide;
        engine::Layer* half = side == 0 ? attackerHalf : defenderHalf;
        const int seat = store()->getWarsPetSeat(side, side == 0 ? attackerPetAnime : defenderPetAnime);
        if (auto* pet = half ? dynamic_cast<MyPetSprite*>(half->getChildByTag(kPetTagBase + seat)) : nullptr)
            pet->setPetInFog();
        petSkillFlash = nullptr;
    }
}

void KeltoWarsProcessLayer::petAfterBuffFlash(int stage) {
    // The size is read again on each pass, because the helper may empty or shorten the list during
    // the loop. The steps pass stage 0 before casts and between steps, 1 right after the duel and
    // 2 with the phase result.
    for (int i = 0; i < kt::json::size(attackerPetBuffs); ++i)
        petAfterBuffFlash02(stage, kt::json::toInt(attackerPetBuffs[i]), 0, i);
    for (int i = 0; i < kt::json::size(defenderPetBuffs); ++i)
        petAfterBuffFlash02(stage, 0, kt::json::toInt(defenderPetBuffs[i]), i);
}

void KeltoWarsProcessLayer::petAfterBuffFlash02(int stage, int a, int d, int index) {
    // One of a and d is 0 in each call, which turns off that side's half. At stages 0 and 1 a buff
    // whose cycle names the stage ends the side's whole list, not just its own entry, and takes
    // down one flash.
    if (stage == 0 || stage == 1) {
        if (a != 0 && hasCycle(a) && cycleAt(a, 0) == stage) {
            attackerPetBuffs = Json::Value(Json::arrayValue);
            releasePetAttackBuffFlash();
        }
        if (d != 0 && hasCycle(d) && cycleAt(d, 0) == stage) {
            defenderPetBuffs = Json::Value(Json::arrayValue);
            releasePetDefendBuffFlash();
        }
        return;
    }
    if (stage != 2) return;
    // These two ids leave both lists at every phase result, whatever their cycle. a and d keep the
    // id read by the caller, so the entry in hand is still tested below.
    for (int gone : {21187, 26187}) {
        attackerPetBuffs = KTStatic::removeOneValue(attackerPetBuffs, gone);
        defenderPetBuffs = KTStatic::removeOneValue(defenderPetBuffs, gone);
    }
    // Decides whether a buff ends with this phase. With a cycle of [2, 3] it survives two phase
    // results and ends at the third, or earlier if its fighter falls. With a count of 0, or a
    // first entry of 0 or 1, just the fall (phase result 0) ends it.
    auto expire = [&](int skill, int& phases, int phaseResult, void (KeltoWarsProcessLayer::*end)(int, int)) {
        if (skill == 0 || !hasCycle(skill)) return;
        const int when = cycleAt(skill, 0);
        const int count = cycleAt(skill, 1);
        if (when == 2 && count != 0) {
            // The counter belongs to the side and not to the buff, so two counted buffs on one
            // side advance the same number.
            ++phases;
            if (phases == count || phaseResult == 0) (this->*end)(skill, index);
        } else if (when == 0 || when == 1 || when == 2) {
            if (phaseResult == 0) (this->*end)(skill, index);
        }
    };
    expire(a, attackerBuffPhases, attackerPhaseResult, &KeltoWarsProcessLayer::petAttBuff);
    expire(d, defenderBuffPhases, defenderPhaseResult, &KeltoWarsProcessLayer::petDefBuff);
}

// Both wrappers drop the list index. They exist to give expire a member function with the side
// already chosen.
void KeltoWarsProcessLayer::petAttBuff(int skill, int) { endPetBuff(0, skill); }
void KeltoWarsProcessLayer::petDefBuff(int skill, int) { endPetBuff(1, skill); }

void KeltoWarsProcessLayer::endPetBuff(int side, int skill) {
    // Flash, phase counter and animation code are reset together, so that the side's next buff
    // starts counting at zero.
    releaseBuffFlash(side);
    (side == 0 ? attackerBuffPhases : defenderBuffPhases) = 0;
    (side == 0 ? attackerPetAnime : defenderPetAnime) = 0;
    const int phaseResult = side == 0 ? attackerPhaseResult : defenderPhaseResult;
    // When the owner of 80106 falls, the burst plays on the other fighter. This has to be tested
    // before the list is emptied below.
    if (isHaveSkillId(side, kFallBurst) && phaseResult == 0) {
        MyKeltoSprite* other = side == 0 ? defenderSprite : attackerSprite;
        const engine::Vec2 at = other ? other->getPosition() : engine::Vec2();
        if (MyFlashHelp* burst = MyFlashHelp::create("fight_buff80106_2", "play", at, true, nullptr, this))
            addChild(burst, 3);
        if (other) other->runAction(UIFactory::createShakeAnimationAction(8, 0));
    }
    Json::Value& buffs = side == 0 ? attackerPetBuffs : defenderPetBuffs;
    // A buff without a phase count takes the side's whole list with it. A counted one goes on to
    // the narrower rules below.
    if (cycleAt(skill, 1) == 0) {
        buffs = Json::Value(Json::arrayValue);
        return;
    }
    if (phaseResult == 0) buffs = Json::Value(Json::arrayValue);
    // 21178 and 26178 do not stay on their own: if one of them is the last entry, the list is
    // emptied.
    if (kt::json::size(buffs) == 1) {
        const int only = kt::json::toInt(buffs[0]);
        if (only == 21178 || only == 26178) buffs = Json::Value(Json::arrayValue);
    }
    // Beside other buffs, the same two ids are taken out once the side holds the shield, and the
    // rest of the list stays.
    if (kt::json::size(buffs) > 1 && isHaveSkillId(side, kShield)) {
        buffs = KTStatic::removeOneValue(buffs, 21178);
        buffs = KTStatic::removeOneValue(buffs, 26178);
    }
}

void KeltoWarsProcessLayer::releaseBuffFlash(int side) {
    auto& flashes = side == 0 ? attackerBuffFlashes : defenderBuffFlashes;
    // Takes down one flash per call, the newest first. Callers may ask more often than there are
    // flashes, so an empty list is simply passed over.
    if (flashes.empty()) return;
    flashes.back()->releaseFlashSkill();
    flashes.pop_back();
}

void KeltoWarsProcessLayer::releasePetAttackBuffFlash() { releaseBuffFlash(0); }
void KeltoWarsProcessLayer::releasePetDefendBuffFlash() { releaseBuffFlash(1); }

// ---- the hero skill step -----------------------------------------------------------------------

void KeltoWarsProcessLayer::showHeroSkills() {
    trace("showHeroSkills");
    // Ends stage 0 buffs before the hero skills are read, so the shield checks in attackerFight
    // and defenderFight see the lists after expiry.
    petAfterBuffFlash(0);
    // The turn count starts again for each phase; skillFightState compares it with kMaxHeroTurns.
    heroTurns = 0;
    const Json::Value& keys = ReturnWarsProcessData::processKeyNames();
    for (int k = 5; k <= 9; ++k) processKeys[k] = keys[k];
    const Json::Value& phase = currentPhase();
    const Json::Value& skills = kt::json::member(phase, "heros_skill");
    attackerHeroSkill = kt::json::toInt(kt::json::element(skills, 0));
    defenderHeroSkill = kt::json::toInt(kt::json::element(skills, 1));
    const Json::Value& buffed = kt::json::member(phase, "heros_buffed");
    // The buffed and styled values are kept for showBasedOnMark, which shows their difference as
    // the gain from the style.
    attackerBuffedValue = kt::json::toInt(kt::json::element(buffed, 0));
    defenderBuffedValue = kt::json::toInt(kt::json::element(buffed, 1));
    const Json::Value& styled = kt::json::member(phase, "heros_after_style_effect");
    attackerStyledValue = kt::json::toInt(kt::json::element(styled, 0));
    defenderStyledValue = kt::json::toInt(kt::json::element(styled, 1));
    heroSkillTargets = kt::json::member(phase, "heros_skill_targets");
    const Json::Value& effect = kt::json::member(phase, "heros_skill_Effect");
    attackerSkillEffect = kt::json::member(effect, "attacker");
    defenderSkillEffect = kt::json::member(effect, "defender");
    attackerFight();
}

// The attacker's hero turn. It is entered from showHeroSkills and, when the attacker copies a
// skill, a second time from delaySkillState_2.
void KeltoWarsProcessLayer::attackerFight() {
    dropSkillFlash();
    if (attackerHeroSkill == 0) {
        // With no skill of its own but a shield up, the attacker sets state 1, so that an active
        // skill of the defender is blocked.
        if (isHaveSkillId(0, kShield)) skillClashState = 1;
        defenderFight();
        return;
    }
    // The defender's shield meets the attacker's skill. State 3 shows the block and then plays the
    // defender's own skill; state 1 shows the block and goes on to the style step.
    if (isHaveSkillId(1, kShield)) skillClashState = defenderHeroSkill != 0 ? 3 : 1;
    const int id = attackerHeroSkill;
    skillFightState(0, skillInt(id, "type"), skillInt(id, "passive"), skillInt(id, "position"),
                    skillText(id, "name").c_str());
}

void KeltoWarsProcessLayer::defenderFight() {
    dropSkillFlash();
    if (defenderHeroSkill != 0) {
        // The attacker's shield blocks the defender's skill, except in state 2, where a copy is
        // under way and must run to its end.
        if (attackerHeroSkill != 0 && isHaveSkillId(0, kShield) && skillClashState != 2) skillClashState = 1;
        if (attackerHeroSkill == 0 && !isHaveSkillId(0, kShield)) skillClashState = 0;
        const int id = defenderHeroSkill;
        skillFightState(1, skillInt(id, "type"), skillInt(id, "passive"), skillInt(id, "position"),
                        skillText(id, "name").c_str());
        return;
    }
    // A defender with a shield but no skill still gets a turn, of passive kind 1 and without a
    // notice. State -1 means that no hero turn has settled a state yet, and then the style step
    // follows at once.
    if (isHaveSkillId(1, kShield) && skillClashState != -1) {
        skillFightState(1, 0, 1, 0, nullptr);
    } else {
        showBasedOnMark();
    }
}

void KeltoWarsProcessLayer::skillFightState(int s, int type, int passive, int position, const char* name) {
    trace(s == 0 ? "attackerSkill" : "defenderSkill");
    // Eight turns run and the ninth goes to the style step. This matters when both skills have
    // passive kind 2: the defender's turn then leads back to defenderFight again and again.
    if (++heroTurns > kMaxHeroTurns) {
        after(1.0f, &KeltoWarsProcessLayer::showBasedOnMark);
        return;
    }
    MyFightNotice* notice = nullptr;
    if (name) {
        notice = MyFightNotice::create(name, s);
        if (notice) addChild(notice, 2);
    }
    // A copied skill takes the place of the side's own, including its kind, position and type.
    // This must come before the members below are set, because the delayed steps work from those.
    // The notice above still carries the name that was passed in.
    if (copiedSkill != 0 && (s == 0 || s == 1)) {
        (s == 0 ? attackerHeroSkill : defenderHeroSkill) = copiedSkill;
        passive = skillInt(copiedSkill, "passive");
        position = skillInt(copiedSkill, "position");
        type = skillInt(copiedSkill, "type");
    }
    actingSide = s;
    skillType = type;
    skillPosition = position;
    actorSprite = s == 0 ? attackerSprite : defenderSprite;
    // Actor and target are set anew each turn; the delayed steps use them for shakes and for
    // placing animations.
    targetSprite = s == 0 ? defenderSprite : attackerSprite;
    // Kinds and states the record should not hold go on to the style step.
    const Step fallback = &KeltoWarsProcessLayer::showBasedOnMark;
    // Kind 0 is an active skill. The clash state picks what follows after 1 s: 0 applies it, 1
    // shows it blocked, 2 plays it as part of a copy, 3 shows it blocked and then lets the
    // defender cast.
    if (passive == 0) {
        showJieYin();
        if (skillClashState == -1) skillClashState = 0;
        pulse(actorSprite);
        switch (skillClashState) {
        case 0: after(1.0f, &KeltoWarsProcessLayer::delaySkillState_0); break;
        case 1:
            // showShieldOnBoth sets actor and target by actingSide; with 0 the defender becomes
            // the actor and the attacker the target.
            actingSide = 0;
            after(1.0f, &KeltoWarsProcessLayer::delaySkillState_1);
            break;
        case 2: after(1.0f, &KeltoWarsProcessLayer::delaySkillState_2); break;
        case 3: after(1.0f, &KeltoWarsProcessLayer::delaySkillState_3); break;
        default: after(1.0f, fallback); break;
        }
    } else if (passive == 1) {
        // Kind 1 answers the other side's skill. In state 0, left by an attacker's active skill,
        // both sides show the picture and the defender's effect is then applied. In state 1 the
        // attacker's own turn still applies, while the defender's ends in the style step with its
        // notice hidden.
        showJieYin();
        if (skillClashState == -1 || skillClashState == 3) skillClashState = 1;
        if (skillClashState == 1) {
            if (s == 0) {
                after(1.0f, &KeltoWarsProcessLayer::delaySkillState_0);
            } else {
                after(1.0f, &KeltoWarsProcessLayer::showBasedOnMark);
                if (notice) notice->setVisible(false);
            }
        } else if (skillClashState == 0) {
            MyFightEffectNum::openHurtValue(1, 0, 0, "zd_mianyi.png");
            MyFightEffectNum::openHurtValue(0, 0, 0, "zd_mianyi.png");
            pulse(targetSprite);
            after(1.0f, isHaveSkillId(1, kShield) ? &KeltoWarsProcessLayer::showBasedOnMark
                                                  : &KeltoWarsProcessLayer::delaySkillState_0);
        } else {
            after(1.0f, fallback);
        }
    } else if (passive == 2) {
        // Kind 2 waits for a skill to copy. If the attacker holds it, the defender casts first in
        // state 2 and delaySkillState_2 then returns the turn to the attacker. A defender facing
        // no attacker skill has nothing to copy and goes on to the style step.
        if (skillClashState == -1 || skillClashState == 3) skillClashState = 2;
        after(1.0f, s == 1 && attackerHeroSkill == 0 ? &KeltoWarsProcessLayer::showBasedOnMark
                                                     : &KeltoWarsProcessLayer::defenderFight);
        if (notice) notice->setVisible(false);
    } else {
        after(1.0f, fallback);
    }
}

namespace {

// Where a skill animation stands, by the skill's "position".
void placeSkillFlash(BoFlash* flash, int position, engine::Node* actor, engine::Node* target) {
    if (!flash) return;
    const engine::Size win = winSize();
    // A missing fighter counts as standing at the origin, so the animation still has a place.
    const engine::Vec2 from = actor ? actor->getPosition() : engine::Vec2();
    const engine::Vec2 to = target ? target->getPosition() : engine::Vec2();
    switch (position) {
    case 0: flash->setPosition(from); break;
    case 1: flash->setPosition(to); break;
    case 2: flash->setPosition(win.width / 2, win.height / 2); break;
    // Position 4 flies from the caster to the target in 0.3 s. Position 3 is missing here because
    // the callers play the "23A" seal for it, and flashBackFunction plays the hit.
    case 4:
        flash->setPosition(from);
        flash->runAction(engine::MoveTo::create(0.3f, to));
        break;
    default: break;
    }
}

}  // namespace

void KeltoWarsProcessLayer::delaySkillState_0() {
    trace("applySkill");
    // The squad change comes first, since its return value is the skill id whose animation is used
    // below and again in flashBackFunction.
    castSkillId = updateSquadList(actingSide, skillType, heroSkillTargets);
    dropSkillFlash();
    // The defender's passive kind decides how an attacker's cast goes on: 0 applies it, 1 leaves
    // it without effect, 2 applies it and lets the defender copy it.
    const int e = defenderHeroSkill != 0 ? skillInt(defenderHeroSkill, "passive") : 0;
    const engine::Size win = winSize();
    const std::string anime = skillText(castSkillId, "anime");
    // Two cases have no skill flash here: position 3 plays the seal instead, and the knock-out has
    // its own cut-in in playKnockOut.
    if (skillPosition != 3 && anime != "80099") {
        // This animation comes in two parts. The second is a separate helper flash in the middle
        // of the screen; the turn waits for the first alone.
        if (anime == "25A") {
            skillFlash = BoFlash::create("25A_1");
            if (MyFlashHelp* extra = MyFlashHelp::create("25A_2", "play", engine::Vec2(win.width / 2, win.height / 2),
                                                         true, nullptr, this))
                addChild(extra);
        } else {
            skillFlash = BoFlash::create(anime == "60A" ? "80099_fire" : anime.c_str());
        }
        if (skillFlash) {
            addChild(skillFlash.get());
            skillFlash->playTo("play");
        }
        // The target does not shake if the defender's kind 1 skill cancels the cast, nor for types
        // 18 and 19.
        if (e != 1 && skillType != 18 && skillType != 19) shake(targetSprite);
    }
    if (skillPosition == 3) {
        if (MyFlashHelp* seal = MyFlashHelp::create(
                "23A", "play", actorSprite ? actorSprite->getPosition() : engine::Vec2(), true, nullptr, this))
            addChild(seal);
    } else {
        placeSkillFlash(skillFlash.get(), skillPosition, actorSprite, targetSprite);
    }
    const Json::Value& times = kt::json::member(currentPhase(), "heros_skill_Times");
    auto thenAfterPosition = [&](Step step) {
        // Position 3 has no skillFlash whose end could be awaited, so a fixed 2 s covers the seal
        // and the hit that follows it.
        if (skillPosition == 3) {
            after(2.0f, step);
        } else {
            whenSkillFlashEnds(step);
        }
    };
    auto markAndTimes = [&](int markedSide) {
        engine::RefPtr<MyFlashHelp>& mark = markedSide == 0 ? attackerStatusFlash : defenderStatusFlash;
        MyKeltoSprite* fighter = markedSide == 0 ? attackerSprite : defenderSprite;
        const bool shielded = isHaveSkillId(markedSide, kShield);
        // A fighter carries one mark at a time, and a shield keeps it off. The mark outlives the
        // phase; resultOfWars removes it when the fighter falls or holds the shield.
        if (marksTarget(skillType) && !mark && !shielded) {
            mark = MyFlashHelp::create("41A", "play", fighter ? fighter->getPosition() : engine::Vec2(), false, fighter,
                                       this);
            if (mark) addChild(mark.get(), 2);
        }
        // The multiplier is filed under the caster, the side opposite to the marked fighter.
        if (skillType == 38 && !shielded) showSkillTimes(kt::json::intAt(times, sideKey(1 - markedSide)));
    };
    if (actingSide == 1) {
        // Entry 0 acts on the caster and entry 1 on the opponent, both signed. With [40, -60] cast
        // by the defender, 200 against 180 becomes 140 against 220. The number display takes the
        // attacker's amount first, hence the swapped order.
        const long d0 = valueAt(defenderSkillEffect, 0);
        const long d1 = valueAt(defenderSkillEffect, 1);
        MyFightEffectNum::openHurtValue(1, static_cast<int>(d1), static_cast<int>(d0), nullptr);
        setFighterValue(0, fighterValue(0) + d1, 0);
        setFighterValue(1, fighterValue(1) + d0, 0);
        // A knock-out goes straight to the phase result, with no style step and no duel. Actor and
        // target already stand as resultOfWars needs them, because the defender is the caster.
        if (anime == "80099") {
            playKnockOut(1, attackerCardIndex);
            return;
        }
        thenAfterPosition(&KeltoWarsProcessLayer::showBasedOnMark);
        markAndTimes(0);
        return;
    }
    // The defender's kind 1 skill stops the attacker's: the attacker's effect below is not added,
    // and the defender's turn comes next.
    if (e == 1) {
        after(skillPosition == 3 ? 2.0f : 1.0f, &KeltoWarsProcessLayer::defenderFight);
        return;
    }
    if (e != 0 && e != 2) {
        after(1.0f, &KeltoWarsProcessLayer::showBasedOnMark);
        return;
    }
    const long a0 = valueAt(attackerSkillEffect, 0);
    const long a1 = valueAt(attackerSkillEffect, 1);
    MyFightEffectNum::openHurtValue(0, static_cast<int>(a0), static_cast<int>(a1), nullptr);
    setFighterValue(0, fighterValue(0) + a0, 0);
    setFighterValue(1, fighterValue(1) + a1, 0);
    // The attacker's skill takes effect and is then noted as copied, so that the defender's turn
    // in skillFightState casts the same skill.
    if (e == 2) {
        copiedSkill = attackerHeroSkill;
        thenAfterPosition(&KeltoWarsProcessLayer::defenderFight);
        return;
    }
    if (anime == "80099") {
        // Here the attacker is the caster, so the two pointers are turned round to the order
        // resultOfWars relies on: defender as actor, attacker as target.
        actorSprite = defenderSprite;
        targetSprite = attackerSprite;
        playKnockOut(0, defenderCardIndex);
        return;
    }
    thenAfterPosition(&KeltoWarsProcessLayer::defenderFight);
    markAndTimes(1);
}

// The knock-out's cut-in, then the phase result; without its cut-in the result comes after 1 s.
void KeltoWarsProcessLayer::playKnockOut(int side, int cardIndex) {
    // koFlash is kept apart from petSkillFlash because no pet has to return to fog afterwards.
    // closePetSkillEffect, which resultOfWars calls first, clears both.
    koFlash = MyPetSkillFlash::createPetSkillFlash(
        side, kKnockOut, engine::CallFunc::create(this, engine::selector(&KeltoWarsProcessLayer::resultOfWars)),
        cardIndex);
    if (koFlash) {
        addChild(koFlash.get(), 10);
    } else {
        after(1.0f, &KeltoWarsProcessLayer::resultOfWars);
    }
}

void KeltoWarsProcessLayer::delaySkillState_2() {
    trace("applyCopiedSkill");
    // Plays one half of a copy. The defender's cast comes first and names the skill to copy; the
    // attacker's turn then applies that skill and leads to the style step.
    castSkillId = updateSquadList(actingSide, skillType, heroSkillTargets);
    dropSkillFlash();
    const std::string anime = skillText(castSkillId, "anime");
    if (skillPosition != 3) {
        skillFlash = BoFlash::create(anime == "60A" ? "80099_fire" : anime.c_str());
        if (skillFlash) {
            addChild(skillFlash.get());
            skillFlash->playTo("play");
        }
        shake(targetSprite);
        placeSkillFlash(skillFlash.get(), skillPosition, actorSprite, targetSprite);
    } else if (MyFlashHelp* seal = MyFlashHelp::create(
                   "23A", "play", actorSprite ? actorSprite->getPosition() : engine::Vec2(), true, nullptr, this)) {
        addChild(seal);
    }
    auto then = [&](Step step) {
        if (skillPosition == 3) {
            after(2.0f, step);
        } else {
            whenSkillFlashEnds(step);
        }
    };
    if (actingSide == 1) {
        const long d0 = valueAt(defenderSkillEffect, 0);
        const long d1 = valueAt(defenderSkillEffect, 1);
        MyFightEffectNum::openHurtValue(1, static_cast<int>(d1), static_cast<int>(d0), nullptr);
        setFighterValue(0, fighterValue(0) + d1, 0);
        setFighterValue(1, fighterValue(1) + d0, 0);
        // Set before attackerFight runs, where skillFightState replaces the attacker's own skill
        // by this one. The state is still 2, so the attacker's cast comes back to this method with
        // actingSide 0.
        copiedSkill = defenderHeroSkill;
        then(&KeltoWarsProcessLayer::attackerFight);
    } else {
        const long a0 = valueAt(attackerSkillEffect, 0);
        const long a1 = valueAt(attackerSkillEffect, 1);
        MyFightEffectNum::openHurtValue(0, static_cast<int>(a0), static_cast<int>(a1), nullptr);
        setFighterValue(0, fighterValue(0) + a0, 0);
        setFighterValue(1, fighterValue(1) + a1, 0);
        then(&KeltoWarsProcessLayer::showBasedOnMark);
    }
}

namespace {

void showShieldOnBoth(KeltoWarsProcessLayer* p) {
    // The side that did not act becomes the actor and the acting side the target. Neither
    // fighter's value is changed.
    if (p->actingSide == 0) {
        p->actorSprite = p->defenderSprite;
        p->targetSprite = p->attackerSprite;
    } else {
        p->actorSprite = p->attackerSprite;
        p->targetSprite = p->defenderSprite;
    }
    pulse(p->attackerSprite);
    MyFightEffectNum::openHurtValue(0, 0, 0, "zd_mianyi.png");
    MyFightEffectNum::openHurtValue(1, 0, 0, "zd_mianyi.png");
}

}  // namespace

void KeltoWarsProcessLayer::delaySkillState_1() {
    trace("shieldBlocks");
    showShieldOnBoth(this);
    // The blocked skill is not applied, and the phase goes on to the style step.
    after(1.0f, &KeltoWarsProcessLayer::showBasedOnMark);
}

void KeltoWarsProcessLayer::delaySkillState_3() {
    trace("shieldBlocks");
    showShieldOnBoth(this);
    // Differs from state 1 in what comes next: after the block, the defender still casts its own
    // skill.
    after(1.0f, &KeltoWarsProcessLayer::delaySkillState_4);
}

void KeltoWarsProcessLayer::delaySkillState_4() {
    trace("delaySkillState_4");
    const int id = defenderHeroSkill;
    const int type = skillInt(id, "type");
    // Type 15 copies the attacker's skill even though the shield has just blocked it. copiedSkill
    // has to be set before skillFightState reads it.
    if (type == 15) copiedSkill = attackerHeroSkill;
    // Back to 0 so that the defender's skill is applied; left at 3, an active skill would end in
    // the block again. Kind 0 is passed on, though a copied skill brings its own kind.
    skillClashState = 0;
    skillFightState(1, type, 0, skillInt(id, "position"), skillText(id, "name").c_str());
}

void KeltoWarsProcessLayer::showJieYin() {
    const engine::Size win = winSize();
    if (MyFlashHelp* seal = MyFlashHelp::create("jieyin_1", "play", engine::Vec2(win.width / 2, 0.4f * win.height),
                                                true, nullptr, this)) {
        addChild(seal, 10);
        seal->setScale(0.8f);
    }
}

void KeltoWarsProcessLayer::showSkillTimes(int times) {
    // The record counts in tenths, so 15 is shown as "x1.5". 0 means there is no multiplier to
    // show.
    if (times == 0) return;
    const engine::Size win = winSize();
    engine::LabelBMFont* label = engine::LabelBMFont::create(TMFormat("x%.1f", times / 10.0), "buld_huangsezi.fnt");
    label->setName("skillTimes");
    label->setPosition(win.width / 2, 0.4f * win.height);
    addChild(label);
    label->runAction(engine::Spawn::create(
        {engine::Sequence::create({engine::ScaleTo::create(0.3f, 1.8f), engine::DelayTime::create(0.5f),
                                   engine::ScaleTo::create(0.3f, 1.0f)}),
         engine::Sequence::create({engine::MoveBy::create(0.3f, engine::Vec2(0, 15)), engine::DelayTime::create(0.5f),
                                   engine::MoveBy::create(0.3f, engine::Vec2(0, 15))}),
         engine::Sequence::create({engine::DelayTime::create(0.8f), engine::FadeOut::create(0.3f)})}));
}

void KeltoWarsProcessLayer::flashBackFunction(MyFlashHelp* help) {
    if (!help) return;
    // Tells the helper flashes apart by animation name, so the names here must match those used
    // where the flashes are created.
    const std::string& name = help->getAnimationName();
    if (name == "23A") {
        // After the seal of a position 3 skill, the skill's own animation plays on the target.
        // castSkillId and targetSprite must still be those of the cast that played the seal.
        shake(targetSprite);
        const std::string anime = skillText(castSkillId, "anime");
        if (MyFlashHelp* hit =
                MyFlashHelp::create(anime.c_str(), "play", targetSprite ? targetSprite->getPosition() : engine::Vec2(),
                                    true, nullptr, this))
            addChild(hit);
    } else if (name == "fight_buff80102" || name == "fight_buff80103" || name == "fight_buff80105" ||
               name == "fight_buff80106" || name == "fight_buff80108") {
        // Only flashes still on the board turn to their lasting movement.
        for (auto* list : {&defenderBuffFlashes, &attackerBuffFlashes}) {
            for (const auto& f : *list) {
                // A flash may have left the board, or have no actor, while still being listed, so
                // both are checked before it is switched to "stay".
                if (f->getParent() && f->getActor()) f->getActor()->playTo("stay");
            }
        }
    } else if (name == "fight_buff80104") {
        // This buff has no lasting movement; one flash on each side is taken down instead.
        releasePetDefendBuffFlash();
        releasePetAttackBuffFlash();
    }
}

// ---- the style step, the duel and the phase result -----------------------------------------------

void KeltoWarsProcessLayer::showKeltoMark(int side, int style) {
    engine::Sprite*& icon = side == 0 ? attackerStyleIcon : defenderStyleIcon;
    engine::Sprite*& back = side == 0 ? attackerStyleBack : defenderStyleBack;
    // The backing is added along with an icon, never without one, so it is removed inside the same
    // test. Both pointers are cleared, so a style without a word leaves the side with no icon.
    if (icon) {
        icon->removeFromParentAndCleanup(true);
        icon = nullptr;
        if (back) back->removeFromParentAndCleanup(true);
        back = nullptr;
    }
    const std::string word = KTStatic::getKeltoGroupName(style);
    // A style without a word has no icon file.
    if (word.empty()) return;
    engine::Sprite* panel = side == 0 ? attackerPanel : defenderPanel;
    if (!panel) return;
    const engine::Vec2 base = side == 0 ? attackerPanelPos : defenderPanelPos;
    const engine::Size ps = panel->getContentSize();
    // The icon moves 15% of the panel's width towards the middle: right for the attacker, left for
    // the defender.
    const float x = side == 0 ? base.x + 0.15f * ps.width : base.x - 0.15f * ps.width;
    icon = engine::Sprite::createWithName(TMFormat("zd_xiaotubiao_%s.png", word.c_str()));
    icon->setPosition(x, base.y - 0.1f * ps.height);
    // Styles from 10 upwards get a backing behind the icon: it is added at the default depth and
    // the icon at 2.
    if (style >= 10) {
        back = engine::Sprite::createWithName("zd_styleBg.png");
        back->setPosition(icon->getPosition());
        addChild(back);
    }
    addChild(icon, 2);
}

void KeltoWarsProcessLayer::showBasedOnMark() {
    trace("showBasedOnMark");
    dropSkillFlash();
    const engine::Size win = winSize();
    // The panel starts at double size and fully transparent for the entry effect below. It joins
    // the layer only if there is a badge to show.
    styleEffectPanel = engine::Sprite::createWithName("zd_xiaoguodi.png");
    styleEffectPanel->setPosition(win.width / 2, win.height / 2);
    styleEffectPanel->setScale(2.0f);
    styleEffectPanel->setOpacity(0);
    KTStatic* statics = KTStatic::shared();
    styleEffectBadge = statics->showBasedOnMark(attackerStyle, defenderStyle);
    if (styleEffectBadge) {
        const bool defendFirst = statics->isDefendBeforeAttack(attackerStyle, defenderStyle);
        // 80103 cancels the badge when held by the side that the style order puts second: the
        // attacker if the defender goes first, otherwise the defender.
        if ((defendFirst && isHaveSkillId(0, kBadgeCancel)) || (!defendFirst && isHaveSkillId(1, kBadgeCancel)))
            styleEffectBadge = nullptr;
    }
    // Without a badge the labels keep the values that the pet and hero steps added up, and the
    // duel starts at once.
    if (!styleEffectBadge) {
        showKeltoCompete();
        return;
    }
    trace("styleBadge");
    addChild(styleEffectPanel.get(), 2);
    const engine::Size panelSize = styleEffectPanel->getContentSize();
    styleEffectBadge->setPosition(panelSize.width / 2, panelSize.height / 2);
    styleEffectPanel->addChild(styleEffectBadge);
    auto* grow = engine::Spawn::create({engine::FadeTo::create(0.1f, 255), engine::ScaleTo::create(0.1f, 1.0f)});
    // The hub is optional. With it the screen shakes when the badge has landed after 0.1 s;
    // without it the panel just grows in.
    if (ScreenUI* hub = ScreenUI::existing()) {
        styleEffectPanel->runAction(engine::Sequence::create(
            {grow, engine::CallFunc::create(hub, engine::selector(&ScreenUI::screenShakingOn))}));
    } else {
        styleEffectPanel->runAction(grow);
    }
    // Shows what the style adds: 200 buffed and 260 styled gives 60.
    MyFightEffectNum::openHurtValue(0, attackerStyledValue - attackerBuffedValue, 0, nullptr);
    MyFightEffectNum::openHurtValue(1, 0, defenderStyledValue - defenderBuffedValue, nullptr);
    // The record's values are set directly and replace the running totals, so small differences
    // from the earlier steps do not reach the duel.
    attackerValueLabel->setNum(attackerStyledValue);
    defenderValueLabel->setNum(defenderStyledValue);
    after(1.3f, &KeltoWarsProcessLayer::showKeltoCompete);
}

void KeltoWarsProcessLayer::showKeltoCompete() {
    trace("showKeltoCompete");
    // Absent if this step is reached without a style panel; otherwise it goes before the fighters
    // move.
    if (styleEffectPanel) {
        styleEffectPanel->removeFromParentAndCleanup(true);
        styleEffectPanel = nullptr;
    }
    dropSkillFlash();
    const engine::Size win = winSize();
    if (attackerSprite) {
        const float wa = attackerSprite->getContentSize().width;
        const float y = attackerSprite->getPositionY();
        const engine::Vec2 home(attackerPanelPos.x,
                                attackerPanelPos.y + (attackerPanel ? attackerPanel->getContentSize().height / 2 : 0));
        // The rush takes 1.5 s: back and forth in 0.3 s, to the middle by 0.5 s, a hold until 0.8
        // s, then past the edge. The fighter is made invisible, waits 0.3 s, is placed at home and
        // fades in for 0.3 s.
        attackerSprite->runAction(engine::Sequence::create(
            {engine::MoveBy::create(0.2f, engine::Vec2(wa / 2, 0)),
             engine::MoveBy::create(0.1f, engine::Vec2(-wa / 2, 0)),
             engine::MoveTo::create(0.2f, engine::Vec2(win.width / 2, y)), engine::DelayTime::create(0.3f),
             engine::MoveTo::create(0.1f, engine::Vec2(win.width + 2 * wa, y)), engine::FadeTo::create(0, 0),
             engine::DelayTime::create(0.3f), engine::Place::create(home), engine::FadeTo::create(0.3f, 255)}));
    }
    const engine::Vec2 home(defenderPanelPos.x,
                            defenderPanelPos.y + (defenderPanel ? defenderPanel->getContentSize().height / 2 : 0));
    const float wd = defenderSprite ? defenderSprite->getContentSize().width : 0;
    const float y = defenderSprite ? defenderSprite->getPositionY() : 0;
    auto* clash = engine::CallFunc::create(this, engine::selector(&KeltoWarsProcessLayer::showCompleteFlash));
    auto* outcome = engine::CallFunc::create(this, engine::selector(&KeltoWarsProcessLayer::delayShowKeltoCompete));
    if (defenderSprite) {
        // The player, not the fighter, runs the hand-overs, so a fighter swapped out by a
        // squad change cannot take the phase with it.
        defenderSprite->runAction(engine::Sequence::create(
            {engine::MoveBy::create(0.2f, engine::Vec2(-wd / 2, 0)),
             engine::MoveBy::create(0.1f, engine::Vec2(wd / 2, 0)),
             engine::MoveTo::create(0.2f, engine::Vec2(win.width / 2, y)), engine::DelayTime::create(0.3f),
             engine::MoveTo::create(0.1f, engine::Vec2(-2 * wd, y)), engine::FadeTo::create(0, 0),
             engine::DelayTime::create(0.3f), engine::Place::create(home), engine::FadeTo::create(0.3f, 255)}));
    }
    // The clash comes at 0.5 s, when both fighters reach the middle, and the outcome at 1.8 s, 0.3
    // s after they are back home. Changing a duration in the fighters' sequences means changing
    // these waits too.
    runAction(
        engine::Sequence::create({engine::DelayTime::create(0.5f), clash, engine::DelayTime::create(1.3f), outcome}));
}

void KeltoWarsProcessLayer::delayShowKeltoCompete() {
    trace("duelOutcome");
    // Ends the buffs that last until the duel before its values are read.
    petAfterBuffFlash(1);
    const long a = fighterValue(0);
    const long d = fighterValue(1);
    // The lower value is taken from both sides: 250 against 180 leaves 70 and 0. In a tie m is 0,
    // so both labels stay as they are and phase_result alone decides who falls.
    const long m = a > d ? d : (a < d ? a : 0);
    setFighterValue(0, a - m, 1);
    setFighterValue(1, d - m, 1);
    after(0.3f, &KeltoWarsProcessLayer::showAfterSkills);
    setSkipEnabled(true);
}

void KeltoWarsProcessLayer::resultOfWars() {
    trace("resultOfWars");
    // Closing comes first because a knock-out arrives here with its cut-in still held in koFlash.
    closePetSkillEffect();
    dropSkillFlash();
    processKeys[12] = ReturnWarsProcessData::processKeyNames()[12];
    const Json::Value& result = kt::json::member(currentPhase(), "phase_result");
    // 0 means that the side's fighter fell; another value means that it stands. Both must be set
    // before petAfterBuffFlash(2), which ends the buffs of a fallen fighter by them.
    attackerPhaseResult = kt::json::toInt(kt::json::element(result, 0));
    defenderPhaseResult = kt::json::toInt(kt::json::element(result, 1));
    lastSquadTargets = Json::Value(Json::objectValue);
    // A fallen fighter loses the mark and is taken out of the squad as type -1. A survivor keeps
    // the mark into the next phase unless the side holds the shield.
    auto settle = [&](int side, int phaseResult, engine::RefPtr<MyFlashHelp>& mark) {
        if (phaseResult == 0) {
            if (mark) mark->removeFromParentAndCleanup(true);
            mark = nullptr;
            updateSquadList(side, -1, phaseFighters);
        } else if (mark && isHaveSkillId(side, kShield)) {
            mark->removeFromParentAndCleanup(true);
            mark = nullptr;
        }
    };
    settle(0, attackerPhaseResult, attackerStatusFlash);
    settle(1, defenderPhaseResult, defenderStatusFlash);
    // Runs after settle, whose shield test needs the buffs as they were during the phase.
    petAfterBuffFlash(2);
    showHeroSquadLifeNum();
    const int a = attackerPhaseResult;
    const int d = defenderPhaseResult;
    // With both standing there is no fall and no equipment step, so the phase index moves on here
    // instead of in equipSKillEnd.
    if (a != 0 && d != 0) {
        ++phaseIndex;
        after(1.0f, &KeltoWarsProcessLayer::showCloud);
        return;
    }
    // One side fell. The names follow the pointers: delayResultOfWars02 drops the actor, the
    // defender, and delayResultOfWars01 the target, the attacker.
    if (a != 0) {
        delayResultOfWars02();
        return;
    }
    if (d != 0) {
        delayResultOfWars01();
        return;
    }
    auto fadeShake = [](engine::Node* n, float wait, float fade) {
        if (!n) return;
        if (wait > 0) {
            n->runAction(engine::Sequence::create(
                {shakeAction(), engine::DelayTime::create(wait), engine::FadeOut::create(fade)}));
        } else {
            n->runAction(engine::Sequence::create({shakeAction(), engine::FadeOut::create(fade)}));
        }
    };
    // Both fell. delayResultOfWars01 and 02 each drop one fighter, so the cases below fade the
    // other one separately.
    const int at = attackerAfterSkillType;
    const int dt = defenderAfterSkillType;
    if (!attackerGreyed && !defenderGreyed && at == 0 && dt == 0) {
        fadeShake(targetSprite, 0.2f, 0.5f);
        delayResultOfWars02();
    } else if (!attackerGreyed && defenderGreyed && (at == 0 || at == 21) && dt == 10) {
        fadeShake(targetSprite, 0, 0.2f);
        // The attacker goes first and the greyed defender follows when that is over: 0.12 s of
        // shaking plus 0.2 s of fading makes 0.32 s. The next case is the mirror image.
        after(0.32f, &KeltoWarsProcessLayer::delayResultOfWars02);
    } else if (attackerGreyed && !defenderGreyed && at == 10 && dt == 0) {
        fadeShake(actorSprite, 0, 0.2f);
        after(0.32f, &KeltoWarsProcessLayer::delayResultOfWars01);
    } else {
        delayResultOfWars01();
    }
}

namespace {

void fall(KeltoWarsProcessLayer* p, engine::Node* fighter) {
    if (fighter)
        fighter->runAction(
            engine::Sequence::create({shakeAction(), engine::DelayTime::create(0.2f), engine::FadeOut::create(0.5f)}));
    // The layer runs the hand-over, so the phase goes on even without a fighter. The fall takes
    // 0.12 + 0.2 + 0.5 = 0.82 s, which leaves half a second before the equipment step at 1.32 s.
    p->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.32f),
         engine::CallFunc::create(p, engine::selector(&KeltoWarsProcessLayer::showEquipSkills))}));
}

}  // namespace

void KeltoWarsProcessLayer::delayResultOfWars01() {
    trace("attackerFalls");
    // On each way into resultOfWars the target is the attacker and the actor the defender, which
    // is why this pointer is the right one here.
    fall(this, targetSprite);
}

void KeltoWarsProcessLayer::delayResultOfWars02() {
    trace("defenderFalls");
    fall(this, actorSprite);
}

// ---- the after-battle step -----------------------------------------------------------------------

void KeltoWarsProcessLayer::showAfterSkills() {
    trace("showAfterSkills");
    const Json::Value& keys = ReturnWarsProcessData::processKeyNames();
    processKeys[10] = keys[10];
    processKeys[11] = keys[11];
    const Json::Value& phase = currentPhase();
    const Json::Value& skills = kt::json::member(phase, "afterBattle_skill");
    attackerAfterSkill = kt::json::toInt(kt::json::element(skills, 0));
    defenderAfterSkill = kt::json::toInt(kt::json::element(skills, 1));
    // This effect is laid out by receiver, unlike heros_skill_Effect: "attacker" holds what
    // happens to the attacker, entry 0 from its own skill and entry 1 from the opponent's.
    const Json::Value& effect = kt::json::member(phase, "heros_skill_Effect2");
    attackerAfterEffect = kt::json::member(effect, "attacker");
    defenderAfterEffect = kt::json::member(effect, "defender");
    attackerAfterFight();
}

void KeltoWarsProcessLayer::attackerAfterFight() {
    if (attackerAfterSkill == 0) {
        defenderAfterFight();
        return;
    }
    const int id = attackerAfterSkill;
    // Kept per side as well as in afterSkillType, because resultOfWars compares both sides' types
    // when both fighters fall.
    attackerAfterSkillType = skillInt(id, "type");
    afterSkillFightState(0, attackerAfterSkillType, skillInt(id, "position"), skillText(id, "name").c_str());
}

void KeltoWarsProcessLayer::defenderAfterFight() {
    if (defenderAfterSkill != 0) {
        const int id = defenderAfterSkill;
        defenderAfterSkillType = skillInt(id, "type");
        afterSkillFightState(1, defenderAfterSkillType, skillInt(id, "position"), skillText(id, "name").c_str());
        return;
    }
    // With no defender skill to set them, side, actor and target are put in the order resultOfWars
    // needs.
    actingSide = 1;
    actorSprite = defenderSprite;
    targetSprite = attackerSprite;
    resultOfWars();
}

void KeltoWarsProcessLayer::afterSkillFightState(int s, int type, int position, const char* name) {
    trace(s == 0 ? "attackerAfterSkill" : "defenderAfterSkill");
    dropSkillFlash();
    skillPosition = position;
    actingSide = s;
    showJieYin();
    if (MyFightNotice* notice = MyFightNotice::create(name, s)) addChild(notice, 2);
    actorSprite = s == 0 ? attackerSprite : defenderSprite;
    targetSprite = s == 0 ? defenderSprite : attackerSprite;
    pulse(actorSprite);
    afterSkillType = type;
    // Type 10 greys its caster. The flag is what resultOfWars later uses to choose which fighter
    // falls first.
    if (type == 10) {
        if (actorSprite) actorSprite->setColor(kGrey);
        (s == 0 ? attackerGreyed : defenderGreyed) = true;
    }
    after(1.0f, &KeltoWarsProcessLayer::delayAfterSkill_0);
}

void KeltoWarsProcessLayer::delayAfterSkill_0() {
    trace("applyAfterSkill");
    // actingSide was set a second earlier by afterSkillFightState. The skill id, the mark and the
    // effects are all chosen by it.
    const int s = actingSide;
    const int skill = s == 0 ? attackerAfterSkill : defenderAfterSkill;
    const std::string anime = skillText(skill, "anime");
    dropSkillFlash();
    skillFlash = BoFlash::create(anime == "60A" ? "80099_fire" : anime.c_str());
    if (skillFlash) {
        addChild(skillFlash.get());
        skillFlash->playTo("play");
    }
    // Type 21 shakes the caster and type 10 the opponent; other types shake nobody.
    if (afterSkillType == 21) shake(actorSprite);
    if (afterSkillType == 10) shake(targetSprite);
    if (skillFlash && skillPosition == 0 && actorSprite) skillFlash->setPosition(actorSprite->getPosition());
    if (skillFlash && skillPosition == 1 && targetSprite) skillFlash->setPosition(targetSprite->getPosition());
    // The mark goes on the caster's own fighter; the shield that stops it is the other side's.
    const bool shielded = isHaveSkillId(1 - s, kShield);
    engine::RefPtr<MyFlashHelp>& mark = s == 0 ? attackerStatusFlash : defenderStatusFlash;
    MyKeltoSprite* own = s == 0 ? attackerSprite : defenderSprite;
    if (marksTarget(afterSkillType) && !mark && !shielded) {
        mark = MyFlashHelp::create("41A", "play", own ? own->getPosition() : engine::Vec2(), false, own, this);
        if (mark) addChild(mark.get(), 2);
    }
    if (afterSkillType == 38 && !shielded)
        showSkillTimes(kt::json::intAt(kt::json::member(currentPhase(), "heros_skill_Times"), sideKey(s)));
    const long a0 = valueAt(attackerAfterEffect, 0);
    const long a1 = valueAt(attackerAfterEffect, 1);
    const long d0 = valueAt(defenderAfterEffect, 0);
    const long d1 = valueAt(defenderAfterEffect, 1);
    // The duel has already taken its share, so a further loss can go below zero: 70 with -100 is
    // shown as 0, not -30.
    auto floor0 = [](long v) { return v < 0 ? 0 : v; };
    if (s == 0) {
        // For an attacker's skill the attacker's change is entry 0 of its own list and the
        // defender's is entry 1 of the defender's list. With a0 = 20 and d1 = -30, 70 against 40
        // becomes 90 against 10.
        MyFightEffectNum::openHurtValue(0, static_cast<int>(a0), static_cast<int>(d1), nullptr);
        setFighterValue(1, floor0(fighterValue(1) + d1), 1);
        setFighterValue(0, floor0(fighterValue(0) + a0), 1);
        whenSkillFlashEnds(&KeltoWarsProcessLayer::defenderAfterFight);
    } else {
        MyFightEffectNum::openHurtValue(1, static_cast<int>(a1), static_cast<int>(d0), nullptr);
        setFighterValue(0, floor0(fighterValue(0) + a1), 1);
        setFighterValue(1, floor0(fighterValue(1) + d0), 1);
        // The defender's skill is the last of this step, so the phase result follows. For the
        // attacker's, the defender's turn comes next.
        whenSkillFlashEnds(&KeltoWarsProcessLayer::resultOfWars);
    }
}

// ---- the equipment step ------------------------------------------------------------------------

void KeltoWarsProcessLayer::showEquipSkills() {
    trace("showEquipSkills");
    petAfterBuffFlash(0);
    // A shield raised by equipment in the previous phase has held through this phase's pet, hero
    // and after-battle steps. It ends here, before this phase's equipment can raise a new one.
    attackerEquipShield = defenderEquipShield = false;
    const Json::Value& keys = ReturnWarsProcessData::processKeyNames();
    for (int k = 13; k <= 17; ++k) processKeys[k] = keys[k];
    const Json::Value& phase = currentPhase();
    const Json::Value& skills = kt::json::member(phase, "afterBattle_equipSkill");
    attackerEquipSkill = kt::json::toInt(kt::json::element(skills, 0));
    defenderEquipSkill = kt::json::toInt(kt::json::element(skills, 1));
    const Json::Value& effect = kt::json::member(phase, "equip_skill_Effect");
    attackerEquipEffect = kt::json::member(effect, "attacker");
    defenderEquipEffect = kt::json::member(effect, "defender");
    equipSkillTargets = kt::json::member(phase, "equip_skill_targets");
    const Json::Value& surplus = kt::json::member(phase, "equip_skill_surplus");
    // What each side has left after the equipment skills; equipSKillEnd uses it to see whether a
    // survivor falls after all.
    attackerEquipSurplus = kt::json::toInt(kt::json::element(surplus, 0));
    defenderEquipSurplus = kt::json::toInt(kt::json::element(surplus, 1));
    equipSkillPetTargets = kt::json::member(phase, "equip_skill_pet_targets");
    equipAttackerAfterFight();
}

void KeltoWarsProcessLayer::equipAttackerAfterFight() {
    // The same order as in the other steps: attacker, defender, then the end. A side with skill id
    // 0 is passed over without delay.
    if (attackerEquipSkill == 0) {
        equipDefenderAfterFight();
        return;
    }
    const int id = attackerEquipSkill;
    afterEquipSkillFightState(0, skillInt(id, "type"), skillInt(id, "position"), skillText(id, "name").c_str());
}

void KeltoWarsProcessLayer::equipDefenderAfterFight() {
    if (defenderEquipSkill == 0) {
        equipSKillEnd();
        return;
    }
    const int id = defenderEquipSkill;
    afterEquipSkillFightState(1, skillInt(id, "type"), skillInt(id, "position"), skillText(id, "name").c_str());
}

void KeltoWarsProcessLayer::afterEquipSkillFightState(int s, int type, int position, const char* name) {
    dropSkillFlash();
    actingSide = s;
    skillPosition = position;
    // Equipment skills are not played in the last phase.
    if (phaseIndex >= phaseCount() - 1) {
        equipSKillEnd();
        return;
    }
    trace(s == 0 ? "attackerEquipSkill" : "defenderEquipSkill");
    showEquipSkillJieYin();
    if (MyFightNotice* notice = MyFightNotice::create(name, s)) addChild(notice, 11);
    actorSprite = s == 0 ? attackerSprite : defenderSprite;
    targetSprite = s == 0 ? defenderSprite : attackerSprite;
    pulse(actorSprite);
    afterSkillType = type;
    after(1.0f, &KeltoWarsProcessLayer::delayAfterEquipSkill_0);
}

void KeltoWarsProcessLayer::showEquipSkillJieYin() {
    const engine::Size win = winSize();
    if (MyFlashHelp* seal =
            MyFlashHelp::create("69A", "play", engine::Vec2(win.width / 2, 0.55f * win.height), true, nullptr, this)) {
        addChild(seal, 10);
        seal->setScale(0.8f);
    }
}

void KeltoWarsProcessLayer::delayAfterEquipSkill_0() {
    trace("applyEquipSkill");
    const int s = actingSide;
    const int skill = s == 0 ? attackerEquipSkill : defenderEquipSkill;
    dropSkillFlash();
    // The animation name is used as it stands; the "60A" replacement of the other steps is not
    // made here.
    skillFlash = BoFlash::create(skillText(skill, "anime").c_str());
    const engine::Size win = winSize();
    if (skillFlash) {
        addChild(skillFlash.get());
        skillFlash->playTo("play");
        if (skillPosition == 1 && targetSprite) skillFlash->setPosition(targetSprite->getPosition());
        if (skillPosition == 2) skillFlash->setPosition(win.width / 2, win.height / 2);
        if (skillPosition == 0 && actorSprite) skillFlash->setPosition(actorSprite->getPosition());
    }
    const int type = afterSkillType;
    // Runs after the general placement, so types 92 and 95 can override the position taken from
    // the skill.
    switch (type) {
    case 92:
        if (skillFlash) {
            // Type 92 plays at the caster's own pets: lower right for the attacker, upper left for
            // the defender. Type 95 uses the opposite corners, since it acts on the other side's
            // pets.
            skillFlash->setPosition(s == 0 ? engine::Vec2(3 * win.width / 4, 10)
                                           : engine::Vec2(win.width / 4, win.height - 130));
        }
        updatePetList(s, 92, equipSkillPetTargets);
        break;
    case 93:
    case 99: updateSquadList(s, skillInt(skill, "type"), equipSkillTargets); break;
    // Raised now but meant for the next phase: isHaveSkillId counts it as the shield until
    // showEquipSkills clears it.
    case 94: (s == 0 ? attackerEquipShield : defenderEquipShield) = true; break;
    case 95:
        if (skillFlash) {
            skillFlash->setPosition(s == 0 ? engine::Vec2(win.width / 4, win.height - 150)
                                           : engine::Vec2(3 * win.width / 4, 10));
        }
        updatePetList(s, 95, equipSkillPetTargets);
        break;
    case 96: showThreeBom(); break;
    case 98:
        if (s == 0 && skillFlash) skillFlash->setScaleX(-1);
        break;
    default: break;
    }
    // Laid out by caster again: entry 0 for its own side and entry 1 for the opponent, both
    // signed.
    const Json::Value& e = s == 0 ? attackerEquipEffect : defenderEquipEffect;
    const long own = valueAt(e, 0);
    const long hit = valueAt(e, 1);
    const int other = 1 - s;
    MyFightEffectNum::openHurtValue(s, static_cast<int>(s == 0 ? own : hit), static_cast<int>(s == 0 ? hit : own),
                                    nullptr);
    long struck = fighterValue(other) + hit;
    // Type 96 leaves the opponent at least 1 where the sum would go negative: 40 with -100 gives
    // 1, while another type gives 0.
    if (struck < 0) struck = type == 96 ? 1 : 0;
    setFighterValue(other, struck, 1);
    const long kept = fighterValue(s) + own;
    setFighterValue(s, kept < 0 ? 0 : kept, 1);
    // After the attacker's skill the defender gets its turn; after the defender's the step closes.
    whenSkillFlashEnds(s == 0 ? &KeltoWarsProcessLayer::equipDefenderAfterFight
                              : &KeltoWarsProcessLayer::equipSKillEnd);
}

void KeltoWarsProcessLayer::equipSKillEnd() {
    trace("equipSKillEnd");
    dropSkillFlash();
    ++phaseIndex;
    // A side that won its duel but has nothing left after the equipment skills loses its fighter
    // too. A side with result 0 is left out because resultOfWars has already removed its fighter.
    if (attackerEquipSurplus == 0 && attackerPhaseResult > 0) updateSquadList(0, -1, phaseFighters);
    if (defenderEquipSurplus == 0 && defenderPhaseResult > 0) updateSquadList(1, -1, phaseFighters);
    // The wait gives the last effect time to be seen. It depends on the skill ids, so it also
    // applies in the last phase, where the skills are not played.
    if (attackerEquipSkill == 0 && defenderEquipSkill == 0) {
        showCloud();
    } else {
        after(1.0f, &KeltoWarsProcessLayer::showCloud);
    }
}
