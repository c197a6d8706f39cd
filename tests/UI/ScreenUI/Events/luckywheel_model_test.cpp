// The lucky wheel's model: its five readers (whole or not at all), the stop cell of one shot,
// the ten-shot list, the server tag, the ticker and the level limit's two places.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "Classes/UI/ScreenUI/Events/ScreenBigWheel.h"
#include "Classes/data/KTReadFile.h"
#include "engine/FileUtils.h"
#include "framework/KTMessages.h"
#include "tests/UI/ScreenUI/Events/LuckyEventsTestKit.h"

namespace kt::test {
namespace {

using WheelModel = EventsTest;

// Builds the expected ticker in the shape of pushLines, an array of [tag, text] arrays, so whole
// lists are compared at once, order included.
Json::Value lines(std::initializer_list<std::pair<const char*, const char*>> rows) {
    Json::Value out(Json::arrayValue);
    for (auto [tag, text] : rows) {
        Json::Value line(Json::arrayValue);
        line.append(tag);
        line.append(text);
        out.append(line);
    }
    return out;
}

Json::Value pairs(std::initializer_list<std::pair<int, int>> rows) {
    Json::Value out(Json::arrayValue);
    for (auto [a, b] : rows) {
        Json::Value p(Json::arrayValue);
        p.append(a);
        p.append(b);
        out.append(p);
    }
    return out;
}

// The cases run in order on one model, so the state checked at the end is what the last writer
// left: pool_gold goes from the shot's 7000 to the push's 9000. The posted ids are compared as a
// list, which fixes their order too: for a shot, the money and the items are announced before the
// shot itself.
TEST_F(WheelModel, EachReplyIsReadToItsEndAndPostsItsIds) {
    Wire entry;
    entry.ints({900000, kNow + 3600, 7, 6000, 10101});
    Wire ranking;
    ranking.i32(2).i32(0).i32(11).str("S1").str("Ann").i32(90).i32(0).i32(12).str("S2").str("Bo").i32(80);
    Wire lucky;
    lucky.i32(1).i32(0).str("S3").str("Cy").ints({5, 17, 3000});
    Shot shot;
    shot.silver = {5000};
    shot.cards = {{.cardId = 901, .index = 10101, .style = 2}};
    shot.items = {{.propsId = 902, .index = 47116, .count = 3}};
    shot.gems = {{.gemId = 903, .index = 43101}};
    WheelPush push;
    push.silver = {700};
    struct Case {
        const char* code = "";
        Bytes body{};
        std::vector<int> posts{};
    } cases[] = {
        {.code = "ah", .body = entry.bytes, .posts = {}},
        {.code = "af",
         .body = shot.bytes(),
         .posts = {kt::msg::kPlayerValuesChanged, kt::msg::kItemsAdded, kt::msg::kWheelShotRead}},
        {.code = "ag", .body = ranking.bytes, .posts = {kt::msg::kWheelRankingRead}},
        {.code = "ao", .body = lucky.bytes, .posts = {kt::msg::kWheelLuckyListRead}},
        {.code = "a3", .body = push.bytes(), .posts = {kt::msg::kWheelTickerChanged, kt::msg::kWheelPoolChanged}},
    };
    // Matched to the cases by index alone, so a new case needs its reader at the same place.
    bool (ReturnBigWheelData::*readers[])(TMInputStream*) = {
        &ReturnBigWheelData::returnIntoWheel, &ReturnBigWheelData::returnStartButtData,
        &ReturnBigWheelData::returnRankData, &ReturnBigWheelData::returnLuckyData,
        &ReturnBigWheelData::returnBigWheelPushData};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].code);
        // A new log for each case, listening to the ids of all the replies, so a post that belongs
        // to another reply fails the case as well.
        MessageLog log({kt::msg::kPlayerValuesChanged, kt::msg::kItemsAdded, kt::msg::kWheelShotRead,
                        kt::msg::kWheelPoolChanged, kt::msg::kWheelTickerChanged, kt::msg::kWheelRankingRead,
                        kt::msg::kWheelLuckyListRead});
        engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(cases[i].body));
        EXPECT_TRUE((wheel()->*readers[i])(s.get()));
        EXPECT_TRUE(s->checkIsSafeRead()) << "the layout ends where the payload ends";
        EXPECT_EQ(log.ids, cases[i].posts);
    }
    const Json::Value& state = wheel()->intoWheelJson;
    EXPECT_EQ(kt::json::intAt(state, "end"), kNow + 3600);
    EXPECT_EQ(kt::json::intAt(state, "highestRewardIdx"), 10101);
    EXPECT_EQ(kt::json::intAt(state, "played"), 1) << "the shot's count replaces the entry's";
    EXPECT_EQ(kt::json::intAt(state, "pool_gold"), 9000) << "the push's pool comes last";
    const Json::Value& r = wheel()->startDataJson;
    EXPECT_EQ(r["reward_silver"].size(), 1u);
    EXPECT_EQ(r["reward_silver"][0].asInt(), 5000);
    EXPECT_EQ(kt::json::intAt(r["reward_hero"][0], "card_index"), 10101);
    EXPECT_EQ(kt::json::intAt(r["reward_item"][0], "props_count_added"), 3);
    EXPECT_EQ(kt::json::intAt(r["reward_gem"][0], "gem_index"), 43101);
    EXPECT_EQ(rec()->getSilver(), 50000);
    EXPECT_EQ(rec()->getGold(), 980) << "the totals set the player's money";
    EXPECT_TRUE(rec()->getBaseDataJson()["cardListJson"].isMember("901"));
    EXPECT_EQ(kt::json::stringAt(wheel()->rankDataJson[1], "player_name"), "Bo");
    EXPECT_EQ(kt::json::intAt(wheel()->luckyDataJson[0], "lucker_resward"), 3000);
    // Only the push's line is here although the shot won card 10101, which earns one: reading a
    // shot adds no line, that happens when its stop cell or ten-shot list is asked for. Silver is
    // called golds in these texts, and gold diamonds.
    EXPECT_EQ(wheel()->pushLines, lines({{"[S7]Rival", "obtain 700 golds"}}));
}

