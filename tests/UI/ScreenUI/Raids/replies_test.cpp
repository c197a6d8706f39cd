// The wars hub's readers, one table per code, with payloads written field by field here:
// where each reply's fields go, that the stream ends exactly at the payload's end, that a
// reply cut anywhere (or with a count the rest cannot hold) changes nothing, and the
// dispatcher's branches of the hub's codes.
#include <climits>
#include <functional>
#include <string>

#include "Classes/UI/AllRoutes.h"
#include "Classes/data/ReturnBaseData.h"
#include "framework/KTMessages.h"
#include "framework/TMStream.h"
#include "tests/UI/ScreenUI/Raids/RaidsTestKit.h"

namespace kt::test {
namespace {

using Replies = RaidsTest;

// The readers take a bare pointer, so callers keep the returned RefPtr in a local for as long as
// they use the stream.
engine::RefPtr<TMInputStream> streamOf(const Bytes& b) {
    return engine::RefPtr<TMInputStream>(TMInputStream::createWithData(b));
}

// Starts from an array value, so an empty list gives [] and not null, which Json::Value compares
// as different.
Json::Value ints(std::initializer_list<int> values) {
    Json::Value a(Json::arrayValue);
    for (int v : values) a.append(v);
    return a;
}

// One opponent as the server writes it: a skipped int, id, name, vip, level, rank, silver,
// the hero list, the challenges.
Wire& opponent(Wire& w, int id, const std::string& name, std::initializer_list<int32_t> heroes) {
    // Wire::ints writes the bare values with no count in front, so the hero count is written
    // separately and taken from the list itself. Vip 3, level 21, rank 45 and silver 1500 are the
    // same for all opponents.
    w.i32(0).i32(id).str(name).ints({3, 21, 45, 1500}).i32(static_cast<int32_t>(heroes.size()));
    for (int32_t h : heroes) w.i32(h);
    return w.i32(2);
}

// Checks how the request's list number picks the place in the document, and that each field of an
// opponent ends up under its own name.
TEST_F(Replies, OpponentListsGoUnderTheSlotTheRequestAskedFor) {
    struct Row {
        const char* label = "";
        // The number sent with the request. 0 and 2 store rivals under the slot of the same
        // number, 11 stores enemies under slot 11 - 10 = 1, and 20 belongs to no slot.
        int list = 0;
        const char* slot = "";  // empty: stored nowhere
        const char* key = "";
    } rows[] = {
        {.label = "rank rivals", .list = 0, .slot = "0", .key = "rival"},
        {.label = "pet-fragment rivals", .list = 2, .slot = "2", .key = "rival"},
        {.label = "robbery enemies", .list = 11, .slot = "1", .key = "enemy"},
        {.label = "beyond the enemies", .list = 20},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // Removes the lists of the previous row. Otherwise the last row, which expects an empty
        // document, would find the earlier slots.
        fights()->clearOpponentLists();
        Wire w;
        // The first int is the no_fresh mark, the second the number of opponents that follow.
        w.i32(1).i32(2);
        opponent(w, 9001, "Rival", {10101, 10102});
        opponent(w, 9002, "Other", {});
        auto s = streamOf(w.bytes);
        ASSERT_TRUE(fights()->returnKeltoFightData(s.get(), row.list));
        EXPECT_TRUE(s->checkIsSafeRead()) << "read to the payload's end";
        // The list just read is available here even when it goes into no slot, so this is checked
        // before the slot is looked at.
        ASSERT_EQ(fights()->lastList().size(), 2u);
        EXPECT_EQ(fights()->lastList()[1]["name"].asString(), "Other");
        const Json::Value& doc = fights()->keltoFightJson;
        if (!*row.slot) {
            EXPECT_TRUE(doc.empty()) << doc.toStyledString();
            continue;
        }
        const Json::Value& list = doc[row.slot][row.key];
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0]["id"].asInt(), 9001);
        EXPECT_EQ(list[0]["name"].asString(), "Rival");
        EXPECT_EQ(list[0]["vip_level"].asInt(), 3);
        EXPECT_EQ(list[0]["level"].asInt(), 21);
        EXPECT_EQ(list[0]["rank"].asInt(), 45);
        EXPECT_EQ(list[0]["silver"].asInt(), 1500);
        EXPECT_EQ(list[0]["cards_index"].size(), 2u);
        EXPECT_EQ(list[0]["cards_index"][1].asInt(), 10102);
        EXPECT_EQ(list[0]["challenge_times"].asInt(), 2);
        EXPECT_TRUE(list[1]["cards_index"].empty());
        EXPECT_EQ(doc[row.slot]["no_fresh"].asInt(), 1);
    }
}

