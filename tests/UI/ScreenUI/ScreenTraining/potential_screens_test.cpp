// The potential conversion and activation screens through their scene graph: the cards
// listed and their groups, a tap choosing a card and its default side, the heads' values,
// start, reset and activation checks with what they send, the redraws after a reply,
// switching between the two faces, the rules popup and the big-picture sheets given back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/CompetenceTransfer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/PotentialActivation.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ScreenHone.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/PageOfCard.h"
#include "framework/TMComplexLabel.h"
#include "framework/platform/TMResource.h"
#include "tests/UI/ScreenUI/ScreenTraining/PotentialTestKit.h"
#include "tests/support/NetHarness.h"

namespace kt::test {
namespace {

using kt::services::Wire;

// Opens the two screens on the hub, drives them by taps or by their button handlers, and reads
// labels, ticks and frames back by node name. Mind the class names: PotentialActivation is the
// conversion screen and keeps its card in potentialSelectId, while CompetenceTransfer is the
// activation screen and keeps its card in competenceTransferId. Both build on PotentialScreen,
// which gives them their groups, cells and card selection. SentFrames records what a button sends,
// and dispatchReply plays the answer, so the redraw after a reply is tested without a server. The
// list is built on opening; cards added later need updateScrollView to appear in it.
class PotentialScreensTest : public PotentialTest {
protected:
    // The pointer is borrowed from the hub. Do not use it after PotentialBtnDown has switched
    // faces, since that takes this screen off the stack.
    template <class T>
    T* open() {
        T* screen = T::create();
        hub->addScreenUiChild(screen);
        stepFrames(2);
        return screen;
    }
    static std::vector<int> ids(const Json::Value& group) {
        std::vector<int> out;
        for (const Json::Value& c : group) out.push_back(c["card_id"].asInt());
        return out;
    }
    static std::string text(engine::Node* root, const char* name) { return textOf(findByName(root, name)); }
    // Taps face j of cell c on its page.
    static void tapFace(PotentialScreen* screen, size_t c, size_t j) {
        // j counts places on the page shown, not records of the group. at() throws on a missing
        // cell or face, so a wrong index fails the test at this point.
        tap(worldCenter(screen->cells.at(c)->faceFrames.at(j)));
    }
};

TEST_F(PotentialScreensTest, OnlyEligibleCardsAreListedHighestTotalFirst) {
    addCard(eligible(1, kGuard));            // 4 + 1
    addCard(eligible(2, kMirror));           // 5 + 1
    addCard(eligible(3, kTwin, 60, 1, -3));  // 4 + 1, god element
    addCard(eligible(4, kGuard, 59));        // level 59
    addCard(eligible(5, kGuard, 60, 0));     // below the highest star step
    addCard(eligible(6, kGuard, 60, 1, 0));  // an ordinary element
    addCard(eligible(7, kPup));              // 2 + 1 = 3
    addCard(eligible(8, kOrigin));           // 3 + 1 = 4
    const Json::Value groups = PotentialScreen::collectGroups();
    // Cards 4, 5 and 6 each miss one condition: level, star step or element. Card 7 meets those
    // but totals 3, and a total must be above three. That leaves totals 6, 5 and 4.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(ids(groups[0]), std::vector<int>{2});
    // Both total 5, yet 3 stands before 1: the order inside a group is not that of rising ids.
    // Tests that tap by position depend on this.
    EXPECT_EQ(ids(groups[1]), (std::vector<int>{3, 1}));
    EXPECT_EQ(ids(groups[2]), std::vector<int>{8});

    PotentialActivation* screen = open<PotentialActivation>();
    ASSERT_EQ(screen->cells.size(), 3u);
    EXPECT_EQ(std::string(screen->cells[0]->typeName()), "PotentialActivationCell");
    // The tutorial finds its card by this tag, so the first face of the top group carries it and
    // the first face of the next group must not.
    EXPECT_EQ(screen->cells[0]->faceFrames[0]->getTutorialTag(), PotentialScreen::kTutorialTag);
    EXPECT_NE(screen->cells[1]->faceFrames[0]->getTutorialTag(), PotentialScreen::kTutorialTag);
    // Nine cards: two pages of eight faces, the second showing one.
    for (int id = 10; id < 19; ++id) addCard(eligible(id, kOrigin));
    screen->updateScrollView();
    // The new cards total 3 + 1 = 4, the lowest total listed, so they join card 8 in the last
    // cell.
    PagedCardCell* nine = screen->cells.back().get();
    // Ids 10 to 18 are nine cards, and with card 8 the group holds ten: eight on the first page
    // and two on the second.
    EXPECT_EQ(nine->size(), 10);
    EXPECT_EQ(nine->pageCount, 2);
    nine->nextButtDown();
    // faceOf takes the index in the whole group. On page two, records 8 and 9 have faces, while 7
    // belongs to the page turned away and gives null.
    EXPECT_NE(nine->faceOf(8), nullptr);
    EXPECT_NE(nine->faceOf(9), nullptr);
    EXPECT_EQ(nine->faceOf(7), nullptr);
}

TEST_F(PotentialScreensTest, NothingListedShowsTheTipsAndRefusesStartAndReset) {
    // An owned card that totals 2 + 1 = 3 is not listed, so this covers a list that is empty
    // although the player has cards.
    addCard(eligible(1, kPup));
    SentFrames sent;
    PotentialActivation* conversion = open<PotentialActivation>();
    EXPECT_TRUE(conversion->cells.empty());
    EXPECT_EQ(text(conversion->scrollView, "noCards"), "No card can be converted");
    EXPECT_EQ(text(conversion->leftHead, "hint"), "Pick a card");
    // Attack is the side ticked before a card is chosen.
    EXPECT_TRUE(conversion->atkTick->isVisible());
    EXPECT_FALSE(conversion->defTick->isVisible());
    conversion->startBtnDown();
    conversion->resetBtnDown();
    EXPECT_EQ(takeToasts(), (std::vector<std::string>{"Select a card first", "Select a card first"}));
    EXPECT_EQ(ReturnPotentialData::shared()->potentialSelectId, 0);

    // Replaces this screen with the activation screen, which is why conversion is not touched
    // below.
    conversion->PotentialBtnDown();
    stepFrames(2);
    CompetenceTransfer* activation = topScreen<CompetenceTransfer>();
    ASSERT_NE(activation, nullptr);
    EXPECT_EQ(findByName(activation->rightHead, "attack"), nullptr);
    EXPECT_NE(findByPicture(activation->rightHead, "noKelto.png"), nullptr);
    // Without a card the label is absent altogether, not merely blank.
    EXPECT_EQ(findByName(activation, "timesLeft"), nullptr);
    // The attack price shows before a card is chosen.
    EXPECT_EQ(text(activation->itemNode, "count0"), "0/2");
    // The text is owned/needed. Without a card the price is that of attack: two of the first item
    // and one of the second.
    EXPECT_EQ(text(activation->itemNode, "count1"), "0/1");
    activation->startBtnDown();
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"Select a card first"});
    // Covers both screens, since the recorder was set up before the first was opened: the refused
    // buttons sent nothing.
    EXPECT_TRUE(sent.frames().empty());
}

