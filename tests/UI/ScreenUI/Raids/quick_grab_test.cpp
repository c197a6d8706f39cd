// The quick grab: the reply of "ca"/"cd" read whole (the blocks' totals end in the player
// record, the looted silver and the pets' recovery time applied), the open hub refreshed
// after a win, and the result popup: its rows, its drops credited once in any battle mode,
// the contrast of the line-ups and the exit.
#include "Classes/UI/ScreenUI/Raids/QuickGrabContrastRows.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyScrollView.h"
#include "framework/KTMessages.h"
#include "framework/TMStream.h"
#include "tests/UI/ScreenUI/Raids/RaidsTestKit.h"

namespace kt::test {
namespace {

using kt::services::ResultFields;

// The player's single pet in these tests. The fragment drops below name the same index, so what
// they credit lands on the pet that SetUp writes and can be counted there.
constexpr int kFox = 80101;

// Gives the player one pet with three empty fragment counters, and builds a two-robbery reply in
// which nearly every total differs between the blocks, so a test can tell which block a value came
// from.
class QuickGrabTest : public RaidsTest {
protected:
    void SetUp() override {
        RaidsTest::SetUp();
        Json::Value pet(Json::objectValue);
        pet["monster_id"] = 1;
        pet["monster_index"] = kFox;
        pet["monster_level"] = 1;
        // Three counters, all at 0, so a count read back in a test is exactly what that test's
        // drops credited.
        pet["monster_splits"] = Json::Value(Json::arrayValue);
        for (int i = 0; i < 3; ++i) pet["monster_splits"].append(0);
        rec()->getBaseDataJson()["monsterListJson"] = Json::Value(Json::arrayValue);
        rec()->getBaseDataJson()["monsterListJson"].append(pet);
        // The count is stored beside the list and has to agree with it: one pet appended, so 1.
        rec()->getBaseDataJson()["monsterListNum"] = 1;
    }
    // Pet 0 is the one from SetUp and j counts its fragments from 0, so a drop with petSplit 2
    // shows up in fragments(2).
    int fragments(int j) const { return ReturnBaseData::instance()->getPetSplitsNum(0, j); }
    // Null when no result popup is open. The tests rely on that both ways, to stop early when a
    // reply opened none and to check that an exit really closed it.
    QuickGrabResultLayer* popup() const { return topPopup<QuickGrabResultLayer>(); }