// A list read over the one a slot (or the scratch list) holds is the list read into an empty
// one: no opponent, hero or member of the old list stays, whatever shape the old list had.
TEST_F(Replies, AListReadOverAnotherIsTheListReadAnew) {
    // Writes the mark, the count and then the opponents, each named after its id: id 4 becomes
    // "N4".
    auto wire = [](std::initializer_list<std::pair<int, std::initializer_list<int>>> opponents) {
        Wire w;
        w.i32(0).i32(static_cast<int32_t>(opponents.size()));
        for (const auto& [id, heroes] : opponents) opponent(w, id, "N" + std::to_string(id), heroes);
        return w.bytes;
    };
    // A failed ASSERT leaves just this lambda. The test goes on and then fails at the comparison
    // of the lists.
    auto read = [&](const Bytes& bytes, int list) {
        auto s = streamOf(bytes);
        ASSERT_TRUE(fights()->returnKeltoFightData(s.get(), list));
    };
    // The two lists differ in the number of opponents and of heroes: 3, 1 and 0 heroes against 1
    // and 0. Reading one over the other therefore has to both shrink and grow.
    const Bytes longer = wire({{1, {10101, 10102, 10103}}, {2, {10104}}, {3, {}}});
    const Bytes shorter = wire({{4, {10105}}, {5, {}}});
    struct Row {
        const char* label;
        std::function<void()> before;  // what the slot holds first
        const Bytes* next;
    } rows[] = {
        {"three over none", [] {}, &longer},
        {"two over three", [&] { read(longer, 0); }, &shorter},
        {"three over two", [&] { read(shorter, 0); }, &longer},
        {"over records with other members",
         [&] {
             read(longer, 0);
             // Adds one member, removes another and adds a third. A reader that reuses the old
             // records would leave "extra" and "other" behind.
             fights()->keltoFightJson["0"]["rival"][0]["extra"] = 1;
             fights()->keltoFightJson["0"]["rival"][1].removeMember("silver");
             fights()->keltoFightJson["0"]["rival"][1]["other"] = 2;
         },
         &shorter},
        {"over entries that are no records",
         [&] {
             // Nothing is read first here: indexing a null Json::Value creates the objects and
             // arrays on the way, so the slot then holds a number and a record with a text for its
             // heroes.
             fights()->keltoFightJson["0"]["rival"][0] = 5;
             fights()->keltoFightJson["0"]["rival"][1]["cards_index"] = "x";
         },
         &shorter},
        {"over a list that is no list", [&] { fights()->keltoFightJson["0"]["rival"] = "x"; }, &longer},
        {"over hero lists with a gap or other values",
         [&] {
             read(longer, 0);
             Json::Value gap(Json::arrayValue);
             // Setting element 2 alone gives the array a size of 3, the same as the new hero list,
             // so comparing sizes would not reveal the gap.
             gap[2] = 7;  // elements 0 and 1 absent
             fights()->keltoFightJson["0"]["rival"][0]["cards_index"] = gap;
             fights()->keltoFightJson["0"]["rival"][1]["cards_index"][0] = Json::Value(Json::objectValue);
         },
         &longer},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // List 0 is stored in slot 0, list 30 in no slot, so the second round checks the reuse of
        // lastList() itself.
        for (int list : {0, 30}) {
            SCOPED_TRACE(list == 0 ? "in its slot" : "in the scratch list");
            fights()->clearOpponentLists();
            read(*row.next, list);
            // Kept as a copy, because the reads below change what lastList() returns.
            const Json::Value anew = fights()->lastList();
            ASSERT_EQ(anew.size(), row.next == &longer ? 3u : 2u);
            fights()->clearOpponentLists();
            row.before();
            // The row's preparation writes to slot 0. For the scratch list the longer list is read
            // as well, so that there is something to overwrite.
            if (list != 0) read(longer, list);
            read(*row.next, list);
            EXPECT_EQ(fights()->lastList(), anew) << fights()->lastList().toStyledString();
        }
    }
}

