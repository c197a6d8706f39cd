// The strengthen screen's conversion mode: the sums of the selection by card quality, the
// button's checks in order (nothing chosen, the card's limit, the stat warning), the
// confirmation and the bytes of "hj", and the fresh screen after its reply.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/ReturnPotentialData.h"
#include "tests/UI/ScreenUI/ScreenTraining/HoneTestKit.h"

namespace kt::test {
namespace {

using kt::services::Wire;

class HoneTransferTest : public HoneTest {
protected:
    static constexpr int kTarget = 31001;  // star 5, atk 100 < def 120, no growth
    void SetUp() override {
        HoneTest::SetUp();
        Json::Value heroes;
        heroes["31001"] = hero("Keeper", 5, 100, 120);
        heroes["31002"] = hero("Marked", 4, 50, 50);
        heroes["31002"]["mark"] = 1;  // quality 2
        heroes["31003"] = hero("Allround", 4, 50, 50);
        heroes["31003"]["style"] = -1;               // quality 1
        heroes["31004"] = hero("Plain", 5, 50, 50);  // quality 0
        heroes["31005"] = hero("Small", 3, 50, 50);  // too few stars to feed
        Json::Value config;
        Json::Value values(Json::arrayValue);
        for (auto [a, d] : {std::pair{1, 2}, std::pair{3, 4}, std::pair{10, 20}}) {
            Json::Value v(Json::arrayValue);
            v.append(a);
            v.append(d);
            values.append(v);
        }
        config["potentialActivation"]["conversionValue"] = values;
        Json::Value tips;
        tips["51062"] = "This card can take no more";
        tips["51066"] = "Select cards to feed";
        tips["51067"] = "This hero favours attack: raise defence?";
        tips["51068"] = "This hero favours defence: raise attack?";
        tips["51072"] = "Attack +@1";
        tips["51073"] = "Defence +@1";
        tips["51074"] = "@1 cards: attack @2, defence @3";
        tips["51075"] = "Convert these cards?";
        install({{"hero", heroes}, {"config", config}, {"tip", tips}});
        ReturnPotentialData* m = ReturnPotentialData::shared();
        m->init();
        m->dropKeptRequests();
        m->PotentialItemId = Json::Value();
    }
    static Json::Value hero(const char* name, int star, int atk, int def) {
        Json::Value h;
        h["name"] = name;
        h["star"] = star;
        h["atk"] = atk;
        h["def"] = def;
        return h;
    }
    // The target card 1 and spare cards 2 (quality 2), 3 (1), 4 (0), 5 (too small).
    ScreenHone* openFor(int side, int transAtk = 0, int transDef = 0) {
        Json::Value& t = addHero(1, kTarget, 60, 0, 1);
        t["card_style"] = -1;
        t["trans_atk"] = transAtk;
        t["trans_def"] = transDef;
        addHero(2, 31002);
        addHero(3, 31003);
        addHero(4, 31004);
        addHero(5, 31005);
        ReturnPotentialData::shared()->potentialSelectId = 1;
        ReturnPotentialData::shared()->potentialChoice = side;
        return open(2, cardOf(1), 2);
    }
    // Taps the spare card's face, wherever its group put it.
    void tapCard(ScreenHone* screen, int id) {
        for (size_t c = 0; c < screen->cells.size(); ++c) {
            const GroupRecords& records = screen->cells[c]->records;
            for (Json::ArrayIndex i = 0; i < records.size(); ++i) {
                if (records[i]["card_id"].asInt() == id)
                    return tapFace(screen, static_cast<int>(c), static_cast<int>(i));
            }
        }
        ADD_FAILURE() << "card " << id << " is not offered";
    }
};

TEST_F(HoneTransferTest, SumsFollowTheSelectionByQuality) {
    ScreenHone* screen = openFor(0);
    EXPECT_EQ(screen->infoLabel->getString(), "0 cards: attack 0, defence 0");
    for (int id : {2, 3, 4}) tapCard(screen, id);
    EXPECT_EQ(screen->infoLabel->getString(), "3 cards: attack 14, defence 26");
    tapCard(screen, 2);
    EXPECT_EQ(screen->infoLabel->getString(), "2 cards: attack 4, defence 6");
    EXPECT_FALSE(screen->atMaximum);
}

TEST_F(HoneTransferTest, TheButtonChecksInOrderThenConfirmsAndSends) {
    SentFrames sent;
    ScreenHone* screen = openFor(1, 0, 99);  // base attack 100, 99 moved into defence
    screen->transferBtnDown();
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"Select cards to feed"});
    tapCard(screen, 4);
    screen->transferBtnDown();
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"This card can take no more"});
    EXPECT_EQ(alertTag(), "");
    EXPECT_TRUE(sent.frames().empty());

    // Room for defence, on a hero that favours it: only the confirmation.
    doc()["cardListJson"]["1"]["trans_def"] = 98;
    screen->transferBtnDown();
    EXPECT_EQ(alertTag(), "51075");
    EXPECT_EQ(lastAlert()->getMessages().front(), "Convert these cards?");
    press(1);
    EXPECT_TRUE(sent.frames().empty());

    // Attack on a defence hero: the warning first, then the confirmation, then "hj".
    ReturnPotentialData::shared()->potentialChoice = 0;
    tapCard(screen, 2);
    screen->transferBtnDown();
    EXPECT_EQ(alertTag(), "addValue");
    EXPECT_EQ(lastAlert()->getMessages().front(), "This hero favours defence: raise attack?");
    press(0);
    EXPECT_EQ(alertTag(), "51075");
    EXPECT_TRUE(sent.frames().empty());
    press(0);
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"hj"});
    EXPECT_EQ(sent.frames()[0].payload,
              Wire().i32(GameLayer::instance()->getUserID()).i32(0).i32(1).i32(2).i32(4).i32(2).bytes);
    EXPECT_EQ(ids(ReturnPotentialData::shared()->PotentialItemId), (std::vector<int>{4, 2}));
}

TEST_F(HoneTransferTest, AReplyReopensForTheSameCardWithoutTheFedCards) {
    ScreenHone* screen = openFor(0, 0, 0);
    tapCard(screen, 3);
    tapCard(screen, 4);
    screen->transferBtnDown();
    press(0);  // the warning: attack on a defence hero
    press(0);
    dispatchReply("hj", 0, Wire().i32(0).i32(8).bytes);
    stepFrames(2);
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"Attack +8"});
    EXPECT_EQ(cardOf(1)["trans_atk"].asInt(), 8);
    ScreenHone* fresh = ScreenHone::existing();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->mode, 2);
    EXPECT_EQ(fresh->target["card_id"].asInt(), 1);
    EXPECT_TRUE(KTStatic::finalJson(fresh->selectedIds).empty());
    std::vector<int> offered;
    for (const Json::Value& c : fresh->candidates) offered.push_back(c["card_id"].asInt());
    EXPECT_EQ(offered, std::vector<int>{2});
    // The new points are what the next limit check reads: defence 120 - 8 leaves room.
    tapCard(fresh, 2);
    fresh->transferBtnDown();
    EXPECT_EQ(alertTag(), "addValue");
}

}  // namespace
}  // namespace kt::test