    // Two robberies: the first won with a fox fragment and a hero, the second lost with an item.
    static raids::QuickGrab twoRobberies() {
        raids::QuickGrab q;
        // One flag per robbery, in the order of q.blocks: the 1 belongs to block a and the 0 to
        // block b.
        q.wins = {1, 0};
        q.record = quietBattle(1, 3);
        q.record.attackName = "Hero";
        q.record.attackLevel = 0;
        q.record.defendName = "Rival";
        q.record.defendLevel = 22;
        ResultFields a;
        // These are totals after the robbery, not gains. Silver goes from 6000 in this block to
        // 6100 in the next, and the record must end at 6100.
        a.level = 31;
        a.newExp = 100;
        a.totalCredit = 7;
        a.totalSilver = 6000;
        a.rank = 39;
        a.totalGold = 101;
        a.looted = 300;
        a.petIndex = kFox;
        // Counted from 0: it raises the counter at index 2, while the popup shows the same
        // fragment as "3".
        a.petSplit = 2;
        a.dropType = 1;
        a.dropItems = {{7001, 10101, 2}};
        // Block b starts as a copy, so what is not overwritten stays, petSplit 2 among it. If the
        // lost robbery's fragment were credited as well, fragments(2) would be 2 instead of 1.
        ResultFields b = a;
        b.level = 32;
        b.newExp = 150;
        b.totalCredit = 8;
        b.totalSilver = 6100;
        b.rank = 38;
        b.totalGold = 102;
        b.looted = 450;
        b.petIndex = kFox;  // lost: no fragment whatever the index says
        b.dropType = 2;
        // Read in order: item id 501, item 47101, 3 pieces, a slot flag of 1, then 2 slots, which
        // are 4 and 5. With a flag of 0 the entry would end there.
        b.dropItems = {{501, 47101, 3, 1, 2, 4, 5}};
        q.blocks = {a, b};
        q.recovery = 1234;
        return q;
    }
};

// Hands the stream straight to the reader, without the dispatcher, so a failure here points at the
// parsing or at the way the totals are applied.
TEST_F(QuickGrabTest, TheTotalsOfTheLastBlockEndInThePlayerRecord) {
    // Starts from a value other than the expected 32, so the later check proves that stamina was
    // changed and not merely left alone.
    rec()->setStamina(9);
    const Bytes body = raids::quickGrabReply(twoRobberies());
    auto s = engine::RefPtr<TMInputStream>(TMInputStream::createWithData(body));
    ASSERT_TRUE(quick()->returnQuickGrabDataSuccess(s.get()));
    EXPECT_TRUE(s->checkIsSafeRead());
    // No frame is stepped between the read and the checks, so the delayed messages are flushed by
    // hand.
    TMMessageManager::shared()->flushDelayedMessage();
    EXPECT_EQ(rec()->getLevel(), 32);
    EXPECT_EQ(rec()->getCredit(), 8);
    EXPECT_EQ(rec()->getSilver(), 6100);
    EXPECT_EQ(rec()->getRank(), 38);
    EXPECT_EQ(rec()->getGold(), 102);
    EXPECT_EQ(rec()->getStamina(), 32);
    // The looted amount is a running figure: the blocks carry 300 and 450 and the record ends at
    // 450, not at their sum of 750.
    EXPECT_EQ(rec()->getTodaySilver(), 450);
    EXPECT_EQ(ReturnUpdateSplitsData::shared()->get_lastRecoveryTime(), 1234);
    EXPECT_EQ(quick()->quickResultData.size(), 2u);
    // The earlier blocks are kept beside the last one. Entry 1 still has its own new_exp of 150,
    // where block a had 100.
    EXPECT_EQ(quick()->quickResultData[1]["result"]["new_exp"].asInt(), 150);
    EXPECT_EQ(quick()->warsReplayMeta, quick()->quickGrabJson);
    EXPECT_EQ(quick()->getUserAllAttack(0), 300) << "three cards of 100";
    EXPECT_EQ(quick()->getUserAllAttack(2), 0);
    EXPECT_FALSE(quick()->isQuickGrab);
}

// Sends the same reply under two battle modes. A drop credited twice would show as 2 fragments and
// 6 items instead of 1 and 3.
TEST_F(QuickGrabTest, ThePopupCreditsTheFragmentAndEveryDropOnceInAnyMode) {
    // A practice fight's mode 300 left on the root layer: the quick grab credits its drops
    // all the same.
    for (int mode : {0, 300}) {
        SCOPED_TRACE(mode);
        // Takes back what the previous mode credited. Without this the second round would count 2
        // fragments and 6 items, and a hero left from the first round would hide a missing credit.
        rec()->getBaseDataJson()["monsterListJson"][0]["monster_splits"][2] = 0;
        rec()->getBaseDataJson().removeMember("cardListJson");
        rec()->getBaseDataJson().removeMember("propsListJson");
        root->battleMode = mode;
        // Removes the popup of the previous round, so that popup() below can only find the one
        // opened by this reply.
        hub->removeAllGameLayerChildren();
        stepFrames(1);
        QuickGrabTest::settle();
        // Set by hand because no request is sent here. The reply has to clear it again, which is
        // checked below.
        quick()->isQuickGrab = true;
        // Goes through the reply path by its code, unlike the test above, which calls the reader
        // directly.
        reply("cd", 0, raids::quickGrabReply(twoRobberies()));
        QuickGrabResultLayer* p = popup();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(fragments(2), 1) << "the won robbery's fragment, once";
        EXPECT_FALSE(rec()->getCardJson(2, 7001).isNull()) << "the hero drop";
        EXPECT_EQ(rec()->getItemCount(47101), 3) << "the item drop";
        EXPECT_FALSE(quick()->isQuickGrab);
        engine::Node* won = findByName(p, "robbery0");
        engine::Node* lost = findByName(p, "robbery1");
        ASSERT_NE(won, nullptr);
        ASSERT_NE(lost, nullptr);
        EXPECT_NE(findByPicture(won, "shenglizi.png"), nullptr);
        EXPECT_NE(findByPicture(won, "qiangdaosuipian1.png"), nullptr);
        EXPECT_NE(findByPicture(lost, "shibaizi.png"), nullptr);
        EXPECT_NE(findByPicture(lost, "zd_meiqiangdao.png"), nullptr);
        // The lost block still names a pet index, so the missing name shows that the row goes by
        // the win flag and not by the index.
        EXPECT_EQ(findByName(lost, "petName"), nullptr);
        EXPECT_EQ(textOf(findByName(won, "petFragment")), "3");
        // The drop labels are numbered by block, so 1 is the second robbery, whose item entry
        // holds 3 pieces.
        EXPECT_EQ(textOf(findByName(p, "dropCount1")), "x3");
        EXPECT_EQ(textOf(findByName(p, "attackLevel")), "??") << "a level of 0";
        EXPECT_EQ(textOf(findByName(p, "defendLevel")), "22");
        EXPECT_EQ(textOf(findByName(p, "attackTotal")), "Attack 300");
        // Two robbery rows of 65 and 140 for the drops make 270. Checking the product leaves open
        // how the list divides that length into items.
        EXPECT_FLOAT_EQ(p->resultScroll->itemExtent * p->resultScroll->itemTotal, 65 * 2 + 140);
    }
}

// Puts five blocks with different drop kinds into one reply. A kind that read one int too many or
// too few would shift all the blocks after it, so the end of the stream checks the length of each
// entry.
TEST_F(QuickGrabTest, DropKindsReadTheirOwnFieldsAndSixSevenOnlyTheirSkippedInt) {
    raids::QuickGrab q;
    q.wins = {1, 1, 1, 1, 1};
    q.record = quietBattle(1, 1);
    ResultFields base;
    // Copies the same base block every time, so the five robberies differ in nothing but their
    // drop.
    auto with = [&](int type, std::vector<kt::services::Ints> items) {
        ResultFields r = base;
        r.dropType = type;
        r.dropItems = std::move(items);
        return r;
    };
    // A kind 8 entry holds the pet, how many counts follow, the counts, their total and one more
    // int. So {kFox, 2, 1, 3, 4, 0} is 1 of fragment 0 and 3 of fragment 1, with a total of 4.
    q.blocks = {
        with(4, {{kFox, 1, 2}}),           // two of fragment 1
        with(6, {{}, {}}),                 // two entries of a skipped int each
        with(7, {{}}),                     //
        with(8, {{kFox, 2, 1, 3, 4, 0}}),  // counts [1, 3] of fragments 0 and 1
        with(8, {{kFox, 1, 5, 0, 0}}),     // a total of 0: no drop
    };
    const Bytes body = raids::quickGrabReply(q);
    auto s = engine::RefPtr<TMInputStream>(TMInputStream::createWithData(body));
    ASSERT_TRUE(quick()->returnQuickGrabDataSuccess(s.get()));
    EXPECT_TRUE(s->checkIsSafeRead()) << "every drop kind read its own length";
    const Json::Value& r = quick()->quickResultData;
    EXPECT_EQ(r[0]["drop"]["items"][0]["split_id"].asInt(), 1);
    EXPECT_EQ(r[1]["drop"]["items"].size(), 2u);
    EXPECT_EQ(r[3]["drop"]["total"].asInt(), 4);
    EXPECT_EQ(r[3]["drop"]["items"][1]["num"].asInt(), 3);
    // The block was sent with kind 8. Its total of 0 turns the stored type into 0, although its
    // entry was still read to the end.
    EXPECT_EQ(r[4]["drop"]["type"].asInt(), 0) << "a fragment drop with a total of 0 is none";
    // The popup credited fragment 1 twice (kind 4) and three times (kind 8), fragment 0 once.
    EXPECT_EQ(fragments(0), 1);
    EXPECT_EQ(fragments(1), 2 + 3);
    // The reader opens the popup itself: the stream was handed to it directly and no frame has
    // been stepped since.
    QuickGrabResultLayer* p = popup();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(textOf(findByName(p, "dropCount3")), "x4");
    EXPECT_EQ(findByName(p, "drop4"), nullptr) << "no icon for the emptied drop";
    // Block 1 has kind 6, whose entries hold nothing but a skipped int, so there is nothing to
    // draw an icon for.
    EXPECT_EQ(findByName(p, "drop1"), nullptr);
}

TEST_F(QuickGrabTest, EveryFragmentEntryIsReadByTheKindReadBeforeTheEntries) {
    // A first entry totalling 0 empties the drop, yet the second entry is still a fragment
    // entry: the whole reply is read and the second robbery's drop kept.
    struct Case {
        int firstTotal;
        int type;
    };
    // The first case empties the drop with a total of 0 and expects type 0. The second is the
    // ordinary course, where the type stays 8. The rest of the expectations are the same for both.
    for (const Case& c : {Case{0, 0}, Case{5, 8}}) {
        SCOPED_TRACE(c.firstTotal);
        raids::QuickGrab q;
        q.wins = {1, 1};
        q.record = quietBattle(1, 1);
        ResultFields a;
        a.dropType = 8;
        // The total is sent on its own and need not match the counts: the first entry has counts 1
        // and 0 beside a total of 0 or 5. The second has 2 and 3 with a total of 5, which is the
        // one that stays.
        a.dropItems = {{kFox, 2, 1, 0, c.firstTotal, 0}, {kFox, 2, 2, 3, 5, 0}};
        ResultFields b;
        b.dropType = 4;
        // Detects a misread above: had the second fragment entry been read by the emptied type,
        // the stream would be out of step here and split_id would not be 1.
        b.dropItems = {{kFox, 1, 2}};
        q.blocks = {a, b};
        const Bytes body = raids::quickGrabReply(q);
        auto s = engine::RefPtr<TMInputStream>(TMInputStream::createWithData(body));
        ASSERT_TRUE(quick()->returnQuickGrabDataSuccess(s.get()));
        EXPECT_TRUE(s->checkIsSafeRead());
        const Json::Value& r = quick()->quickResultData;
        EXPECT_EQ(r[0]["drop"]["type"].asInt(), c.type);
        EXPECT_EQ(r[0]["drop"]["total"].asInt(), 5) << "the second entry's total";
        EXPECT_EQ(r[0]["drop"]["items"][1]["num"].asInt(), 3);
        EXPECT_EQ(r[1]["drop"]["items"][0]["split_id"].asInt(), 1);
        hub->removeAllGameLayerChildren();
        stepFrames(1);
    }
}

// An empty grab has neither a win nor a block, so it must not grant the free refresh that a won
// one does.
TEST_F(QuickGrabTest, NoRobberyOpensThePopupAndLeavesTheHubsRefreshAlone) {
    KeltoWarsLayer* wars = openPage(KeltoWarsLayer::kRobberyPage, {rival(9001, "Rival")}, 1);
    ASSERT_NE(wars, nullptr);
    // Sets the mark to 1 beforehand, so that a reply which wrongly cleared it to 0 would be
    // noticed.
    fights()->setRobUpdateButtLightorTodayRankTimes(1, 1);
    raids::QuickGrab none;
    none.record = quietBattle(1, 1);
    reply("cd", 0, raids::quickGrabReply(none));
    QuickGrabResultLayer* p = popup();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->resultScroll->itemTotal, 1) << "only the drops";
    EXPECT_FALSE(wars->freeRefresh);
    EXPECT_EQ(fights()->isRobUpdateButtLightorTodayRankTimes(1), 1);
    EXPECT_EQ(wars->refreshButton->getColor(), kt::raids::kGrey);
}

// One win is enough: the reply holds a won and a lost robbery, and the refresh is still granted.
TEST_F(QuickGrabTest, AWonGrabOnTheRobberyPageLightsItsRefreshForOneFreeRefresh) {
    KeltoWarsLayer* wars = openPage(KeltoWarsLayer::kRobberyPage, {rival(9001, "Rival")}, 1);
    ASSERT_NE(wars, nullptr);
    EXPECT_EQ(wars->refreshButton->getColor(), kt::raids::kGrey) << "no_fresh 1";
    // Listens from before the reply. The exact comparison below also fails if the message is
    // posted twice.
    MessageLog posts({kt::msg::kFightReplied});
    reply("cd", 0, raids::quickGrabReply(twoRobberies()));
    EXPECT_EQ(posts.ids, std::vector<int>{kt::msg::kFightReplied});
    EXPECT_TRUE(wars->freeRefresh);
    EXPECT_EQ(fights()->isRobUpdateButtLightorTodayRankTimes(1), 0);
    EXPECT_EQ(wars->refreshButton->getColor(), kt::raids::kWhite);
    // The robbery page hides the fragment picture.
    EXPECT_FALSE(findByName(popup(), "robbery0")->getChildByName("fragment")->isVisible());
}

// Behind the results the hero rows may follow the open by a frame; shown or switched before
// then, the contrast has its own rows at once and never a second set.
TEST_F(QuickGrabTest, TheContrastNeverShowsWithoutItsRows) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below must not capture anything. Null means
        // that the popup is left alone until the frames are stepped.
        void (*before)(QuickGrabResultLayer*);
        size_t heroes;
        size_t buildings;
    };
    // Three hero rows come from the battle's longer line-up and one building row from the building
    // added below. On the building tab the hero rows are gone, hence 0 and 1.
    const Case cases[] = {
        {"left behind the results", nullptr, 3, 0},
        {"shown before the first frame", [](QuickGrabResultLayer* p) { tapNode(findByName(p, "toContrast")); }, 3, 0},
        {"the building tab before the first frame", [](QuickGrabResultLayer* p) { p->buildButtDown(); }, 0, 1},
    };
    for (const Case& c : cases) {
        raids::QuickGrab q = twoRobberies();
        q.record.attackerBuildings = {{92000, 3, 0}};
        reply("ca", 0, raids::quickGrabReply(q));
        QuickGrabResultLayer* p = popup();
        ASSERT_NE(p, nullptr) << c.name;
        // The rows are demanded at once only where something touched the contrast. Left alone,
        // they may still be missing at this point.
        if (c.before) {
            c.before(p);
            EXPECT_EQ(findAll<QuickGrabByHero>(p->contrastScroll).size(), c.heroes) << c.name << ", at once";
            EXPECT_EQ(findAll<QuickGrabByBuild>(p->contrastScroll).size(), c.buildings) << c.name << ", at once";
        }
        // Gives a postponed build the time to run. If it ignored the rows already there, 6 hero
        // rows would be counted instead of 3.
        stepFrames(2);
        EXPECT_EQ(findAll<QuickGrabByHero>(p->contrastScroll).size(), c.heroes) << c.name << ", frames later";
        EXPECT_EQ(findAll<QuickGrabByBuild>(p->contrastScroll).size(), c.buildings) << c.name << ", frames later";
        p->closeAllOfWars();
        stepFrames(2);
        ASSERT_EQ(popup(), nullptr) << c.name;
    }
}

