// The body-art inheritance and potential-graft screens and their pickers: caps, previews
// and costs on the panels, the checks before a request in their order and the bytes sent,
// the shop offer, what a confirmed reply leaves, the pickers' lists, groups, pages and
// hand-over, the rules popups and the big-picture sheets given back.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/BodyArtInheritLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/BodyArtLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CardPairSelect.h"
#include "Classes/UI/ScreenUI/ScreenTraining/HoneShowLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/PotentialGraftLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/TrainingLayer.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/AudioEngine.h"
#include "framework/KTMessages.h"
#include "framework/platform/TMResource.h"
#include "tests/UI/ScreenUI/ScreenTraining/CardGrowthTestKit.h"
#include "tests/support/MessageLog.h"
#include "tests/support/NetHarness.h"

namespace kt::test {
namespace {

using kt::services::Wire;
using kt::services::WireReader;

constexpr int kStone = 47150;  // the inheritance item
constexpr int kSeed = 47151;   // the graft item

// The fixture puts cards straight into the record, opens screens on the hub and reads the result
// back from named nodes, sent frames and the shared ReturnTrainingData. That model keeps the
// chosen source and target ids between screens, so loops that need a clean start call its init()
// themselves.
class CardTransferTest : public CardGrowthTest {
protected:
    void SetUp() override {
        CardGrowthTest::SetUp();
        // Gives the pictures fixed sizes so that layout can be computed in a test. The rules popup
        // test relies on the 300 height of bg_yellow.png.
        const std::pair<const char*, engine::Size> sizes[] = {
            {"spsj_kapaidi.png", {100, 140}},
            {"noKelto.png", {90, 120}},
            {"dangqian.png", {40, 16}},
            {"beijngwenli.png", {80, 20}},
            {"squadHeadBg_1.png", {60, 60}},
            {"common_silver.png", {16, 16}},
            {"publicUpUI.png", {320, 40}},
            {"publicDownUI.png", {320, 40}},
            {"publicStarBar.png", {300, 20}},
            {"bg_yellow.png", {240, 300}},
            {"ADXW_guizeshuoming.png", {100, 20}},
        };
        for (const auto& [name, size] : sizes) pictures.set(name, size);
        // Drops earlier audio calls, so effects() lists just the sounds played during the test.
        engine::AudioEngine::shared()->clearCalls();
    }
    // The default level 60 is one the pickers accept; a hero of level 59 is left out of their
    // lists.
    Json::Value& addHero(int id, int hero, int level = 60, int step = 0) {
        return addCard(card(id, hero, level, step));
    }
    // Sets up a card for the inheritance: toughExp is its body-art experience, while step and
    // renewals decide its cap. Using an id again replaces that card, which the case loops rely on.
    Json::Value& addBody(int id, int hero, int exp, int step = 0, int renewals = 0) {
        Json::Value& c = addHero(id, hero, 60, step);
        c["toughExp"] = exp;
        c["renewal_times"] = renewals;
        return c;
    }
    // Sets up a card for the graft, whose points are the sum of the attack and defense values. The
    // returned reference is to the card in the record, so a caller can set further fields on it.
    Json::Value& addPoints(int id, int hero, int attack, int defense, int level = 60) {
        Json::Value& c = addHero(id, hero, level);
        c["card_atk_plus"] = attack;
        c["card_def_plus"] = defense;
        return c;
    }
    template <class T>
    T* openScreen() {
        // The frame step lets the hub finish adding the screen before a test looks for its nodes.
        // The pointer is good until the screens are closed, so loops open a new one in each round.
        T* screen = T::create();
        hub->addScreenUiChild(screen);
        stepFrames(1);
        return screen;
    }
    static std::string text(engine::Node* root, const std::string& name) { return textOf(findByName(root, name)); }
    // Files in the order they were played, so back() is the latest sound.
    std::vector<std::string> effects() {
        std::vector<std::string> out;
        for (const auto& c : engine::AudioEngine::shared()->callsOf("playEffect")) out.push_back(c.file);
        return out;
    }
    static std::vector<int> ids(const Json::Value& list) {
        std::vector<int> out;
        for (const Json::Value& c : list) out.push_back(c["card_id"].asInt());
        return out;
    }
    // Reads the first n ints of a sent frame. The first is the user's id, and the request's own
    // arguments follow it.
    static std::vector<int> payload(const GameFrame& f, int n) {
        WireReader in(f.payload);
        std::vector<int> out;
        for (int i = 0; i < n; ++i) out.push_back(in.i32());
        return out;
    }
    // Returns -1 for a value that is not an object, so a missing card can't pass for a card with 0
    // points.
    static int intAtOf(const Json::Value& v, const char* key) { return v.isObject() ? v.get(key, 0).asInt() : -1; }
    static engine::Vec2 frameCentre(PagedCardCell* cell, int k) {
        // A frame's position is relative to its cell, while tap() needs a point in world
        // coordinates.
        return cell->convertToWorldSpace(cell->getChildByTag(k)->getPosition());
    }
};

// ---- inheritance -------------------------------------------------------------------------------

TEST_F(CardTransferTest, BodyArtCapsByRenewalsAndStepAndTheFullTest) {
    // Caps: hero 8, star steps 6, 7, 9, rebirths 9, 10; cap experience = the levels' sum.
    struct Case {
        int renewals, step, capExp;
    };
    // The sums fit a level n that costs 100 x n. Cap 8 gives 100 x (1 + ... + 8) = 3600, cap 6
    // gives 2100, cap 9 gives 4500 and cap 10 gives 5500. A first star step thus lowers this
    // hero's cap from 8 to 6.
    const Case cases[] = {
        {0, 0, 3600}, {0, 1, 2100},
        {0, 3, 4500}, {0, 5, 4500},  // past the star-step caps: the last one, so the card is not Full at 0
        {1, 0, 4500}, {1, 3, 4500},  // rebirths come before star steps
        {2, 0, 5500}, {4, 0, 5500},  // past the rebirth caps: the last one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.renewals) + " rebirths, step " + std::to_string(c.step));
        // The qualified name is needed: inside its own initializer the new variable card hides the
        // fixture's helper of the same name.
        Json::Value card = CardTransferTest::card(1, 10101, 60, c.step);
        card["renewal_times"] = c.renewals;
        EXPECT_EQ(BodyArtInheritLayer::capExpOf(card), c.capExp);
        card["toughExp"] = c.capExp - 1;
        // Full means at or above the cap, so one point below is not Full yet.
        EXPECT_FALSE(BodyArtInheritSelect::bodyIsFull(card));
        card["toughExp"] = c.capExp;
        EXPECT_TRUE(BodyArtInheritSelect::bodyIsFull(card));
        // The target picker applies the same caps: one below lists the card, at the cap not.
        addBody(1, 10101, c.capExp - 1, c.step, c.renewals);
        addBody(2, 10101, c.capExp, c.step, c.renewals);
        EXPECT_EQ(BodyArtInheritSelect::eligible(1), std::vector<int>{1});
        // The source list keeps the Full card too, since a card at its cap can still give its
        // experience away.
        EXPECT_EQ(BodyArtInheritSelect::eligible(0), (std::vector<int>{1, 2}));
    }
}

TEST_F(CardTransferTest, InheritancePreviewTakesTheRateAndStopsAtTheCap) {
    struct Case {
        int source, target, gain;
    };
    // "bodyrate" 50; the target's cap experience is 3600.
    const Case cases[] = {
        {1001, 0, 500},      // truncated
        {3000, 2000, 1500},  // within the room left
        {4000, 2000, 1600},  // cut: target + gain = cap
        {0, 100, 0},         // nothing to give
        {2000, 3600, 0},     // at the cap already
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.source) + " onto " + std::to_string(c.target));
        addBody(1, 10101, c.source);
        addBody(2, 10110, c.target);
        BodyArtInheritLayer* screen = openScreen<BodyArtInheritLayer>();
        // The source is chosen before the target, the order in which a player can do it, as the
        // target area stays closed without a source.
        screen->chooseSource(1);
        screen->chooseTarget(2);
        EXPECT_EQ(screen->sourceExp, c.source);
        EXPECT_EQ(screen->inheritPreview, c.gain);
        // The loss is the source's whole experience, not the part that arrives: 4000 onto 2000
        // shows -4000 beside +1600.
        EXPECT_EQ(text(screen->leftPanel, "loss"), "-" + std::to_string(c.source));
        EXPECT_EQ(text(screen->rightPanel, "gain"), "+" + std::to_string(c.gain));
        EXPECT_EQ(text(screen->rightPanel, "value"), std::to_string(c.target));
        EXPECT_EQ(text(screen->rightPanel, "capValue"), "3600");
        // Closes the screen and lets a frame pass, so the next round's panels are built from the
        // replaced cards.
        hub->closeScreenChildrens();
        stepFrames(1);
    }
}

