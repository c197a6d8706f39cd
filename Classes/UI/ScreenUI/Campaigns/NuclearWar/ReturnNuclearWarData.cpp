/*
 * Turns the campaign's replies into stored score, attempts and gains, and finds stages by id or
 * position in the static stage table. A reader takes its leading ints into locals, returns false
 * on an overrun, and only after that writes this model's fields and posts the message the screens
 * listen for. The fight and the item purchase end in reward lists, which are first walked on a
 * copy so that a short list is refused before any reward is handed out. The order of the reads is
 * the reply's layout, so an unused int still has to be read.
 */
#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/ReturnNuclearWarData.h"

#include <cstdint>
#include <vector>

#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Object.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"

using kt::json::intAt;

namespace {

const std::vector<Json::Value>& stages() { return KTStatic::shared()->getGodRaidEntries(); }

void post(int id) { TMMessageManager::shared()->postMessage(id); }

// Walks the card, item and gem lists from the stream's position on a copy, so a reply cut
// inside them is refused before anything is applied.
bool wholeLists(const TMInputStream* s) {
    // The copy covers only the bytes from the current index on, so the caller's stream keeps its
    // position and can be read again for real.
    const int remain = s->getRemain();
    if (remain < 0) return false;
    engine::RefPtr<TMInputStream> c(
        TMInputStream::createWithData(s->getBytes() + s->getIndex(), static_cast<unsigned>(remain)));
    // A card is four ints, 16 bytes. The overrun test in the loop ends it early when a damaged
    // count is far larger than the data behind it; a negative count runs no loop at all.
    const int cards = c->readInt();
    for (int i = 0; i < cards && !c->isOverrun(); ++i)
        for (int k = 0; k < 4; ++k) c->readInt();
    const int items = c->readInt();
    for (int i = 0; i < items && !c->isOverrun(); ++i) {
        // An item varies in length: four ints and a flag, then, when the flag is not 0, a slot
        // count and the slots. With flag 0 it takes 5 ints; with a set flag and 3 slots it takes 5
        // + 1 + 3 = 9.
        for (int k = 0; k < 4; ++k) c->readInt();
        if (c->readInt() != 0) {
            const int slots = c->readInt();
            for (int k = 0; k < slots && !c->isOverrun(); ++k) c->readInt();
        }
    }
    const int gems = c->readInt();
    for (int i = 0; i < gems && !c->isOverrun(); ++i)
        for (int k = 0; k < 3; ++k) c->readInt();
    return !c->isOverrun();
}

struct Card {
    int id, index, style;
};

// Leaves the stream at the item count, where the item reader has to start. A card whose ints ran
// past the end is dropped, not kept half filled.
std::vector<Card> readCards(TMInputStream* s) {
    std::vector<Card> cards;
    const int n = s->readInt();
    for (int i = 0; i < n && !s->isOverrun(); ++i) {
        s->readInt();
        Card c{};
        c.id = s->readInt();
        c.index = s->readInt();
        c.style = s->readInt();
        if (!s->isOverrun()) cards.push_back(c);
    }
    return cards;
}

}  // namespace

// Also run by clearForLogin, so a new plain field needs its reset here or it carries over from the
// previous player.
bool ReturnNuclearWarData::init() {
    score = 0;
    currentLevelId = levelIdAt(0);
    privilegeGroup = 0;
    attemptsLeft = 0;
    attemptsBought = 0;
    lastScoreGained = 0;
    lastSilverGained = 0;
    return true;
}

// An unknown id gives 0, the same as the first stage, so callers can't tell the two apart by the
// result.
int ReturnNuclearWarData::getCurrentLevelIndex(int levelId) {
    const std::vector<Json::Value>& list = stages();
    for (size_t p = 0; p < list.size(); ++p)
        if (intAt(list[p], "levelId") == levelId) return static_cast<int>(p);
    return 0;
}

// Integer division groups the positions: 0 to 5 are battlefield 0, and position 13 gives 13 / 6 =
// 2.
int ReturnNuclearWarData::getCurrentBigLevel(int levelId) { return getCurrentLevelIndex(levelId) / kStagesPerField; }

