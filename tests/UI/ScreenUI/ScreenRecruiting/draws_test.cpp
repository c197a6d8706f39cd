// The recruiting house's draws: the "hg" and "ha" readers, the house chain, and the
// house screen's presses, results and strip.
#include <gtest/gtest.h>

#include <vector>

#include "Classes/UI/ScreenUI/ScreenRecruiting/ContiniousRecruitingLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/RecruitingLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/RecruitingSlotLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnHRData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/PageOfCard.h"
#include "framework/KTMessages.h"
#include "tests/UI/ScreenUI/Campaigns/Story/StoryTestKit.h"

namespace kt::test {
namespace {

// The tests share one ReturnHRData, so each starts with its last cards and flags cleared by hand,
// at vip level 0 and with no free draws counted as used. fragmentCount, rebateGold and houseStatus
// are not cleared here: a test that reads them must dispatch an "ha" reply first.
class Recruiting : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        rec()->setvip_level(0);
        rec()->setvipFreeHGCount(0);
        ReturnHRData* m = ReturnHRData::shared();
        m->setDrawnCards(Json::Value(Json::arrayValue));
        m->gotFragment = false;
        m->tierFlag = false;
    }
    // The hub holds the layer once it is added, so the returned pointer is only borrowed. The one
    // frame lets the layer settle before a test looks up its buttons.
    RecruitingLayer* openHouse() {
        RecruitingLayer* h = RecruitingLayer::create();
        hub->addScreenUiChild(h);
        stepFrames(1);
        return h;
    }
    // Looks up by name in two steps: house 3 is the child "head3" of the house panel, then that
    // node's "button". A missing head gives null instead of a crash; the panel itself must exist.
    static engine::Node* houseButton(RecruitingLayer* h, int house) {
        engine::Node* head = h->housePanel->getChildByName("head" + std::to_string(house));
        return head ? head->getChildByName("button") : nullptr;
    }
    // Builds the body of an "hg" reply. The wire puts the id before the type, the reverse of the
    // parameters: single(10301, 900, 1, 1) sends 4800, 450, 1, 1, 900, 10301, 1. The leading 4800
    // becomes the player's silver, so a test that needs more must set it again after the reply.
    static Bytes single(int type, int id = 900, int openNext = 0, int freeUsed = 0) {
        return Wire().ints({4800, 450, openNext, freeUsed, id, type, 1}).bytes;
    }
    // A closed alert can still be among the root's children, so closed ones are passed over. Gives
    // the first open alert, or null when none is open.
    MyAlertView* alert() const {
        for (engine::Node* c : root->getChildren()) {
            if (auto* a = dynamic_cast<MyAlertView*>(c); a && !a->isClosed()) return a;
        }
        return nullptr;
    }
};

TEST_F(Recruiting, SingleDrawReaderAddsACardOrAFragment) {
    MessageLog log({kt::msg::kSingleDrawRead});
    rec()->setFragments(2);
    // Both optional flags are 1 here, so the reply must raise tierFlag and bring the free draw
    // count from 0 to 1.
    dispatchReply("hg", 0, single(10301, 900, 1, 1));
    ReturnHRData* m = ReturnHRData::shared();
    EXPECT_EQ(m->drawnCard["card_id"].asInt(), 900);
    EXPECT_TRUE(m->tierFlag);
    EXPECT_FALSE(m->gotFragment);
    EXPECT_EQ(rec()->getCardJson(2, 900)["card_index"].asInt(), 10301);
    EXPECT_EQ(rec()->getvipFreeHGCount(), 1);
    EXPECT_EQ(rec()->getSilver(), 4800);

    // With kFragment in the type's place the id 901 makes no record: the fragments go from 2 to 3
    // and drawnCard keeps card 900. Whoever shows a result must therefore look at gotFragment
    // before drawnCard.
    dispatchReply("hg", 0, single(ReturnHRData::kFragment, 901));
    EXPECT_TRUE(m->gotFragment);
    EXPECT_EQ(rec()->getFragments(), 3);
    EXPECT_EQ(m->drawnCard["card_id"].asInt(), 900) << "the card of the draw before stays";
    EXPECT_TRUE(rec()->getCardJson(2, 901).isNull());

    // A refused reply and one whose last int lacks a byte must both leave the record alone and
    // post nothing, so the log below still holds just the two messages of the good replies.
    dispatchReply("hg", 2);
    Bytes cut = single(10301, 902);
    cut.resize(cut.size() - 1);
    dispatchReply("hg", 0, cut);
    EXPECT_TRUE(rec()->getCardJson(2, 902).isNull());
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kSingleDrawRead, kt::msg::kSingleDrawRead}));
}

