#include "Classes/UI/ScreenUI/Raids/ReturnKeltoFightData.h"

#include <string>

#include "Classes/UI/ScreenUI/Raids/KeltoChangeCell.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/UI/ScreenUI/Raids/RaidsBundle.h"
#include "Classes/UI/ScreenUI/Raids/RaidsKit.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "framework/TMStream.h"

using kt::json::element;
using kt::json::member;

namespace {

constexpr int kTipCredit = 51388;
constexpr const char* kRefreshedText = "Successfully refreshed";
// The tutorial steps the readers advance.
constexpr int kStepFragmentList = 56;
constexpr int kStepRankList = 77;
constexpr int kStepClaim = 83;
// Fewest bytes of one opponent record: seven ints, an empty name and an empty card list.
constexpr unsigned int kOpponentBytes = 9 * 4;
constexpr unsigned int kRewardEntryBytes = 4 * 4;

// Fewer slots than the hub has pages: the list numbers "cl" stores under.
constexpr int kLastRivalList = 9;
constexpr int kEnemyListBase = 10;
constexpr int kLastEnemyList = 19;

const Json::Value& slotOf(const Json::Value& doc, int slot) { return member(doc, kt::json::key(slot)); }

Json::Value& editSlot(Json::Value& doc, int slot) {
    if (!doc.isObject()) doc = Json::Value(Json::objectValue);
    Json::Value& entry = doc[kt::json::key(slot)];
    if (!entry.isObject()) entry = Json::Value(Json::objectValue);
    return entry;
}

// Keys are static text: the record's members do not copy their names.
void readOpponent(TMInputStream* s, Json::Value& o) {
    using Key = Json::StaticString;
    s->readInt();
    o[Key("id")] = s->readInt();
    o[Key("name")] = s->readString();
    o[Key("vip_level")] = s->readInt();
    o[Key("level")] = s->readInt();
    o[Key("rank")] = s->readInt();
    o[Key("silver")] = s->readInt();
    Json::Value& cards = o[Key("cards_index")] = Json::Value(Json::arrayValue);
    const unsigned int n = s->readCount(4);
    for (unsigned int i = 0; i < n; ++i) cards.append(s->readInt());
    o[Key("challenge_times")] = s->readInt();
}

void setCreditLabel(int credit) {
    KeltoWarsLayer* hub = KeltoWarsLayer::shown();
    if (hub && hub->exchangeValueLabel) hub->exchangeValueLabel->setString(kt::raids::tipWith(kTipCredit, {credit}));
}

TutorialManager* tutorial() { return TutorialManager::shared(); }

}  // namespace

bool ReturnKeltoFightData::init() {
    claimedTierIndex = 0;
    return true;
}

// ---- "cl" ------------------------------------------------------------------------------

bool ReturnKeltoFightData::returnKeltoFightData(TMInputStream* s, int list) {
    const int noFresh = s->readInt();
    Json::Value read(Json::arrayValue);
    const unsigned int n = s->readCount(kOpponentBytes);
    for (unsigned int i = 0; i < n && !s->isOverrun(); ++i)
        readOpponent(s, read.append(Json::Value(Json::objectValue)));
    if (s->isOverrun()) return false;

    // The list moves into its slot; a list no slot keeps stays in the scratch list.
    const char* kind = list >= 0 && list <= kLastRivalList                ? "rival"
                       : list >= kEnemyListBase && list <= kLastEnemyList ? "enemy"
                                                                          : nullptr;
    if (kind) {
        lastSlot_ = list <= kLastRivalList ? list : list - kEnemyListBase;
        lastKind_ = kind;
        Json::Value& slot = editSlot(keltoFightJson, lastSlot_);
        slot[kind] = std::move(read);
        slot["no_fresh"] = noFresh;
        unkeptList_ = Json::Value(Json::arrayValue);
    } else {
        lastKind_ = nullptr;
        unkeptList_ = std::move(read);
    }
    // Only an open hub shows the list; a closed one reads it from here when it opens.
    KeltoWarsLayer* hub = KeltoWarsLayer::shown();
    const int view = hub ? hub->currentTab : -1;
    if (hub && view >= 0 && view <= KeltoWarsLayer::kFragmentRivals) {
        if (list >= 0 && list <= kLastRivalList) {
            hub->initKeltoWarsLayer(hub->page);
        } else if (list >= kEnemyListBase && list <= kLastEnemyList) {
            hub->buttDown(KeltoWarsLayer::kEnemies);
        }
    }
    const int step = tutorial()->getTutState();
    if ((view == KeltoWarsLayer::kFragmentRivals && list == 2 && step == kStepFragmentList) ||
        (view == KeltoWarsLayer::kRivals && list == 0 && step == kStepRankList) || list == 1) {
        tutorial()->currentStateDone();
    }
    return true;
}

// ---- "gl" ------------------------------------------------------------------------------

