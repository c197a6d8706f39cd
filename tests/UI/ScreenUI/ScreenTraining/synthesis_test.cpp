// The synthesis screen and the god list on their own fixtures: the pages the online key
// gives, which cards each recipe offers and accepts, the bytes "hc" and "3e" carry, the
// fruit price, what 87 shows and what a refused or cut reply leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/ChangeAttLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ChangeGodList.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CombineCell.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CombineLayer.h"
#include "Classes/UI/ScreenUI/Squads/ScreenEquip.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/LabelTTF.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "host/services/LoginRecord.h"
#include "tests/UI/ScreenUI/ScreenTraining/TrainingTestKit.h"
#include "tests/support/MessageLog.h"
#include "tests/support/NetHarness.h"

namespace kt::test {
namespace {

namespace login = kt::services::login;
using kt::services::Wire;
using kt::services::WireReader;

// Runs the synthesis screen without a server: requests are read back from the sent frames and
// replies are dispatched by hand. Cards and item stacks live in doc(), the page switch in the
// root's onlineConfig, and the tests read the cells' fields directly.
class SynthesisTest : public TrainingTest {
protected:
    // The resource root is switched before the new KTStatic is initialised, so that whatever init
    // loads comes from the synthesis fixture. The online config starts as an empty object, which
    // means the "chengshen" key is missing until a test sets it.
    void SetUp() override {
        TrainingTest::SetUp();
        engine::FileUtils::shared()->setResourceRoot(fixturePath("synthesis"));
        auto s = engine::adopt(new KTStatic());
        KTStatic::replaceShared(s);
        s->init();
        root->onlineConfig = Json::Value(Json::objectValue);
    }
    // The style is the card's element, and its value also tells the stage: 2 is a basic element,
    // 10 to 12 are advanced ones, -1 is all elements and -3 a god. The level is fixed at 60.
    static Json::Value hero(int id, int index, int style, int step = 0) {
        Json::Value c = card(id, index, 60, step);
        c["card_style"] = style;
        return c;
    }
    // Null leaves the online key as it is, which differs from passing "". The key has to be set
    // before create, since the number of pages and the god list button depend on it.
    CombineLayer* open(const char* chengshen = nullptr) {
        if (chengshen) root->onlineConfig["chengshen"] = chengshen;
        CombineLayer* screen = CombineLayer::create();
        hub->addScreenUiChild(screen);
        stepFrames(2);
        return screen;
    }
    // The card confirmed on the open picker (which hands it back and closes), else handed
    // back as the picker would.
    void pick(int cardId) {
        // Writes the chosen record straight into the picker, so a card can be confirmed even if
        // the picker would not offer it. The return keeps the message below from handing the card
        // over a second time.
        if (ScreenEquip* picker = topPicker()) {
            picker->chosenRecord = cardOf(cardId);
            picker->publicEquipButtDown();
            stepFrames(2);
            return;
        }
        engine::RefPtr<engine::Integer> id = engine::Integer::create(cardId);
        TMMessageManager::shared()->postMessage(kt::msg::kCardChosenForGrowth, id.get());
    }
    // Only the top screen counts, so this is null once the picker has closed or when something
    // else covers it.
    ScreenEquip* topPicker() {
        engine::Array* stack = hub->getScreenStack();
        return stack->count() ? dynamic_cast<ScreenEquip*>(stack->lastObject()) : nullptr;
    }
    std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (MyMessageNotice* n : onRoot<MyMessageNotice>()) out.push_back(n->getTextLabel()->getString());
        return out;
    }
    // Keeps the order of the list, so comparisons made with it check the order as well as the
    // members.
    static std::vector<int> ids(const Json::Value& list) {
        std::vector<int> out;
        for (const Json::Value& c : list) out.push_back(c["card_id"].asInt());
        return out;
    }
    // The fields of a sent frame after the user id.
    static std::vector<int32_t> fields(const GameFrame& f) {
        // The first integer, the user id, is read and dropped, and the loop therefore starts at 1.
        // A payload of 24 bytes holds six integers and gives five fields.
        WireReader in(f.payload);
        in.i32();
        std::vector<int32_t> out;
        for (size_t i = 1; i < f.payload.size() / 4; ++i) out.push_back(in.i32());
        return out;
    }
    // Chooses the main card and the materials on the page through its own entries.
    void choose(CombineCell* cell, int mainId, const std::vector<int>& materials) {
        // The main card goes first, because choosing a main card empties the slots. It goes
        // through the picker that onSelectBtnClicked opens; setSlotTag opens none, so the
        // materials arrive by message. Slot tags for materials start at 1, and an empty list
        // chooses the main card alone.
        cell->onSelectBtnClicked();
        pick(mainId);
        for (size_t s = 0; s < materials.size(); ++s) {
            cell->setSlotTag(static_cast<int>(s) + 1);
            pick(materials[s]);
        }
    }
};

// Only "off" takes the fourth page away and only "on" adds the god list button. An empty value and
// a missing key behave alike: four pages and no button.
TEST_F(SynthesisTest, TheOnlineKeyGivesThePagesAndTheGodListButton) {
    struct Case {
        const char* value;
        int pages;
        bool godButton;
    } cases[] = {{"off", 3, false}, {"", 4, false}, {"on", 4, true}, {nullptr, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(missing)");
        // Clears the key of the round before. Without this the last case, which sets nothing,
        // would still see "on".
        root->onlineConfig = Json::Value(Json::objectValue);
        CombineLayer* screen = open(c.value);
        EXPECT_EQ(screen->getPageCount(), c.pages);
        EXPECT_EQ(screen->cells.size(), static_cast<size_t>(c.pages));
        EXPECT_EQ(screen->scrollView->itemTotal, c.pages);
        // Runs over four marks even with three pages, so that a mark left over for the missing
        // page would be noticed.
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(screen->getChildByTag(CombineLayer::kPageMarkTagBase + j) != nullptr, j < c.pages);
        EXPECT_EQ(screen->changeGodButton != nullptr, c.godButton);
        EXPECT_EQ(findByTutorialTag(screen, CombineLayer::kChangeAttTutorialTag), screen->changeAttButton);
        EXPECT_EQ(screen->currentPage, 0);
        EXPECT_EQ(screen->desc->getString(), "Three become one: up 25%, down 25%");
        hub->closeScreenChildrens();
        stepFrames(2);
    }
}

TEST_F(SynthesisTest, EachRecipeDescribesItsGain) {
    CombineLayer* screen = open();
    const char* want[] = {"Three become one: up 25%, down 25%", "Two become one: up 50%", "Five become one: up 50%",
                          "Become a god: up 100%"};
    for (int page = 0; page < 4; ++page) {
        screen->setPage(page);
        EXPECT_EQ(screen->desc->getString(), want[page]) << page;
        // There is one highlight for the whole screen, and it is moved under the mark of the
        // current page.
        EXPECT_EQ(screen->pageMark->getParent(), screen->getChildByTag(CombineLayer::kPageMarkTagBase + page));
        EXPECT_TRUE(screen->cells[static_cast<size_t>(page)]->getactive());
    }
    // A page the screen does not have (the bag asks for 3 also with three pages) is ignored.
    hub->closeScreenChildrens();
    stepFrames(2);
    screen = open("off");
    screen->setPage(3);
    // The page stays 0 and the view does not scroll, so the caller need not know how many pages
    // there are.
    EXPECT_EQ(screen->currentPage, 0);
    EXPECT_EQ(screen->scrollView->getContentOffset().x, 0);
}

// The cards differ from an accepted one in one point where possible: 6, 7 and 8 have all elements
// like 5, but fail by star step, by mark and by godCondition in turn. Card 3 differs from card 2
// only in not being listed.
TEST_F(SynthesisTest, MainCardsOfferedByRecipe) {
    addCard(hero(1, 10101, 2));      // four stars, basic
    addCard(hero(2, 10102, 1));      // three stars, listed in "init"
    addCard(hero(3, 10103, 1));      // three stars, not listed
    addCard(hero(4, 10101, 12));     // advanced
    addCard(hero(5, 10301, -1, 2));  // all elements, star step 2, mark 3
    addCard(hero(6, 10301, -1, 1));  // star step 1
    addCard(hero(7, 10303, -1, 2));  // mark 0
    addCard(hero(8, 10304, -1, 2));  // godCondition 2
    addCard(hero(9, 10101, 10));     // advanced
    // One list for each recipe: three-to-one and five-to-one take the same basic cards, two-to-one
    // the advanced ones, and become-god only card 5. The 0 after the recipe in the call below
    // means that no main card is chosen yet, so main cards are collected.
    const std::vector<std::vector<int>> want = {{1, 2}, {4, 9}, {1, 2}, {5}};
    for (int recipe = 0; recipe < 4; ++recipe)
        EXPECT_EQ(ids(ScreenEquip::collectCandidates(2, 2, recipe, 0, 0)), want[static_cast<size_t>(recipe)]) << recipe;
}

// First the offered list is checked on three-to-one, then the element rule of the other pages
// through ableToSelect. Against the main card of hero 10101, element 2 and star step 1, only cards
// 2 and 3 pass.
TEST_F(SynthesisTest, MaterialsFollowTheFamilyAndThePageRule) {
    Json::Value main = hero(1, 10101, 2, 1);
    main["card_pos0"] = 1;  // the main card may sit in a squad
    addCard(main);
    addCard(hero(2, 10100, 2));     // same family (pid), lower id: taken
    addCard(hero(3, 10101, 2, 1));  // same hero, same step: taken
    addCard(hero(4, 10105, 2));     // same family, higher id: never
    addCard(hero(5, 10101, 2, 2));  // higher star step: never
    Json::Value placed = hero(6, 10101, 2);
    placed["card_pos4"] = 3;  // in squad 4: never
    addCard(placed);
    addCard(hero(7, 10102, 2));   // another family: never
    addCard(hero(8, 10101, 3));   // another element: not on three-to-one
    addCard(hero(9, 10101, 12));  // advanced

    CombineLayer* screen = open();
    CombineCell* three = screen->cells[0].get();
    three->onSelectBtnClicked();
    ASSERT_NE(topPicker(), nullptr);
    EXPECT_EQ(topPicker()->mode, 2);
    pick(1);
    stepFrames(2);
    EXPECT_EQ(three->mainCardId, 1);
    // Now the fourth argument is the main card's id, which turns the call into a search for
    // materials. The page goes along so that its rule and its filled slots are taken into account.
    EXPECT_EQ(ids(ScreenEquip::collectCandidates(2, 2, 0, 1, 0, three)), (std::vector<int>{2, 3}));
    three->setSlotTag(1);
    pick(2);
    // A card already in a slot is not offered again.
    EXPECT_EQ(ids(ScreenEquip::collectCandidates(2, 2, 0, 1, 0, three)), std::vector<int>{3});

    // The main card has element 2 in each row. Two-to-one refuses 9 because it is still basic, and
    // five-to-one refuses 10 because it is advanced, so the border lies between them.
    struct Rule {
        int recipe;
        int element;
        bool taken;
    } rules[] = {
        {1, 12, true}, {1, 9, false}, {1, 2, false},                   // two-to-one: advanced, not the main's
        {2, 3, true},  {2, 2, false}, {2, 10, false}, {2, -1, false},  // five-to-one: basic, new element
        {3, -1, true}, {3, 0, false},                                  // become god: all elements
    };
    for (const Rule& r : rules) {
        screen->setPage(r.recipe);
        CombineCell* cell = screen->cells[static_cast<size_t>(r.recipe)].get();
        cell->onSelectBtnClicked();
        // Card 1 would not be offered as a main card for two-to-one or become-god. pick() puts it
        // in regardless, so each rule is measured against the same main card.
        pick(1);
        // The element is passed in directly, and 50 is simply an id other than the main card's.
        // The next check uses the main card's own id, which is refused whatever the element.
        EXPECT_EQ(cell->ableToSelect(50, r.element), r.taken) << r.recipe << " " << r.element;
        EXPECT_FALSE(cell->ableToSelect(1, r.element)) << "the main card itself";
    }
    // Five-to-one takes each element once.
    screen->setPage(2);
    CombineCell* five = screen->cells[2].get();
    // Choosing the main card again empties the slots, so the page starts this part with no element
    // taken except the main card's.
    choose(five, 1, {});
    five->setSlotTag(1);
    addCard(hero(60, 10101, 3));
    pick(60);
    // Card 60 has put element 3 into slot 1, so another card of element 3 is refused while element
    // 4 is still free.
    EXPECT_FALSE(five->ableToSelect(61, 3));
    EXPECT_TRUE(five->ableToSelect(61, 4));
}

// Plays the three material recipes from the choice to the sent frame. The materials go out in slot
// order, not sorted: choosing 3 and then 2 sends 3, 2.
TEST_F(SynthesisTest, ASynthesisSendsTheRecipeAndTheSlotsInOrder) {
    for (int id : {1, 2, 3, 4, 5}) addCard(hero(id, 10101, 2));
    addCard(hero(9, 10101, 12));
    addCard(hero(10, 10101, 11));
    struct Case {
        int page;
        int main;
        std::vector<int> materials;
        // The recipe number sent is not the page number: page 0 sends 1, page 1 sends 0 and page 2
        // sends 2. The count is that of the materials alone, without the main card.
        std::vector<int32_t> sent;  // recipe, main, count, materials
    } cases[] = {
        {0, 1, {3, 2}, {1, 1, 2, 3, 2}},
        {1, 9, {10}, {0, 9, 1, 10}},
        {2, 1, {2, 3, 4, 5}, {2, 1, 4, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        CombineLayer* screen = open();
        screen->setPage(c.page);
        CombineCell* cell = screen->cells[static_cast<size_t>(c.page)].get();
        // A new recorder for each case, so the count of "hc" frames does not include those of
        // earlier rounds.
        SentFrames sent;
        cell->onSelectBtnClicked();
        pick(c.main);
        EXPECT_EQ(screen->name_label->getString(), "Blade");
        EXPECT_FALSE(cell->hintLabel->isVisible());
        EXPECT_NE(findByPicture(cell->cardNode, "10101_big.png"), nullptr);
        for (size_t s = 0; s < c.materials.size(); ++s) {
            // The button exists only while every slot is filled. This check runs before each pick,
            // so it also covers the state with a single slot left.
            EXPECT_EQ(cell->combineButton, nullptr) << "not every slot holds a card yet";
            cell->setSlotTag(static_cast<int>(s) + 1);
            pick(c.materials[s]);
            EXPECT_NE(findByName(cell->cardNode, "material" + std::to_string(c.materials[s])), nullptr);
        }
        ASSERT_NE(cell->combineButton, nullptr);
        tapNode(cell->combineButton);
        ASSERT_EQ(sent.count("hc"), 1u);
        EXPECT_EQ(fields(sent.frames().back()), c.sent);
        hub->closeScreenChildrens();
        stepFrames(2);
    }
}

TEST_F(SynthesisTest, TheRightPlacesOpenThePicker) {
    addCard(hero(1, 10101, 2));
    CombineLayer* screen = open();
    CombineCell* cell = screen->cells[0].get();
    // A material slot before a main card: a toast, no picker.
    engine::Node* slot = findByName(cell, "slot1");
    ASSERT_NE(slot, nullptr);
    tapNode(slot);
    EXPECT_EQ(topPicker(), nullptr);
    ASSERT_FALSE(toasts().empty());
    EXPECT_EQ(toasts().back(), "Choose the main card first");
    // A touch that moves does not open it; a tap on the middle does.
    const engine::Vec2 middle = cell->cardNode->convertToWorldSpace(engine::Vec2(0, 0));
    drag(middle, middle + engine::Vec2(9, 0), 3);  // 3 points a move
    // Twenty frames leave time for a picker that opens late, so its absence is not just a matter
    // of checking too soon.
    stepFrames(20);
    EXPECT_EQ(topPicker(), nullptr);
    // Taken 50 points off the centre both ways: the whole area of the main card reacts, not only
    // its middle.
    tap(middle + engine::Vec2(50, -50));
    ASSERT_NE(topPicker(), nullptr);
    EXPECT_EQ(topPicker()->mode, 2);
    pick(1);
    stepFrames(2);
    EXPECT_EQ(topPicker(), nullptr);
    // With a main card chosen, the same slot now opens the picker, and slotTag records which slot
    // the next pick will fill.
    tapNode(slot);
    ASSERT_NE(topPicker(), nullptr);
    EXPECT_EQ(cell->slotTag, 1);
}

// Checks that drawing the hidden pages late changes nothing the player could notice: a page is
// complete when shown, the open picker holds the remaining work back, and closing the screen early
// cancels it.
TEST_F(SynthesisTest, PagesOutOfViewAreDrawnOnTheFramesAfterTheOpeningOrWhenShown) {
    addCard(hero(1, 10101, 2));
    root->onlineConfig["chengshen"] = "on";
    // The "hint" node serves as the sign that a page has been drawn, since the cells themselves
    // exist from the start.
    auto drawn = [](CombineCell* page) { return findByName(page, "hint") != nullptr; };
    for (const bool shownFirst : {false, true}) {
        SCOPED_TRACE(shownFirst ? "page 2 shown before its frame" : "left to the frames");
        // Not made with open(), which steps two frames and would let the drawing of the other
        // pages begin.
        CombineLayer* screen = CombineLayer::create();
        hub->addScreenUiChild(screen);
        ASSERT_EQ(screen->cells.size(), 4u);
        CombineCell* first = screen->cells[0].get();
        EXPECT_TRUE(drawn(first));
        EXPECT_NE(findByName(first, "slot1"), nullptr);
        for (size_t i = 1; i < 4; ++i) EXPECT_FALSE(drawn(screen->cells[i].get())) << i;
        if (shownFirst) {
            // Showing a page draws it at once, without a frame. Page 1, which was passed over,
            // must still wait for its turn.
            screen->setPage(2);
            CombineCell* five = screen->cells[2].get();
            EXPECT_TRUE(drawn(five));
            EXPECT_TRUE(five->getactive());
            EXPECT_NE(findByName(five, "slot1"), nullptr);
            EXPECT_EQ(screen->desc->getString(), "Five become one: up 50%");
            EXPECT_FALSE(drawn(screen->cells[1].get()));
            // Back to the first page, so that the rest of the round is the same in both cases.
            screen->setPage(0);
        }
        // A tap on the middle before any frame: the drawn page opens the picker, those
        // not drawn yet take no part, and wait while the picker covers them.
        tap(first->cardNode->convertToWorldSpace(engine::Vec2(0, 0)));
        ASSERT_NE(topPicker(), nullptr);
        EXPECT_EQ(topPicker()->mode, 2);
        // Four frames with the picker on top must draw nothing. The drawing resumes only after
        // pick() has closed the picker.
        stepFrames(4);
        EXPECT_FALSE(drawn(screen->cells[1].get()));
        pick(1);
        EXPECT_EQ(first->mainCardId, 1);
        stepFrames(3);
        for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(drawn(screen->cells[i].get())) << i;
        // A swipe to a later page empties the first, as with every page drawn at once.
        screen->scrollView->currentPage = 3;
        screen->scrollViewDidScroll(screen->scrollView);
        EXPECT_EQ(first->mainCardId, 0);
        EXPECT_NE(findByName(screen->cells[3].get(), "fruitCost"), nullptr);
        hub->closeScreenChildrens();
        stepFrames(2);
    }
    // Closed before its pages are drawn, the screen leaves nothing to draw them.
    CombineLayer* screen = CombineLayer::create();
    hub->addScreenUiChild(screen);
    // Held beyond the screen's life, so the last check reads a live cell and can see whether a
    // leftover task has drawn it.
    engine::RefPtr<CombineCell> last = screen->cells[3];
    hub->closeScreenChildrens();
    stepFrames(4);
    EXPECT_FALSE(drawn(last.get()));
}

TEST_F(SynthesisTest, OnlyTheCurrentPageTakesAPickAndLeavingAPageEmptiesIt) {
    addCard(hero(1, 10101, 2));
    addCard(hero(2, 10101, 2));
    CombineLayer* screen = open();
    CombineCell* first = screen->cells[0].get();
    CombineCell* second = screen->cells[1].get();
    first->onSelectBtnClicked();
    pick(1);
    // Makes the second page ready for a main card as well. If it still takes nothing, that is
    // because it is not the current page and not because of its slot tag.
    second->setSlotTag(0);
    pick(2);  // page 1 is not current
    EXPECT_EQ(first->mainCardId, 2);
    EXPECT_EQ(second->mainCardId, 0);
    // Swiping to the current page again keeps it; another page resets it.
    screen->scrollView->currentPage = 0;
    screen->scrollViewDidScroll(screen->scrollView);
    EXPECT_EQ(first->mainCardId, 2);
    screen->scrollView->currentPage = 1;
    screen->scrollViewDidScroll(screen->scrollView);
    EXPECT_EQ(screen->currentPage, 1);
    EXPECT_EQ(first->mainCardId, 0);
    EXPECT_TRUE(first->hintLabel->isVisible());
    // The faces are taken away along with the ids, so a page the player returns to looks as it did
    // when new.
    EXPECT_TRUE(first->cardNode->getChildren().empty());
    EXPECT_EQ(screen->pageMark->getParent(), screen->getChildByTag(CombineLayer::kPageMarkTagBase + 1));
}

// Two ways to empty the slots: an element change keeps the main card and rereads its style, and a
// new main card replaces it. Either way the materials may no longer fit the rule they were chosen
// by.
TEST_F(SynthesisTest, ANewMainCardEmptiesTheSlotsAndAnElementChangeRereadsIt) {
    for (int id : {1, 2, 3, 4}) addCard(hero(id, 10101, 2));
    CombineLayer* screen = open();
    CombineCell* cell = screen->cells[0].get();
    choose(cell, 1, {2, 3});
    ASSERT_NE(cell->combineButton, nullptr);
    // The record is changed first and the message posted afterwards, because the page reads the
    // new style from the document when the message comes.
    doc()["cardListJson"]["1"]["card_style"] = 4;
    TMMessageManager::shared()->postMessage(kt::msg::kElementChanged);
    EXPECT_EQ(cell->mainCardId, 1);
    EXPECT_EQ(cell->mainStyle, 4);
    // Id 0 marks an empty slot, and its style goes back to -1. That value is also the element of a
    // card of all elements, so the id is what tells an empty slot.
    EXPECT_EQ(cell->materialIds[0], 0);
    EXPECT_EQ(cell->materialIds[1], 0);
    EXPECT_EQ(cell->combineButton, nullptr);
    EXPECT_EQ(findByName(cell->cardNode, "material2"), nullptr);
    choose(cell, 4, {});
    EXPECT_EQ(cell->mainCardId, 4);
    EXPECT_EQ(cell->materialStyles[0], -1);
}

// Sends a refusal, a cut reply and a whole one to the same page in turn. The first two must leave
// the choice standing, or the third would have nothing to act on.
TEST_F(SynthesisTest, TheSynthesisReplyShowsTheChangedCardAndTakesTheMaterials) {
    for (int id : {1, 2, 3}) addCard(hero(id, 10101, 2));
    CombineLayer* screen = open();
    CombineCell* cell = screen->cells[0].get();
    choose(cell, 1, {2, 3});

    // Refused: the page keeps its choice.
    MessageLog log({kt::msg::kSynthesised});
    // A result other than 0 is a refusal: no kSynthesised message follows, and the last slot still
    // holds card 3.
    dispatchReply("hc", 5);
    EXPECT_TRUE(log.ids.empty());
    EXPECT_EQ(cell->materialIds[1], 3);
    // Cut inside the second list: the cards read apply, nothing is shown.
    login::Card changed;
    changed.id = 1;
    // The head fields are set by position: the card index first, then the element, which is
    // checked as card_style 12 further down.
    changed.head[0] = 10101;
    changed.head[1] = 12;
    changed.head[2] = 60;
    Wire cards;
    login::writeCards(cards, {changed});
    // The second list announces two ids, but only the id 2 follows. Wire(cards) makes a copy, so
    // the card bytes can be used again for the complete reply.
    dispatchReply("hc", 0, Wire(cards).i32(2).i32(2).bytes);
    EXPECT_TRUE(log.ids.empty());
    EXPECT_NE(cell->combineButton, nullptr);

    // The same cards, then a count of 2 and the ids 2 and 3, the materials to be removed from the
    // document.
    dispatchReply("hc", 0, Wire(cards).i32(2).i32(2).i32(3).bytes);
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kSynthesised});
    EXPECT_EQ(cardOf(1)["card_style"].asInt(), 12);
    EXPECT_FALSE(doc()["cardListJson"].isMember("2"));
    EXPECT_FALSE(doc()["cardListJson"].isMember("3"));
    auto* face = dynamic_cast<PageOfCard*>(findByName(cell->cardNode, "result"));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->shownUniqueId, 1);
    // The choice is already emptied while the result is on show, and touch stays off until the
    // flip is over. An early tap therefore cannot open the picker or take the face away halfway.
    EXPECT_EQ(cell->mainCardId, 0);
    EXPECT_FALSE(cell->isTouchEnabled());
    stepFrames(150);  // the flip
    EXPECT_TRUE(cell->resultShown);
    EXPECT_TRUE(cell->isTouchEnabled());
    // The next tap only takes the face away.
    tap(cell->cardNode->convertToWorldSpace(engine::Vec2(0, 0)));
    EXPECT_FALSE(cell->resultShown);
    EXPECT_EQ(findByName(cell->cardNode, "result"), nullptr);
    // The tap that removes the face must not also open the picker, although it lands on the middle
    // of the page.
    EXPECT_EQ(topPicker(), nullptr);
}

// The price depends on the god's mark and on how often the card was reborn. Owning exactly the
// price is enough, and one fewer is not: 6 of 6 sends the request, 5 of 6 only shows a toast.
TEST_F(SynthesisTest, BecomingAGodChecksThePriceShown) {
    struct Case {
        const char* name;
        int index;
        int renewal;
        int owned;
        const char* shown;
        bool sent;
    } cases[] = {
        {"mark 3", 10301, 0, 6, "6", true},
        {"mark 3 short", 10301, 0, 5, "6", false},
        {"mark 2 reborn once", 10302, 1, 7, "7", true},
        {"mark 2 reborn once short", 10302, 1, 6, "7", false},
        {"mark 1, reborn past the table", 10001, 5, 2, "2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case adds card 1 and stack 880 again with its own numbers, so what the previous
        // case left has to go first.
        reset();
        Json::Value god = hero(1, c.index, -1, 2);
        god["renewal_times"] = c.renewal;
        addCard(god);
        addStack(880, CombineCell::kFruitItem, c.owned);
        CombineLayer* screen = open();
        screen->setPage(3);
        CombineCell* cell = screen->cells[3].get();
        // The page has no material slot: its scene's slot is hidden and takes no tap.
        EXPECT_FALSE(cell->empties[0]->isVisible());
        EXPECT_EQ(findByName(cell, "slot1"), nullptr);
        // Before a main card is chosen there is no price yet, and the label reads 0.
        EXPECT_EQ(textOf(findByName(cell->fruitNode, "fruitCost")), "0");
        choose(cell, 1, {});
        EXPECT_EQ(textOf(findByName(cell->fruitNode, "fruitCost")), c.shown);
        EXPECT_EQ(textOf(findByName(cell->fruitNode, "ownedFruit")), std::to_string(c.owned));
        ASSERT_NE(cell->combineButton, nullptr);
        SentFrames sent;
        // Toasts of earlier cases may still be on the root, so the refusal is recognised by one
        // more than before.
        const size_t before = toasts().size();
        tapNode(cell->combineButton);
        if (c.sent) {
            ASSERT_EQ(sent.count("3e"), 1u);
            // The request names the card and the stack that pays, not the price.
            EXPECT_EQ(fields(sent.frames().back()), (std::vector<int32_t>{1, 880}));
        } else {
            EXPECT_EQ(sent.count("3e"), 0u);
            ASSERT_EQ(toasts().size(), before + 1);
            EXPECT_EQ(toasts().back(), "Not enough god fruit");
        }
        hub->closeScreenChildrens();
        stepFrames(2);
    }
}

// The reply carries the stack's id, the number left in it and then the changed cards. The number
// is the new total and not a difference.
TEST_F(SynthesisTest, TheBecomeGodReplySetsTheFruitAndTheCard) {
    addCard(hero(1, 10301, -1, 2));
    addStack(880, CombineCell::kFruitItem, 9);
    CombineLayer* screen = open();
    screen->setPage(3);
    CombineCell* cell = screen->cells[3].get();
    choose(cell, 1, {});
    MessageLog log({kt::msg::kSynthesised});
    login::Card god;
    god.id = 1;
    god.head[0] = 10301;
    god.head[1] = -3;
    god.head[11] = 2;
    Wire cards;
    login::writeCards(cards, {god});
    // The fruit part is complete, but the card list is absent. No kSynthesised message may follow
    // from half a reply.
    dispatchReply("3e", 0, Wire().i32(880).i32(3).bytes);  // no card list: cut
    EXPECT_TRUE(log.ids.empty());
    // A negative remainder is stored as 0, in the document and on the label alike.
    dispatchReply("3e", 0, Wire().i32(880).i32(-4).raw(cards.bytes).bytes);
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kSynthesised});
    EXPECT_EQ(doc()["propsListJson"]["880"]["props_count"].asInt(), 0);
    EXPECT_EQ(cardOf(1)["card_style"].asInt(), -3);
    EXPECT_EQ(textOf(findByName(cell->fruitNode, "ownedFruit")), "0");
    EXPECT_NE(findByName(cell->cardNode, "result"), nullptr);
}