TEST_F(PotentialScreensTest, ATapChoosesACardAndItsFavouredSide) {
    addCard(eligible(1, kGuard));  // defence-type
    addCard(eligible(2, kTwin));   // even: attack; first in the group
    PotentialActivation* screen = open<PotentialActivation>();
    ASSERT_EQ(screen->cells.size(), 1u);
    PagedCardCell* cell = screen->cells[0].get();
    // The second face is card 1, because the kTwin card sorts ahead of it.
    tapFace(screen, 0, 1);
    EXPECT_EQ(model()->potentialSelectId, 1);
    // Guard's base values are 100 attack and 120 defence, so choosing it moves the tick to
    // defence, side 1.
    EXPECT_EQ(model()->potentialChoice, 1);
    EXPECT_TRUE(screen->defTick->isVisible());
    EXPECT_FALSE(screen->atkTick->isVisible());
    EXPECT_EQ(text(screen->leftHead, "name"), "Guard");
    tapFace(screen, 0, 0);
    EXPECT_EQ(model()->potentialSelectId, 2);
    EXPECT_EQ(model()->potentialChoice, 0);
    // One face marked at most.
    EXPECT_TRUE(cell->faceOf(0)->selectionFrame->isVisible());
    EXPECT_FALSE(cell->faceOf(1)->selectionFrame->isVisible());
    // The player may still override the side that the card brought with it.
    screen->defBtnDown();
    EXPECT_EQ(model()->potentialChoice, 1);

    // A drag, or a tap above the list, chooses nothing.
    const engine::Vec2 face = worldCenter(cell->faceFrames[1]);
    // The drag starts on card 1's face while card 2 is chosen, so a drag taken for a tap would
    // show as id 1.
    drag(face, face + engine::Vec2(0, 12), 3);
    EXPECT_EQ(model()->potentialSelectId, 2);
    // The view's y is its bottom edge, so adding its height gives the top; the tap lands 2 points
    // above that.
    const float listTop = screen->scrollView->getPositionY() + screen->scrollView->getViewSize().height;
    tap(engine::Vec2(face.x, listTop + 2));
    EXPECT_EQ(model()->potentialSelectId, 2);
    // A face scrolled below the list's bottom edge is out of reach, though the screen hears the tap.
    const float listBottom = screen->scrollView->getPositionY();
    // Moves the cell by the distance between where the face is and where it should be, which puts
    // the face's centre 6 points below the list.
    cell->setPositionY(cell->getPositionY() + listBottom - 6 - worldCenter(cell->faceFrames[1]).y);
    const engine::Vec2 under = worldCenter(cell->faceFrames[1]);
    ASSERT_LT(under.y, listBottom);
    tap(under);
    // Proves that the touch reached the screen. Without this, the unchanged choice could simply
    // mean that the tap was never heard.
    EXPECT_EQ(screen->touch.start, under);
    EXPECT_EQ(model()->potentialSelectId, 2);
}

