// The board around the two fighters: each side's squad (greyed while out of the fight,
// flashing when a step names it), names and alive counters, the fighters' stars, the pet
// rows, and the board's own effects (equipment damage numbers, the clash flash).
#include <algorithm>

#include "Classes/UI/ScreenUI/Arenas/ReturnWorldWarPVPData.h"
#include "Classes/UI/ScreenUI/Battle/KeltoWarsProcessLayer.h"
#include "Classes/UI/ScreenUI/Battle/MyPetSprite.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Campaigns/CoalitionBoss/ReturnCoalitionBossData.h"
#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossController.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/Actions.h"
#include "engine/LabelBMFont.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kAttackerColor(255, 242, 136);
const engine::Color3B kDefenderColor(70, 255, 248);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kGrey(110, 110, 110);

// Pet sprites are tagged from this value by zero-based index, while the store counts seats from 1.
// The sprite in seat 1 therefore carries tag 1000, which updatePetList finds as 1000 - 1 + 1.
constexpr int kPetTagBase = 1000;
constexpr int kWorldBossMode = 101;
constexpr int kUnionBossMode = 104;
constexpr int kWorldWarMode = 500;

ReturnWarsProcessData* store() { return ReturnWarsProcessData::shared(); }
engine::Size winSize() { return GameLayer::instance()->winSize; }
const char* sideKey(int side) { return side == 0 ? "attacker" : "defender"; }
const char* squadKey(int side) { return side == 0 ? "attacker_status" : "defender_status"; }

// Returns a reference into the battle record and not a copy, so a caller should not hold on to it
// while battleJson is being replaced.
const Json::Value& squadOf(int side) { return kt::json::member(store()->battleJson, squadKey(side)); }

// Accepts both forms a target list can take in the record: an array of ids, or one bare id. A null
// list matches nothing, not even id 0, so a side missing from the JSON neither greys nor flashes a
// card.
bool listed(const Json::Value& list, int id) {
    if (list.isArray()) {
        for (const Json::Value& v : list) {
            if (kt::json::toInt(v) == id) return true;
        }
        return false;
    }
    return !list.isNull() && kt::json::toInt(list) == id;
}

// Effect types that take heroes out of the fight or bring them back.
bool changesSquad(int type) {
    switch (type) {
    // -1 is not read from a skill: resultOfWars and equipSKillEnd pass it to take the phase's
    // fighter out of the squad.
    case -1:
    case 19:
    case 20:
    case 44:
    case 48:
    case 49:
    case 50:
    case 52:
    case 55:
    case 56:
    case 93:
    case 99: return true;
    default: return false;
    }
}

// Tells whether there is an id to hand to the store. An empty array, a bare 0, null, a string or
// an object counts as naming nobody, and updateSquadList then leaves the store as it is.
bool namesSomething(const Json::Value& list) {
    if (list.isArray()) return !list.empty();
    return (list.isNumeric() || list.isBool()) && kt::json::toInt(list) != 0;
}

}  // namespace

// ---- squads ------------------------------------------------------------------------------

void KeltoWarsProcessLayer::drawUpHeroSquad() { drawSquad(1); }
void KeltoWarsProcessLayer::drawDownHeroSquad() { drawSquad(0); }

void KeltoWarsProcessLayer::drawSquadsAndPets() {
    // The defender's frame doubles as the "already built" flag, so a second call adds nothing.
    if (defenderAvatarFrame) return;
    // The squads go first because drawSquad records leadCardSize, from which the heights of both
    // avatar frames below are worked out.
    drawUpHeroSquad();
    drawDownHeroSquad();
    const engine::Size win = winSize();
    defenderAvatarFrame = engine::Sprite::createWithName("zd_touxiangtuo_fang.png");
    defenderAvatarFrame->setPosition(defenderAvatarFrame->getContentSize().width / 2,
                                     win.height - 1.1f * leadCardSize.height);
    defenderHalf->addChild(defenderAvatarFrame);
    attackerAvatarFrame = engine::Sprite::createWithName("zd_touxiangtuo_gong.png");
    attackerAvatarFrame->setPosition(win.width - attackerAvatarFrame->getContentSize().width / 2,
                                     1.1f * leadCardSize.height);
    attackerHalf->addChild(attackerAvatarFrame);
    // The pets go last: their places are measured from the two avatar frames, which
    // showUserPetSquad uses without a null check.
    showUserPetSquad();
}