// Rivals (request 1) and enemies (request 11) share slot 1 and its single no_fresh mark. The
// second reply must leave the rivals alone, yet turns the mark from 1 to 0.
TEST_F(Replies, AnEnemyListKeepsTheSlotsRivalsAndOverwritesItsMark) {
    dispatchReply("cl", 0, {});  // a stray reply with no request keeps nothing
    KTServerProtocol::sendProtocol_cl("cl", 1, 0, 0);
    Wire rivals;
    rivals.i32(1).i32(1);
    opponent(rivals, 7, "R", {});
    reply("cl", 0, rivals.bytes);
    KTServerProtocol::sendProtocol_cl("cl", 11, 0, 0);
    Wire enemies;
    enemies.i32(0).i32(1);
    opponent(enemies, 8, "E", {});
    reply("cl", 0, enemies.bytes);
    const Json::Value& slot = fights()->keltoFightJson["1"];
    EXPECT_EQ(slot["rival"][0]["id"].asInt(), 7);
    EXPECT_EQ(slot["enemy"][0]["id"].asInt(), 8);
    EXPECT_EQ(slot["no_fresh"].asInt(), 0);
    EXPECT_FALSE(pending("cl"));
}

// A reply does not say which list it answers, so the requests are remembered in the order sent and
// each reply uses up the oldest one.
TEST_F(Replies, EachListReplyAppliesItsOwnRequestsList) {
    // Two requests in flight: the replies come in send order and each stores where it asked.
    KTServerProtocol::sendProtocol_cl("cl", 0, 0, 0);
    // List 12 means the enemies of slot 12 - 10 = 2, which is where "B" is looked for below.
    KTServerProtocol::sendProtocol_cl("cl", 12, 80101, 1);
    reply("cl", 0, raids::listReply(0, {rival(1, "A")}));
    reply("cl", 0, raids::listReply(0, {rival(2, "B")}));
    EXPECT_EQ(fights()->rival(0, 0)["id"].asInt(), 1);
    EXPECT_EQ(fights()->enemy(2, 0)["id"].asInt(), 2);
    // A refusal takes its request's entry too.
    KTServerProtocol::sendProtocol_cl("cl", 1, 0, 0);
    KTServerProtocol::sendProtocol_cl("cl", 2, 0, 0);
    // A refusal carries no list but must still use up the request for slot 1. If it did not, "C"
    // would be stored under slot 1 instead of 2.
    reply("cl", 3);
    reply("cl", 0, raids::listReply(0, {rival(3, "C")}));
    EXPECT_TRUE(fights()->rivals(1).isNull());
    EXPECT_EQ(fights()->rival(2, 0)["id"].asInt(), 3);
}