// A reader that stored values while it was still reading would fail here: by the longest cut the
// pool, the totals and most of the won things have already gone by, and none of them may show in
// the model or the player record.
TEST_F(WheelModel, CutRepliesChangeNothing) {
    Shot shot;
    shot.silver = {5000};
    shot.cards = {{.cardId = 901, .index = 10101}};
    shot.items = {{.propsId = 902, .index = 47116, .count = 3}};
    shot.gems = {{.gemId = 903, .index = 43101}};
    const Bytes full = shot.bytes();
    WheelPush push;
    push.silver = {700};
    const Bytes pushed = push.bytes();
    Wire ranking;
    ranking.i32(1).i32(0).i32(11).str("S1").str("Ann").i32(90);
    // A mark to look for later: the shot brings 7000 and the push 9000, so 123 can only stay if
    // neither was stored.
    wheel()->intoWheelJson["pool_gold"] = 123;
    // In four-byte ints the full shot has 104 bytes. The cuts fall after the first int, after the
    // six header ints, after the count of the gold list, before the last int of the item record
    // (84) and inside the gem's index (103).
    for (size_t cut : {size_t{4}, size_t{24}, size_t{40}, full.size() - 20, full.size() - 1}) {
        SCOPED_TRACE(cut);
        MessageLog log({kt::msg::kWheelShotRead, kt::msg::kPlayerValuesChanged, kt::msg::kItemsAdded});
        engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(Bytes(full.begin(), full.begin() + cut)));
        EXPECT_FALSE(wheel()->returnStartButtData(s.get()));
        EXPECT_TRUE(log.ids.empty());
        EXPECT_EQ(rec()->getGold(), 1000);
        EXPECT_EQ(owned("cardListJson") + owned("propsListJson") + owned("gemListJson"), 0);
        EXPECT_TRUE(wheel()->startDataJson.isNull());
        EXPECT_EQ(kt::json::intAt(wheel()->intoWheelJson, "pool_gold"), 123);
    }
    // One byte short, the push lacks only the end of its pool; its silver of 700 must still make
    // no line.
    for (size_t cut : {size_t{3}, pushed.size() - 1}) {
        engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(Bytes(pushed.begin(), pushed.begin() + cut)));
        EXPECT_FALSE(wheel()->returnBigWheelPushData(s.get()));
    }
    for (size_t cut : {size_t{2}, ranking.bytes.size() - 1}) {
        engine::RefPtr<TMInputStream> s(
            TMInputStream::createWithData(Bytes(ranking.bytes.begin(), ranking.bytes.begin() + cut)));
        EXPECT_FALSE(wheel()->returnRankData(s.get()));
    }
    EXPECT_TRUE(wheel()->pushLines.isNull());
    EXPECT_TRUE(wheel()->rankDataJson.isNull());
    EXPECT_EQ(kt::json::intAt(wheel()->intoWheelJson, "pool_gold"), 123);
    // A count beyond the payload is a cut, not a shorter list.
    Wire huge;
    huge.i32(INT_MAX).i32(0).i32(11).str("S1").str("Ann").i32(90);
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(huge.bytes));
    EXPECT_FALSE(wheel()->returnRankData(s.get()));
}