TEST_F(PotentialScreensTest, HeadValuesOfBothFaces) {
    Json::Value guard = eligible(1, kGuard);  // base 100 / 120 at any level
    guard["trans_atk"] = 7;
    guard["trans_def"] = 150;
    guard["activate_atk"] = 4;
    guard["activate_def"] = 2;
    addCard(guard);
    PotentialActivation* conversion = open<PotentialActivation>();
    conversion->selectKeltoCard(1);
    // Never below 1 before the points moved in: max(1, 100 - 150) + 7, max(1, 120 - 7) + 150.
    EXPECT_EQ(text(conversion->leftHead, "attack"), "8");
    // 120 - 7 = 113 is above the bound, and 113 + 150 = 263. The 2 activation points are not in
    // this figure; with them it would be 265.
    EXPECT_EQ(text(conversion->leftHead, "defense"), "263");

    CompetenceTransfer* activation = open<CompetenceTransfer>();
    activation->selectKeltoCard(1);
    // No lower bound here: 100 + 4 - 150, 120 + 2 - 7.
    EXPECT_EQ(text(activation->leftHead, "attack"), "-46");
    // The points moved into a side, 7 and 150, are added on the conversion face but not here,
    // where they are just taken from the opposite side.
    EXPECT_EQ(text(activation->leftHead, "defense"), "115");
    // The favoured side (defence) on the right, with its preview: floor(0.15 x 120).
    EXPECT_EQ(activation->side, 1);
    EXPECT_EQ(text(activation->rightHead, "defense"), "115");
    EXPECT_EQ(findByName(activation->rightHead, "attack"), nullptr);
    // The preview is taken from the base value: 15% of the 115 shown would be 17.25 and give 17,
    // not 18.
    EXPECT_EQ(text(activation->rightHead, "preview"), "+(18)");

    // Brute at level 60: 200 + 59 = 259, floor(0.15 x 259) = 38.
    addCard(eligible(2, kBrute));
    activation->selectKeltoCard(2);
    // Choosing another card sets the side anew, here from defence back to attack.
    EXPECT_EQ(activation->side, 0);
    EXPECT_EQ(text(activation->rightHead, "attack"), "259");
    EXPECT_EQ(text(activation->rightHead, "preview"), "+(38)");
}

