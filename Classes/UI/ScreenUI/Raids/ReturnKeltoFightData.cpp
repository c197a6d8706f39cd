#include "Classes/UI/ScreenUI/Raids/ReturnKeltoFightData.h"

#include <string>
#include <string_view>
#include <vector>

#include "Classes/UI/ScreenUI/Raids/KeltoChangeCell.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/UI/ScreenUI/Raids/RaidsBundle.h"
#include "Classes/UI/ScreenUI/Raids/RaidsKit.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTLaterFrees.h"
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

void readOpponent(TMInputStream* s, KeltoOpponent& o) {
    s->readInt();
    o.id = s->readInt();
    o.name = s->readString();
    o.vipLevel = s->readInt();
    o.level = s->readInt();
    o.rank = s->readInt();
    o.silver = s->readInt();
    const unsigned int n = s->readCount(4);
    o.heroes.clear();
    for (unsigned int i = 0; i < n; ++i) o.heroes.push_back(s->readInt());
    o.challenges = s->readInt();
}

// The members of an opponent's record, in the order an object keeps them (byte order).
enum Member { kCards, kChallenges, kId, kLevel, kName, kRank, kSilver, kVip, kMembers };
constexpr std::string_view kOpponentKeys[kMembers] = {"cards_index", "challenge_times", "id",       "level", "name",
                                                      "rank",        "silver",          "vip_level"};

// Keys are static text: the record's members do not copy their names.
void fillOpponent(const KeltoOpponent& r, Json::Value& o) {
    using Key = Json::StaticString;
    o[Key("id")] = r.id;
    o[Key("name")] = r.name;
    o[Key("vip_level")] = r.vipLevel;
    o[Key("level")] = r.level;
    o[Key("rank")] = r.rank;
    o[Key("silver")] = r.silver;
    Json::Value& cards = o[Key("cards_index")];
    if (!cards.isArray()) cards = Json::Value(Json::arrayValue);
    cards.resize(static_cast<Json::ArrayIndex>(r.heroes.size()));
    for (Json::ArrayIndex i = 0; i < r.heroes.size(); ++i) cards[i] = r.heroes[i];
    o[Key("challenge_times")] = r.challenges;
}

void put(Json::Value& into, Json::Value value) { into.swapPayload(value); }

// Element i of an array walked in index order: the iterator's element when it is that one
// (no look-up), else the element found by index (a gap is filled).
Json::Value& nextElement(Json::Value& array, Json::Value::iterator& it, const Json::Value::iterator& stop,
                         Json::ArrayIndex i) {
    if (it != stop && it.index() == i) return *it++;
    return array[i];
}

// The heroes written over the array, each in its place (a gap is filled, elements past
// the last hero go).
void refillHeroes(const std::vector<int>& heroes, Json::Value& cards) {
    const auto n = static_cast<Json::ArrayIndex>(heroes.size());
    if (cards.size() != n) cards.resize(n);
    auto it = cards.begin();
    const auto stop = cards.end();
    for (Json::ArrayIndex k = 0; k < n; ++k) put(nextElement(cards, it, stop, k), Json::Value(heroes[k]));
}

// A record that holds exactly the members of an opponent takes the new values in place,
// member by member in the object's order, with no look-up by key; false (nothing
// written) for any other record.
bool refillOpponent(const KeltoOpponent& r, Json::Value& o) {
    if (!o.isObject() || o.size() != kMembers) return false;
    Json::Value* at[kMembers] = {};
    size_t i = 0;
    for (auto it = o.begin(), stop = o.end(); it != stop; ++it, ++i) {
        const char* end = nullptr;
        const char* begin = it.memberName(&end);
        if (std::string_view(begin, static_cast<size_t>(end - begin)) != kOpponentKeys[i]) return false;
        at[i] = &*it;
    }
    Json::Value& cards = *at[kCards];
    if (!cards.isArray()) return false;
    refillHeroes(r.heroes, cards);
    put(*at[kChallenges], Json::Value(r.challenges));
    put(*at[kId], Json::Value(r.id));
    put(*at[kLevel], Json::Value(r.level));
    put(*at[kName], Json::Value(r.name));
    put(*at[kRank], Json::Value(r.rank));
    put(*at[kSilver], Json::Value(r.silver));
    put(*at[kVip], Json::Value(r.vipLevel));
    return true;
}

// The list written over the one it replaces: a list of the same opponents' shape takes the
// new values in its records' places instead of being freed and built again (a refresh
// answers with the same twenty records); the result is the same as a list built anew.
void writeOpponents(const std::vector<KeltoOpponent>& read, size_t n, Json::Value& list) {
    if (!list.isArray()) list = Json::Value(Json::arrayValue);
    list.resize(static_cast<Json::ArrayIndex>(n));
    auto it = list.begin();
    const auto stop = list.end();
    for (Json::ArrayIndex i = 0; i < n; ++i) {
        Json::Value& o = nextElement(list, it, stop, i);
        if (refillOpponent(read[i], o)) continue;
        // A record of another shape is made anew.
        o = Json::Value(Json::objectValue);
        fillOpponent(read[i], o);
    }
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
    const unsigned int n = s->readCount(kOpponentBytes);
    // Read whole before any of it is kept, into the room of the last list (the values stand
    // for no list until the read is whole).
    valuesKept_ = false;
    std::vector<KeltoOpponent>& read = values_;
    if (read.size() != n) read.resize(n);
    for (unsigned int i = 0; i < n && !s->isOverrun(); ++i) readOpponent(s, read[i]);
    if (s->isOverrun()) return false;

    // The list goes into its slot; a list no slot keeps stays in the scratch list.
    const char* kind = list >= 0 && list <= kLastRivalList                ? "rival"
                       : list >= kEnemyListBase && list <= kLastEnemyList ? "enemy"
                                                                          : nullptr;
    if (kind) {
        lastSlot_ = list <= kLastRivalList ? list : list - kEnemyListBase;
        lastKind_ = kind;
        Json::Value& slot = editSlot(keltoFightJson, lastSlot_);
        writeOpponents(read, n, slot[kind]);
        slot["no_fresh"] = noFresh;
        unkeptList_ = Json::Value(Json::arrayValue);
        valuesKept_ = true;
    } else {
        lastKind_ = nullptr;
        writeOpponents(read, n, unkeptList_);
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

const std::vector<KeltoOpponent>* ReturnKeltoFightData::valuesOf(int slot, const char* kind) const {
    if (!valuesKept_ || slot != lastSlot_ || !lastKind_ || std::string_view(kind) != lastKind_) return nullptr;
    // A list replaced or emptied by hand no longer has the values' number.
    const Json::Value& list = member(slotOf(keltoFightJson, slot), kind);
    if (!list.isArray() || list.size() != values_.size()) return nullptr;
    return &values_;
}

const Json::Value& ReturnKeltoFightData::lastList() const {
    return lastKind_ ? member(slotOf(keltoFightJson, lastSlot_), lastKind_) : unkeptList_;
}

void ReturnKeltoFightData::clearOpponentList(int slot) {
    if (slot == lastSlot_) valuesKept_ = false;
    if (keltoFightJson.isObject()) keltoFightJson.removeMember(kt::json::key(slot));
}

void ReturnKeltoFightData::clearOpponentLists() {
    kt::frees::moveOut(keltoFightJson, unkeptList_, rankRewardJson);
    keltoFightJson = Json::Value(Json::objectValue);
    unkeptList_ = Json::Value(Json::arrayValue);
    lastKind_ = nullptr;
    valuesKept_ = false;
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