TEST_F(CardTransferTest, InheritanceTargetShowsItsCostsAndLevel) {
    struct Case {
        int hero, owned;
        std::string count, silver;
    };
    const Case cases[] = {
        {10110, 5, "3/3", "1000"},  // 4 stars: 3 stones; never more than the need
        {10110, 1, "1/3", "1000"},
        {10107, 0, "0/5", "2000"},  // 5 stars
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero);
        // Empties the items and the earlier choices, so stacks and selected ids from one round
        // don't reach the next.
        doc()["propsListJson"] = Json::Value(Json::objectValue);
        ReturnTrainingData::shared()->init();
        // With nothing owned no stack is added at all, so the "0/5" row also covers an item
        // missing from the record.
        if (c.owned) addStack(50, kStone, c.owned);
        addBody(1, 10101, 600);
        // 600 experience is exactly levels 1 to 3 (100 + 200 + 300), hence "Body art Lv3" below.
        // Star step 1 is what brings up the badge kp_1.png.
        addBody(2, c.hero, 600, 1);
        BodyArtInheritLayer* screen = openScreen<BodyArtInheritLayer>();
        // No target yet: silver 0, and the prompt once a source is chosen.
        EXPECT_EQ(text(screen->rightPanel, "silverCost"), "0");
        // The prompt to pick a target appears once there is a source; before that the panel has
        // nothing to ask for.
        EXPECT_EQ(findByName(screen->rightPanel, "prompt"), nullptr);
        screen->chooseSource(1);
        EXPECT_NE(findByName(screen->rightPanel, "prompt"), nullptr);
        screen->chooseTarget(2);
        EXPECT_EQ(text(screen->rightPanel, "itemCount"), c.count);
        EXPECT_EQ(text(screen->rightPanel, "silverCost"), c.silver);
        EXPECT_EQ(text(screen->rightPanel, "bodyLevel"), "Body art Lv3");
        EXPECT_NE(findByPicture(screen->rightPanel, std::to_string(kStone) + "_small.png"), nullptr);
        EXPECT_NE(findByPicture(screen->rightPanel, "kp_1.png"), nullptr);
        hub->closeScreenChildrens();
        stepFrames(1);
    }
}