// The level is tested at both sides of the limit: 4 is refused with a toast and leaves the
// synthesis screen on top, 5 opens the element change.
TEST_F(SynthesisTest, TheElementChangeButtonAsksForTheLevel) {
    CombineLayer* screen = open("on");
    doc()["level"] = 4;
    tapNode(screen->changeAttButton);
    stepFrames(2);
    ASSERT_FALSE(toasts().empty());
    EXPECT_EQ(toasts().back(), "Reach level 5 first");
    EXPECT_EQ(hub->getScreenStack()->lastObject(), screen);
    doc()["level"] = 5;
    tapNode(screen->changeAttButton);
    stepFrames(2);
    auto* change = dynamic_cast<ChangeAttLayer*>(hub->getScreenStack()->lastObject());
    ASSERT_NE(change, nullptr);
    // The element change screen covers the synthesis screen, so it is removed before the next
    // button can be tapped.
    hub->removeScreenUIChild(change);
    stepFrames(2);
    tapNode(screen->changeGodButton);
    stepFrames(2);
    EXPECT_NE(dynamic_cast<ChangeGodList*>(hub->getScreenStack()->lastObject()), nullptr);
}

// Nine gods fill two rows of four and leave one in the third. The expected order is not that of
// the ids: 10001 comes after 10405, and 9001 stands last.
TEST_F(SynthesisTest, TheGodListShowsTheStaticGodsFourARow) {
    ChangeGodList* list = ChangeGodList::create();
    hub->addScreenUiChild(list);
    stepFrames(2);
    ASSERT_EQ(list->rowCount, 3);
    const std::vector<std::vector<int>> rows = {{10401, 10402, 10405, 10001}, {10301, 10302, 10303, 10304}, {9001}};
    // Starts above any real position, so the first row passes; after it, each row must lie below
    // the one before. lastX does the same from left to right.
    float lastY = 1e9f;
    for (int r = 0; r < 3; ++r) {
        // Rows are found by their index as tag, and each face carries its hero's id as tag.
        engine::Node* row = list->list->getContainer()->getChildByTag(r);
        ASSERT_NE(row, nullptr);
        std::vector<int> heroes;
        float lastX = -1;
        for (auto* face : findAll<PageOfCard>(row)) {
            heroes.push_back(face->getTag());
            EXPECT_GT(face->getPositionX(), lastX);
            lastX = face->getPositionX();
        }
        EXPECT_EQ(heroes, rows[static_cast<size_t>(r)]) << r;
        EXPECT_LT(row->getPositionY(), lastY);
        lastY = row->getPositionY();
    }
    EXPECT_NE(findByText(list, "Ancient"), nullptr);
}

