// The top-up screen's popups: the pack detail that a pack with item gifts opens first,
// the monthly card's offer and calendar, and the forever card's offer; each leads on to
// the top-up road (here the web page, so that nothing leaves the machine).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenShop/KTMonthlyRecharge.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeItemPopup.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/ScreenVIP.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMenu.h"
#include "Classes/widgets/MyScrollView.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/platform/TMServerManager.h"
#include "host/ClientSettings.h"
#include "host/JavaSide.h"
#include "tests/UI/ScreenUI/ScreenShop/ShopTestKit.h"
#include "tests/support/MessageLog.h"

namespace kt::test {
namespace {

class RechargePopupsTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        doc()["recharge_times"] = 0;
        doc()["present_total_days"] = 0;
        pictures.set("bg_yellow.png", engine::Size(280, 300));
        pictures.set("yongshengzuan.png", engine::Size(220, 200));
        pictures.set("sc_goumaianniu.png", engine::Size(60, 24));
        pictures.set("backButt.png", engine::Size(30, 30));
        TMServerManager* servers = TMServerManager::shared();
        servers->serverList.clear();
        auto item = std::make_unique<TMServerItem>();
        item->id = "7";
        item->name = "Tide";
        servers->selectedServer = item.get();
        servers->serverList.push_back(std::move(item));
        host::clientSettings().webChargeUrl = "http://127.0.0.1:9/web";
        root->onlineConfig["webCharge"] = "on";
        host::JavaSide::shared()->clearCalls();
    }
    void TearDown() override {
        TMServerManager::shared()->selectedServer = nullptr;
        TMServerManager::shared()->serverList.clear();
        ShopTest::TearDown();
    }
    KTRechargeLayer* openTopUp() {
        KTRechargeLayer* screen = KTRechargeLayer::shared();
        hub->addScreenUiChild(screen);
        stepFrames(2);
        return screen;
    }
    static size_t purchases() { return host::JavaSide::shared()->callsOf("OpenUrl").size(); }
    static KTRechargeItemPopup* packPopup(KTRechargeLayer* screen) {
        for (engine::Node* c : screen->getChildren())
            if (auto* p = dynamic_cast<KTRechargeItemPopup*>(c)) return p;
        return nullptr;
    }
    void tapPack(KTRechargeLayer* screen, int pack) {
        tapNode(screen->sceneRoot->getChildByTag(pack));
        stepFrames(1);
    }
    template <class T>
    T* popupOf() const {
        engine::Array* stack = hub->getPopupStack();
        for (unsigned i = 0; i < stack->count(); ++i)
            if (auto* p = dynamic_cast<T*>(stack->objectAtIndex(i))) return p;
        return nullptr;
    }
    static std::vector<std::string> gifts(engine::Node* row) {
        std::vector<std::string> out;
        for (engine::Node* n : row->getChildren())
            if (n->getName() == "gift") out.push_back(dynamic_cast<engine::Sprite*>(n)->getPictureName());
        return out;
    }
};

