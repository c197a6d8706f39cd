// The strengthen screen's sale mode: the sale sums, the warnings, "hm" / "im" / "om" and
// the re-open, and the clear-out by star range: greyed ranges, the range taken by each
// thing's own star, cancel, the "eq" answer and a refused one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "tests/UI/ScreenUI/ScreenTraining/HoneTestKit.h"
#include "tests/support/MessageLog.h"

namespace kt::test {
namespace {

using kt::services::Wire;
using kt::services::WireReader;

// Screens are opened with a kind (0 equipment, 2 hero cards, 9 gems), a target record, which is
// null for a sale, and a mode, 1 for a sale and 0 for strengthening.
class HoneSaleTest : public HoneTest {
protected:
    // Fits the sale requests, which hold a skipped integer, a count and that many ids. The
    // clear-out request "eq" has no id list, so the tests read it by hand.
    std::vector<int> sentIds(const GameFrame& f) {
        WireReader in(f.payload);
        in.i32();
        std::vector<int> out(static_cast<size_t>(in.i32()));
        for (int& id : out) id = in.i32();
        return out;
    }
};

TEST_F(HoneSaleTest, SumsByGemPriceAndStarPrice) {
    addGem(21, 43050);
    addGem(23, 43401);
    ScreenHone* gems = open(9, Json::Value(), 1);
    EXPECT_EQ(textOf(gems->infoLabel), "Pick things to sell");
    EXPECT_EQ(gems->cleanButton, nullptr) << "gems are not cleared out";
    tapFace(gems, 0, 0);
    tapFace(gems, 1, 0);
    EXPECT_EQ(textOf(gems->infoLabel), "2 picked for 105 silver");
    // Closed first, so that the card sale starts on a new screen without the gems' selection.
    hub->closeScreenChildrens();
    stepFrames(1);
    addHero(1, 20201);
    addHero(2, 20301, 5, 999);  // level and exp do not count
    ScreenHone* cards = open(2, Json::Value(), 1);
    EXPECT_NE(cards->cleanButton, nullptr);
    tapFace(cards, 0, 0);
    tapFace(cards, 1, 0);
    // Two stars and three stars at 100 silver a star: 200 + 300. The 5 levels and 999 exp of the
    // second card add nothing.
    EXPECT_EQ(cards->saleSum, 500);
    EXPECT_EQ(textOf(cards->infoLabel), "2 picked for 500 silver");
}

TEST_F(HoneSaleTest, ValuableThingsAskFirst) {
    addHero(1, 20501);
    addHero(2, 20102);
    addHero(3, 20201);
    addPiece(11, 40501, 0);
    addGem(21, 43401);
    struct Case {
        int kind, id;
        // Left empty where the sale goes out at once without asking.
        std::string question;
    };
    const Case cases[] = {{2, 1, "Sell valuable cards?"},
                          {2, 2, "Sell valuable cards?"},
                          {2, 3, ""},
                          {0, 11, "Sell valuable equipment?"},
                          {9, 21, "Sell valuable gems?"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ScreenHone* screen = open(c.kind, Json::Value(), 1);
        // Selects by id without a tap; getNeedJson then works out the sums and the label for the
        // new selection.
        screen->collectionId(0, c.id);
        screen->getNeedJson();
        SentFrames sent;
        tapNode(screen->mainItem);
        if (!c.question.empty()) {
            EXPECT_EQ(alertTag(), "50384");
            EXPECT_EQ(lastAlert()->getMessages().front(), c.question);
            // Nothing may leave before the question is answered.
            EXPECT_TRUE(sent.frames().empty());
            press(0);
        }
        ASSERT_EQ(sent.frames().size(), 1u);
        EXPECT_EQ(sent.frames()[0].code, c.kind == 2 ? "hm" : c.kind == 9 ? "om" : "im");
        EXPECT_EQ(sentIds(sent.frames()[0]), std::vector<int>{c.id});
        hub->closeScreenChildrens();
        stepFrames(1);
    }
}

TEST_F(HoneSaleTest, EquipmentOfEveryTypeSellsWithImAndTheScreenReopens) {
    addPiece(11, 40201, 0);
    addPiece(12, 41101, 1);
    addPiece(13, 43301, 33);
    addGem(22, 43050, 1, 12);  // set in the armour
    // Kind 100 stands for equipment of every type and is turned into 0, so the weapon, the armour
    // and the cowry are listed together.
    ScreenHone* screen = open(100, Json::Value(), 1);
    EXPECT_EQ(screen->kind, 0);
    ASSERT_EQ(screen->cells.size(), 2u);
    tapFace(screen, 0, 0);  // the armour (one star)
    tapFace(screen, 1, 0);  // two stars: the weapon and the cowry
    tapFace(screen, 1, 1);
    SentFrames sent;
    screen->sellButtDown();
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"im"});
    EXPECT_EQ(sentIds(sent.frames()[0]), (std::vector<int>{12, 13, 11}));
    Wire w;
    // The silver, the number of things sold and their ids.
    w.i32(777).i32(3).i32(12).i32(13).i32(11);
    dispatchReply("im", 0, w.bytes);
    EXPECT_EQ(doc()["silver"].asInt(), 777) << "the reply's silver replaces it";
    EXPECT_TRUE(doc()["propsListJson"].empty());
    // The piece that held the gem is gone, so the gem has to be set free, or it would point at a
    // piece that no longer exists.
    EXPECT_EQ(doc()["gemListJson"]["22"]["gem_pos"].asInt(), -1);
    // A successful sale opens the screen again in the same mode and for the same kind. With
    // nothing left to list, it also raises the toast checked below.
    ScreenHone* fresh = topScreen<ScreenHone>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->mode, 1);
    EXPECT_EQ(fresh->kind, 0);
    EXPECT_TRUE(fresh->candidates.empty());
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"没有可出售的卡牌！！"});
    // Nothing selected: the sale button sends nothing.
    sent.clear();
    fresh->sellButtDown();
    EXPECT_TRUE(sent.frames().empty());
}