// A position outside the table gives 0, which also lets init run on an empty table.
int ReturnNuclearWarData::levelIdAt(int position) {
    const std::vector<Json::Value>& list = stages();
    if (position < 0 || static_cast<size_t>(position) >= list.size()) return 0;
    return intAt(list[static_cast<size_t>(position)], "levelId");
}

int ReturnNuclearWarData::modeAt(int position) {
    const std::vector<Json::Value>& list = stages();
    if (position < 0 || static_cast<size_t>(position) >= list.size()) return 0;
    return intAt(list[static_cast<size_t>(position)], "mode");
}

int ReturnNuclearWarData::lastLevelId() {
    return stages().empty() ? 0 : levelIdAt(static_cast<int>(stages().size()) - 1);
}

// All five ints are read before the first is stored, so an overrun leaves the old values together.
bool ReturnNuclearWarData::returnNuclearWarBaseData(TMInputStream* s) {
    int v[5];
    for (int& x : v) x = s->readInt();
    if (s->isOverrun()) return false;
    currentLevelId = v[0];
    attemptsLeft = v[1];
    score = v[2];
    privilegeGroup = v[3];
    attemptsBought = v[4];
    post(kt::msg::kNuclearWarRead);
    return true;
}

bool ReturnNuclearWarData::returnBuyTimesData(TMInputStream* s) {
    const int gold = s->readInt();
    const int left = s->readInt();
    const int bought = s->readInt();
    if (s->isOverrun()) return false;
    // The reply carries the new gold balance, not the price paid, so it is passed on as a total.
    Json::Value totals(Json::objectValue);
    totals["gold"] = gold;
    ReturnBaseData::instance()->updatePlayer(totals, false);
    attemptsLeft = left;
    attemptsBought = bought;
    post(kt::msg::kNuclearWarFightsBought);
    return true;
}

// Shorter than the reply to buying fights: it has no bought count, so attemptsBought stays as it
// was.
bool ReturnNuclearWarData::returnBuyLoseTimesData(TMInputStream* s) {
    const int gold = s->readInt();
    const int left = s->readInt();
    if (s->isOverrun()) return false;
    Json::Value totals(Json::objectValue);
    totals["gold"] = gold;
    ReturnBaseData::instance()->updatePlayer(totals, false);
    attemptsLeft = left;
    post(kt::msg::kNuclearWarFightBoughtBack);
    return true;
}

bool ReturnNuclearWarData::returnShopData(TMInputStream* s) {
    const int newScore = s->readInt();
    const int n = s->readInt();
    if (s->isOverrun()) return false;
    Json::Value rows(Json::arrayValue);
    // The rows stop where a whole row no longer fits.
    for (int i = 0; i < n && s->getRemain() >= 16; ++i) {
        // Four ints of 4 bytes make up the 16 the loop asks for. The first is read only to step
        // over it; without that, index, cnt and price would each shift by one.
        s->readInt();
        Json::Value row(Json::objectValue);
        row["index"] = s->readInt();
        row["cnt"] = s->readInt();
        row["price"] = s->readInt();
        rows.append(std::move(row));
    }
    score = newScore;
    shopRows = std::move(rows);
    post(kt::msg::kNuclearWarShopRead);
    return true;
}