TEST_F(Replies, RankRewardsReplaceTheDocumentAndShowTheExchange) {
    // A member that no reply contains: it has to be gone afterwards, which shows that the document
    // is replaced and not merged.
    fights()->rankRewardJson["stale"] = 1;
    Wire w;
    // In order: the rank 77, three reward states, then two offers of four ints each, being a
    // skipped int, the index, the number given and the number needed.
    w.i32(77).i32(3).ints({1, 0, 0}).i32(2).ints({0, 47101, 4, 30}).ints({0, 10001, 1, 90});
    auto s = streamOf(w.bytes);
    ASSERT_TRUE(fights()->returnRankRewardStatus(s.get()));
    EXPECT_TRUE(s->checkIsSafeRead());
    const Json::Value& doc = fights()->rankRewardJson;
    // Json::Value returns its member names sorted, so the expected names are in alphabetical order
    // and not in that of the payload.
    EXPECT_EQ(doc.getMemberNames(), (std::vector<std::string>{"bets_rank", "rewards_receive_data", "rewards_status"}));
    EXPECT_EQ(doc["bets_rank"].asInt(), 77);
    EXPECT_EQ(doc["rewards_status"].size(), 3u);
    EXPECT_EQ(doc["rewards_status"][0].asInt(), 1);
    EXPECT_EQ(doc["rewards_receive_data"][1]["index"].asInt(), 10001);
    EXPECT_EQ(doc["rewards_receive_data"][1]["reward_num"].asInt(), 1);
    EXPECT_EQ(doc["rewards_receive_data"][1]["need_num"].asInt(), 90);
}

TEST_F(Replies, CreditRefreshAndClaimApplyTheCreditAndTheBundle) {
    rec()->setCredit(5);
    Wire sc;
    // The reply carries the new total, so the credit becomes 120 and not 5 + 120 = 125.
    sc.i32(120);
    reply("sc", 0, sc.bytes);
    EXPECT_EQ(rec()->getCredit(), 120);
    EXPECT_EQ(toasts(), std::vector<std::string>{"Successfully refreshed"});

    fights()->rankRewardJson = Json::Value(Json::objectValue);
    fights()->rankRewardJson["rewards_status"] = ints({0, 0, 0});
    fights()->rankRewardJson["rewards_receive_data"] = Json::Value(Json::arrayValue);
    // The reply does not name the tier, so it is set here by position. Index 1 is the one whose
    // state turns to 1 below.
    fights()->claimedTierIndex = 1;  // rank tier 1
    KTServerProtocol::sendProtocol_gr("gr", 1);
    // gained silver 10 (total 5010), gold 2 (total 102), hero 7001 (index 10101, style 2),
    // 5 of item 47125 (id 501).
    Wire gr;
    // Starts with the credit of 80. Silver and gold come as pairs of gain and total, and the
    // record takes the totals. The item's last 0 is its slot flag, and the closing 0 must be read
    // too for the stream to end in the right place.
    gr.i32(80).ints({0, 10, 5010, 2, 102}).i32(1).ints({0, 7001, 10101, 2}).i32(1).ints({0, 501, 47125, 5, 0}).i32(0);
    auto s = streamOf(gr.bytes);
    ASSERT_TRUE(fights()->returnChangeZhanGong(s.get()));
    EXPECT_TRUE(s->checkIsSafeRead());
    EXPECT_EQ(rec()->getCredit(), 80);
    EXPECT_EQ(rec()->getSilver(), 5010);
    EXPECT_EQ(rec()->getGold(), 102);
    EXPECT_EQ(rec()->getItemCount(47125), 5);
    EXPECT_FALSE(rec()->getCardJson(2, 7001).isNull());
    EXPECT_EQ(fights()->rankRewardJson["rewards_status"], ints({0, 1, 0}));
}