TEST_F(HoneSaleTest, ClearOutTakesEachThingByItsOwnStar) {
    addHero(2, 20301);           // three stars
    addHero(3, 20201, 1, 0, 1);  // two stars and a step: the same group as 2
    addHero(4, 20101);           // one star
    addHero(5, 19991);           // reserved: never cleared
    addHero(6, 20501);
    ScreenHone* screen = open(2, Json::Value(), 1);
    // The argument is the top of the range, which starts at one star: 2 gives everything of one or
    // two stars.
    EXPECT_EQ(ids(screen->getTheStarAllCard(1)), std::vector<int>{4});
    const std::vector<int> twoStars = ids(screen->getTheStarAllCard(2));
    // Card 3 is listed in the three-star cell because of its step, yet belongs to this range by
    // its own two stars. Taking whole cells would miss it.
    EXPECT_EQ(twoStars, (std::vector<int>{4, 3}));
    EXPECT_EQ(ids(screen->getTheStarAllCard(3)), (std::vector<int>{4, 2, 3}));
    // Card 6 is outside the ranges and is selected beforehand, to show that a range neither adds
    // to the selection nor loses it.
    screen->collectionId(0, 6);
    screen->getNeedJson();
    tapNode(screen->cleanButton);
    ASSERT_EQ(alertTag(), "50531");
    EXPECT_FALSE(lastAlert()->getConfirmButton()->isGrayScale());
    // The buttons of the first alert are the ranges: 0 for one star, 1 for up to two, 2 for up to
    // three. In the alert that follows, 0 confirms and 1 cancels.
    press(1);  // "1～2星"
    EXPECT_EQ(alertTag(), "50532");
    // Card 4 at 100 and card 3 at 200.
    EXPECT_EQ(lastAlert()->getMessages().front(), "Sell every 1-2 stars card for 300?");
    EXPECT_EQ(textOf(screen->infoLabel), "2 picked for 300 silver");
    press(1);  // cancel: the selection as it was
    EXPECT_EQ(selected(screen), std::vector<int>{6});
    EXPECT_EQ(textOf(screen->infoLabel), "1 picked for 500 silver");
    EXPECT_EQ(screen->chosenStarRange, 0);

    SentFrames sent;
    tapNode(screen->cleanButton);
    press(1);
    press(0);
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"eq"});
    WireReader in(sent.frames()[0].payload);
    in.i32();
    // The first 2 asks for hero cards, the second is the top star of the range. No ids are sent.
    EXPECT_EQ(in.i32(), 2);
    EXPECT_EQ(in.i32(), 2);
    EXPECT_EQ(selected(screen), std::vector<int>{6}) << "the range is kept apart";
    MessageLog log({kt::msg::kItemsChanged});
    // The reply holds just the amount, so the cards to remove come from the range the screen has
    // kept.
    dispatchReply("eq", 0, Wire().i32(300).bytes);
    EXPECT_EQ(doc()["silver"].asInt(), 5300) << "the amount is added";
    EXPECT_TRUE(cardOf(4).isNull());
    EXPECT_TRUE(cardOf(3).isNull());
    EXPECT_FALSE(cardOf(2).isNull());
    EXPECT_FALSE(cardOf(5).isNull());
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kItemsChanged});
    ScreenHone* fresh = topScreen<ScreenHone>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->mode, 1);
    EXPECT_TRUE(selected(fresh).empty());
    // Cards 2, 5 and 6. The reserved card is still listed, although a clear-out passes over it.
    EXPECT_EQ(fresh->candidates.size(), 3u);
}

