// What the detail screen's buttons and icons do. Every action first checks what the client
// knows (star, star step, levels against the configuration) and shows exactly one toast or
// alert when it is not allowed; otherwise it sends the request or opens the screen that
// does the work. Screens that take over close this one; the sage art, the skill views and
// the drop sources open over it.
#include <string>

#include "Classes/UI/ScreenUI/Arenas/ReturnWorldWarPVPData.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemController.h"
#include "Classes/UI/ScreenUI/ScreenTraining/EquipEvolutionLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/EquipSkillIntroduce.h"
#include "Classes/UI/ScreenUI/ScreenTraining/EquipSkillLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/EvolutionLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ScreenHone.h"
#include "Classes/UI/ScreenUI/ScreenTraining/TrainingMagicLayer.h"
#include "Classes/UI/ScreenUI/Squads/ScreenEquip.h"
#include "Classes/UI/ScreenUI/Squads/ScreenMagicIntroduce.h"
#include "Classes/UI/ScreenUI/Squads/ScreenSkillIntroduce.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThingsDropLayer.h"
#include "Classes/UI/ScreenUI/Squads/ThingSkillPanels.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelTTF.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

namespace {

using kt::json::intAt;

constexpr const char* kClick = "sound/otherSound/os_1.mp3";
constexpr int kSageArtLevel = 60;

KTStatic* statics() { return KTStatic::shared(); }
ReturnBaseData* record() { return ReturnBaseData::instance(); }
int config(const char* section, const char* key) { return intAt(statics()->getConfigJson(section), key); }

void toast(int tipId) { ReturnCommandData::toastText(statics()->getTipByID(tipId)); }

// A refusal that names the level the player has to reach.
void toastLevel(int tipId, int level) {
    // The level fills the placeholder in the tip's text, so the tip passed here has to be one that
    // is written to take a value.
    ReturnCommandData::toastText(TMStringFromFormat(statics()->getTipByID(tipId), {std::to_string(level)}));
}

void alertLastStep(int tipId) {
    MyAlertView::openMyAlertView("", statics()->getTipByID(tipId).c_str(), nullptr, "sure", nullptr);
}

// Without a hub nothing is added and no error is raised, so a caller can't tell from here whether
// the screen was shown.
void push(engine::Layer* screen) {
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(screen);
}

}  // namespace

// Both references are needed because backDown runs in the middle: keep holds the new screen until
// the hub has it, and self holds this one until push returns. Once this method returns, this
// object may be gone, so callers must copy any member they still need beforehand.
void ScreenThings::replaceWith(engine::Layer* next) {
    engine::RefPtr<engine::Layer> keep(next);
    engine::RefPtr<ScreenThings> self(this);
    backDown();
    push(next);
}

// The drop list goes to the game layer instead of the hub's own screens, and backDown is not
// called, so the player comes back to this screen afterwards.
void ScreenThings::dropBtnDown(engine::Object*) {
    ScreenThingsDropLayer* drop = ScreenThingsDropLayer::create();
    drop->initWithData(kind, staticIndex);
    if (ScreenUI* hub = ScreenUI::existing()) hub->addGameLayerChild(drop);
}

// This only sends the request. The screen stays as it is until a message such as 84 closes it.
void ScreenThings::getDownButtDown(engine::Object*) {
    TMSound::shared()->playEffect(kClick);
    // The world-war squad edits its own group; 0 lets the request take the current one.
    const int group = pvpGroup != 0 ? ReturnWorldWarPVPData::shared()->currentGroup : 0;
    // pvpGroup only serves as a flag here. The number sent is the world-war data's current group,
    // so a pvpGroup of 2 with a current group of 1 sends 1.
    KTServerProtocol::sendProtocol_ip("ip", thingId, kind, 0, group);
}

// The reference to this object keeps teamShow, pvpGroup and the other members readable after
// backDown. The picker is held as well, until push hands it to the hub.
void ScreenThings::changeButtDown(engine::Object*) {
    TMSound::shared()->playEffect(kClick);
    engine::RefPtr<ScreenThings> keep(this);
    engine::RefPtr<ScreenEquip> picker(ScreenEquip::create());
    backDown();
    // The team view wins over the world-war group when both are set. It passes a fixed 2, the kind
    // refreshSkill takes for a hero, and is the one case that hands on a team slot and group.
    if (teamShow) picker->initScreenEquip(2, 4, 0, 0, nullptr, teamSlot, teamGroup, false, 0);
    else if (pvpGroup != 0) picker->initScreenEquip(kind, 7, 0, 0, nullptr, 0, 0, false, 0);
    else picker->initScreenEquip(kind, 0, 0, 0, nullptr, 0, 0, false, 0);
    push(picker.get());
}