// Rebuilds one side's row from the store instead of changing cards in place, so callers update the
// store and lastSquadTargets first. The reference to the layer pointer lets the same code replace
// either side's member.
void KeltoWarsProcessLayer::drawSquad(int side) {
    engine::Layer*& squadLayer = side == 0 ? attackerSquadLayer : defenderSquadLayer;
    engine::Layer* half = side == 0 ? attackerHalf : defenderHalf;
    if (!half) return;
    if (squadLayer) squadLayer->removeFromParentAndCleanup(true);
    squadLayer = engine::Layer::create();
    half->addChild(squadLayer);
    const engine::Size win = winSize();
    const Json::Value& squad = squadOf(side);
    for (int i = 0; i < kt::json::size(squad); ++i) {
        PageOfCard* card =
            PageOfCard::create(2, 2, squad[i], false, 0, false, 0, PageOfCard::kNoGroup, true, false, -1, 0);
        // A card that can't be created leaves a gap. The index still advances, so the tags of the
        // later cards keep matching their places in the squad array.
        if (!card) continue;
        const engine::Size frame = card->frame ? card->frame->getContentSize() : card->getContentSize();
        if (side == 1) {
            // The defender's row runs leftwards from the lead card: with three cards the centres
            // are at 2.5, 1.5 and 0.5 frame widths from the left edge. The attacker's row mirrors
            // this from the right edge.
            card->setPosition(2.5f * frame.width - i * frame.width, win.height - 0.55f * frame.height);
        } else {
            card->setPosition(win.width - 2.5f * frame.width + i * frame.width, 0.55f * frame.height);
        }
        // The lead card is drawn 10% larger, but leadCardSize keeps the unscaled frame. That is
        // why drawSquadsAndPets multiplies the height by 1.1 to reach the card's far edge.
        if (i == 0) {
            card->setScale(1.1f);
            leadCardSize = frame;
        }
        // The tag is the squad index. aboutSquadBuff looks the card up by it, so the card must be
        // added before that call.
        squadLayer->addChild(card, 0, i);
        aboutSquadBuff(side, i, squadLayer);
    }
}

// Applies the two marks a redrawn card can carry. Being on the side's dead list greys it; being
// named in lastSquadTargets makes it flash. A hero who has just fallen gets both, since
// updateSquadList changes the store before it redraws.
void KeltoWarsProcessLayer::aboutSquadBuff(int side, int index, engine::Node* squadLayer) {
    auto* card = dynamic_cast<PageOfCard*>(squadLayer ? squadLayer->getChildByTag(index) : nullptr);
    if (!card) return;
    const int id = kt::json::intAt(kt::json::element(squadOf(side), index), "card_id");
    if (listed(kt::json::member(store()->deadUserJson, sideKey(side)), id)) card->setColor(kGrey);
    const Json::Value& targets = kt::json::member(lastSquadTargets, sideKey(side));
    if (!listed(targets, id)) return;
    if (card->selectionFrame) {
        card->selectionFrame->runAction(engine::Sequence::create(
            {engine::Show::create(), engine::DelayTime::create(0.8f), engine::Hide::create()}));
    }
    card->openCardEffect();
}

// ---- names and counters --------------------------------------------------------------------