// A cell of -1 stands for no stop. The default ticker is an empty array, not null, and the
// comparison tells them apart, so a shot without a line must still leave an array behind.
struct StopCase {
    const char* label = "";
    Shot shot{};
    int cell = -1;
    Json::Value ticker{Json::arrayValue};
};

// The cell and the line are decided apart. Two Shards match no cell but still make a line; silver
// of 5000 finds cell 0 and makes none. A best reward comes before all else: with 300 in it, the
// silver and the item beside it change neither cell 2 nor the single line. Without it, silver and
// an item together give -1 and no line, though the item alone gives both.
TEST_F(WheelModel, OneShotStopsOnTheCellShowingExactlyItsReward) {
    const StopCase cases[] = {
        {.label = "silver of a cell", .shot = {.silver = {5000}}, .cell = 0},
        {.label = "silver no cell shows", .shot = {.silver = {4000}}, .cell = -1},
        {.label = "big silver makes a line",
         .shot = {.silver = {12000}},
         .cell = 6,
         .ticker = lines({{"[S12]Spinner", "obtain 12000 golds"}})},
        {.label = "gold", .shot = {.gold = {50}}, .cell = 1},
        {.label = "big gold",
         .shot = {.gold = {200}},
         .cell = 7,
         .ticker = lines({{"[S12]Spinner", "obtain 200 diamonds"}})},
        {.label = "jackpot over everything",
         .shot =
             {.isBest = 1, .bestReward = 300, .silver = {5000}, .items = {{.propsId = 5, .index = 47116, .count = 3}}},
         .cell = 2,
         .ticker = lines({{"[S12]Spinner", "obtain 300 diamonds"}})},
        {.label = "small jackpot, no line", .shot = {.isBest = 1, .bestReward = 99}, .cell = 2},
        {.label = "pushed card",
         .shot = {.cards = {{.cardId = 7, .index = 10101}}},
         .cell = 3,
         .ticker = lines({{"[S12]Spinner", "obtain Blade x1"}})},
        {.label = "card no line", .shot = {.cards = {{.cardId = 7, .index = 10102}}}, .cell = 9},
        {.label = "items by id and count",
         .shot = {.items = {{.propsId = 8, .index = 47116, .count = 3}}},
         .cell = 4,
         .ticker = lines({{"[S12]Spinner", "obtain Shard x3"}})},
        {.label = "other count",
         .shot = {.items = {{.propsId = 8, .index = 47116, .count = 2}}},
         .cell = -1,
         .ticker = lines({{"[S12]Spinner", "obtain Shard x2"}})},
        {.label = "gem",
         .shot = {.gems = {{.gemId = 9, .index = 43101}}},
         .cell = 5,
         .ticker = lines({{"[S12]Spinner", "obtain Red Chip x1"}})},
        {.label = "silver and an item at once",
         .shot = {.silver = {5000}, .items = {{.propsId = 8, .index = 47116, .count = 3}}},
         .cell = -1},
        {.label = "nothing won", .shot = {}, .cell = -1},
    };
    TMServerItem server;
    server.name = "East（S12）";
    TMServerManager::shared()->selectedServer = &server;
    // init runs after the server is chosen, and the lines then carry [S12]; with no server the tag
    // is empty, as in the ten-shot test.
    wheel()->init();
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from a fresh player record, since several win a card or an item with
        // the same id. The nickname from SetUp has to be set on it again, because the expected
        // lines contain it.
        ReturnBaseData::resetForTests();
        rec()->baseDataJson["nickName"] = "Spinner";
        wheel()->pushLines = Json::Value();
        engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(c.shot.bytes()));
        ASSERT_TRUE(wheel()->returnStartButtData(s.get()));
        EXPECT_EQ(wheel()->getRewardWheelCellIndex(), c.cell);
        EXPECT_EQ(wheel()->pushLines, c.ticker);
    }
}