TEST_F(Recruiting, ContinuousReaderKeepsFourStatusesAndCountsFragments) {
    MessageLog log({kt::msg::kContinuousDrawRead});
    rec()->setFragments(1);
    Wire w;
    // The first int says how many house statuses follow. Six come here, 1 1 0 1 7 7, and the
    // reader keeps four but must still step over the two 7s, or 300 and 4000 would not land in the
    // rebate and the silver.
    w.ints({6, 1, 1, 0, 1, 7, 7, 300, 4000});
    // Each triple is type, id, star step. Turns 0 to 2 are fragments and 3 to 9 are cards, which
    // gives 7 cards, 3 fragments in this draw and 1 + 3 = 4 owned.
    for (int i = 0; i < 10; ++i) w.ints({i < 3 ? ReturnHRData::kFragment : 10301, 1000 + i, 0});
    w.ints({10302, 2000});  // a cut last triple adds nothing
    dispatchReply("ha", 0, w.bytes);
    ReturnHRData* m = ReturnHRData::shared();
    EXPECT_EQ(m->drawnCards().size(), 7u);
    EXPECT_EQ(m->fragmentCount, 3);
    EXPECT_EQ(rec()->getFragments(), 4);
    EXPECT_EQ(m->rebateGold, 300);
    EXPECT_EQ(rec()->getSilver(), 4000);
    EXPECT_EQ((std::vector<int>(m->houseStatus, m->houseStatus + 4)), (std::vector<int>{1, 1, 0, 1}));
    EXPECT_TRUE(rec()->getCardJson(2, 2000).isNull());
    // The keys the result list sorts by, taken off the wire, are the records' own.
    const ReturnHRData::Draw& draw = *m->sharedDraw();
    // Keys and cards are parallel arrays, so their sizes must match before the loop may index both
    // with i.
    ASSERT_EQ(draw.keys.size(), draw.cards.size());
    for (Json::ArrayIndex i = 0; i < draw.cards.size(); ++i) {
        const Json::Value& card = draw.cards[i];
        EXPECT_EQ(draw.keys[i].index, card["card_index"].asInt()) << i;
        EXPECT_EQ(draw.keys[i].id, card["card_id"].asInt()) << i;
        EXPECT_EQ(draw.keys[i].starStep, card["starStep"].asInt()) << i;
    }

    // A reply with no triples is a valid draw: it replaces the cards, keys and fragment count of
    // the one before with nothing, and still posts its message.
    dispatchReply("ha", 0, Wire().ints({4, 1, 0, 0, 0, 0, 3900}).bytes);
    EXPECT_TRUE(m->drawnCards().empty());
    EXPECT_TRUE(m->sharedDraw()->keys.empty());
    EXPECT_EQ(m->fragmentCount, 0);
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kContinuousDrawRead, kt::msg::kContinuousDrawRead}));
}