void ScreenThings::strengThenButtDown(engine::Object*) {
    TMSound::shared()->playEffect(kClick);
    ScreenHone* hone = ScreenHone::instance();
    // The shared hone screen is filled from thing while this screen is still open, because
    // replaceWith may destroy the record's owner. The tutorial step that follows touches no member
    // for the same reason.
    hone->openScreenHone(kind, thing, 0);
    replaceWith(hone);
    TutorialManager::shared()->currentStateDone();
}

// The checks run from the piece to the player, and the first that fails ends the method. A
// three-star piece gets toast 50785 whatever the player's level, four stars is the lowest that
// passes, and a star step equal to the limit is already refused.
void ScreenThings::equipEvolutionButtDown(engine::Object*) {
    if (thingStar <= 3) return toast(50785);
    if (intAt(thing, "starStep") >= config("itemStep", "starlimit")) return alertLastStep(50788);
    const int level = config("itemStep", "openlevel");
    if (record()->getLevel() < level) return toastLevel(50115, level);
    replaceWith(EquipEvolutionLayer::createWithEquipId(thingId));
}

void ScreenThings::equipSkillButtDown(engine::Object*) {
    if (thingStar < config("itemtrain", "openstar")) return toast(50927);
    const int level = config("itemtrain", "openlevel");
    if (record()->getLevel() < level) return toastLevel(50929, level);
    const int itemId = thingId;  // this screen is gone once replaced
    EquipSkillLayer* screen = EquipSkillLayer::create();
    // initWithId runs after replaceWith, whose own reference has ended by then. This one keeps the
    // new screen alive even if there was no hub to take it.
    engine::RefPtr<EquipSkillLayer> keep(screen);
    replaceWith(screen);
    screen->initWithId(itemId);
}

// Here the order is the reverse of replaceWith: the panel is pushed first and this screen closes
// under it. The reference keeps this object valid until backDown has returned.
void ScreenThings::equipSkillDetail(engine::Object*) {
    engine::RefPtr<ScreenThings> keep(this);
    EquipSkillIntroduce* panel = EquipSkillIntroduce::create();
    panel->initSkillIntroduce(thingId);
    push(panel);
    backDown();
}

void ScreenThings::evolutionButtDown(engine::Object*) {
    if (thingStar <= 3) return toast(50497);
    if (intAt(thing, "starStep") >= config("randomSkill", "starStepMax")) return alertLastStep(50500);
    // This configuration entry is itself the number, not a section with keys, so it is converted
    // directly instead of through config().
    const int level = kt::json::toInt(statics()->getConfigJson("starStepLimtLevel"));
    if (record()->getLevel() < level) return toastLevel(50115, level);
    replaceWith(EvolutionLayer::createWithHeroId(thingId));
}

void ScreenThings::goToMagicLayer(engine::Object*) {
    const int style = intAt(thing, "card_style");
    // All these conditions share one toast. The star step must be exactly 2, and six stars and
    // card level 60 are the lowest that pass: a six-star card at step 2 and level 59 is refused,
    // and so is one at step 3.
    if (thing.isNull() || (style != -1 && style != -3) || thingStar <= 5 || intAt(thing, "starStep") != 2 ||
        intAt(thing, "card_level") < kSageArtLevel)
        return toast(50844);
    // Levels 0 to 3 can still be trained; from 4 on the request stops here.
    if (record()->getCardMagicLevel(thing) > 3) return toast(50855);
    const int level = config("skillStep", "openlevel");
    if (record()->getLevel() < level) return toastLevel(50115, level);
    engine::RefPtr<ScreenThings> keep(this);
    // create() takes no argument, so the card is handed over through the shared training data,
    // which has to be set first.
    ReturnTrainingData::shared()->magicCardId = intAt(thing, "card_id");
    if (TrainingMagicLayer* screen = TrainingMagicLayer::create()) push(screen);
    backDown();
}

void ScreenThings::magicButtDown(engine::Object*) {
    TMSound::shared()->playEffect(kClick);
    // Level 0 means there is no sage art to show yet, so the view needs at least level 1.
    if (record()->getCardMagicLevel(thing) < 1) return toast(50846);
    ScreenMagicIntroduce* sageArt = ScreenMagicIntroduce::create();
    sageArt->initSkillIntroduce(thing);
    push(sageArt);
}

void ScreenThings::compositeButtDown(engine::Object*) {
    if (intAt(thing, "gem_level") >= config("gem", "gemLevelMax")) return toast(50431);
    // thingId is read after backDown, so this object has to outlive its own closing.
    engine::RefPtr<ScreenThings> keep(this);
    backDown();
    KTGemController::shared()->openCompositeView(thingId);
}

