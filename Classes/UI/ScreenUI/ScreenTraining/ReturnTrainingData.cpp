/*
 * Applies the hero-card growth replies to the player's record and works out how many potential
 * points a graft passes on. Sending a request copies the choice fields into a queue per reply
 * code; its reply takes the oldest copy, or the current fields when none waits, while the body-art
 * reply names its own card. A reader with a stream checks its fixed ints before it takes the copy
 * or writes. The training screen is told of a result only if it is on stage. The graft calculation
 * stands apart and changes nothing.
 */
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"

#include <algorithm>
#include <cmath>

#include "Classes/UI/ScreenUI/ScreenTraining/GrowthReplies.h"
#include "Classes/UI/ScreenUI/ScreenTraining/TrainingLayer.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "framework/KTMessages.h"
#include "framework/TMStream.h"

namespace {

using kt::growth::hasInts;
using kt::growth::post;
using kt::json::element;
using kt::json::intAt;
using kt::json::member;

ReturnBaseData* record() { return ReturnBaseData::instance(); }

// The owned card's entry, or null when the card is not owned.
Json::Value* ownedCard(int cardId) {
    const ReturnBaseData* reader = record();
    if (!member(member(reader->getBaseDataJson(), "cardListJson"), cardId).isObject()) return nullptr;
    return &record()->baseDataJson.editEntry("cardListJson", kt::json::key(cardId));
}

// A null pointer leaves that key out of the update, so a reply that carries only silver does not
// write gold.
void updateMoney(const int* silver, const int* gold) {
    Json::Value delta(Json::objectValue);
    if (silver) delta["silver"] = *silver;
    if (gold) delta["gold"] = *gold;
    record()->updatePlayer(delta, false);
}

// The potential-training screen only when it is up: a reply never builds it.
TrainingLayer* trainingScreenOnStage() {
    TrainingLayer* screen = TrainingLayer::existing();
    return screen && screen->getParent() ? screen : nullptr;
}

}  // namespace

// Copied field by field: a field added to Kept but not here would reach the reply with its default
// value.
ReturnTrainingData::Kept ReturnTrainingData::current() const {
    Kept k;
    k.costSilver = costSilver;
    k.chosenIds = chosenIds;
    k.targetCardId = targetCardId;
    k.costItemIndex = costItemIndex;
    k.costItemCount = costItemCount;
    k.magicCardId = magicCardId;
    k.graftSourceId = graftSourceId;
    k.graftTargetId = graftTargetId;
    k.inheritSourceId = inheritSourceId;
    k.inheritTargetId = inheritTargetId;
    k.trainCardId = trainCardId;
    k.trainCount = trainCount;
    k.trainType = trainType;
    k.trainReset = trainReset;
    return k;
}

void ReturnTrainingData::keepFor(const char* code) { kept_[code].keep(current()); }

size_t ReturnTrainingData::pendingFor(const char* code) {
    auto it = kept_.find(code);
    return it == kept_.end() ? 0 : it->second.pending();
}

void ReturnTrainingData::dropOldestKept(const char* code) {
    auto it = kept_.find(code);
    Kept dropped;
    if (it != kept_.end()) it->second.take(dropped);
}

// The live fields are the fallback: take replaces k only when a request of this code waits.
ReturnTrainingData::Kept ReturnTrainingData::takeKept(const char* code) {
    Kept k = current();
    auto it = kept_.find(code);
    if (it != kept_.end()) it->second.take(k);
    return k;
}

bool ReturnTrainingData::returnTrainingData(TMInputStream* s) {
    if (!hasInts(s, 6)) return false;
    trainingJson = Json::Value(Json::objectValue);
    // The keys are listed in the order of the ints on the stream; the sixth int is the luck.
    for (const char* key : {"point_add", "atk_plus", "def_plus", "silver", "gold"}) trainingJson[key] = s->readInt();
    record()->baseDataJson["luck"] = s->readInt();
    const int silver = intAt(trainingJson, "silver"), gold = intAt(trainingJson, "gold");
    updateMoney(&silver, &gold);
    KTStatic::statisticsGold("训练", static_cast<float>(gold), 1);
    // The card and the scrolls of the request this reply answers, also when the screen
    // has closed meanwhile.
    const Kept k = takeKept("ht");
    lastTraining = {k.trainCardId, k.trainCount, k.trainType, k.trainReset};
    if (Json::Value* card = ownedCard(k.trainCardId)) {
        (*card)["card_atk_plus"] = intAt(trainingJson, "atk_plus");
        (*card)["card_def_plus"] = intAt(trainingJson, "def_plus");
    }
    // A reset takes no scrolls. Otherwise at most what the bag holds is taken: with a count of 10,
    // 12 scrolls leave 2 and 5 leave 0.
    if (!k.trainReset && k.trainCount > 0) {
        const int left = record()->getItemCount(kTrainingScroll);
        record()->setItemCount(kTrainingScroll, left - std::min(left, k.trainCount));
    }
    // Called last, when the record, trainingJson and lastTraining already hold the new values.
    if (TrainingLayer* screen = trainingScreenOnStage()) screen->returnNewLifeSuccess();
    return true;
}