void KeltoWarsProcessLayer::showUserBaseData() {
    // Builds the counters and names around the stage icons, which must exist already. The labels
    // get their text and places from showHeroSquadLifeNum, so all four have to be created before
    // that call.
    const engine::Size icon = defenderStageIcon->getContentSize();
    const engine::Vec2 dIcon = defenderStageIcon->getPosition();
    const engine::Vec2 aIcon = attackerStageIcon->getPosition();

    defenderAliveLabel = engine::LabelTTF::create("0", kFont, 18);
    defenderAliveLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    defenderAliveLabel->setColor(kDefenderColor);
    defenderHalf->addChild(defenderAliveLabel);
    defenderTotalLabel = engine::LabelTTF::create("/0", kFont, 14.4f);
    defenderTotalLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    defenderTotalLabel->setColor(kDefenderColor);
    defenderHalf->addChild(defenderTotalLabel);

    attackerTotalLabel = engine::LabelTTF::create("/0", kFont, 14.4f);
    attackerTotalLabel->setAnchorPoint(engine::Vec2(1, 0.5f));
    attackerTotalLabel->setColor(kAttackerColor);
    attackerHalf->addChild(attackerTotalLabel);
    attackerAliveLabel = engine::LabelTTF::create("0", kFont, 18);
    attackerAliveLabel->setAnchorPoint(engine::Vec2(1, 0.5f));
    attackerAliveLabel->setColor(kAttackerColor);
    attackerHalf->addChild(attackerAliveLabel);
    showHeroSquadLifeNum();

    const Json::Value& user = kt::json::member(store()->battleJson, "user_data");
    // A name missing from the record shows as question marks instead of an empty label.
    auto nameOf = [&user](const char* key) {
        return kt::json::has(user, key) ? kt::json::stringAt(user, key) : std::string("?????");
    };
    engine::LabelTTF* attackName =
        BoFont::createStroke(nameOf("attack_name").c_str(), kFont, 14.4f, kAttackerColor, 1, kBlack);
    attackName->setAnchorPoint(engine::Vec2(0, 0.5f));
    attackName->setPosition(aIcon.x - icon.width, aIcon.y + icon.height);
    attackerHalf->addChild(attackName);
    engine::LabelTTF* defendName =
        BoFont::createStroke(nameOf("defend_name").c_str(), kFont, 14.4f, kDefenderColor, 1, kBlack);
    defendName->setAnchorPoint(engine::Vec2(0, 0.5f));
    defendName->setPosition(dIcon.x, dIcon.y - icon.height);
    defenderHalf->addChild(defendName);

    // From here on the server tags are built, and they belong to the world war mode alone. They
    // are placed relative to the two name labels made above.
    if (GameLayer::instance()->battleMode != kWorldWarMode) return;
    ReturnWorldWarPVPData* worldWar = ReturnWorldWarPVPData::shared();
    engine::LabelTTF* attackTag = BoFont::createStroke(
        ReturnWorldWarPVPData::getServerId(worldWar->attackServerId).c_str(), kFont, 12, kAttackerColor, 1, kBlack);
    attackTag->setAnchorPoint(engine::Vec2(1, 0.5f));
    attackTag->setPosition(aIcon.x, attackName->getPositionY() + icon.height / 2);
    attackTag->setName("attackerServerTag");
    attackerHalf->addChild(attackTag);
    engine::LabelTTF* defendTag = BoFont::createStroke(
        ReturnWorldWarPVPData::getServerId(worldWar->defendServerId).c_str(), kFont, 12, kDefenderColor, 1, kBlack);
    defendTag->setAnchorPoint(engine::Vec2(0, 0.5f));
    defendTag->setPosition(defendName->getPositionX(), defendName->getPositionY() - icon.height / 2);
    defendTag->setName("defenderServerTag");
    defenderHalf->addChild(defendTag);
}

// Subtracts list lengths and does not compare ids, so an id listed twice as dead would count
// twice. The result can drop below zero; the callers clamp it or test for it.
int KeltoWarsProcessLayer::getAliveHeroCount(int side) const {
    return kt::json::size(squadOf(side)) - kt::json::size(kt::json::member(store()->deadUserJson, sideKey(side)));
}