// The values the result list's faces show, taken off the wire, are those of the records the
// reader added, also over a card the player held already; each face of the list shows its
// own card as a face reading that card's record does.
TEST_F(Recruiting, ContinuousResultFacesShowTheirRecords) {
    // Card 1001 is already held with step 2, and the reply names it again with step 3. Level,
    // style, renewals and position are not on the wire, so a face can match the record only if the
    // reader looks at the record too.
    Json::Value& held = rec()->baseDataJson.edit()["cardListJson"]["1001"];
    held["card_id"] = 1001;
    held["card_index"] = 10301;
    held["card_level"] = 7;
    held["card_style"] = 4;
    held["renewal_times"] = 2;
    held["card_pos1"] = 1;
    held["starStep"] = 2;
    Wire w;
    w.ints({4, 1, 0, 0, 0, 0, 3900});
    // The steps include a negative one and a two-digit one, so that faces and records are also
    // compared outside the usual small values.
    const int triples[][3] = {{10301, 1001, 3}, {10302, 1002, -1}, {10401, 1003, 0}, {10501, 1004, 12}};
    for (const auto& t : triples) w.ints({t[0], t[1], t[2]});
    dispatchReply("ha", 0, w.bytes);
    const std::shared_ptr<const ReturnHRData::Draw> draw = ReturnHRData::shared()->sharedDraw();
    ASSERT_EQ(draw->faces.size(), draw->cards.size());
    ASSERT_EQ(draw->cards.size(), std::size(triples));
    // Flattens the values to ints, so that one EXPECT_EQ compares them all and prints both sides
    // when they differ.
    auto fields = [](const PageOfCard::RecordValues& v) {
        return std::vector<int>{
            v.id, v.type, v.level, v.starStep, v.style, v.renewals, static_cast<int>(v.placedSquads)};
    };
    for (Json::ArrayIndex i = 0; i < draw->cards.size(); ++i) {
        EXPECT_EQ(fields(draw->faces[i]), fields(PageOfCard::readHeroRecord(draw->cards[i]))) << "card " << i;
    }

    // The list is never added to a parent, so the RefPtr is what keeps it alive through the loops
    // below.
    engine::RefPtr<ContiniousRecruitingLayer> list(ContiniousRecruitingLayer::create());
    list->initLayer(draw, 0);
    size_t faces = 0;
    for (const auto& cell : list->getkeltoCells()) {
        const auto& cards = cell->group();
        // Faces are matched to cards by order alone: `at` moves on once per face, which works
        // because the row is still on its first page and its faces follow the order of the group.
        // A row that added faces in another order would fail here.
        size_t at = 0;
        for (engine::Node* c : cell->pageNode->getChildren()) {
            auto* face = dynamic_cast<PageOfCard*>(c);
            if (!face || c->getName() != "face") continue;
            ASSERT_LT(at, cards.size());
            const Json::Value record = *cards[at++];
            SCOPED_TRACE(record.toStyledString());
            // The reference face is built from the whole record, while the list's face was built
            // from the draw's values. Both must end up the same.
            PageOfCard* reading =
                PageOfCard::create(2, 2, record, false, 0, false, 0, PageOfCard::kNoGroup, true, false, -1, 0);
            EXPECT_EQ(face->shownUniqueId, reading->shownUniqueId);
            EXPECT_EQ(face->shownTypeId, reading->shownTypeId);
            EXPECT_EQ(face->shownLevel, reading->shownLevel);
            EXPECT_EQ(face->shownGroup, reading->shownGroup);
            EXPECT_EQ(face->starStep, reading->starStep);
            EXPECT_EQ(face->inUse, reading->inUse);
            EXPECT_EQ(face->renewalIcons.size(), reading->renewalIcons.size());
            // Comparing the number of children also catches a decoration that one face has and the
            // other lacks, which the fields above would not show.
            EXPECT_EQ(face->getChildrenCount(), reading->getChildrenCount());
            ++faces;
        }
    }
    // Without this the test would pass on a list that built no face at all.
    EXPECT_GT(faces, 0u) << "the list shows faces";
}

TEST(RecruitingDraw, KeysComeFromTheRecordsUnlessGivenOnePerRecord) {
    Json::Value cards(Json::arrayValue);
    for (int i = 0; i < 3; ++i) {
        Json::Value c(Json::objectValue);
        c["card_id"] = 50 + i;
        c["card_index"] = 10301 + i;
        c["starStep"] = i;
        cards.append(c);
    }
    auto keysOf = [](const ReturnHRData::Draw& d) {
        std::vector<std::vector<int>> out;
        for (const auto& k : d.keys) out.push_back({k.index, k.id, k.starStep});
        return out;
    };
    const std::vector<std::vector<int>> fromRecords = {{10301, 50, 0}, {10302, 51, 1}, {10303, 52, 2}};
    EXPECT_EQ(keysOf(ReturnHRData::Draw(cards)), fromRecords);
    // The given keys share no value with the records' own, so the result shows which source was
    // used.
    EXPECT_EQ(keysOf(ReturnHRData::Draw(cards, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}})),
              (std::vector<std::vector<int>>{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}))
        << "keys given one per record are kept";
    // One key for three records cannot be matched up, so the whole set is dropped and not just
    // filled up with the two that lack.
    EXPECT_EQ(keysOf(ReturnHRData::Draw(cards, {{1, 2, 3}})), fromRecords) << "too few keys: read from the records";
    const ReturnHRData::Draw kept(cards);
    ASSERT_EQ(kept.records.size(), 3u);
    // The records are pointers into the Draw's own cards, not into the array passed in, so they
    // are good only as long as that Draw keeps its cards.
    for (Json::ArrayIndex i = 0; i < 3; ++i) EXPECT_EQ(kept.records[i], &kept.cards[i]) << "record " << i;
    // A value that is not an array must become an empty one, so that later loops over the draw
    // need no check of their own.
    const ReturnHRData::Draw none(Json::Value("not a list"));
    EXPECT_TRUE(none.cards.isArray());
    EXPECT_TRUE(none.cards.empty());
    EXPECT_TRUE(none.keys.empty());
    EXPECT_TRUE(none.records.empty());
}