TEST_F(PotentialScreensTest, ResetChecksThenConfirmsThenSends) {
    addCard(eligible(1, kGuard));
    Json::Value moved = eligible(2, kBrute);
    // Points moved into defence are what gives this card something to reset; card 1 has none and
    // is turned away before the gold is looked at.
    moved["trans_def"] = 5;
    addCard(moved);
    SentFrames sent;
    PotentialActivation* screen = open<PotentialActivation>();
    screen->selectKeltoCard(1);
    screen->resetBtnDown();
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"Nothing to reset"});

    screen->selectKeltoCard(2);
    // One short of the price of 100, to test the edge of the gold check.
    doc()["gold"] = 99;
    screen->resetBtnDown();
    // The gold offer, no question.
    EXPECT_TRUE(NotEnoughLayer::existing() != nullptr || lastAlert() != nullptr);
    for (MyAlertView* a : onRoot<MyAlertView>()) EXPECT_NE(a->alertTag, "resetSure");
    hub->removeAllGameLayerChildren();
    // Clears the offer away so that lastAlert below can find nothing but the reset question.
    for (MyAlertView* a : onRoot<MyAlertView>()) a->closeAlertView();

    doc()["gold"] = 100;
    screen->resetBtnDown();
    MyAlertView* ask = lastAlert();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->alertTag, "resetSure");
    EXPECT_EQ(ask->getMessages().front(), "Reset for 100 gold?");
    // Button 1 cancels and button 0 confirms, here and in the activation questions.
    press(ask, 1);
    EXPECT_TRUE(sent.frames().empty());
    screen->resetBtnDown();
    press(lastAlert(), 0);
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"hf"});
    // The request holds the player id and the card id, but no price.
    EXPECT_EQ(sent.frames()[0].payload, Wire().i32(uid()).i32(2).bytes);

    // The reply sets the values and redraws the head.
    dispatchReply("hf", 0, Wire().i32(0).i32(2).i32(0).i32(0).bytes);
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"Reset done"});
    // The 5 points moved to defence had lowered attack to 259 - 5 = 254; once they are reset, the
    // head shows the full 259 again.
    EXPECT_EQ(text(screen->leftHead, "attack"), "259");
}

TEST_F(PotentialScreensTest, StartOpensTheStrengthenScreenAndAConversionRedrawsTheList) {
    addCard(eligible(1, kGuard));
    addCard(eligible(2, kGuard));
    addCard(eligible(3, kMirror));
    PotentialActivation* screen = open<PotentialActivation>();
    screen->selectKeltoCard(1);
    screen->startBtnDown();
    stepFrames(2);
    ScreenHone* hone = topScreen<ScreenHone>();
    ASSERT_NE(hone, nullptr);
    EXPECT_EQ(hone->mode, 2);
    EXPECT_EQ(hone->kind, 2);
    // Start hands the chosen card over as the target of the strengthen screen.
    EXPECT_EQ(hone->target["card_id"].asInt(), 1);
    // The strengthen screen feeds cards 2 and 3 to card 1.
    model()->PotentialItemId = Json::Value(Json::arrayValue);
    // Written by hand in place of picking cards on the strengthen screen. The reply takes its fed
    // cards from here because no request was sent.
    model()->PotentialItemId.append(2);
    model()->PotentialItemId.append(3);
    dispatchReply("hj", 0, Wire().i32(0).i32(6).bytes);
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"Attack +6"});
    // There were two groups, total 6 for kMirror and total 5 for the two guards. Feeding 2 and 3
    // empties the first and leaves card 1 alone in the other, and the list redraws although the
    // strengthen screen lies on top.
    ASSERT_EQ(screen->cells.size(), 1u);
    EXPECT_EQ(ids(screen->cells[0]->records.list()), std::vector<int>{1});
    EXPECT_EQ(text(screen->leftHead, "attack"), "106");
    EXPECT_EQ(model()->potentialSelectId, 1);
    // The choice outlives the redraw in the model and in the head, but the rebuilt face is not
    // marked.
    EXPECT_FALSE(screen->cells[0]->faceOf(0)->selectionFrame->isVisible());
}