void KeltoWarsProcessLayer::showHeroSquadLifeNum() {
    // The squad steps call this too, so it does nothing until the alive labels have been built.
    if (!attackerAliveLabel || !defenderAliveLabel) return;
    // The texts are set before the positions because the second label of each pair is placed by
    // the width of the first.
    attackerAliveLabel->setString(TMFormat("%i", std::max(0, getAliveHeroCount(0))));
    attackerTotalLabel->setString(TMFormat("/%i", kt::json::size(squadOf(0))));
    defenderAliveLabel->setString(TMFormat("%i", std::max(0, getAliveHeroCount(1))));
    defenderTotalLabel->setString(TMFormat("/%i", kt::json::size(squadOf(1))));

    // The defender's counter runs right from its stage icon, the attacker's ends at its icon.
    const engine::Size icon = defenderStageIcon->getContentSize();
    const engine::Vec2 dIcon = defenderStageIcon->getPosition();
    defenderAliveLabel->setPosition(dIcon.x + icon.width, dIcon.y);
    defenderTotalLabel->setPosition(dIcon.x + icon.width + defenderAliveLabel->getContentSize().width, dIcon.y);
    const engine::Vec2 aIcon = attackerStageIcon->getPosition();
    // Both attacker labels are anchored on the right, so the row is built from the icon outwards:
    // the total ends one icon width left of the icon and the alive count ends where the total
    // begins. For 3 of 5 this reads "3/5".
    attackerTotalLabel->setPosition(aIcon.x - icon.width, aIcon.y);
    attackerAliveLabel->setPosition(aIcon.x - icon.width - attackerTotalLabel->getContentSize().width, aIcon.y);
}

// ---- stars -----------------------------------------------------------------------------------

void KeltoWarsProcessLayer::showUserStars() {
    // The old layer goes with its stars and badges, so a call for a new phase starts from nothing.
    if (starsLayer) starsLayer->removeFromParentAndCleanup(true);
    starsLayer = engine::Layer::create();
    addChild(starsLayer, 1);
    const engine::Size win = winSize();
    for (int side = 0; side < 2; ++side) {
        // phaseFighters holds one card id per side. The store turns it into the card's hero table
        // index and its star step.
        const int cardId = kt::json::intAt(phaseFighters, sideKey(side));
        const int index = store()->getUserSquadValueInt(side, "card_id", cardId, "card_index");
        const int step = store()->getUserSquadValueInt(side, "card_id", cardId, "starStep");
        // The hero table's star count; a hero has a handful of stars at most.
        const int stars = std::clamp(KTStatic::shared()->getCardJsonByInt(2, index, "star"), 0, 10);
        engine::Sprite* panel = side == 0 ? attackerPanel : defenderPanel;
        const float y = panel->getPositionY() + panel->getContentSize().height / 2;
        float lastX = 0;
        float starWidth = 0;
        for (int k = 0; k < stars; ++k) {
            engine::Sprite* star = engine::Sprite::createWithName("squadHeadStar.png");
            starWidth = star->getContentSize().width;
            // The attacker's stars run right from one star width. The defender's start two star
            // widths from the right edge, at width - 2w, then width - 3w, which keeps the corner
            // clear for the step badge.
            lastX = side == 0 ? (k + 1) * starWidth : win.width - (2 + k) * starWidth;
            star->setPosition(lastX, y);
            // With at most 10 stars a side the tags are 0 to 9 for the attacker and 100 to 109 for
            // the defender, so they can't collide.
            star->setTag(side * 100 + k);
            starsLayer->addChild(star);
        }
        if (step < 1) continue;
        engine::Sprite* badge = engine::Sprite::createWithName(TMFormat("kp_%i.png", step));
        const float bw = badge->getContentSize().width;
        // The attacker's badge follows the last star. Without stars lastX is still 0 and the badge
        // sits one badge width from the edge.
        badge->setPosition(side == 0 ? lastX + bw : win.width - bw / 2, y);
        badge->setName(side == 0 ? "attackerStarStep" : "defenderStarStep");
        starsLayer->addChild(badge);
    }
}

