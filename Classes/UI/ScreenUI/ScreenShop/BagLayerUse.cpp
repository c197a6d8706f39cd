// Using an item from the bag: the road of each item type ("ie", another feature's screen,
// a question or a refusal first), and the displays of what an "ie" reply gained.
#include <string>
#include <vector>

#include "Classes/UI/Login/ResetNameLayer.h"
#include "Classes/UI/ScreenUI/Campaigns/Practice/PracticeTaskShop.h"
#include "Classes/UI/ScreenUI/ReturnActivityData.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemController.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"
#include "Classes/UI/ScreenUI/ScreenShop/BagLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTBoxLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnUseItemData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/BodyArtInheritLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ChangeAttLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CombineLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/EquipEvolutionLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/EquipSkillLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/EvolutionLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/PotentialGraftLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnEquipSkillData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/TrainingLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/TrainingMagicLayer.h"
#include "Classes/UI/ScreenUI/Squads/SetSquadLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "engine/Log.h"
#include "framework/TMUtils.h"

namespace {

using kt::json::intAt;

constexpr int kHolidayActivity = 23;
constexpr int kSecondsADay = 86400;

ReturnBaseData* record() { return ReturnBaseData::instance(); }
KTStatic* statics() { return KTStatic::shared(); }
std::string tip(int id) { return statics()->getTipByID(id); }

void push(engine::Layer* screen) { ScreenUI::instance()->addScreenUiChild(screen); }

// Below the level the configuration asks, a toast of the tip with that level.
bool levelReached(int required, int tipId) {
    // Reaching the level exactly is enough: with 20 required, level 20 passes, while level 19 gets
    // the toast naming 20 and false.
    if (record()->getLevel() >= required) return true;
    ReturnCommandData::toastText(TMStringFromFormat(tip(tipId), {std::to_string(required)}));
    return false;
}

bool levelReached(const char* section, const char* key, int tipId) {
    return levelReached(intAt(statics()->getConfigJson(section), key), tipId);
}

void useCount(int id, int count) { KTServerProtocol::sendProtocol_useItem(id, count); }

// The tag decides what the answer does in AlertViewButtDown. An empty tag matches no branch there,
// so such an alert is a plain notice. Without cancel, a null label is passed for the second
// button.
void alert(const char* tag, const std::string& text, MyAlertViewDelegate* delegate, bool withCancel = true) {
    MyAlertView::openMyAlertView(tag, text.c_str(), delegate, "sure", withCancel ? "cancel" : nullptr);
}

bool isEnergyItem(int index) { return index == 47100 || index == 47101 || index == 47135; }
bool isStaminaItem(int index) { return index == 47102 || index == 47103; }

}  // namespace

// Finds the first owned entry with usingItemIndex and uses one of it. The search is made when the
// use happens, so after an alert it works on the record as it then stands, and does nothing if no
// such entry is left.
void BagLayer::useOneOfIndex() {
    for (const Json::Value* item : record()->getItemCardData()) {
        if (intAt(*item, "props_index") == usingItemIndex) {
            useCount(intAt(*item, "props_id"), 1);
            return;
        }
    }
}