TEST_F(PotentialScreensTest, ActivationChecksInOrderThenSends) {
    Json::Value guard = eligible(1, kGuard);
    guard["activate_times"] = 3;
    addCard(guard);
    addCard(eligible(2, kTwin));
    // Attack costs two of 47201 and one of 47202, which these stacks just cover. Defence costs one
    // of 47203 and three of 47204, so it is one piece short.
    addStack(900, 47201, 2);
    addStack(901, 47202, 1);
    addStack(902, 47203, 1);
    addStack(903, 47204, 2);
    SentFrames sent;
    CompetenceTransfer* screen = open<CompetenceTransfer>();
    // No activation left today.
    screen->selectKeltoCard(1);
    EXPECT_EQ(text(screen, "timesLeft"), "Left today: 0");
    // The items for defence are short as well, so this toast shows that the daily count is checked
    // before the items.
    screen->startBtnDown();
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"No activations left today"});
    // More than the day allows (the server counts): never a negative count left.
    doc()["cardListJson"]["1"]["activate_times"] = 5;
    screen->selectKeltoCard(1);
    EXPECT_EQ(text(screen, "timesLeft"), "Left today: 0");
    screen->startBtnDown();
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"No activations left today"});
    doc()["cardListJson"]["1"]["activate_times"] = 1;
    screen->selectKeltoCard(1);
    // The day allows three: one used leaves 2, three used leave 0, and five used also show 0
    // instead of -2.
    EXPECT_EQ(text(screen, "timesLeft"), "Left today: 2");
    // Defence (favoured): one of three of the second item short.
    EXPECT_EQ(text(screen->itemNode, "count0"), "1/1");
    EXPECT_EQ(text(screen->itemNode, "count1"), "2/3");
    EXPECT_EQ(findByName(screen->itemNode, "count0")->getColor(), engine::Color3B(0, 255, 0));
    // Each count is coloured by itself, green when covered and red when short, so one missing item
    // does not turn the other red.
    EXPECT_EQ(findByName(screen->itemNode, "count1")->getColor(), engine::Color3B(255, 0, 0));
    screen->startBtnDown();
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"Not enough items"});
    doc()["propsListJson"]["903"]["props_count"] = 3;
    // The record was changed directly, with no reply to trigger a redraw, so the price row has to
    // be refreshed by hand.
    screen->updateItemNode();
    EXPECT_EQ(findByName(screen->itemNode, "count1")->getColor(), engine::Color3B(0, 255, 0));
    // The favoured side goes at once.
    screen->startBtnDown();
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"hy"});
    // The payload is player id, side, card id. Side and card are both 1 here; the later frame with
    // side 0 shows which is which.
    EXPECT_EQ(sent.frames()[0].payload, Wire().i32(uid()).i32(1).i32(1).bytes);
    // The other side asks first; cancel sends nothing.
    screen->atkBtnDown();
    screen->startBtnDown();
    MyAlertView* ask = lastAlert();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->alertTag, "addValue");
    EXPECT_EQ(ask->getMessages().front(), "This hero favours defence: raise attack?");
    press(ask, 1);
    EXPECT_EQ(sent.frames().size(), 1u);
    // The first request got no reply, so the times used and the stacks are unchanged and this
    // start passes the same checks again.
    screen->startBtnDown();
    press(lastAlert(), 0);
    ASSERT_EQ(sent.frames().size(), 2u);
    EXPECT_EQ(sent.frames()[1].payload, Wire().i32(uid()).i32(0).i32(1).bytes);

    // Equal values favour attack; defence asks with the other warning.
    screen->selectKeltoCard(2);
    // The side was left on attack by the button above; the question asked below for defence is
    // what shows that this card favours attack.
    EXPECT_EQ(screen->side, 0);
    screen->defBtnDown();
    screen->startBtnDown();
    ASSERT_NE(lastAlert(), nullptr);
    EXPECT_EQ(lastAlert()->getMessages().front(), "This hero favours attack: raise defence?");
    press(lastAlert(), 1);
}