// ---- pets ------------------------------------------------------------------------------------

void KeltoWarsProcessLayer::showUserPetSquad() {
    bool attackerShown = true;
    bool defenderShown = true;
    const int mode = GameLayer::instance()->battleMode;
    // In the two boss modes one side's pets are hidden. Boss type 1 shows the attacker's pets,
    // another type the defender's. The two modes get the type from different sources.
    if (mode == kWorldBossMode || mode == kUnionBossMode) {
        const int type = mode == kWorldBossMode
                             ? KTBossController::shared()->queryWorldBossType()
                             : kt::json::intAt(ReturnCoalitionBossData::shared()->bossState, "boss_type");
        attackerShown = type == 1;
        defenderShown = type != 1;
    }
    for (int side = 1; side >= 0; --side) {
        engine::Layer* half = side == 0 ? attackerHalf : defenderHalf;
        engine::Sprite* frame = side == 0 ? attackerAvatarFrame : defenderAvatarFrame;
        const Json::Value seats = store()->getWarsPetSquad(side);
        const engine::Size fs = frame->getContentSize();
        const float left = frame->getPositionX() - fs.width / 2 - (side == 0 ? 10 : 0);
        for (int j = 0; j < kt::json::size(seats); ++j) {
            MyPetSprite* pet = MyPetSprite::createMyPetSprite(kt::json::toInt(seats[j]));
            if (!pet) continue;
            const engine::Size size = pet->getContentSize();
            // Pets stand 1.1 widths apart: with a width of 100 the first is at left + 130 and the
            // second at left + 240.
            const float x = left + 1.3f * size.width + 1.1f * j * size.width;
            // Anchored at the feet: the defender's hang below its frame, the attacker's stand on it.
            const float y =
                side == 1 ? frame->getPositionY() - fs.height / 2 - size.height : frame->getPositionY() + fs.height / 2;
            pet->setPosition(x, y);
            // Hidden pets are still created and tagged, so the steps that look a pet up by seat
            // find it in boss modes as well.
            pet->setVisible(side == 0 ? attackerShown : defenderShown);
            half->addChild(pet, 1, kPetTagBase + j);
        }
    }
}

void KeltoWarsProcessLayer::updatePetList(int side, int type, const Json::Value& targets) {
    if (side != 0 && side != 1) return;
    if (type != 92 && type != 95) return;
    // 92 revives the acting side's pets, 95 seals the other side's.
    const int petSide = type == 92 ? side : 1 - side;
    engine::Layer* half = petSide == 0 ? attackerHalf : defenderHalf;
    // The list is filed under the side that cast the skill, even when the pets belong to the
    // opponent. For an attacker's 95 the ids come from "attacker" but the seats and sprites are
    // the defender's.
    const Json::Value& list = kt::json::member(targets, sideKey(side));
    for (int i = 0; i < kt::json::size(list); ++i) {
        const int seat = store()->getWarsPetSeat(petSide, kt::json::toInt(list[i]));
        // A pet without a seat has no sprite to change.
        auto* pet = seat > 0 ? dynamic_cast<MyPetSprite*>(half->getChildByTag(kPetTagBase - 1 + seat)) : nullptr;
        if (!pet) continue;
        if (type == 92) {
            pet->showRevive();
        } else {
            pet->setPetShowBack();
        }
    }
}

// ---- squad changes -----------------------------------------------------------------------------