TEST_F(CardTransferTest, InheritChecksInOrderThenSendsHx) {
    // Card 1 has nothing to give and card 3 has 1200, so changing the source later switches the
    // empty-preview refusal off.
    addBody(1, 10101, 0);
    addBody(2, 10110, 600);
    addBody(3, 10103, 1200);
    SentFrames sent;
    BodyArtInheritLayer* screen = openScreen<BodyArtInheritLayer>();
    // Presses the button and returns the alert's tag and first message, or an empty string if
    // there is none. Closing the alert matters: lastAlert() would otherwise find it again after a
    // later press that raises none.
    auto pressAndTake = [&] {
        tapNode(findByName(screen, "inheritButton"));
        MyAlertView* a = lastAlert();
        std::string out = a ? a->alertTag + ": " + a->getMessages().front() : "";
        if (a) a->closeAlertView();
        return out;
    };
    EXPECT_EQ(pressAndTake(), "50865: Choose both heroes first");
    screen->chooseSource(1);
    EXPECT_EQ(pressAndTake(), "50865: Choose both heroes first");
    screen->chooseTarget(2);
    // Two checks would fail here, no stones and a gain of 0, so the answer shows which of them
    // comes first.
    EXPECT_EQ(pressAndTake(), "50875: Not enough Heritage Stone");  // before the empty preview
    addStack(50, kStone, 3);
    // The stones were put straight into the record, so the open screen has to be refreshed before
    // the next press.
    screen->updateLayer();
    EXPECT_EQ(pressAndTake(), "50877: Nothing can be inherited");
    // Card 3 gives 1200 x 50% = 600, well within the room of 3000, which leaves the silver as the
    // one failing check.
    screen->chooseSource(3);
    doc()["silver"] = 999;
    EXPECT_EQ(pressAndTake(), "");
    // Too little silver opens NotEnoughLayer and not an alert, which is why the string above is
    // empty.
    EXPECT_NE(NotEnoughLayer::existing(), nullptr);
    EXPECT_TRUE(sent.frames().empty());
    // Exactly the price is enough: 999 was refused and 1000 is accepted.
    doc()["silver"] = 1000;
    // Takes the silver layer off the screen before the button is tapped again.
    hub->removeAllGameLayerChildren();
    stepFrames(1);
    tapNode(findByName(screen, "inheritButton"));
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"hx"});
    // After the user's id come the source and then the target; swapping them would empty the wrong
    // hero.
    EXPECT_EQ(payload(sent.frames()[0], 3), (std::vector<int>{sent.frames()[0].firstInt(), 3, 2}));
}