TEST_F(PotentialScreensTest, AnActivationReplyRedrawsCountPriceAndHeads) {
    addCard(eligible(1, kBrute));
    addStack(900, 47201, 5);
    addStack(901, 47202, 5);
    CompetenceTransfer* screen = open<CompetenceTransfer>();
    screen->selectKeltoCard(1);
    screen->startBtnDown();
    // Side 0, amount 9, one activation used, then two items: stack 900 now holds 3 and stack 901
    // holds 4.
    dispatchReply("hy", 0, Wire().i32(0).i32(9).i32(1).i32(2).i32(0).i32(900).i32(3).i32(0).i32(901).i32(4).bytes);
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"Attack +9"});
    EXPECT_EQ(text(screen, "timesLeft"), "Left today: 2");
    // Owned comes from the reply and needed from the price, so the row reads 3/2 after two of five
    // were spent.
    EXPECT_EQ(text(screen->itemNode, "count0"), "3/2");
    EXPECT_EQ(text(screen->itemNode, "count1"), "4/1");
    // Brute's 259 at level 60 plus the 9 just gained. Both heads must follow, as each draws the
    // value itself.
    EXPECT_EQ(text(screen->leftHead, "attack"), "268");
    EXPECT_EQ(text(screen->rightHead, "attack"), "268");
    EXPECT_EQ(model()->competenceTransferId, 1);
    ASSERT_EQ(screen->cells.size(), 1u);
}

TEST_F(PotentialScreensTest, FacesSwitchHelpOpensAndSheetsAreGivenBack) {
    addCard(eligible(1, kGuard));
    addCard(eligible(2, kTwin));  // picture 30105 through two "pid" steps
    EXPECT_EQ(PotentialScreen::bigPictureOf(kTwin), kOrigin);
    EXPECT_EQ(PotentialScreen::bigPictureOf(kGuard), kGuard);
    TMResource* res = TMResource::shared();
    const std::string guardSheet = "TP/30101_big.png.plist", twinSheet = "TP/30105_big.png.plist";
    {
        PotentialActivation* conversion = open<PotentialActivation>();
        conversion->selectKeltoCard(1);
        EXPECT_EQ(conversion->bigSheet, guardSheet);
        // One use is held for the picture in the head. Each choice has to give back the sheet
        // before it, or big pictures would pile up in memory.
        EXPECT_EQ(res->getUseCount(guardSheet), 1);
        conversion->selectKeltoCard(2);
        EXPECT_EQ(res->getUseCount(guardSheet), 0);
        EXPECT_EQ(res->getUseCount(twinSheet), 1);
        conversion->readmeBtnDown();
        auto help = popups<PotentialReadMe>();
        // The size is checked before help[0] is used, as indexing an empty list would be
        // undefined.
        ASSERT_EQ(help.size(), 1u);
        // The three rules stacked downwards, 30 points apart.
        auto* first = dynamic_cast<TMComplexLabel*>(findByTag(help[0], 51069));
        auto* second = dynamic_cast<TMComplexLabel*>(findByTag(help[0], 51070));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_FLOAT_EQ(first->getPositionY() - second->getPositionY(), second->getContentSize().height + 30);
        EXPECT_FLOAT_EQ(first->getPositionX(), 40);
        help[0]->onClickBg();
        stepFrames(2);
        EXPECT_TRUE(popups<PotentialReadMe>().empty());

        conversion->PotentialBtnDown();
        stepFrames(2);
    }
    CompetenceTransfer* activation = topScreen<CompetenceTransfer>();
    ASSERT_NE(activation, nullptr);
    // The other face takes this one's place on the stack. Stacking them would grow it with each
    // switch and keep the old sheet in use.
    EXPECT_EQ(hub->getScreenStack()->count(), 1u);
    EXPECT_EQ(res->getUseCount(twinSheet), 0);
    // The card chosen on the conversion face is not carried over; the activation face starts with
    // none.
    EXPECT_EQ(model()->competenceTransferId, 0);
    activation->selectKeltoCard(2);
    EXPECT_EQ(res->getUseCount(twinSheet), 1);  // the right head takes none of its own
    EXPECT_EQ(std::string(activation->cells[0]->typeName()), "CompetenceTransferCell");
    activation->PotentialBtnDown();
    stepFrames(2);
    ASSERT_NE(topScreen<PotentialActivation>(), nullptr);
    EXPECT_EQ(hub->getScreenStack()->count(), 1u);
    EXPECT_EQ(res->getUseCount(twinSheet), 0);
    // Card 2 was chosen when this face was left, so opening it again must clear the old choice.
    EXPECT_EQ(model()->potentialSelectId, 0);
}