bool ReturnNuclearWarData::returnNuclearWarsData(TMInputStream* s) {
    int head[4];
    for (int& x : head) x = s->readInt();
    if (s->isOverrun()) return false;
    ReturnWarsProcessData* battle = ReturnWarsProcessData::shared();
    // The battle's data lies between the four head ints and the five totals, so the totals can be
    // read only once this reader has consumed its part.
    if (!battle->returnWarsNucleareWarData(s)) return false;
    int totals[5];
    for (int& x : totals) x = s->readInt();
    if (s->isOverrun() || !wholeLists(s)) return false;

    lastScoreGained = head[0];
    score = head[1];
    attemptsLeft = head[2];
    currentLevelId = head[3];
    lastGains = Json::Value(Json::objectValue);
    ReturnBaseData* player = ReturnBaseData::instance();
    // Taken before updatePlayer replaces the balance; the silver gained is the difference between
    // the two: 1000 before and 1500 after give 500.
    const int64_t silverBefore = player->getSilver();
    Json::Value newTotals(Json::objectValue);
    // Only slots 2 and 4 of the five totals are used here.
    newTotals["silver"] = totals[2];
    newTotals["gold"] = totals[4];
    player->updatePlayer(newTotals, false);
    lastGains["silver"] = totals[2];
    lastGains["gold"] = totals[4];
    // Subtracted in 64 bits and then clamped, so a large change can't wrap when it is stored as an
    // int.
    const int64_t gained = static_cast<int64_t>(player->getSilver()) - silverBefore;
    lastSilverGained = static_cast<int>(gained > INT32_MAX ? INT32_MAX : (gained < INT32_MIN ? INT32_MIN : gained));

    // The drop keeps each card and item whole: items first (the result screen shows the
    // first entry), then the cards; "type" 2 with any item, 1 with cards alone.
    Json::Value drop(Json::objectValue);
    Json::Value cardEntries(Json::arrayValue);
    Json::Value heroes(Json::arrayValue);
    // Cards, items and gems must be taken in this order, the one wholeLists walked, since each
    // reader starts where the last one left the stream. A card goes to the player, to lastGains
    // under its hero keys, and to the battle's drop.
    for (const Card& c : readCards(s)) {
        player->addCardData(2, c.index, c.id, 1, c.style);
        Json::Value h(Json::objectValue);
        h["heroid"] = c.id;
        h["heroindex"] = c.index;
        h["herostyle"] = c.style;
        heroes.append(h);
        Json::Value e(Json::objectValue);
        e["id"] = c.id;
        e["index"] = c.index;
        e["style"] = c.style;
        cardEntries.append(e);
    }
    lastGains["hero"] = heroes;
    Json::Value items(Json::arrayValue);
    Json::Value dropItems(Json::arrayValue);
    for (const Json::Value& item : player->appendItemData(s)) {
        Json::Value g(Json::objectValue);
        g["props_index"] = intAt(item, "props_index");
        g["props_count"] = intAt(item, "props_count_added");
        items.append(g);
        Json::Value e(Json::objectValue);
        e["index"] = intAt(item, "props_index");
        e["num"] = intAt(item, "props_count_added");
        dropItems.append(e);
    }
    lastGains["item"] = items;
    Json::Value gems(Json::arrayValue);
    for (const Json::Value& gem : player->appendGemData(s)) {
        Json::Value g(Json::objectValue);
        g["gem_index"] = intAt(gem, "gem_index");
        // Entries aren't merged: each gem returned is listed on its own with a count of 1.
        g["gem_count"] = 1;
        gems.append(g);
    }
    lastGains["gem"] = gems;
    // The type is settled before the cards join the list, because afterwards cards alone would
    // also make it non-empty and read as 2. Two cards and no item give type 1 with two entries;
    // gems don't count here, and with neither cards nor items the drop is an empty object.
    if (!dropItems.empty()) drop["type"] = 2;
    else if (!cardEntries.empty()) drop["type"] = 1;
    for (const Json::Value& e : cardEntries) dropItems.append(e);
    if (!dropItems.empty()) drop["items"] = dropItems;
    battle->battleJson["drop"] = drop;
    post(kt::msg::kNuclearWarFought);
    return true;
}

bool ReturnNuclearWarData::returnBuyItemData(TMInputStream* s) {
    const int newScore = s->readInt();
    for (int k = 0; k < 5; ++k) s->readInt();
    if (s->isOverrun() || !wholeLists(s)) return false;
    // Goes back over the five ints read above (5 x 4 = 20 bytes), so the common reward reader gets
    // its block from the start; the score before it stays consumed.
    s->seek(s->getIndex() - 20);
    score = newScore;
    ScreenUI::instance()->commonRewardExplain(s);
    post(kt::msg::kNuclearWarScoreRead);
    return true;
}