// The list follows the reply: best reward, silver, gold, cards, items, gems. The best reward is
// entered as 49114 with a count of 1, and its 500 appears only in the ticker; silver and gold put
// the amount where the count goes.
TEST_F(WheelModel, TenShotsListEveryRewardInItsOrder) {
    Shot shot;
    shot.shotState = 1;
    shot.isBest = 1;
    shot.bestReward = 500;
    shot.silver = {3000, 12000};
    shot.gold = {20};
    shot.cards = {{.cardId = 1, .index = 10102}};
    shot.items = {{.propsId = 2, .index = 47140, .count = 4}};
    shot.gems = {{.gemId = 3, .index = 43201}, {.gemId = 4, .index = 43101}};
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(shot.bytes()));
    ASSERT_TRUE(wheel()->returnStartButtData(s.get()));
    // A gem is shown by the number of its picture.
    EXPECT_EQ(
        wheel()->getTenShotRewards(),
        pairs(
            {{49114, 1}, {49108, 3000}, {49108, 12000}, {49113, 20}, {10102, 1}, {47140, 4}, {55501, 1}, {43101, 1}}));
    // Eight rewards make three lines: the best reward of 500, the silver of 12000 and the gem
    // 43101. The 3000 silver, the 20 gold and the other three things are left out. The brackets
    // are empty because no server is chosen.
    EXPECT_EQ(wheel()->pushLines, lines({{"[]Spinner", "obtain 500 diamonds"},
                                         {"[]Spinner", "obtain 12000 golds"},
                                         {"[]Spinner", "obtain Red Chip x1"}}));
}

// An opening bracket without its partner runs to the end of the name, and a closing one without
// its partner gives what stands before it; both widths of bracket count. With no bracket the name
// itself is the tag.
TEST_F(WheelModel, ServerTagIsTheBracketedShortName) {
    struct Case {
        const char* name;
        const char* tag;
    } cases[] = {
        {"East（S12）", "S12"}, {"East(S12)", "S12"}, {"Plain", "Plain"}, {"East（S3", "S3"},
        {"East(S4", "S4"},      {"a(b)（c）", "c"},   {"S5)", "S5"},      {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ReturnBigWheelData::serverTagOf(c.name), c.tag) << c.name;
}

TEST_F(WheelModel, EntryReplyTakesTheTagOfTheServerChosenSince) {
    EXPECT_EQ(wheel()->serverTag, "") << "made before a server was chosen";
    TMServerItem server;
    server.name = "West(S9)";
    TMServerManager::shared()->selectedServer = &server;
    // The entry reply is what brings the tag up to date: the model still holds the empty one, as
    // the server was chosen after SetUp cleared it.
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(Wire().ints({0, kNow + 60, 0, 0, 0}).bytes));
    wheel()->returnIntoWheel(s.get());
    EXPECT_EQ(wheel()->serverTag, "S9");
    // The player's own win, as every client hears it: no line, the pool and both ids all the same.
    WheelPush own;
    own.server = "S9";
    own.name = "Spinner";
    own.silver = {9};
    own.pool = 4321;
    MessageLog log({kt::msg::kWheelTickerChanged, kt::msg::kWheelPoolChanged});
    engine::RefPtr<TMInputStream> p(TMInputStream::createWithData(own.bytes()));
    EXPECT_TRUE(wheel()->returnBigWheelPushData(p.get()));
    EXPECT_TRUE(p->checkIsSafeRead());
    EXPECT_EQ(kt::json::size(wheel()->pushLines), 0);
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kWheelTickerChanged, kt::msg::kWheelPoolChanged}));
    EXPECT_EQ(kt::json::intAt(wheel()->intoWheelJson, "pool_gold"), 4321);
}