TEST_F(Recruiting, AResultListKeepsItsCardsWhenTheNextDrawReplacesThem) {
    rec()->setvip_level(1);
    openHouse();
    // Sends an "ha" reply of `count` cards with rising ids and gives the last result list on the
    // popup stack, or null. The walk doesn't stop at the first match, because an older list may
    // still lie beneath the new one.
    auto draw = [this](int type, int count, int firstId) {
        Wire w;
        w.ints({4, 1, 0, 0, 0, 0, 3900});
        for (int i = 0; i < count; ++i) w.ints({type, firstId + i, 0});
        dispatchReply("ha", 0, w.bytes);
        stepFrames(1);
        ContiniousRecruitingLayer* newest = nullptr;
        for (engine::Object* o : *hub->getPopupStack()) {
            if (auto* l = dynamic_cast<ContiniousRecruitingLayer*>(o)) newest = l;
        }
        return newest;
    };
    // Seven cards of one type and step have one total, so they fill a single row with pages of 6
    // and 1.
    ContiniousRecruitingLayer* first = draw(10401, 7, 3000);
    ASSERT_NE(first, nullptr);
    // Taken by value before the second draw, so that it cannot change along with what the list
    // holds.
    const Json::Value shown = first->getkeltosData();
    ASSERT_EQ(shown.size(), static_cast<unsigned>(ContiniousRecruitingLayer::kGroups));
    ASSERT_EQ(shown[0].size(), 7u);
    // Type and step are equal and the ids rise from 3000 to 3006, so sorting the row leaves the
    // reply's order as it was.
    EXPECT_EQ(shown[0], ReturnHRData::shared()->drawnCards()) << "every card whole, in the record's order";
    for (unsigned g = 1; g < shown.size(); ++g) EXPECT_TRUE(shown[g].empty()) << "group " << g;

    ContiniousRecruitingLayer* second = draw(10501, 2, 4000);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    EXPECT_EQ(ReturnHRData::shared()->drawnCards().size(), 2u);
    EXPECT_EQ(first->getkeltosData(), shown) << "the first list still shows its own draw";
    RecruitingCell* row = first->getkeltoCells()[0].get();
    // The page is turned only after the second draw has replaced the shared result, so the new
    // face must come from the cards the first list kept. Index 6, id 3006, is the lone card of
    // page 2.
    row->nextButtDown();
    const PageOfCard* face = nullptr;
    for (engine::Node* c : row->pageNode->getChildren()) {
        if (c->getName() == "face") face = dynamic_cast<const PageOfCard*>(c);
    }
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->shownUniqueId, shown[0][6]["card_id"].asInt()) << "page 2 of the first draw";
}