// A range as long as the selection it stands in for, and the selection back again: each
// shows its own things' sum.
TEST_F(HoneSaleTest, ARangeInPlaceOfASelectionOfItsLengthShowsItsOwnSum) {
    addHero(4, 20101);  // one star: 100
    addHero(6, 20501);  // five stars: 500
    ScreenHone* screen = open(2, Json::Value(), 1);
    screen->collectionId(0, 6);
    screen->getNeedJson();
    ASSERT_EQ(textOf(screen->infoLabel), "1 picked for 500 silver");
    tapNode(screen->cleanButton);
    press(0);  // one star
    ASSERT_EQ(alertTag(), "50532");
    // One thing is picked before and after, so a sum refreshed only on a change of count would
    // still show 500.
    EXPECT_EQ(textOf(screen->infoLabel), "1 picked for 100 silver");
    EXPECT_EQ(screen->saleSum, 100);
    press(1);  // cancel
    EXPECT_EQ(selected(screen), std::vector<int>{6});
    EXPECT_EQ(textOf(screen->infoLabel), "1 picked for 500 silver");
    EXPECT_EQ(screen->saleSum, 500);
}

// The screen still open for strengthening is opened again for a sale: what a thing gives is
// read again for the new mode, not kept from the strengthening's.
TEST_F(HoneSaleTest, ASaleOnTheOpenScreenSumsThePricesAgain) {
    addHero(1, 20501);
    addHero(6, 20501);  // five stars: 500
    // Mode 0 with card 1 as the target: card 6 is first valued for the exp it gives.
    ScreenHone* screen = open(2, cardOf(1), 0);
    screen->collectionId(0, 6);
    screen->getNeedJson();
    ASSERT_GT(screen->expSum, 0);
    // Taken out again, so the sale does not start with card 6 already selected.
    screen->collectionId(1, 6);
    screen->getNeedJson();
    ScreenHone* sale = open(2, Json::Value(), 1);
    // The same object is used again, which is how a value from the other mode could be carried
    // over.
    ASSERT_EQ(sale, ScreenHone::existing());
    sale->collectionId(0, 6);
    sale->getNeedJson();
    EXPECT_EQ(sale->saleSum, 500);
    EXPECT_EQ(textOf(sale->infoLabel), "1 picked for 500 silver");
}