// The button's tag is the props_id of the owned entry. The static table gives the type, and the
// type picks the road: send at once, open another screen, or ask first. A sender that is not a
// node is ignored.
void BagLayer::useItem(engine::Object* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    const int id = button->getTag();
    const Json::Value& owned = record()->getCardJson(4, id);
    // Stored before any alert opens, since the answer arrives in a later call and useOneOfIndex
    // has only this member to tell which item was meant.
    usingItemIndex = intAt(owned, "props_index");
    const int type = statics()->getCardJsonByInt(4, usingItemIndex, "type");
    engine::log("id is %d", id);
    // These four types are stopped while tooManyCards holds, before anything is sent. Agreeing to
    // the alert opens another tab through showKtTab and does not resume the use.
    if ((type == 5 || type == 6 || type == 11 || type == 34) && statics()->tooManyCards()) {
        alert("50381", tip(50378) + tip(50381), this);
        return;
    }
    // The typed count matters only where n is passed on. The roads through useOneOfIndex, and type
    // 47, use one item whatever was typed.
    const int n = typedCount();
    switch (type) {
    case 2:
        if (isEnergyItem(usingItemIndex) || isStaminaItem(usingItemIndex)) {
            const bool energy = isEnergyItem(usingItemIndex);
            const int now = energy ? record()->getEnergy() : record()->getStamina();
            const int most = energy ? record()->getCurrentLevelMaxEnergy() : record()->getCurrentLevelMaxStamina();
            // A full or overfull gauge refuses the item: 120 of 120 is stopped, 119 of 120 goes
            // on. The empty tag makes this a notice with no follow-up.
            if (now >= most) {
                alert("", tip(energy ? 50125 : 50126), this, false);
            } else if (statics()->getConfigData(energy ? "energyItemLimit" : "staminaItemLimit") -
                           record()->getItemUsedToday(energy ? 1 : 2) >
                       0) {
                useCount(id, n);
            } else {
                // This tag does have a branch in the router: closing the alert with its button can
                // lead to the VIP question.
                alert("50119", tip(50119), this, false);
            }
        } else {
            engine::log("TODO, item is ITEM_TYPE_RECOVER unknown %d", id);
            // An index of this type that is neither energy nor stamina is still sent, without the
            // gauge and daily limit tests.
            useCount(id, n);
        }
        break;
    case 3:
    case 5:
    case 6:
    case 7:
    case 11:
    case 19:
    case 34:
    // These types need no screen or question. Types 5, 6, 11 and 34 reach this line only after
    // passing the card room test above.
    case 100: useCount(id, n); break;
    case 10: push(KTBoxLayer::create()); break;
    case 12:
        if (levelReached("train", "levellimt", 50115)) {
            TrainingLayer* training = TrainingLayer::instance();
            training->initTrainingLayer();
            push(training);
        }
        break;
    case 14:
        if (levelReached("train", "randomTypeLevelLimit", 50115)) push(ChangeAttLayer::create());
        break;
    case 15:
        if (levelReached("pvp", "splitBattleLevelLimit", 50115)) {
            // The question is asked only while avoidWarActive is set. Both roads end in
            // useOneOfIndex, at once or after the answer.
            if (ReturnUpdateSplitsData::shared()->avoidWarActive) {
                alert("50354", tip(50354), this);
            } else {
                useOneOfIndex();
            }
        }
        break;
    case 18: KTGemController::shared()->openCompositeView(0); break;
    case 20:
        // This level is a plain configuration value rather than a key inside a section, so it is
        // converted here and given to the other levelReached.
        if (levelReached(kt::json::toInt(statics()->getConfigJson("starStepLimtLevel")), 50115))
            push(EvolutionLayer::createWithHeroId(0));
        break;
    case 22:
        if (levelReached("itemtrain", "openlevel", 50929)) {
            // The shared data outlives the screen, so the id is set to 0 to keep one left by an
            // earlier visit from carrying over. Types 37, 38 and 39 clear their ids for the same
            // reason.
            ReturnEquipSkillData::shared()->currentItemId = 0;
            EquipSkillLayer* screen = EquipSkillLayer::create();
            push(screen);
            screen->initWithId(0);
        }
        break;
    case 25: ResetNameLayer::creatLayerAndAddScreen(); break;
    case 27:
        // The formation screen opens on its love-room tab once "rc" says what is unlocked.
        SetSquadLayer::selectTab = 2;
        push(SetSquadLayer::create());
        KTServerProtocol::sendUnlockPos();
        break;
    case 35:
        if (levelReached("itemStep", "openlevel", 50115)) push(EquipEvolutionLayer::createWithEquipId(0));
        break;
    case 36:
        if (levelReached("magicRaid", "openlevel", 50115)) push(PracticeTaskShop::create());
        break;
    case 37:
        if (levelReached("skillStep", "openlevel", 50115)) {
            ReturnTrainingData::shared()->magicCardId = 0;
            // The screen is pushed only if create() gave one.
            if (TrainingMagicLayer* screen = TrainingMagicLayer::create()) push(screen);
        }
        break;
    case 38:
        if (levelReached("train", "levellimt", 50115)) {
            ReturnTrainingData::shared()->graftSourceId = 0;
            ReturnTrainingData::shared()->graftTargetId = 0;
            push(PotentialGraftLayer::create());
        }
        break;
    case 39:
        if (levelReached("train", "levellimt", 50115)) {
            ReturnTrainingData::shared()->inheritSourceId = 0;
            ReturnTrainingData::shared()->inheritTargetId = 0;
            push(BodyArtInheritLayer::create());
        }
        break;
    case 40: KTGemController::shared()->openFuseView(); break;
    // The remaining time changes only the wording. Both texts share one tag, so agreeing uses one
    // item either way.
    case 41: alert("useNoExpCrad", tip(record()->getNoExpRewardTimeLeft() > 0 ? 50981 : 50982), this); break;
    case 42:
        // The activity is tested before the level, so a player below the level also sees the
        // closed notice while it is off. That notice has no delegate, and its answer never reaches
        // the router.
        if (!ReturnActivityData::shared()->isActivityOn(kHolidayActivity)) {
            MyAlertView::openMyAlertView("", tip(50651).c_str(), nullptr, "sure", nullptr);
        } else if (levelReached("christmas", "openlevel", 50804)) {
            KTServerProtocol::sendProtocol_ar();
        }
        break;
    case 45: {
        // For this type the static entry's para1 is the pet whose skin time is looked up.
        const int pet = statics()->getCardJsonByInt(4, usingItemIndex, "para1");
        // A skin still running at the current server time gets a different question from one that
        // has ended or was never active. Agreeing to either uses one item.
        if (record()->getCurrentServerTime() < record()->getPetSkinEndTime(pet)) {
            alert("50991", tip(50991), this);
        } else {
            // Whole days only: 604800 seconds gives 7, and 100000 gives 1 because the division
            // drops the rest.
            const int days = intAt(statics()->getConfigJson("pet"), "skinlasttime") / kSecondsADay;
            alert("50990", TMStringFromFormat(tip(50990), {std::to_string(days)}), this);
        }
        break;
    }
    case 46:
        if (levelReached("worldwar", "openlevel", 51028)) {
            // The count is stored before the request goes out, so it is already in place when the
            // reply comes.
            ReturnUseItemData::shared()->worldWarItemCount = n;
            useCount(id, n);
        }
        break;
    case 47: useCount(id, 1); break;
    case 99:
        if (levelReached("train", "randomTypeLevelLimit", 50115)) {
            CombineLayer* synthesis = CombineLayer::create();
            push(synthesis);
            synthesis->setPage(3);  // the become-god page, when the screen has one
        }
        break;
    // A type with no case ends here silently, with nothing sent and no toast.
    default: break;
    }
}