bool ReturnTrainingData::returnBodyArtData(TMInputStream* s) {
    if (!hasInts(s, 4)) return false;
    // The card's exp stays in bodyArtJson; this reader does not write it to the owned card.
    bodyArtJson = Json::Value(Json::objectValue);
    bodyArtJson["card_id"] = s->readInt();
    bodyArtJson["exp"] = s->readInt();
    const int silver = s->readInt(), gold = s->readInt();
    updateMoney(&silver, &gold);
    KTStatic::statisticsGold("体术训练", static_cast<float>(gold), 1);
    return true;
}

// Takes no stream: the costs come from the kept request and the new card from the configuration,
// so there is no cut reply to refuse.
bool ReturnTrainingData::returnEvolutionData() {
    const Kept k = takeKept("hn");
    kt::growth::spendSilver(k.costSilver);
    kt::growth::takeMaterial(k.costItemIndex, k.costItemCount);
    if (Json::Value* card = ownedCard(k.targetCardId)) {
        // Looked up from the old card_index, before that is overwritten below.
        const int evolved = kt::growth::updatedIdOf(2, intAt(*card, "card_index"));
        // The hero table numbers these skills from 1, the card from 0: skill1 goes to skill0 and
        // skill2 to skill1.
        const Json::Value& hero = KTStatic::shared()->getHeroJson(evolved);
        (*card)["card_index"] = evolved;
        (*card)["card_level"] = 1;
        (*card)["skill0"] = intAt(hero, "skill1");
        (*card)["skill1"] = intAt(hero, "skill2");
    }
    post(kt::msg::kCardsChanged);
    post(kt::msg::kSkillsChangedOrSquadSwitched);
    return true;
}

bool ReturnTrainingData::returnAdvancedData(TMInputStream* s) {
    if (!hasInts(s, 2)) return false;
    const Kept k = takeKept("hq");
    const int silver = s->readInt();
    const int activeSkills = s->readInt();
    record()->setSilver(silver);
    post(kt::msg::kPlayerValuesChanged);
    kt::growth::takeMaterial(k.costItemIndex, k.costItemCount);
    if (Json::Value* card = ownedCard(k.targetCardId)) {
        // The reply carries no star step: the advance is one step.
        (*card)["starStep"] = kt::clamped::add(intAt(*card, "starStep"), 1);
        (*card)["card_level"] = 1;
        (*card)["activeSkills"] = activeSkills;
    }
    post(kt::msg::kCardsChanged);
    post(kt::msg::kSkillsChangedOrSquadSwitched);
    return true;
}

bool ReturnTrainingData::returnMagicData(TMInputStream* s) {
    if (!hasInts(s, 3)) return false;
    const Kept k = takeKept("1h");
    lastMagicCardId = k.magicCardId;
    const int silver = s->readInt(), gold = s->readInt();
    updateMoney(&silver, &gold);
    const unsigned int n = s->readCount(4);
    Json::Value* card = ownedCard(k.magicCardId);
    for (unsigned int i = 0; i < n; ++i) {
        // Read even when it is not stored, or the lists after it would be read from the wrong
        // place.
        const int value = s->readInt();
        // Only the card's own slots: a longer list never grows it.
        if (card && (*card)["card_magic"].isArray() && i < (*card)["card_magic"].size())
            (*card)["card_magic"][i] = value;
    }
    // The stream holds the removed cards, then the removed items, then the 12-byte item records,
    // so these calls must keep this order.
    record()->updateRemovedCards(s);
    record()->updateRemovedItems(s);
    const unsigned int m = s->readCount(12);
    for (unsigned int i = 0; i < m; ++i) {
        s->readInt();
        const int item = s->readInt();
        const int count = s->readInt();
        record()->reduceItemWithNum(item, count);
    }
    return true;
}