TEST_F(PotentialScreensTest, OnlyTheActivationListSqueezesNames) {
    addCard(eligible(1, 30107));  // a name far wider than its plate
    for (bool activation : {false, true}) {
        SCOPED_TRACE(activation ? "activation" : "conversion");
        // The casts are needed because the two branches give pointers to different classes, and ?:
        // finds no common type for them by itself.
        PotentialScreen* screen = activation ? static_cast<PotentialScreen*>(open<CompetenceTransfer>())
                                             : static_cast<PotentialScreen*>(open<PotentialActivation>());
        ASSERT_EQ(screen->cells.size(), 1u);
        engine::Node* name = findByName(screen->cells[0]->pageLayer, "name");
        ASSERT_NE(name, nullptr);
        if (activation) {
            // A horizontal scale below 1 means the name was squeezed to fit; the conversion list
            // leaves the same name at its full width.
            EXPECT_LT(name->getScaleX(), 1.f);
        } else {
            EXPECT_FLOAT_EQ(name->getScaleX(), 1.f);
        }
    }
}

// Both lists scroll their cells under the panel: Prev and Next turn the page only for a
// press inside the list, never where they lie scrolled out of it.
TEST_F(PotentialScreensTest, PageControlsActOnlyInsideTheList) {
    // Nine equal cards make one group of two pages, eight faces and one, which is the least that
    // gives Next something to do.
    for (int id = 1; id <= 9; ++id) addCard(eligible(id, kOrigin));
    for (bool activation : {false, true}) {
        SCOPED_TRACE(activation ? "activation" : "conversion");
        PotentialScreen* screen = activation ? static_cast<PotentialScreen*>(open<CompetenceTransfer>())
                                             : static_cast<PotentialScreen*>(open<PotentialActivation>());
        ASSERT_EQ(screen->cells.size(), 1u);
        PagedCardCell* cell = screen->cells[0].get();
        ASSERT_NE(cell->nextItem, nullptr);
        const engine::Rect list = screen->scrollView->getRect();
        auto moveTo = [cell](engine::Node* item, float y) {
            // Shifts the whole cell by the gap between the wanted height and the button's present
            // one, so it works from wherever the last step left the cell.
            cell->setPositionY(cell->getPositionY() + y - worldCenter(item).y);
        };
        // Puts Next 15 points below the list's bottom edge, where the page must stay at 1.
        moveTo(cell->nextItem, list.getMinY() - 15);
        tapNode(cell->nextItem);
        EXPECT_EQ(cell->currentPage, 1);
        moveTo(cell->nextItem, list.getMinY() + 30);
        tapNode(cell->nextItem);
        EXPECT_EQ(cell->currentPage, 2);
        // Above the list's top edge, Prev is refused as well.
        moveTo(cell->prevItem, list.getMaxY() + 10);
        tapNode(cell->prevItem);
        EXPECT_EQ(cell->currentPage, 2);
        // The same button 30 points inside the top edge does turn back, so the refusal above was
        // due to its position.
        moveTo(cell->prevItem, list.getMaxY() - 30);
        tapNode(cell->prevItem);
        EXPECT_EQ(cell->currentPage, 1);
        // Takes the first screen away so that the taps of the second round cannot land on it.
        hub->removeScreenUIChild(screen);
        stepFrames(1);
    }
}

TEST_F(PotentialScreensTest, ThePriceItemOpensItsDetail) {
    CompetenceTransfer* screen = open<CompetenceTransfer>();
    auto* look = dynamic_cast<engine::Node*>(findByName(screen->itemNode, "item1"));
    ASSERT_NE(look, nullptr);
    // The node's tag carries the item index. With no card chosen the row shows the attack price,
    // whose second item is 47202.
    EXPECT_EQ(look->getTag(), 47202);
    screen->lookItem(look);
    stepFrames(2);
    EXPECT_NE(topScreen<ScreenThings>(), nullptr);
}

}  // namespace
}  // namespace kt::test