// ---- what an "ie" reply gained --------------------------------------------------------------------

void BagLayer::showGains(const Json::Value& list, int kind, const char* idKey, const char* countKey,
                         const char* extraKey) {
    // Turns the reply's list into rewards for one display. A null countKey means 1 of each and a
    // null extraKey means 0, so a hero entry with card_index 7 becomes {2, 7, 1, 0}. A list that
    // is not an array gives an empty set.
    auto* rewards = new std::vector<KTReward>();
    if (list.isArray()) {
        for (const Json::Value& e : list) {
            rewards->push_back(
                {kind, intAt(e, idKey), countKey ? intAt(e, countKey) : 1, extraKey ? intAt(e, extraKey) : 0});
        }
    }
    if (KTRewardLayer* display = KTRewardLayer::createWithRewards(rewards))
        ScreenUI::instance()->addGameLayerChild(display);
    // Goes through the same handler as a press on the item tab, whichever tab was open, and does
    // so even when no display could be made.
    onTabClick(itemTabButton);
}

// This and the three callbacks below differ only in list, kind and keys. Each reads
// ReturnUseItemData, so the reply must have been stored there before the callback runs.
void BagLayer::useItemGotHeroCallbackFromServer(engine::Object*) {
    showGains(ReturnUseItemData::shared()->addedCards, 2, "card_index", nullptr, nullptr);
}

void BagLayer::useItemGotSplitsCallbackFromServer(engine::Object*) {
    // The only kind with an extra value: newSplitID travels with each monster_index.
    showGains(ReturnUseItemData::shared()->addedSplits, 3, "monster_index", nullptr, "newSplitID");
}

void BagLayer::useItemGotGemsCallbackFromServer(engine::Object*) {
    showGains(ReturnUseItemData::shared()->addedGems, 9, "gem_index", nullptr, nullptr);
}

void BagLayer::useItemGotItemCallbackFromServer(engine::Object*) {
    // Items are the one kind that stacks, so the count is read from the entry, and it is the
    // number added rather than the total owned.
    showGains(ReturnUseItemData::shared()->addedItems, 4, "props_index", "props_count_added", nullptr);
}