TEST_F(CardTransferTest, ShortItemOffersTheShop) {
    // Button 1 is cancel and button 0 is sure.
    for (int button : {1, 0}) {
        SCOPED_TRACE(button);
        // Clears the pair chosen in the previous round, which the shared model would otherwise
        // still hold.
        ReturnTrainingData::shared()->init();
        addBody(1, 10101, 600);
        addBody(2, 10110, 0);
        SentFrames sent;
        BodyArtInheritLayer* screen = openScreen<BodyArtInheritLayer>();
        screen->chooseSource(1);
        screen->chooseTarget(2);
        screen->inheritBtnDown();
        MyAlertView* offer = lastAlert();
        ASSERT_NE(offer, nullptr);
        // The screen must be the alert's delegate, or the pressed button would not reach it.
        EXPECT_EQ(offer->getDelegate(), screen);
        press(offer, button);
        stepFrames(1);
        // Cancel only closes the alert; sure asks for the shop and closes the screen.
        EXPECT_EQ(sent.codes(), button == 0 ? std::vector<std::string>{"xl"} : std::vector<std::string>{});
        EXPECT_EQ(topScreen<BodyArtInheritLayer>() != nullptr, button == 1);
        hub->closeScreenChildrens();
        stepFrames(1);
    }
}

TEST_F(CardTransferTest, ConfirmedInheritanceShowsTheTargetAndEmptiesBothPanels) {
    addBody(1, 10101, 1200);
    addBody(2, 10110, 100);
    addStack(50, kStone, 3);
    BodyArtLayer* bodyArt = BodyArtLayer::create();
    hub->addScreenUiChild(bodyArt);
    stepFrames(1);
    bodyArt->selectKeltoCard(2);
    // Opens the inheritance from the body-art screen's own button, so that screen stays on the
    // stack below and its redraw can be checked at the end.
    bodyArt->bodyArtInheritBtnDown();
    stepFrames(1);
    BodyArtInheritLayer* screen = topScreen<BodyArtInheritLayer>();
    ASSERT_NE(screen, nullptr);
    screen->chooseSource(1);
    screen->chooseTarget(2);
    SentFrames sent;
    screen->inheritBtnDown();
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"hx"});
    // A failed reply changes nothing.
    dispatchReply("hx", 1);
    // The choice is kept after a failure, so the player can press again without picking both
    // heroes anew; the next press relies on this.
    EXPECT_EQ(ReturnTrainingData::shared()->inheritTargetId, 2);
    EXPECT_TRUE(popups<HoneShowLayer>().empty());
    screen->inheritBtnDown();
    // The last int is the target's new total: 100 + 1200 x 50% = 700.
    dispatchReply("hx", 0, Wire().ints({3000, kStone, 2, 700}).bytes);
    auto shown = popups<HoneShowLayer>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(effects().back(), "sound/otherSound/os_11.mp3");
    // Both ids go back to 0, which is what turns the two panels into empty slots. With no source
    // there is no prompt either.
    EXPECT_EQ(ReturnTrainingData::shared()->inheritSourceId, 0);
    EXPECT_EQ(ReturnTrainingData::shared()->inheritTargetId, 0);
    EXPECT_NE(findByName(screen->leftPanel, "emptySlot"), nullptr);
    EXPECT_NE(findByName(screen->rightPanel, "emptySlot"), nullptr);
    EXPECT_EQ(findByName(screen->rightPanel, "prompt"), nullptr);
    // The reply has no value for the source, so its experience is set to 0 on the client's side.
    EXPECT_EQ(cardOf(1)["toughExp"].asInt(), 0);
    EXPECT_EQ(cardOf(2)["toughExp"].asInt(), 700);
    // The body-art screen below shows its card anew.
    EXPECT_EQ(bodyArt->experience, 700);
}

TEST_F(CardTransferTest, BigPictureSheetsAreGivenBack) {
    TMResource* sheets = TMResource::shared();
    // Sheet names are built from the hero id, so a test can ask for the use count of each hero's
    // big picture.
    const std::string first = "TP/10101_big.png.plist", second = "TP/10110_big.png.plist";
    addBody(1, 10101, 600);
    addBody(2, 10110, 0);
    addBody(3, 10103, 0);
    {
        BodyArtInheritLayer* screen = openScreen<BodyArtInheritLayer>();
        screen->chooseSource(1);
        screen->chooseTarget(2);
        screen->chooseTarget(3);  // the target panel changes card
        screen->chooseSource(1);  // the same card again
        // Choosing card 1 twice must leave one use, not two, or closing the screen would keep the
        // sheet loaded. Replacing card 2 must release its sheet at once, while the screen is still
        // open.
        EXPECT_EQ(sheets->getUseCount(first), 1);
        EXPECT_EQ(sheets->getUseCount(second), 0);
        EXPECT_EQ(sheets->getUseCount("TP/10103_big.png.plist"), 1);
        hub->closeScreenChildrens();
        // Lets the closed screen go before the counts are read.
        stepFrames(2);
    }
    EXPECT_EQ(sheets->getUseCount(first), 0);
    EXPECT_EQ(sheets->getUseCount("TP/10103_big.png.plist"), 0);
    // The screen's own sheet has to be given back along with the hero pictures.
    EXPECT_EQ(sheets->getUseCount("TP/Inherit.plist"), 0);
}