int KeltoWarsProcessLayer::updateSquadList(int side, int type, const Json::Value& targets) {
    // Cleared before the early returns, so that a skill which leaves the squad alone can't make
    // the previous step's targets flash on the next redraw.
    lastSquadTargets = Json::Value(Json::objectValue);
    if (side != 0 && side != 1) return 0;
    // The return value is the side's current hero skill id, whether or not the squad changes. The
    // hero steps store it as castSkillId and read the animation from it.
    const int result = side == 0 ? attackerHeroSkill : defenderHeroSkill;
    if (!changesSquad(type)) return result;
    // Kind 1 marks the fighter lost in the duel, given as type -1; squad changes made by skills
    // are kind 0.
    const int kind = type == -1 ? 1 : 0;
    // Must be set before drawSquad, which reads it to decide which cards flash.
    lastSquadTargets = targets;
    const Json::Value& list = kt::json::member(targets, sideKey(side));
    if (namesSomething(list)) {
        // The two equipment types go through their own store call. The other types, including the
        // fallen fighter's -1, share setUserSquad.
        if (type == 93 || type == 99) {
            store()->setUserSquad_EquipSkill(side, kind, list);
        } else {
            store()->setUserSquad(side, kind, list);
        }
    }
    // Counter and row are refreshed after the store has changed, and also when the list named
    // nobody, so the board follows the store in both cases.
    showHeroSquadLifeNum();
    drawSquad(side);
    return result;
}

// ---- effects on the board ---------------------------------------------------------------------

void KeltoWarsProcessLayer::showThreeBom() {
    // Shows the damage of an equipment skill on the opponent's heroes. It reads entry 1 of the
    // acting side's effect, so delayAfterEquipSkill_0 calls it with actingSide and the effects
    // already set.
    if (actingSide != 0 && actingSide != 1) return;
    const Json::Value& effect = actingSide == 0 ? attackerEquipEffect : defenderEquipEffect;
    const int value = kt::json::toInt(kt::json::element(effect, 1));
    const int hit = getAliveHeroCount(1 - actingSide);
    // No number appears for zero damage or when the opponent has nobody left. The fighter who fell
    // in this phase is off the count by now, because resultOfWars updates the squad before the
    // equipment step.
    if (value == 0 || hit <= 0) return;
    const engine::Size win = winSize();
    // Widened before negating, since the lowest int has no positive counterpart. The format writes
    // the minus sign, so -250 is shown as "-250" and not "--250".
    const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
    // One number per living opponent, up to three: with two alive, two labels.
    for (int m = 0; m < std::min(hit, 3); ++m) {
        engine::LabelBMFont* label =
            engine::LabelBMFont::create(TMFormat("-%lld", magnitude), "buld_hongsegongfang.fnt");
        label->setScale(0.5f);
        if (actingSide == 1) {
            // The defender's hits land on the attacker's row at the bottom, 60 apart and running
            // right from the middle. The attacker's land at the top left, at x 150, 90 and 30.
            label->setPosition(win.width / 2 + 7 + 60 * m, 30);
        } else {
            label->setPosition(150 - 60 * m, win.height - 50);
        }
        label->setName("equipDamage");
        addChild(label, 3);
        // The three tracks run side by side for 0.9 s each: grow, hold and shrink; rise, hold and
        // rise; then the fade in the last 0.3 s.
        label->runAction(engine::Spawn::create(
            {engine::Sequence::create({engine::ScaleTo::create(0.3f, 0.8f), engine::DelayTime::create(0.3f),
                                       engine::ScaleTo::create(0.3f, 0.5f)}),
             engine::Sequence::create({engine::MoveBy::create(0.3f, engine::Vec2(0, 10)),
                                       engine::DelayTime::create(0.3f),
                                       engine::MoveBy::create(0.3f, engine::Vec2(0, 10))}),
             engine::Sequence::create({engine::DelayTime::create(0.6f), engine::FadeOut::create(0.3f)})}));
    }
}

void KeltoWarsProcessLayer::showCompleteFlash() {
    // showKeltoCompete times this call for the moment the fighters meet in the middle, 0.5 s after
    // they start to move.
    TMSound::shared()->playEffect("sound/otherSound/os_18.mp3", false);
    const engine::Size win = winSize();
    MyFlashHelp* flash =
        MyFlashHelp::create("22C", "play", engine::Vec2(win.width / 2, win.height / 2), true, nullptr, this);
    if (flash) addChild(flash, 5);
    // The hub may not exist, and then the clash plays without the screen shake.
    if (ScreenUI* hub = ScreenUI::existing()) hub->screenShakingOn();
}