bool ReturnKeltoFightData::returnRankRewardStatus(TMInputStream* s) {
    Json::Value doc(Json::objectValue);
    doc["bets_rank"] = s->readInt();
    Json::Value& status = doc["rewards_status"] = Json::Value(Json::arrayValue);
    const unsigned int tiers = s->readCount(4);
    for (unsigned int i = 0; i < tiers; ++i) status.append(s->readInt());
    Json::Value& offers = doc["rewards_receive_data"] = Json::Value(Json::arrayValue);
    const unsigned int n = s->readCount(kRewardEntryBytes);
    for (unsigned int i = 0; i < n; ++i) {
        s->readInt();
        Json::Value& o = offers.append(Json::Value(Json::objectValue));
        o["index"] = s->readInt();
        o["reward_num"] = s->readInt();
        o["need_num"] = s->readInt();
    }
    if (s->isOverrun()) return false;
    rankRewardJson = std::move(doc);
    if (KeltoWarsLayer* hub = KeltoWarsLayer::shown()) hub->buttDown(KeltoWarsLayer::kExchange);
    tutorial()->currentStateDone();
    return true;
}

// ---- "sc" and "gr" -----------------------------------------------------------------------

bool ReturnKeltoFightData::returnUpdateZhanGong(TMInputStream* s) {
    const int credit = s->readInt();
    if (s->isOverrun()) return false;
    Json::Value delta(Json::objectValue);
    delta["credit"] = credit;
    ReturnBaseData::instance()->updatePlayer(delta, false);
    kt::raids::toastText(kRefreshedText);
    setCreditLabel(credit);
    return true;
}

bool ReturnKeltoFightData::returnChangeZhanGong(TMInputStream* s) {
    ReturnBaseData* player = ReturnBaseData::instance();
    const int countBefore = player->getItemCount(kRankRewardItem);
    const int credit = s->readInt();
    // The whole reply is checked before any of it is applied.
    if (s->isOverrun() || !kt::raids::bundleIsWhole(s)) return false;

    Json::Value delta(Json::objectValue);
    delta["credit"] = credit;
    player->updatePlayer(delta, false);
    const int offers = exchangeTierCount();
    if (claimedTierIndex >= offers) {
        Json::Value& status = rankRewardJson["rewards_status"];
        const int tier = claimedTierIndex - offers;
        // Only a tier the document lists is marked: a stale index grows no array.
        if (status.isArray() && tier < static_cast<int>(status.size())) status[tier] = 1;
    }
    if (KeltoWarsLayer::shown()) setCreditLabel(credit);
    ScreenUI* hub = ScreenUI::existing();
    if (tutorial()->inTut() && tutorial()->getTutState() == kStepClaim) {
        onFetchAttachments(s, false);
        const int gained = player->getItemCount(kRankRewardItem) - countBefore;
        KeltoChangePopup* popup = KeltoChangePopup::create();
        if (popup && hub) {
            popup->initKeltoChangePopup(claimedTierIndex, gained < 0 ? -gained : gained);
            hub->addGameLayerChild(popup);
        }
    } else {
        onFetchAttachments(s, true);
    }
    if (KeltoWarsLayer* wars = KeltoWarsLayer::shown()) {
        const int cell = claimedTierIndex;
        if (cell >= 0 && cell < static_cast<int>(wars->exchangeCells.size())) {
            if (auto* row = dynamic_cast<KeltoChangeCell*>(wars->exchangeCells[cell].get()))
                row->initKeltoChangeCell(cell);
        }
    }
    tutorial()->currentStateDone();
    return true;
}

bool ReturnKeltoFightData::onFetchAttachments(TMInputStream* s, bool showRewards) {
    return kt::raids::readRewardBundle(s, showRewards);
}

// ---- the stored lists ------------------------------------------------------------------------

int ReturnKeltoFightData::isRobUpdateButtLightorTodayRankTimes(int slot) const {
    return kt::json::intAt(slotOf(keltoFightJson, slot), "no_fresh");
}

void ReturnKeltoFightData::setRobUpdateButtLightorTodayRankTimes(int slot, int value) {
    editSlot(keltoFightJson, slot)["no_fresh"] = value;
}

const Json::Value& ReturnKeltoFightData::rivals(int slot) const {
    return member(slotOf(keltoFightJson, slot), "rival");
}
const Json::Value& ReturnKeltoFightData::enemies(int slot) const {
    return member(slotOf(keltoFightJson, slot), "enemy");
}
const Json::Value& ReturnKeltoFightData::rival(int slot, int i) const { return element(rivals(slot), i); }
const Json::Value& ReturnKeltoFightData::enemy(int slot, int i) const { return element(enemies(slot), i); }

const Json::Value& ReturnKeltoFightData::lastList() const {
    return lastKind_ ? member(slotOf(keltoFightJson, lastSlot_), lastKind_) : unkeptList_;
}

void ReturnKeltoFightData::clearOpponentList(int slot) {
    if (keltoFightJson.isObject()) keltoFightJson.removeMember(kt::json::key(slot));
}

void ReturnKeltoFightData::clearOpponentLists() {
    keltoFightJson = Json::Value(Json::objectValue);
    unkeptList_ = Json::Value(Json::arrayValue);
    lastKind_ = nullptr;
    rankRewardJson = Json::Value();
    claimedTierIndex = 0;
}

// ---- tiers ---------------------------------------------------------------------------------

int ReturnKeltoFightData::exchangeTierCount() const {
    return kt::json::size(member(rankRewardJson, "rewards_receive_data"));
}

int ReturnKeltoFightData::rankTierCount() const { return kt::json::size(KTStatic::shared()->getConfigJson("reward")); }

int ReturnKeltoFightData::tierCode(int cell) const {
    const int offers = exchangeTierCount();
    return cell < offers ? rankTierCount() + cell : cell - offers;
}