TEST_F(CardTransferTest, RulesPopupsStackTheirParagraphs) {
    for (bool graft : {false, true}) {
        SCOPED_TRACE(graft);
        // The casts give both branches the common type KTLayer*, which the conditional operator
        // can't find by itself for two different screen classes.
        KTLayer* screen = graft ? static_cast<KTLayer*>(openScreen<PotentialGraftLayer>())
                                : static_cast<KTLayer*>(openScreen<BodyArtInheritLayer>());
        tapNode(findByName(screen, "rulesButton"));
        // Thirty frames give the popup time to finish opening; the same wait follows the closing
        // tap.
        stepFrames(30);
        std::vector<KTPopup*> shown;
        for (KTPopup* p : popups<KTPopup>()) shown.push_back(p);
        ASSERT_EQ(shown.size(), 1u);
        engine::Node* board = findByName(shown[0], "rulesBoard");
        ASSERT_NE(board, nullptr);
        // Each paragraph starts 10 below the one above it; the first 10 below the title.
        float top = 0.95f * 300 - 10;
        for (int i = 0; i < 4; ++i) {
            engine::Node* p = findByName(board, "rule" + std::to_string(i));
            ASSERT_NE(p, nullptr);
            EXPECT_FLOAT_EQ(p->getPositionY() + p->getContentSize().height, top - 10);
            // A paragraph's position is its lower edge, so it becomes the line from which the next
            // one is measured. Texts of different heights still keep the same gap.
            top = p->getPositionY();
        }
        // The first five letters are enough to tell the two screens' rules apart.
        EXPECT_EQ(textOf(findByName(board, "rule0")).substr(0, 5), graft ? "Graft" : "Inher");
        shown[0]->onClickBg();
        stepFrames(30);
        EXPECT_TRUE(popups<KTPopup>().empty());
        hub->closeScreenChildrens();
        stepFrames(1);
    }
}

// ---- graft ------------------------------------------------------------------------------------

TEST_F(CardTransferTest, GraftCapPreviewAndCosts) {
    struct Case {
        int hero, renewals, sourcePoints, targetPoints, owned;
        int cap, gain;
        std::string count, silver;
    };
    // Tiers [[0, 50, 100], [50, 100, 50]]; 4-star targets take 5 seeds and 1500 silver.
    const Case cases[] = {
        {10110, 0, 700, 0, 7, 1000, 600, "5/5", "1500"},         // 500 at full rate, 200 at half
        {10110, 2, 300, 400, 3, 1000, 200, "3/5", "1500"},       // rebirths do not raise the cap
        {10110, 0, 900, 900, 5, 1000, 100, "5/5", "1500"},       // cut at the cap
        {10107, 0, 10, 0, 0, 842, 10, "0/7", "2500"},            // (1090 + 595) x 0.5, 5 stars
        {10110, 0, INT32_MAX, 0, 5, 1000, 1000, "5/5", "1500"},  // no overflow on the way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hero) + " " + std::to_string(c.sourcePoints));
        ReturnTrainingData::shared()->init();
        doc()["propsListJson"] = Json::Value(Json::objectValue);
        if (c.owned) addStack(51, kSeed, c.owned);
        // The attack value alone is INT32_MAX, so adding 5 would overflow an int. The screen is
        // expected to show the sum held at INT32_MAX.
        addPoints(1, 10101, c.sourcePoints, c.sourcePoints == INT32_MAX ? 5 : 0);  // a sum past the int
        // The target's points are split between attack and defense, because the cap applies to
        // their sum.
        addPoints(2, c.hero, c.targetPoints / 2, c.targetPoints - c.targetPoints / 2)["renewal_times"] = c.renewals;
        // 1685 x 0.5 = 842.5 is truncated to 842.
        EXPECT_EQ(PotentialGraftLayer::graftCapOf(cardOf(2)), c.cap);
        PotentialGraftLayer* screen = openScreen<PotentialGraftLayer>();
        screen->chooseSource(1);
        screen->chooseTarget(2);
        EXPECT_EQ(screen->sourcePoints, c.sourcePoints);
        EXPECT_EQ(screen->graftPreview, c.gain);
        EXPECT_EQ(text(screen->rightPanel, "capValue"), std::to_string(c.cap));
        EXPECT_EQ(text(screen->rightPanel, "value"), std::to_string(c.targetPoints));
        EXPECT_EQ(text(screen->rightPanel, "gain"), "+" + std::to_string(c.gain));
        // As with the inheritance, the loss is everything the source has, even when the cap cuts
        // the gain.
        EXPECT_EQ(text(screen->leftPanel, "loss"), "-" + std::to_string(c.sourcePoints));
        EXPECT_EQ(text(screen->rightPanel, "itemCount"), c.count);
        EXPECT_EQ(text(screen->rightPanel, "silverCost"), c.silver);
        hub->closeScreenChildrens();
        stepFrames(1);
    }
}