// The row count is the number of gods divided by four, rounded down, plus one. Eight gods give 8 /
// 4 + 1 = 3 rows with the third one empty, and no gods still give one row.
TEST_F(SynthesisTest, FullRowsLeaveAnEmptyLastRow) {
    for (int gods : {8, 0}) {
        SCOPED_TRACE(gods);
        Json::Value heroes(Json::objectValue);
        for (int i = 0; i < 10; ++i) {
            Json::Value h;
            h["id"] = std::to_string(20001 + i);
            h["name"] = "God " + std::to_string(i);
            h["star"] = 5;
            h["isColl"] = 1;
            // Ten heroes are installed in both rounds, and only those with a godCondition of 1 may
            // appear. With 0 gods, all ten have to be left out.
            h["godCondition"] = i < gods ? 1 : 0;
            heroes[h["id"].asString()] = h;
        }
        installStatic({{"hero", heroes}});
        ChangeGodList* list = ChangeGodList::create();
        hub->addScreenUiChild(list);
        stepFrames(2);
        EXPECT_EQ(list->rowCount, gods / 4 + 1);
        // Row tags start at 0, so the last row has the tag rowCount - 1. It has to exist as a node
        // even though it shows no face.
        engine::Node* last = list->list->getContainer()->getChildByTag(list->rowCount - 1);
        ASSERT_NE(last, nullptr);
        EXPECT_TRUE(findAll<PageOfCard>(last).empty());
        EXPECT_GT(last->getContentSize().height, 20);  // an empty row keeps a row's height
        hub->closeScreenChildrens();
        stepFrames(2);
    }
}

}  // namespace
}  // namespace kt::test