TEST_F(Replies, PurchaseAppliesTheTotalsTheRowAndTheGoods) {
    exchange()->itemExchangeData = Json::Value(Json::arrayValue);
    // Two rows, so that the test can see the purchase counted on one of them and the other left at
    // 0.
    for (int id : {31, 32}) {
        Json::Value o(Json::objectValue);
        o["id"] = id;
        o["hadBuyTimes"] = 0;
        exchange()->itemExchangeData.append(o);
    }
    // The row is chosen by its position, not by the offer's id: 1 is the second row, with id 32.
    exchange()->set_updateCellId(1);
    MessageLog posts({kt::msg::kWarsHubRefresh});
    // silver 900, score 40, the row's purchases 2; hero 7002 (10102, style 1); item 601 (47101
    // x3) with slots [4, 5]; item 602 (10001 x1) without.
    Wire w;
    w.ints({900, 40, 2}).i32(1).ints({0, 7002, 10102, 1}).i32(2);
    // The first item has a slot flag of 1, then the number 2 and the slots 4 and 5. The second has
    // a flag of 0 and ends there. Reading a slot count after that 0 would run past the payload.
    w.ints({0, 601, 47101, 3, 1, 2, 4, 5}).ints({0, 602, 10001, 1, 0});
    auto s = streamOf(w.bytes);
    ASSERT_TRUE(exchange()->returnItemUseData(s.get()));
    EXPECT_TRUE(s->checkIsSafeRead());
    EXPECT_EQ(rec()->getSilver(), 900);
    EXPECT_EQ(rec()->getscore(), 40);
    EXPECT_EQ(exchange()->itemExchangeData[1]["hadBuyTimes"].asInt(), 2);
    EXPECT_EQ(exchange()->itemExchangeData[0]["hadBuyTimes"].asInt(), 0);
    const Json::Value& got = exchange()->exchangeResult;
    EXPECT_EQ(got["hero"][0]["hero_id"].asInt(), 7002);
    EXPECT_EQ(got["hero"][0]["hero_index"].asInt(), 10102);
    EXPECT_EQ(got["props"][0]["slots"], ints({4, 5}));
    EXPECT_FALSE(got["props"][1].isMember("slots")) << "a zero slot flag carries no slots";
    EXPECT_EQ(rec()->getItemCount(47101), 3);
    EXPECT_FALSE(rec()->getCardJson(2, 7002).isNull());
    EXPECT_EQ(posts.ids, std::vector<int>{kt::msg::kWarsHubRefresh});
    EXPECT_EQ(toasts(), std::vector<std::string>{"Exchanged"});
}

TEST_F(Replies, ExchangeOffersAreKeptInServerOrder) {
    Wire w;
    // Nine ints per offer: a skipped one, id, type, index, count, score needed, silver needed,
    // purchases allowed and purchases made.
    w.i32(2).ints({0, 31, 0, 10101, 1, 50, 100, 3, 1}).ints({0, 32, 1, 47101, 5, 10, 0, 0, 0});
    auto s = streamOf(w.bytes);
    ASSERT_TRUE(exchange()->returnItemExchangeData(s.get()));
    EXPECT_TRUE(s->checkIsSafeRead());
    const Json::Value& o = exchange()->itemExchangeData;
    ASSERT_EQ(o.size(), 2u);
    EXPECT_EQ(o[0]["id"].asInt(), 31);
    EXPECT_EQ(o[0]["type"].asInt(), 0);
    EXPECT_EQ(o[0]["index"].asInt(), 10101);
    EXPECT_EQ(o[0]["needScore"].asInt(), 50);
    EXPECT_EQ(o[0]["needSilver"].asInt(), 100);
    EXPECT_EQ(o[0]["buyTimes"].asInt(), 3);
    EXPECT_EQ(o[0]["hadBuyTimes"].asInt(), 1);
    EXPECT_EQ(o[1]["count"].asInt(), 5);
}

// ---- cut and oversized replies -------------------------------------------------------------

struct CutCase {
    const char* code = "";
    Bytes body{};
    // Requests sent first (for the codes that keep one).
    std::function<void()> send = {};
};

// One text of the documents that the hub's readers write and of the player record, for comparing
// before and after. A document written by a new reader has to be added here, or a half-applied
// reply would go unnoticed.
std::string snapshot() {
    Json::Value all(Json::objectValue);
    all["fights"] = ReturnKeltoFightData::instance()->keltoFightJson;
    all["rewards"] = ReturnKeltoFightData::instance()->rankRewardJson;
    all["offers"] = ReturnKeltoItemListData::shared()->itemExchangeData;
    all["grab"] = ReturnQuickGrabData::shared()->quickResultData;
    all["player"] = ReturnBaseData::instance()->getBaseDataJson();
    return all.toStyledString();
}