TEST_F(QuickGrabTest, TheContrastListsTheLongerLineUpAndRebuildsOnEveryTab) {
    raids::QuickGrab q = twoRobberies();
    // Line-ups of 5 and 3 give 5 rows: the longer side sets the length and the shorter one must
    // cope with having no card in the last two.
    q.record.attackers.resize(5);
    q.record.defenders.resize(3);
    q.record.attackerBuildings = {{92000, 3, 0}, {92001, 4, 0}};
    reply("ca", 0, raids::quickGrabReply(q));
    QuickGrabResultLayer* p = popup();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->contrastPanel->isVisible());
    EXPECT_EQ(p->contrastScroll->itemTotal, 5) << "the hero tab first";
    tapNode(findByName(p, "toContrast"));
    EXPECT_EQ(findAll<QuickGrabByHero>(p->contrastScroll).size(), 5u) << "the rows by the time the contrast shows";
    EXPECT_TRUE(p->contrastPanel->isVisible());
    EXPECT_FALSE(p->resultsPanel->isVisible());
    tapNode(p->buildTab);
    EXPECT_EQ(p->contrastScroll->itemTotal, 2);
    ASSERT_EQ(findAll<QuickGrabByBuild>(p->contrastScroll).size(), 2u);
    EXPECT_NE(findByPicture(p->contrastScroll, "92000_1_icon.png"), nullptr) << "level 3: stage 1";
    EXPECT_NE(findByPicture(p->contrastScroll, "92001_2_icon.png"), nullptr) << "level 4: stage 2";
    // Taps the tab that is already chosen. Appending instead of rebuilding would leave 4 rows.
    tapNode(p->buildTab);
    EXPECT_EQ(findAll<QuickGrabByBuild>(p->contrastScroll).size(), 2u) << "rebuilt from scratch";
    // There is no tab 7: the list becomes empty and the hero tab is grey, rather than the previous
    // rows staying.
    p->setContrastButt(7);
    EXPECT_EQ(p->contrastScroll->itemTotal, 0);
    EXPECT_EQ(p->heroTab->getColor(), engine::Color3B(110, 110, 110));
}