bool ReturnTrainingData::potentialGraftSuccess(TMInputStream* s) {
    if (!hasInts(s, 5)) return false;
    const Kept k = takeKept("hw");
    const int silver = s->readInt();
    const int item = s->readInt(), count = s->readInt();
    const int attack = s->readInt(), defense = s->readInt();
    updateMoney(&silver, nullptr);
    record()->setItemCount(item, std::max(0, count));
    post(kt::msg::kPlayerValuesChanged);
    post(kt::msg::kBagChanged);
    if (Json::Value* target = ownedCard(k.graftTargetId)) {
        (*target)["card_atk_plus"] = attack;
        (*target)["card_def_plus"] = defense;
    }
    // The source gives up all its points, whatever the target received.
    if (Json::Value* source = ownedCard(k.graftSourceId)) {
        (*source)["card_atk_plus"] = 0;
        (*source)["card_def_plus"] = 0;
    }
    if (TrainingLayer* screen = trainingScreenOnStage()) screen->potentialGraftSuccess();
    return true;
}

bool ReturnTrainingData::bodyArtInheritSuccess(TMInputStream* s) {
    if (!hasInts(s, 4)) return false;
    const Kept k = takeKept("hx");
    const int silver = s->readInt();
    const int item = s->readInt(), count = s->readInt();
    const int exp = s->readInt();
    updateMoney(&silver, nullptr);
    record()->setItemCount(item, std::max(0, count));
    post(kt::msg::kPlayerValuesChanged);
    post(kt::msg::kBagChanged);
    // The reply carries the target's exp only; the source is set to 0 here.
    if (Json::Value* target = ownedCard(k.inheritTargetId)) (*target)["toughExp"] = exp;
    if (Json::Value* source = ownedCard(k.inheritSourceId)) (*source)["toughExp"] = 0;
    return true;
}

bool ReturnTrainingData::returnDecomposeData(TMInputStream* s) {
    if (!hasInts(s, 1)) return false;
    const Kept k = takeKept("ho");
    kt::growth::showDecompositionGains(kt::growth::addDecompositionGains(s));
    kt::growth::spendSilver(k.costSilver);
    // The cards sent, not a choice made while the reply was on its way.
    for (int id : k.chosenIds) record()->removeCardData(2, id);
    // The live selection may still name cards just removed.
    chosenIds.clear();
    post(kt::msg::kCardsChanged);
    return true;
}

// Returns the points the target gains. A tier is low, high and rate, in percent: low and high
// bound a band of targetCap, and rate is the share of the source points that arrives. With tiers 0
// to 50 at 100 and 50 to 100 at 50, cap 1000, target 400 and source 300, the first tier has room
// for 100 at a cost of 100; the second has room for 500 at a cost of 1000, but only 200 remain and
// give 100. The result is 200.
int ReturnTrainingData::calculationPotentialGraft(int sourcePoints, int targetPoints, int targetCap) {
    const Json::Value& tiers = member(KTStatic::shared()->getConfigJson("inherit"), "trainrate");
    const int n = kt::json::size(tiers);
    int64_t result = 0;
    int64_t remaining = sourcePoints;
    int64_t tierEnd = 0;
    const int64_t target = targetPoints, cap = targetCap;
    // Keeps target plus result within the cap: with cap 1000, target 900 and result 150, the
    // result becomes 100.
    auto capped = [&] {
        if (cap <= result + target) result = cap - target;
    };
    for (int i = 0; i < n; ++i) {
        const Json::Value& tier = element(tiers, i);
        const double low = kt::json::toDouble(element(tier, 0));
        const double high = kt::json::toDouble(element(tier, 1));
        const double rate = kt::json::toDouble(element(tier, 2));
        const int64_t width = kt::clamped::toInt((high - low) / 100.0 * targetCap);
        // Added before any continue, so a skipped tier still moves the start of the next one.
        tierEnd += width;
        if (tierEnd <= target + result) continue;
        // The whole tier if the target starts below it, else only the part above the target.
        const int64_t room = target < tierEnd - width ? width : tierEnd - target;
        // A tier that converts nothing (rate 0) takes no points and gives none.
        if (rate <= 0) continue;
        const int64_t cost = kt::clamped::toInt(static_cast<double>(room) / (rate / 100.0));
        // Too few points to fill this tier: they are all converted at its rate and the loop ends.
        if (remaining < cost) {
            const float share = static_cast<float>(rate) / 100.0f * static_cast<float>(remaining);
            result += kt::clamped::toInt(static_cast<double>(share));
            capped();
            break;
        }
        result += room;
        capped();
        remaining -= cost;
    }
    return kt::clamped::toInt(result);
}