// Sends each code's complete reply shortened at several places. The readers must take in the whole
// payload before they store any of it, or the snapshots would differ.
TEST_F(Replies, ACutReplyChangesNothingWhereverItIsCut) {
    kt::services::ResultFields block;
    // Gives the robbery an item with a slot list, so that the shortened grab replies also contain
    // the most nested kind of entry.
    block.dropType = 2;
    block.dropItems = {{501, 47101, 2, 1, 1, 9}};
    raids::QuickGrab grab;
    grab.wins = {1};
    grab.record = quietBattle(1, 1);
    grab.blocks = {block};
    const CutCase cases[] = {
        {.code = "cl", .body = raids::listReply(0, {rival(1, "A"), rival(2, "B")})},
        {.code = "gl", .body = raids::rankRewardsReply(5, {0, 1, 0}, {{47101, 2, 10}})},
        {.code = "sc", .body = Wire().i32(44).bytes},
        {.code = "gr", .body = raids::claimReply(9, {.silver = 1, .gold = 2, .cards = {{1, 10101, 1}}})},
        {.code = "xx", .body = raids::exchangeReply({{.id = 3, .index = 47101}})},
        {.code = "xe", .body = raids::purchaseReply(1, 2, 3, {{7, 10101, 1}}, {{8, 47101, 2}}, {{1, 2}})},
        {.code = "ca", .body = raids::quickGrabReply(grab)},
        {.code = "cd", .body = raids::quickGrabReply(grab)},
    };
    for (const CutCase& c : cases) {
        const size_t n = c.body.size();
        // Nothing at all, inside the first int, right after it, in the middle, and shortly before
        // the end. For the 4-byte "sc" reply n - 5 wraps round to a huge size_t.
        for (size_t cut : {size_t{0}, size_t{3}, size_t{4}, n / 2, n - 5, n - 1}) {
            // Drops that wrapped value and also any cut that would leave the reply whole, such as
            // 4 for "sc".
            if (cut >= n) continue;
            SCOPED_TRACE(std::string(c.code) + " cut to " + std::to_string(cut));
            const std::string before = snapshot();
            MessageLog posts({kt::msg::kFightReplied, kt::msg::kWarsHubRefresh});
            // Sent with status 0, so that the success path with its reader runs and not the
            // refusal.
            reply(c.code, 0, Bytes(c.body.begin(), c.body.begin() + static_cast<long>(cut)));
            EXPECT_EQ(snapshot(), before);
            EXPECT_TRUE(posts.ids.empty());
            EXPECT_EQ(QuickGrabResultLayer::existing(), nullptr);
            // Even a reply that could not be read ends its request, so the code can be used again.
            EXPECT_FALSE(pending(c.code));
        }
    }
}

TEST_F(Replies, CountsAtTheIntLimitsAreBoundedByTheBytesLeft) {
    for (int32_t count : {INT_MAX, INT_MIN, -1}) {
        SCOPED_TRACE(count);
        fights()->clearOpponentLists();
        // Just one int follows the count. INT_MAX entries cannot fit into 4 bytes, and multiplying
        // that count by an entry's size would not fit an int either.
        auto s = streamOf(Wire().i32(0).i32(count).i32(0).bytes);
        const bool read = fights()->returnKeltoFightData(s.get(), 0);
        // A negative count is an empty list; a count the rest cannot hold is a cut reply.
        EXPECT_EQ(read, count < 0);
        EXPECT_EQ(fights()->rivals(0).size(), 0u);
        // The same values as a count in the quick grab's reply. Here the negative ones are refused
        // too, unlike in the opponent list, where they mean an empty one.
        auto g = streamOf(Wire().i32(0).i32(0).i32(count).bytes);
        EXPECT_EQ(quick()->returnQuickGrabDataSuccess(g.get()), false);
    }
}