TEST_F(HoneSaleTest, ARefusedClearOutLeavesOnlyTheTickedToSell) {
    addHero(2, 20101);
    addHero(3, 20101);
    addHero(6, 20501);
    ScreenHone* screen = open(2, Json::Value(), 1);
    // The second cell holds the five-star card 6; cards 2 and 3 share the first.
    tapFace(screen, 1, 0);
    SentFrames sent;
    tapNode(screen->cleanButton);
    // One star is chosen, which takes cards 2 and 3, and the next press confirms it.
    press(0);
    press(0);
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"eq"});
    dispatchReply("eq", 3);
    // Success would have opened the screen again; after a refusal the old one stays up with its
    // selection.
    EXPECT_EQ(topScreen<ScreenHone>(), screen);
    EXPECT_EQ(doc()["silver"].asInt(), 5000);
    sent.clear();
    screen->sellButtDown();
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"hm"});
    // If the refused range were still in force, this sale would also take cards 2 and 3.
    EXPECT_EQ(sentIds(sent.frames()[0]), std::vector<int>{6});
}

TEST_F(HoneSaleTest, EmptyRangesAreGreyAndAnswerWithAToast) {
    struct Case {
        int kind;
        std::string toast;
    };
    for (const Case& c : {Case{2, "No 1~2 star cards"}, Case{0, "No 1~2 star things"}}) {
        SCOPED_TRACE(c.kind);
        // A single three-star thing leaves the ranges up to one and up to two stars empty and
        // fills the third.
        if (c.kind == 2) addHero(2, 20301);
        else addPiece(11, 40301, 0);
        ScreenHone* screen = open(c.kind, Json::Value(), 1);
        tapNode(screen->cleanButton);
        MyAlertView* alert = lastAlert();
        ASSERT_NE(alert, nullptr);
        // The alert's confirm, cancel and third buttons serve as the three ranges, in that order.
        EXPECT_TRUE(alert->getConfirmButton()->isGrayScale());
        EXPECT_TRUE(alert->getCancelButton()->isGrayScale());
        EXPECT_FALSE(alert->getThirdButton()->isGrayScale());
        SentFrames sent;
        // A grey button still takes the press: it closes the alert and answers with a toast, and
        // no request goes out.
        press(1);
        EXPECT_EQ(takeToasts(), std::vector<std::string>{c.toast});
        EXPECT_EQ(lastAlert(), nullptr);
        EXPECT_TRUE(sent.frames().empty());
        tapNode(screen->cleanButton);
        press(2);
        EXPECT_EQ(alertTag(), "50532");
        EXPECT_EQ(lastAlert()->getMessages().front(),
                  c.kind == 2 ? "Sell every 1-3 stars card for 300?" : "Sell every 1-3 stars thing for 300?");
        // Cancelled, so the case ends without a clear-out and the screen can be closed for the
        // next kind.
        press(1);
        hub->closeScreenChildrens();
        stepFrames(1);
    }
}

TEST_F(HoneSaleTest, AClearedOutPieceFreesItsGems) {
    // Two stars, inside the range chosen below; piece 12 has five and must stay.
    addPiece(11, 40201, 0);
    addPiece(12, 40501, 0);
    addGem(22, 43050, 0, 11);
    ScreenHone* screen = open(0, Json::Value(), 1);
    SentFrames sent;
    tapNode(screen->cleanButton);
    press(1);
    press(0);
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"eq"});
    WireReader in(sent.frames()[0].payload);
    in.i32();
    EXPECT_EQ(in.i32(), 1) << "every kind but hero cards asks with 1";
    dispatchReply("eq", 0, Wire().i32(200).bytes);
    EXPECT_TRUE(pieceOf(11).isNull());
    EXPECT_FALSE(pieceOf(12).isNull());
    // The reply names neither piece nor gem, so the gem is freed on this side when its piece is
    // removed. Both its place and its owner go back to -1.
    EXPECT_EQ(doc()["gemListJson"]["22"]["gem_pos"].asInt(), -1);
    EXPECT_EQ(doc()["gemListJson"]["22"]["gem_itemid"].asInt(), -1);
}

}  // namespace
}  // namespace kt::test