TEST_F(CardTransferTest, GraftChecksInOrderAndSendsTheKindOfItsButton) {
    // Two heroes without points make the preview 0, so the item check and the preview check would
    // both fail until seeds are added and the source changes.
    addPoints(1, 10101, 0, 0);
    addPoints(2, 10110, 0, 0);
    addPoints(3, 10101, 40, 20);
    SentFrames sent;
    PotentialGraftLayer* screen = openScreen<PotentialGraftLayer>();
    auto pressAndTake = [&](const char* button) {
        tapNode(findByName(screen, button));
        MyAlertView* a = lastAlert();
        std::string out = a ? a->alertTag + ": " + a->getMessages().front() : "";
        if (a) a->closeAlertView();
        return out;
    };
    EXPECT_EQ(pressAndTake("graftAtkButton"), "50865: Choose a source and a target hero first");
    screen->chooseSource(1);
    EXPECT_EQ(pressAndTake("graftDefButton"), "50865: Choose a source and a target hero first");
    screen->chooseTarget(2);
    // The missing seeds are named before the empty preview, the same order as on the inheritance
    // screen.
    EXPECT_EQ(pressAndTake("graftAtkButton"), "50875: Not enough Graft Seed");
    addStack(51, kSeed, 5);
    screen->updateLayer();
    EXPECT_EQ(pressAndTake("graftDefButton"), "50876: Nothing can be grafted");
    // Card 3 has 40 + 20 = 60 points, so the preview is no longer empty and the silver check is
    // reached, one short of the 1500 needed.
    screen->chooseSource(3);
    doc()["silver"] = 1499;
    EXPECT_EQ(pressAndTake("graftAtkButton"), "");
    EXPECT_NE(NotEnoughLayer::existing(), nullptr);
    EXPECT_TRUE(sent.frames().empty());
    hub->removeAllGameLayerChildren();
    stepFrames(1);
    doc()["silver"] = 5000;
    // The first press keeps the choice, so the second button can send its own request without
    // waiting for a reply.
    for (const char* button : {"graftAtkButton", "graftDefButton"}) tapNode(findByName(screen, button));
    ASSERT_EQ(sent.codes(), (std::vector<std::string>{"hw", "hw"}));
    const int user = sent.frames()[0].firstInt();
    // The last int is the kind: 0 when the points go to attack, 1 when they go to defense.
    EXPECT_EQ(payload(sent.frames()[0], 4), (std::vector<int>{user, 3, 2, 0}));
    EXPECT_EQ(payload(sent.frames()[1], 4), (std::vector<int>{user, 3, 2, 1}));
}

TEST_F(CardTransferTest, ConfirmedGraftEmptiesTheSourceAndRedrawsTheTrainingScreen) {
    addPoints(1, 10101, 40, 20);
    addPoints(2, 10110, 0, 0);
    addStack(51, kSeed, 5);
    TrainingLayer* training = TrainingLayer::instance();
    // The training screen is a shared instance, so it is set up again before it goes on the hub.
    training->initTrainingLayer();
    hub->addScreenUiChild(training);
    stepFrames(1);
    training->selectKeltoCard(2);
    // Opening the graft from the training screen leaves that screen below on the stack, with card
    // 2 selected.
    training->potentialGraftBtnDown();
    stepFrames(1);
    PotentialGraftLayer* screen = topScreen<PotentialGraftLayer>();
    ASSERT_NE(screen, nullptr);
    screen->chooseSource(1);
    screen->chooseTarget(2);
    SentFrames sent;
    screen->graftDefBtnDown();
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"hw"});
    // The last two ints are the target's new attack and defense. All 60 points (40 + 20) count in
    // full because they stay under half of the cap of 1000.
    dispatchReply("hw", 0, Wire().ints({3500, kSeed, 5, 0, 60}).bytes);
    ASSERT_EQ(popups<HoneShowLayer>().size(), 1u);
    EXPECT_EQ(effects().back(), "sound/otherSound/os_11.mp3");
    EXPECT_EQ(ReturnTrainingData::shared()->graftSourceId, 0);
    EXPECT_EQ(ReturnTrainingData::shared()->graftTargetId, 0);
    EXPECT_NE(findByName(screen->leftPanel, "emptySlot"), nullptr);
    EXPECT_EQ(cardOf(2)["card_def_plus"].asInt(), 60);
    // The training screen's selected card must show the new value too, not just the record.
    EXPECT_EQ(intAtOf(training->selectedCard, "card_def_plus"), 60);
    // The emptied source gives nothing now.
    screen->chooseSource(1);
    screen->chooseTarget(2);
    EXPECT_EQ(screen->graftPreview, 0);
    screen->graftAtkBtnDown();
    ASSERT_NE(lastAlert(), nullptr);
    // Alert 50876 comes after the item check, so getting it also shows that the record still has
    // enough seeds after the reply.
    EXPECT_EQ(lastAlert()->alertTag, "50876");
}