// ---- the dispatcher's branches -----------------------------------------------------------------

TEST_F(Replies, EveryHubCodeHasItsBranchInTheDispatchersOrder) {
    // Installs the routes first, so that there is a branch to take out for each code.
    ReturnCommandData::installRoutes();
    for (const char* code : {"cl", "gl", "sc", "gr", "xx", "xe", "ca", "cd"}) {
        SCOPED_TRACE(code);
        // The hub's own branch taken out and registered again: the dispatcher's order has
        // the code.
        KTReplyBranch own = ReturnCommandData::replaceBranch(code, nullptr);
        // An empty branch means that the hub had registered nothing for this code.
        ASSERT_TRUE(own);
        // Success shows that the code is known to the dispatcher. It also puts the branch back, so
        // the hub still answers this code afterwards.
        EXPECT_TRUE(ReturnCommandData::registerBranch(code, own));
    }
    EXPECT_FALSE(ReturnCommandData::registerBranch("c~", [](const KTReply&) {})) << "not a dispatcher code";
}

// The same status may speak or stay silent depending on the code and on whether the hub is open:
// "ca" needs the hub, while "cd" 202 gives its toast either way.
TEST_F(Replies, QuickGrabRefusalsSpeakAsTheHubAllows) {
    struct Row {
        const char* label = "";
        const char* code = "";
        int status = 0;
        bool hubShown = false;
        // Left empty, these two expect silence, so a row names just what it wants to see or hear.
        std::vector<std::string> toasts{};
        std::vector<int> posts{};
    } rows[] = {
        {.label = "ca 1 without hub", .code = "ca", .status = 1},
        {.label = "ca 202 without hub", .code = "ca", .status = 202},
        {.label = "ca 1 with hub", .code = "ca", .status = 1, .hubShown = true, .posts = {kt::msg::kFragmentRivalGone}},
        {.label = "ca 202 with hub", .code = "ca", .status = 202, .hubShown = true, .toasts = {"Already revenged"}},
        {.label = "ca 2 with hub", .code = "ca", .status = 2, .hubShown = true, .toasts = {"The rival is protected"}},
        {.label = "cd 202 without hub", .code = "cd", .status = 202, .toasts = {"The rival is protected"}},
        {.label = "cd 202 with hub",
         .code = "cd",
         .status = 202,
         .hubShown = true,
         .toasts = {"The rival is protected"}},
        {.label = "cd 1", .code = "cd", .status = 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // Closes the hub of the previous row, so that a row without the hub really runs without
        // it.
        hub->closeScreenChildrens();
        if (row.hubShown) openDoor();
        settle();
        // Created after the hub has opened and settled, so messages from the opening are not
        // counted as the reply's.
        MessageLog posts({kt::msg::kFragmentRivalGone, kt::msg::kFightReplied});
        reply(row.code, row.status);
        EXPECT_EQ(toasts(), row.toasts);
        EXPECT_EQ(posts.ids, row.posts);
        EXPECT_FALSE(pending(row.code));
        EXPECT_EQ(QuickGrabResultLayer::existing(), nullptr);
    }
}

TEST_F(Replies, RefusalsOfTheListAndCreditCodesShowNothing) {
    for (const char* code : {"cl", "gl", "sc", "gr", "xx", "xe"}) {
        SCOPED_TRACE(code);
        const std::string before = snapshot();
        // The refusal carries a body on purpose. Read as a success, the 5 would become the
        // player's credit for "sc", and the snapshot would show it.
        reply(code, 1, Wire().i32(5).bytes);
        EXPECT_EQ(snapshot(), before);
        EXPECT_TRUE(toasts().empty());
        EXPECT_FALSE(pending(code));
    }
}

}  // namespace
}  // namespace kt::test