TEST_F(RechargePopupsTest, APackWithItemGiftsShowsThemBeforeTheOrder) {
    const struct {
        const char* name;
        int times, pack;
        bool popup;
    } rows[] = {
        {"first top-up, items", 0, 0, true},           {"first top-up, none", 0, 2, false},
        {"later top-ups, an empty list", 5, 0, false}, {"later top-ups, items", 5, 1, true},
        {"second top-up, a short entry", 1, 1, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        hub->closeScreenChildrens();
        stepFrames(2);
        host::JavaSide::shared()->clearCalls();
        doc()["recharge_times"] = r.times;
        KTRechargeLayer* screen = openTopUp();
        tapPack(screen, r.pack);
        EXPECT_EQ(packPopup(screen) != nullptr, r.popup);
        EXPECT_EQ(purchases(), r.popup ? 0u : 1u);
        if (r.popup) {
            EXPECT_EQ(packPopup(screen)->getZOrder(), 5);
            EXPECT_EQ(popups(), 0) << "on the screen, not the popup stack";
        }
    }
}

TEST_F(RechargePopupsTest, TheDetailLaysTheGiftsOutInRowsOfTwo) {
    KTRechargeLayer* screen = openTopUp();
    tapPack(screen, 1);
    KTRechargeItemPopup* p = packPopup(screen);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(textOf(findByName(p->container, "bonus")), "60");
    auto* list = dynamic_cast<MyScrollView*>(p->list);
    ASSERT_NE(list, nullptr) << "three gifts make two rows in a list";
    EXPECT_EQ(list->itemTotal, 2);
    engine::Node* first = list->getContainer()->getChildByTag(0);
    engine::Node* last = list->getContainer()->getChildByTag(1);
    EXPECT_EQ(gifts(first), (std::vector<std::string>{"47001_small.png", "47100_small.png"}));
    EXPECT_EQ(gifts(last), std::vector<std::string>{"47116_small.png"}) << "47141 is drawn as 47116";
    const float cw = p->container->getContentSize().width;
    EXPECT_FLOAT_EQ(findByName(last, "gift")->getPositionX(), cw / 2) << "an odd last gift is centred";
    EXPECT_FLOAT_EQ(findByName(first, "gift")->getPositionX(), cw / 4 + cw / 15);
    EXPECT_EQ(textOf(findByName(last, "gift")->getChildren()[0]), "x3");

    hub->closeScreenChildrens();
    stepFrames(2);
    screen = openTopUp();
    tapPack(screen, 0);
    p = packPopup(screen);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(dynamic_cast<MyScrollView*>(p->list), nullptr) << "one gift: one row, no list";
    ASSERT_NE(p->list, nullptr);
    EXPECT_EQ(gifts(p->list), std::vector<std::string>{"47001_small.png"});
    EXPECT_EQ(textOf(findByName(p->container, "bonus")), "20");
}

TEST_F(RechargePopupsTest, TheDetailsButtonOrdersAndOnlyATapAboveOrBelowClosesIt) {
    KTRechargeLayer* screen = openTopUp();
    tapPack(screen, 1);
    KTRechargeItemPopup* p = packPopup(screen);
    ASSERT_NE(p, nullptr);
    const engine::Rect box = p->container->worldBoundingBox();
    const float midY = box.origin.y + box.size.height / 2;
    tap(engine::Vec2(box.origin.x - 2, midY));
    stepFrames(1);
    EXPECT_NE(packPopup(screen), nullptr) << "beside the content, at its height";
    const engine::Vec2 above(box.origin.x + 5, box.origin.y + box.size.height + 4);
    touchDown(above);
    touchMove(engine::Vec2(above.x + 5, above.y));
    touchUp(engine::Vec2(above.x + 5, above.y));
    stepFrames(1);
    EXPECT_NE(packPopup(screen), nullptr) << "a drag";
    tapNode(p->rechargeButton);
    stepFrames(1);
    EXPECT_EQ(purchases(), 1u);
    EXPECT_EQ(packPopup(screen), nullptr);
    tapPack(screen, 1);
    tap(engine::Vec2(box.origin.x + 5, box.origin.y - 4));
    stepFrames(1);
    EXPECT_EQ(packPopup(screen), nullptr) << "below";
    EXPECT_EQ(purchases(), 1u);
}

TEST_F(RechargePopupsTest, AGiftTopUpOpensByTheRegularEntryButShowsThePlayersOwn) {
    KTRechargeLayer* screen = KTRechargeLayer::shared();
    screen->setRechargeTargetAndName(77, "Bob");
    hub->addScreenUiChild(screen);
    stepFrames(2);
    tapPack(screen, 1);
    KTRechargeItemPopup* p = packPopup(screen);
    ASSERT_NE(p, nullptr) << "status 0: entry 0 lists items";
    EXPECT_EQ(textOf(findByName(p->container, "bonus")), "60") << "no top-up yet: entry 1";
}

TEST_F(RechargePopupsTest, TheMonthlyCardOffersItselfUntilACardRuns) {
    KTRechargeLayer* screen = openTopUp();
    tapNode(screen->monthlyButton);
    stepFrames(1);
    auto* offer = popupOf<KTMonthlyRechargeInfoPopup>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(screen->selectedPack, KTRechargeLayer::kMonthlyPack);
    EXPECT_EQ(purchases(), 0u);
    MessageLog log({kt::msg::kBuyMonthlyCard});
    tapNode(offer->rechargeButton);
    stepFrames(1);
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kBuyMonthlyCard});
    EXPECT_EQ(purchases(), 1u);
    EXPECT_EQ(popupOf<KTMonthlyRechargeInfoPopup>(), nullptr);

    doc()["present_total_days"] = 12;
    doc()["presentGot"] = "11";
    tapNode(screen->monthlyButton);
    stepFrames(1);
    EXPECT_NE(popupOf<KTMonthlyRecharge>(), nullptr);
    EXPECT_EQ(popupOf<KTMonthlyRechargeInfoPopup>(), nullptr);
}