// ---- the pickers -------------------------------------------------------------------------------

TEST_F(CardTransferTest, PickersListByLevelStarsOtherSideAndFullness) {
    addBody(1, 10101, 0);         // 4 stars, level 60, empty
    addBody(2, 10103, 3600);      // Full (cap 3600)
    addBody(3, 10111, 0);         // 3 stars: below "trainstar"
    addHero(4, 10101, 59);        // level 59
    addBody(5, 10107, 100);       // 5 stars
    addPoints(6, 10110, 10, 10);  // level 60
    ReturnTrainingData* m = ReturnTrainingData::shared();
    // Sets the ids directly in the model, which is where the pickers look for the hero chosen on
    // the other side.
    m->inheritSourceId = 1;
    m->inheritTargetId = 5;
    m->graftSourceId = 6;
    m->graftTargetId = 1;
    // Cards 3 and 4 drop out of all four lists, by stars and by level. Each list also leaves out
    // the hero held on the other side: for the inheritance sources that is card 5, for the targets
    // card 1.
    EXPECT_EQ(BodyArtInheritSelect::eligible(0), (std::vector<int>{1, 2, 6}));  // Full sources listed
    EXPECT_EQ(BodyArtInheritSelect::eligible(1), (std::vector<int>{5, 6}));
    EXPECT_EQ(PotentialGraftSelect::eligible(0), (std::vector<int>{2, 5, 6}));
    EXPECT_EQ(PotentialGraftSelect::eligible(1), (std::vector<int>{1, 2, 5}));  // Full does not matter
}

TEST_F(CardTransferTest, TargetAreaOpensNothingWithoutASource) {
    addBody(1, 10101, 600);
    for (bool graft : {false, true}) {
        SCOPED_TRACE(graft);
        KTLayer* screen = graft ? static_cast<KTLayer*>(openScreen<PotentialGraftLayer>())
                                : static_cast<KTLayer*>(openScreen<BodyArtInheritLayer>());
        tapNode(findByName(screen, "targetArea"));
        stepFrames(1);
        // The screen is still on top of the stack, so no picker was opened over it.
        EXPECT_EQ(hub->getScreenStack()->lastObject(), screen);
        tapNode(findByName(screen, "sourceArea"));
        stepFrames(1);
        engine::Object* top = hub->getScreenStack()->lastObject();
        // A cast to the wrong picker class gives null, so the check below fails if a screen opens
        // the other screen's picker.
        auto* inherit = dynamic_cast<BodyArtInheritSelect*>(top);
        auto* graftPicker = dynamic_cast<PotentialGraftSelect*>(top);
        const std::vector<int>* listed =
            graft ? (graftPicker ? &graftPicker->eligibleIds : nullptr) : (inherit ? &inherit->eligibleIds : nullptr);
        ASSERT_NE(listed, nullptr);
        EXPECT_EQ(*listed, std::vector<int>{1});
        hub->closeScreenChildrens();
        stepFrames(1);
    }
}

TEST_F(CardTransferTest, PickerGroupsTenAndSevenIntoTwoCells) {
    // Groups go by stars plus star step: 4 + 3 and 5 + 5 make a group of seven with two heroes and
    // a group of ten with one.
    addHero(1, 10110, 60, 3);  // 4 + 3
    addHero(2, 10107, 60, 5);  // 5 + 5
    addHero(3, 10101, 60, 3);  // 4 + 3
    BodyArtInheritSelect* picker = BodyArtInheritSelect::create();
    picker->initScreen(0);
    hub->addScreenUiChild(picker);
    stepFrames(1);
    ASSERT_EQ(picker->cells.size(), 2u);
    // The higher group comes first, although its hero was added second.
    EXPECT_EQ(ids(picker->cells[0]->records.list()), std::vector<int>{2});
    EXPECT_EQ(picker->cells[1]->records.size(), 2u);
    // The tens' header: five stars, badge 5, and the five-star tutorial mark.
    EXPECT_NE(findByPicture(picker->cells[0].get(), "kp_5.png"), nullptr);
    // Child 0 is the cell's first card frame. The tutorial mark belongs to the five-star group,
    // and the four-star cell must not have it.
    EXPECT_EQ(picker->cells[0]->getChildByTag(0)->getTutorialTag(), CardPairSelectCell::kTutorialTag);
    EXPECT_NE(picker->cells[1]->getChildByTag(0)->getTutorialTag(), CardPairSelectCell::kTutorialTag);
    // The second header starts below the first cell's only row.
    EXPECT_LT(picker->cells[1]->barY(), frameCentre(picker->cells[0].get(), 0).y);
}