TEST_F(QuickGrabTest, TheExitSlidesInThenClosesAndLetsTheHeldMessagesGo) {
    reply("cd", 0, raids::quickGrabReply(twoRobberies()));
    QuickGrabResultLayer* p = popup();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->exitItem->isVisible());
    // The exit is not there at first, so the test has to let time pass before it can tap it.
    stepSeconds(1.1);
    ASSERT_TRUE(p->exitItem->isVisible());
    // Touches stop at the popup: the screens below hear nothing.
    EXPECT_EQ(p->kTouchPriority, -1);
    // Started after the popup is open, so the log holds just what the exit lets go.
    MessageLog posts({kt::msg::kPlayerValuesChanged, kt::msg::kLevelUp, kt::msg::kPetsChanged});
    tapNode(p->exitItem);
    EXPECT_EQ(popup(), nullptr);
    // Stops here when nothing was posted, because back() on an empty vector is undefined.
    ASSERT_FALSE(posts.ids.empty());
    EXPECT_EQ(posts.ids.back(), kt::msg::kPetsChanged);
    EXPECT_NE(std::find(posts.ids.begin(), posts.ids.end(), kt::msg::kLevelUp), posts.ids.end())
        << "the held-back level rise";
}

}  // namespace
}  // namespace kt::test