TEST_F(RechargePopupsTest, TheVillageMenusCardButtonOffersTheCardOrShowsTheCalendar) {
    VillageMenu* menu = VillageMenu::shared();
    menu->monthlyRechargeButtDown();
    stepFrames(1);
    KTRechargeLayer* screen = KTRechargeLayer::shared();
    EXPECT_TRUE(screen->isRunning()) << "no card runs: the top-up screen comes up";
    EXPECT_NE(popupOf<KTMonthlyRechargeInfoPopup>(), nullptr);
    EXPECT_EQ(screen->selectedPack, KTRechargeLayer::kMonthlyPack);
    EXPECT_EQ(popupOf<KTMonthlyRecharge>(), nullptr);

    hub->closeScreenChildrens();
    stepFrames(1);
    doc()["present_total_days"] = 12;
    doc()["presentGot"] = "11";
    menu->monthlyRechargeButtDown();
    stepFrames(1);
    EXPECT_NE(popupOf<KTMonthlyRecharge>(), nullptr);
    EXPECT_FALSE(KTRechargeLayer::existing() && KTRechargeLayer::existing()->isRunning())
        << "a running card only shows its calendar";

    menu->vipButtDown();
    stepFrames(1);
    EXPECT_TRUE(ScreenVIP::shared()->isRunning());
}

TEST_F(RechargePopupsTest, ACreditOfTheMonthlyCardShowsItsCalendar) {
    KTRechargeLayer* screen = openTopUp();
    doc()["presentGot"] = "1";
    for (int pack : {2, KTRechargeLayer::kMonthlyPack}) {
        SCOPED_TRACE(pack);
        screen->selectedPack = pack;
        TMMessageManager::shared()->postMessage(kt::msg::kTopUpCredited);
        stepFrames(1);
        EXPECT_EQ(popupOf<KTMonthlyRecharge>() != nullptr, pack == KTRechargeLayer::kMonthlyPack);
    }
}

TEST_F(RechargePopupsTest, TheOfferButtonOrdersOnlyWhileTheTopUpScreenIsUp) {
    hub->addGameLayerChild(KTMonthlyRechargeInfoPopup::create());
    stepFrames(1);
    auto* offer = popupOf<KTMonthlyRechargeInfoPopup>();
    ASSERT_NE(offer, nullptr);
    tapNode(offer->rechargeButton);
    stepFrames(1);
    EXPECT_EQ(purchases(), 0u);
    EXPECT_EQ(popupOf<KTMonthlyRechargeInfoPopup>(), nullptr);
}

TEST_F(RechargePopupsTest, TheCalendarMarksEachDayAndTodayLast) {
    const struct {
        std::string got;
        std::string count;
        std::vector<std::string> marks;
        std::vector<engine::Vec2> at;
    } rows[] = {
        {"", "0", {}, {}},
        {"1101",
         "3",
         {"cj_duihao.png", "cj_duihao.png", "cj_chazi.png", "cj_jintian.png"},
         {{78, 349}, {133, 349}, {188, 349}, {243, 349}}},
        {"11010",
         "3",
         {"cj_duihao.png", "cj_duihao.png", "cj_chazi.png", "cj_duihao.png", "cj_jintian.png"},
         {{78, 349}, {133, 349}, {188, 349}, {243, 349}, {78, 319}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.got);
        doc()["presentGot"] = r.got;
        KTMonthlyRecharge* c = KTMonthlyRecharge::create();
        EXPECT_EQ(textOf(findByName(c->calendar, "days")), r.count);
        std::vector<std::string> marks;
        std::vector<engine::Vec2> at;
        for (engine::Node* n : c->calendar->getChildren()) {
            if (n->getName() != "day") continue;
            marks.push_back(dynamic_cast<engine::Sprite*>(n)->getPictureName());
            at.push_back(n->getPosition());
        }
        EXPECT_EQ(marks, r.marks);
        ASSERT_EQ(at.size(), r.at.size());
        for (size_t i = 0; i < at.size(); ++i) EXPECT_TRUE(near(at[i], r.at[i])) << i;
    }
    doc()["presentGot"] = "1";
    hub->addGameLayerChild(KTMonthlyRecharge::create());
    stepFrames(1);
    ASSERT_NE(popupOf<KTMonthlyRecharge>(), nullptr);
    tap(engine::Vec2(5, 5));
    stepFrames(1);
    EXPECT_EQ(popupOf<KTMonthlyRecharge>(), nullptr) << "any touch closes it";
}

TEST_F(RechargePopupsTest, TheForeverCardOfferBuysPack365) {
    KTRechargeLayer* screen = openTopUp();
    tapNode(screen->foreverButton);
    stepFrames(1);
    auto* offer = popupOf<KTForeverRechargeInfoPopup>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(purchases(), 0u);
    MessageLog log({kt::msg::kBuyForeverCard});
    tapNode(offer->buyButton);
    stepFrames(1);
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kBuyForeverCard});
    EXPECT_EQ(screen->selectedPack, KTRechargeLayer::kForeverPack);
    EXPECT_EQ(purchases(), 1u);
    EXPECT_NE(screen->orderUrl().find("&Item=365&"), std::string::npos);
    EXPECT_EQ(popupOf<KTForeverRechargeInfoPopup>(), nullptr);
}

}  // namespace
}  // namespace kt::test