TEST_F(CardTransferTest, PickerChoiceSurvivesAPageTurnAndRedrawsTheScreen) {
    // Fourteen heroes of the same group fall into one cell, enough for its page buttons to be
    // used. Different experience values let the panel's text identify the chosen card.
    for (int i = 1; i <= 13; ++i) addBody(i, 10101, 10 * i);
    addBody(20, 10110, 0);
    BodyArtInheritLayer* screen = openScreen<BodyArtInheritLayer>();
    tapNode(findByName(screen, "sourceArea"));
    stepFrames(1);
    auto* picker = dynamic_cast<BodyArtInheritSelect*>(hub->getScreenStack()->lastObject());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->pickerKind, 0);
    ASSERT_EQ(picker->cells.size(), 1u);
    PagedCardCell* cell = picker->cells[0].get();
    // Puts the list at a known offset before the frame's world position is worked out for the tap.
    picker->scrollView->getContainer()->setPosition(0, 0);
    tap(frameCentre(cell, 2));
    // Reads the id from the cell's own records, so the test does not depend on how the picker
    // sorts them.
    const int chosen = cell->records[2]["card_id"].asInt();
    EXPECT_EQ(picker->chosenCardId, chosen);
    tapNode(cell->nextItem);
    tapNode(cell->prevItem);
    // The face is looked up after the page turn, as turning may have replaced it. The selection
    // frame is hidden by then, yet the choice is kept in chosenCardId, and the confirm button
    // hands that over.
    PageOfCard* face = cell->faceOf(2);
    ASSERT_NE(face, nullptr);
    EXPECT_FALSE(face->selectionFrame->isVisible());
    MessageLog log({kt::msg::kInheritCardChosen, kt::msg::kGraftCardChosen});
    picker->publicEquipButtDown();
    stepFrames(1);
    // Both choice messages are watched, so this also shows that the graft screen is not told about
    // an inheritance choice.
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kInheritCardChosen});
    EXPECT_EQ(ReturnTrainingData::shared()->inheritSourceId, chosen);
    // Picker kind 0 fills the source and must leave the target as it was.
    EXPECT_EQ(ReturnTrainingData::shared()->inheritTargetId, 0);
    EXPECT_EQ(hub->getScreenStack()->lastObject(), screen);
    // Both panels were rebuilt while the picker stood over the screen.
    EXPECT_EQ(text(screen->leftPanel, "value"), std::to_string(cardOf(chosen)["toughExp"].asInt()));
    EXPECT_NE(findByName(screen->rightPanel, "prompt"), nullptr);
    // The target picker leaves the source out.
    tapNode(findByName(screen, "targetArea"));
    stepFrames(1);
    auto* targets = dynamic_cast<BodyArtInheritSelect*>(hub->getScreenStack()->lastObject());
    ASSERT_NE(targets, nullptr);
    EXPECT_EQ(targets->pickerKind, 1);
    // Checked first, because the loop below would pass on an empty list without comparing
    // anything.
    EXPECT_FALSE(targets->eligibleIds.empty());
    for (int id : targets->eligibleIds) EXPECT_NE(id, chosen);
}

TEST_F(CardTransferTest, PickersWithoutCandidatesShowTheirTips) {
    // One hero exists, but at level 10 it can't enter a list of either kind.
    addHero(1, 10101, 10);
    for (int kind : {0, 1}) {
        BodyArtInheritSelect* inherit = BodyArtInheritSelect::create();
        // initScreen builds the list and the tip by itself, so the pickers need not be put on the
        // hub here.
        inherit->initScreen(kind);
        ASSERT_NE(inherit->emptyTip, nullptr);
        EXPECT_EQ(inherit->emptyTip->getString(), "No hero can take part in an inheritance");
        PotentialGraftSelect* graft = PotentialGraftSelect::create();
        graft->initScreen(kind);
        ASSERT_NE(graft->emptyTip, nullptr);
        EXPECT_EQ(graft->emptyTip->getString(), "No hero can take part in a graft");
        EXPECT_TRUE(graft->cells.empty());
    }
}

}  // namespace
}  // namespace kt::test