// The rule under test: a draw closes its own house, except house 0, which stays open, and openNext
// opens the one after it. House 2 with openNext turns {1, 0, 1, 0} into {1, 0, 0, 1}. House 3 has
// no next house, so there openNext keeps house 3 itself open.
TEST_F(Recruiting, HouseChainAfterASingleDraw) {
    struct Case {
        int house;
        bool openNext;
        std::vector<int> after;
    } cases[] = {
        {0, false, {1, 0, 0, 0}}, {0, true, {1, 1, 0, 0}}, {1, true, {1, 0, 1, 0}},  {1, false, {1, 0, 0, 0}},
        {2, true, {1, 0, 0, 1}},  {3, true, {1, 0, 0, 1}}, {3, false, {1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "house " << c.house << " open next " << c.openNext);
        int s[4] = {1, 0, 0, 0};
        // The drawn house has to be open beforehand, otherwise its closing would not show in the
        // result.
        if (c.house > 0) s[c.house] = 1;
        RecruitingLayer::applySingleDraw(s, c.house, c.openNext);
        EXPECT_EQ(std::vector<int>(s, s + 4), c.after);
    }
}

TEST_F(Recruiting, BusyIgnoresAHousePressButNotAContinuousOne) {
    rec()->setvip_level(1);
    Json::Value vip(Json::arrayValue);
    vip.append(Json::Value(Json::objectValue));
    vip[0]["autoHeroOpen"] = 1;
    vip[0]["freeSuperHR"] = 0;
    installStatic({{"vip", vip}});
    rec()->setSilver(2000000);
    RecruitingLayer* h = openHouse();
    tapNode(houseButton(h, 0));
    EXPECT_EQ(lastArgs("hg"), (std::vector<int32_t>{0, 0}));
    // busy is set by the press itself, before any reply, and lasts until the card has finished
    // flying, so a second press cannot send another draw in between.
    EXPECT_TRUE(h->busy);
    dispatchReply("hg", 0, single(10101, 700));
    stepFrames(2);
    ASSERT_TRUE(h->busy) << "the card still flies";
    // The card still lies over the house's button: the press comes straight.
    h->recruitingBtnDown(houseButton(h, 0));
    EXPECT_EQ(sentCodes(), std::vector<std::string>{"hg"});
    // Marks the price question of this kind as already answered, so the tap sends "ha" at once and
    // opens no alert.
    h->continuousConfirmed[0] = true;
    // The single draw's reply has set the silver to 4800, so it is raised again for the dearer
    // continuous draw.
    rec()->setSilver(2000000);
    tapNode(h->continuousButtons[0]);
    EXPECT_EQ(lastArgs("ha"), std::vector<int32_t>{0});
    dispatchReply("ha", 1);
    // Long enough for the first card to land and free the houses for the next press.
    stepSeconds(0.7);

    tapNode(houseButton(h, 0));
    ASSERT_TRUE(h->busy);
    // A refused draw has no card to fly, so busy must end with the reply; otherwise the houses
    // would stay locked.
    dispatchReply("hg", 1);
    EXPECT_FALSE(h->busy) << "a refused draw frees the houses";
}

TEST_F(Recruiting, FreeDrawsUseCodeThreeWithoutASilverCheck) {
    rec()->setvip_level(1);
    Json::Value vip(Json::arrayValue);
    vip.append(Json::Value(Json::objectValue));
    // Two free draws against a used count of 0 from SetUp, so house 3 is still free. It then goes
    // out as code 3, where the paid draw of the next test goes out as 4, and an empty purse does
    // not matter.
    vip[0]["freeSuperHR"] = 2;
    installStatic({{"vip", vip}});
    rec()->setSilver(0);
    RecruitingLayer* h = openHouse();
    engine::Node* b = houseButton(h, 3);
    ASSERT_NE(b, nullptr);
    tapNode(b);
    EXPECT_EQ(lastArgs("hg"), (std::vector<int32_t>{3, 0}));
}

TEST_F(Recruiting, FirstPaidDrawAsksAndTheNextGoesStraight) {
    RecruitingLayer* h = openHouse();
    tapNode(houseButton(h, 3));
    // While the question is open nothing is sent and busy stays off, so a player who declines is
    // not left with locked houses.
    EXPECT_TRUE(sentCodes().empty());
    ASSERT_NE(alert(), nullptr);
    EXPECT_FALSE(h->busy);
    MyAlertView* ask = alert();
    // Answers the alert by calling the layer's handler directly with the first button's tag. The
    // alert does not close by this route, so it is closed by hand below.
    ask->pressedTag = 0;
    h->AlertViewButtDown(ask);
    EXPECT_EQ(lastArgs("hg"), (std::vector<int32_t>{4, 0}));
    alert()->closeAlertView();
    // The refusal ends busy and keeps the layer's memory of the answer; clearing `sent` makes sure
    // that the last arguments come from the new press.
    dispatchReply("hg", 1);
    sent.clear();
    tapNode(houseButton(h, 3));
    EXPECT_EQ(lastArgs("hg"), (std::vector<int32_t>{4, 0}));
}

TEST_F(Recruiting, SixDrawsLeaveFiveCardsInTheStrip) {
    RecruitingLayer* h = openHouse();
    for (int i = 0; i < 6; ++i) {
        tapNode(houseButton(h, 0));
        dispatchReply("hg", 0, single(10101, 700 + i));
        // Each flight must end before the next tap, because a press while busy is ignored and the
        // draw would be missing from the count.
        stepSeconds(0.7);
        EXPECT_FALSE(h->busy) << "draw " << i;
    }
    // The sixth draw pushes out the oldest, both from the history and from the nodes on screen;
    // the count of "drawn" children proves the second half.
    EXPECT_EQ(h->history.size(), 5u);
    EXPECT_EQ(h->hint, nullptr);
    int inStrip = 0;
    for (engine::Node* c : h->getChildren()) inStrip += c->getName() == "drawn" ? 1 : 0;
    EXPECT_EQ(inStrip, 5);
}

TEST_F(Recruiting, AFourStarCardFlipsLargeFirstAndAFragmentFliesATile) {
    RecruitingLayer* h = openHouse();
    rec()->setSilver(100000);
    int s[4] = {1, 0, 1, 0};
    rec()->updateHRStatus(s);
    // The house is already open when its status changes, so it has to be told to read it again.
    // Setting the status before openHouse makes this needless, as in the slot machine test.
    h->refreshHrs();
    tapNode(houseButton(h, 2));
    dispatchReply("hg", 0, single(10401, 801));
    // pendingBigCard is set while the large card is showing and is null again once it has been put
    // away, which is also when the flight can end and free the houses.
    ASSERT_NE(h->pendingBigCard, nullptr);
    EXPECT_EQ(h->houseStatus[2], 0) << "drawing in house 2 closes it";
    stepSeconds(3);
    EXPECT_EQ(h->pendingBigCard, nullptr);
    EXPECT_FALSE(h->busy);

    tapNode(houseButton(h, 0));
    dispatchReply("hg", 0, single(ReturnHRData::kFragment, 802));
    EXPECT_NE(h->getChildByName("fragment"), nullptr);
}

// At vip level 0 each continuous button shows a tip of its own, and neither tap sends anything.
TEST_F(Recruiting, ContinuousNeedsVip) {
    RecruitingLayer* h = openHouse();
    tapNode(h->continuousButtons[0]);
    EXPECT_TRUE(toastShown(tip(50405)));
    tapNode(h->continuousButtons[1]);
    EXPECT_TRUE(toastShown(tip(50973)));
    EXPECT_TRUE(sentCodes().empty());
}

TEST_F(Recruiting, HouseThreeRevealsOnTheSlotMachine) {
    rec()->setSilver(100000);
    int s[4] = {1, 0, 0, 1};
    rec()->updateHRStatus(s);
    RecruitingLayer* h = openHouse();
    tapNode(houseButton(h, 3));
    dispatchReply("hg", 0, single(10401, 803));
    RecruitingSlotLayer* slot = onPopups<RecruitingSlotLayer>();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(h->houseStatus[3], 0);
    const std::vector<int>& ids = slot->reelIds();
    for (int id : ids) EXPECT_TRUE(RecruitingSlotLayer::validateCandidate(id)) << id;
    // Two decoys of star 3, then star 4's first decoy, the card and its second decoy.
    ASSERT_EQ(ids.size(), 7u);
    // The ids run star by star: two decoys of star 3 at 0 and 1, star 4's first decoy at 2, the
    // card at 3, its second decoy at 4. The last two entries follow the card's group.
    EXPECT_EQ(ids[3], 10401);
    const auto at = ids.begin() + 3;
    EXPECT_NE(*(at - 1), *(at + 1)) << "two different decoys";
    // The card's neighbours must have its own star, so that the star reel and the card reel agree
    // around the stop.
    for (int id : {*(at - 1), *(at + 1)}) EXPECT_EQ(KTStatic::shared()->getCardJsonByInt(2, id, "star"), 4);
}

}  // namespace
}  // namespace kt::test