// Six rewards give five lines: gold of 99 is dropped and 100 kept, so 100 is the least gold that
// is told. Item 47140 gets a line here although canBePush refuses it, so that check is not put on
// other players' wins.
TEST_F(WheelModel, PushLinesFollowTheThresholdsAndThePruning) {
    WheelPush push;
    push.silver = {10};
    push.gold = {99, 100};
    push.items = {{47140, 2}};
    push.heroes = {{10101, 1}};
    push.gems = {{43101, 1}};
    Json::Value full(Json::arrayValue);
    for (int i = 0; i < ReturnBigWheelData::kTickerLimit + 1; ++i) full.append(lines({{"[x]y", "old"}})[0]);
    // An empty ticker, one just at the limit and one over it. The limit is checked against the old
    // lines alone, so a ticker at the limit keeps them and grows to kTickerLimit + 5.
    for (int before : {0, ReturnBigWheelData::kTickerLimit, ReturnBigWheelData::kTickerLimit + 1}) {
        SCOPED_TRACE(before);
        wheel()->pushLines = Json::Value(Json::arrayValue);
        for (int i = 0; i < before; ++i) wheel()->pushLines.append(full[0]);
        engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(push.bytes()));
        ASSERT_TRUE(wheel()->returnBigWheelPushData(s.get()));
        // Over the limit the ticker starts again with the new lines only.
        const int kept = before > ReturnBigWheelData::kTickerLimit ? 0 : before;
        ASSERT_EQ(kt::json::size(wheel()->pushLines), kept + 5);
        Json::Value added(Json::arrayValue);
        for (int i = kept; i < kept + 5; ++i) added.append(wheel()->pushLines[i]);
        EXPECT_EQ(added, lines({{"[S7]Rival", "obtain 10 golds"},
                                {"[S7]Rival", "obtain 100 diamonds"},
                                {"[S7]Rival", "obtain Lucky Stone x2"},
                                {"[S7]Rival", "obtain Blade x1"},
                                {"[S7]Rival", "obtain Red Chip x1"}}));
    }
}

// For types 0 and 1 the second argument is the amount itself, and the 0 passed as the third does
// not show. For 2 to 4 it is a kind whose name is looked up, with the third as the count. A type
// beyond these gives an empty text.
TEST_F(WheelModel, RewardTextsByType) {
    EXPECT_EQ(wheel()->getRewardStr(0, 7, 0), "obtain 7 golds");
    EXPECT_EQ(wheel()->getRewardStr(1, 8, 0), "obtain 8 diamonds");
    EXPECT_EQ(wheel()->getRewardStr(2, 10102, 2), "obtain Archer x2");
    EXPECT_EQ(wheel()->getRewardStr(3, 47116, 5), "obtain Shard x5");
    EXPECT_EQ(wheel()->getRewardStr(4, 43201, 1), "obtain Blue Chip x1");
    EXPECT_EQ(wheel()->getRewardStr(5, 1, 1), "");
    EXPECT_TRUE(wheel()->canBePush(47116));
    EXPECT_FALSE(wheel()->canBePush(47140));
}

// The entry under bigWheel wins, 14 over 20. A bigWheel object without the entry does not count as
// 0: the search goes on to the top, which gives 20. With neither, the limit is 0.
TEST_F(WheelModel, LevelLimitIsReadUnderTheWheelThenAtTheTop) {
    EXPECT_EQ(ReturnBigWheelData::levelLimit(), 12);
    struct Case {
        const char* config;
        int limit;
    } cases[] = {
        {R"({"bigWheel": {"bigWheelLevelLimit": 14}, "bigWheelLevelLimit": 20})", 14},
        {R"({"bigWheel": {"pushGold": 1}, "bigWheelLevelLimit": 20})", 20},
        {R"({"bigWheelLevelLimit": 21})", 21},
        {R"({})", 0},
    };
    TempDir resources;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        std::filesystem::create_directories(resources.file("localization_EN/static"));
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before init reads it.
        std::ofstream(resources.file("localization_EN/static/config.json")) << c.config;
        engine::FileUtils::shared()->setResourceRoot(resources.path() + "/");
        // Each case needs a new KTStatic, as the configuration already loaded would answer
        // otherwise, and init may run only once the resource root points to the new file.
        auto statics = engine::adopt(new KTStatic());
        KTStatic::replaceShared(statics);
        statics->init();
        EXPECT_EQ(ReturnBigWheelData::levelLimit(), c.limit);
    }
}

TEST_F(WheelModel, ValuesListIsBoundedByTheBytes) {
    Wire w;
    w.i32(3).ints({1, 2, 3});
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(w.bytes));
    const Json::Value v = ReturnBigWheelData::getValues(s.get());
    EXPECT_EQ(v.size(), 3u);
    EXPECT_TRUE(s->checkIsSafeRead());
    Wire big;
    big.i32(INT_MAX).i32(5);
    engine::RefPtr<TMInputStream> b(TMInputStream::createWithData(big.bytes));
    // Unlike the reply readers, getValues keeps what it could read, the 5, and leaves the failure
    // to the stream's overrun flag, so its caller has to check the stream before relying on the
    // list.
    EXPECT_EQ(ReturnBigWheelData::getValues(b.get()).size(), 1u);
    EXPECT_TRUE(b->isOverrun());
}

}  // namespace
}  // namespace kt::test