void ScreenThings::onSlotButtonDown(engine::Object*) {
    engine::RefPtr<ScreenThings> keep(this);
    backDown();
    KTGemController::shared()->openInlayView(thingId);
}

// The tags act as the selection that skillIntroduce reads. Both are written on each tap so that
// only one icon holds 1, which means both icons must exist.
void ScreenThings::skillIconButt01Down(engine::Object*) {
    skill1Icon->setTag(1);
    skill2Icon->setTag(0);
    skillIntroduce();
}

void ScreenThings::skillIconButt02Down(engine::Object*) {
    skill1Icon->setTag(0);
    skill2Icon->setTag(1);
    skillIntroduce();
}

void ScreenThings::skillIntroduce() {
    TMSound::shared()->playEffect(kClick);
    // These two values matter only to the popup below. If neither icon is tagged they stay 0.
    int slot = 0, skill = 0;
    if (skill1Icon && skill1Icon->getTag() == 1) slot = 0, skill = skill1Id;
    else if (skill2Icon && skill2Icon->getTag() == 1) slot = 1, skill = skill2Id;
    ScreenUI* hub = ScreenUI::existing();
    if (!hub) return;
    // Callers 0 and 4 to 6 get a popup for the tapped skill alone, built from its id and
    // thingLevel. The others, such as the bag (1), open the full skill screen from the whole
    // record, whichever icon was tapped.
    if (caller == 0 || (caller >= 4 && caller <= 6)) {
        ThingSkillIntroduce* popup = ThingSkillIntroduce::create();
        popup->initThingSkillIntroduce(slot, thingLevel, skill);
        hub->addGameLayerChild(popup);
        return;
    }
    ScreenSkillIntroduce* skills = ScreenSkillIntroduce::create();
    skills->initSkillIntroduce(thing);
    hub->addScreenUiChild(skills);
}

void ScreenThings::refreshSkill(engine::Object*) {
    // 85 also tells of changed equipment; only a hero's own card is read back, so a piece's
    // record is never replaced by the card that happens to share its id.
    if (kind != 2 || thingId == 0) return;
    thing = record()->getCardJson(2, thingId);
    // The record counts skills from 0 and the members from 1, so the key skill1 belongs to
    // skill2Id.
    skill1Id = intAt(thing, "skill0");
    skill2Id = intAt(thing, "skill1");
    engine::MenuItem* icons[2] = {skill1Icon, skill2Icon};
    // Pointers to the members let the loop store the new label and mark back into this object.
    // Otherwise the members would keep pointing at removed nodes.
    engine::Node** names[2] = {&skill1NameLabel, &skill2NameLabel};
    engine::Sprite** marks[2] = {&skill1Mark, &skill2Mark};
    const int ids[2] = {skill1Id, skill2Id};
    for (int i = 0; i < 2; ++i) {
        auto* icon = dynamic_cast<engine::MenuItemSprite*>(icons[i]);
        // A slot with no skill, or without a sprite icon, is skipped and keeps its old picture,
        // label and mark.
        if (ids[i] == 0 || !icon) continue;
        const std::string picture = "buff_" + std::to_string(statics()->getCardJsonByInt(7, ids[i], "type")) + ".png";
        // Each state gets its own sprite, since a node can have only one parent.
        icon->setNormalImage(engine::Sprite::create(picture));
        icon->setSelectedImage(engine::Sprite::create(picture));
        if (*names[i]) (*names[i])->removeFromParentAndCleanup(true);
        engine::LabelTTF* name =
            BoFont::createStrokeAndShadow(statics()->getCardJsonByString(7, ids[i], "name").c_str(), engine::Size(0, 0),
                                          engine::TextHAlignment::Center, engine::TextVAlignment::Center, "FZYHJW.ttf",
                                          12, engine::Color3B(255, 255, 255), 1, engine::Color3B(0, 0, 0), 0, 0);
        name->setName("name");
        // The name is centred under the icon: on one 80 wide it sits at x 40, 10 below the bottom
        // edge.
        name->setPosition(icon->getContentSize().width / 2, -10);
        icon->addChild(name, 1);
        *names[i] = name;
        // A mark is replaced only where one was already shown. The new one takes its name, parent,
        // order, position and anchor from the old, which is therefore removed last. A skill of
        // level 2 loads skillMark_2.png.
        if (engine::Sprite* old = *marks[i]) {
            engine::Sprite* mark = engine::Sprite::create(
                "skillMark_" + std::to_string(intAt(statics()->getSkillMeta(ids[i]), "level")) + ".png");
            mark->setName(old->getName());
            old->getParent()->addChild(mark, old->getZOrder());
            mark->setPosition(old->getPosition());
            mark->setAnchorPoint(old->getAnchorPoint());
            old->removeFromParentAndCleanup(true);
            *marks[i] = mark;
        }
    }
}
