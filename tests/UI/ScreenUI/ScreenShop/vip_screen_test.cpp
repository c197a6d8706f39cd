// The VIP screen through the scene graph: the level bar, the daily reward panel and its
// claim ("gs" and its reply), and the accordion of level bars under taps and drags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/ScreenVIP.h"
#include "Classes/widgets/MyScrollView.h"
#include "framework/KTMessages.h"
#include "tests/UI/ScreenUI/ScreenShop/ShopTestKit.h"
#include "tests/support/MessageLog.h"

namespace kt::test {
namespace {

// The monster_index shared by the pet in the profile and the entries of the reward replies; the
// two must agree for the fragments to be added to that pet.
constexpr int kPet = 30001;

// Starts each test from a level 2 player who has paid 120, may still claim today's reward and owns
// one pet with 4 fragments. Tests that need another player change doc() before they call
// openVip().
class VipScreenTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // The resource root is switched before the new KTStatic is initialised, so that files it
        // loads are looked up in the vip fixture.
        engine::FileUtils::shared()->setResourceRoot(fixturePath("vip"));
        auto s = engine::adopt(new KTStatic());
        KTStatic::replaceShared(s);
        s->init();
        doc()["vip_level"] = 2;
        doc()["rmb_recharged"] = 120;
        doc()["can_get_vip_splits"] = 1;
        Json::Value pet(Json::objectValue);
        pet["monster_id"] = 7;
        pet["monster_index"] = kPet;
        pet["monster_splitsNum"] = 2;
        pet["monster_splits"].append(4);
        pet["monster_splits"].append(0);
        doc()["monsterListJson"] = Json::Value(Json::arrayValue);
        doc()["monsterListJson"].append(pet);
        // The number of pets is stored beside the list and has to be kept equal to its length.
        doc()["monsterListNum"] = 1;
    }
    // The panel and the level bar are drawn from the profile, so profile values have to be in
    // place before this call.
    ScreenVIP* openVip() {
        ScreenVIP* screen = ScreenVIP::shared();
        hub->addScreenUiChild(screen);
        stepFrames(2);
        return screen;
    }
    // Tells which of the two pictures the claim button shows. An empty string means neither, which
    // fails any comparison with a picture name.
    static std::string claimPicture(ScreenVIP* s) {
        for (const char* p : {"vip_lingquanniu.png", "vip_bunenglingquanniu.png"})
            if (findByPicture(s->claimButton, p)) return p;
        return {};
    }
    static void tapBar(ScreenVIP* s, int i) {
        engine::NineSliceSprite* bar = s->cells[static_cast<size_t>(i)]->bar;
        const engine::Rect r = worldRect(bar);
        // Touches a point 10 in from the left and 10 below the top. An unfolded bar is taller and
        // holds a top-up item, so its centre would be a poor place to hit the bar itself.
        tap(engine::Vec2(r.origin.x + 10, r.origin.y + r.size.height - 10));
    }
    static std::vector<float> ys(ScreenVIP* s) {
        std::vector<float> out;
        for (const auto& c : s->cells) out.push_back(c->getPositionY());
        return out;
    }
    // Collects the index of each open bar, so comparing with {3} also proves that all the others
    // are folded.
    static std::vector<int> unfolded(ScreenVIP* s) {
        std::vector<int> out;
        for (size_t i = 0; i < s->cells.size(); ++i)
            if (s->cells[i]->isUnfolded()) out.push_back(static_cast<int>(i));
        return out;
    }
};

TEST_F(VipScreenTest, AVipZeroPlayerSeesTheLockedPanelAndIsToldToBecomeVip) {
    // The profile still says that a reward can be claimed, so this shows that level 0 alone locks
    // the panel and stops the request.
    doc()["vip_level"] = 0;
    ScreenVIP* s = openVip();
    EXPECT_EQ(textOf(findByName(s->rewardLayer, "rewardText")), "VIP players get a reward every day");
    EXPECT_EQ(claimPicture(s), "vip_bunenglingquanniu.png");
    EXPECT_NE(findByPicture(s->rewardLayer, "vip_xiaoren4.png"), nullptr);
    EXPECT_EQ(findByPicture(s->rewardLayer, "vip_jinyincaibao_1.png"), nullptr);
    // Requests sent while the screen opened are dropped, so the count covers the tap alone.
    sent->clear();
    tapNode(s->claimButton);
    stepFrames(1);
    EXPECT_EQ(toasts(), std::vector<std::string>{"Become VIP to claim"});
    EXPECT_EQ(sent->count("gs"), 0u);
}

TEST_F(VipScreenTest, TheClaimButtonAsksOnlyWhileTodaysRewardIsOpen) {
    const struct {
        int canGet;
        size_t requests;
        std::vector<std::string> toasts;
        const char* picture;
        bool glow;
    } rows[] = {
        {1, 1, {}, "vip_lingquanniu.png", true},
        {0, 0, {"Claimed today already"}, "vip_bunenglingquanniu.png", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.canGet);
        // The screen of the row before is closed first, so that opening it again draws the panel
        // from the changed profile.
        hub->closeScreenChildrens();
        stepFrames(2);
        doc()["can_get_vip_splits"] = r.canGet;
        ScreenVIP* s = openVip();
        EXPECT_EQ(claimPicture(s), r.picture);
        EXPECT_EQ(findByName(s->rewardLayer, "claimGlow") != nullptr, r.glow);
        EXPECT_EQ(textOf(findByName(s->rewardLayer, "rewardText")), "Today's VIP reward");
        sent->clear();
        tapNode(s->claimButton);
        stepFrames(1);
        EXPECT_EQ(sent->count("gs"), r.requests);
        EXPECT_EQ(toasts(), r.toasts);
        // The claim of the first row gets no reply here, so its wait is ended by hand before the
        // next row starts.
        WaitForNetwork::closeAllNetwork();
        for (MyMessageNotice* n : onRoot<MyMessageNotice>()) n->removeFromParentAndCleanup(true);
    }
}

TEST_F(VipScreenTest, TheRewardReplyAddsTheFragmentsAndRedrawsThePanel) {
    ScreenVIP* s = openVip();
    MessageLog log({kt::msg::kVipRewardClaimed});
    // The body is a 0, the number of entries, then for each entry a 0, the pet and its fragments.
    // Five more on top of the 4 in the profile give the 9 expected below.
    reply("gs", 0, Wire().i32(0).i32(1).i32(0).i32(kPet).i32(5));
    stepFrames(1);
    EXPECT_EQ(base()["can_get_vip_splits"].asInt(), 0);
    EXPECT_EQ(base()["monsterListJson"][0]["monster_splits"][0].asInt(), 9);
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kVipRewardClaimed});
    EXPECT_EQ(toasts(), std::vector<std::string>{"VIP reward claimed"});
    // The screen was not opened again, so the changed picture comes from the panel redrawing
    // itself after the claim.
    EXPECT_EQ(claimPicture(s), "vip_bunenglingquanniu.png");
    EXPECT_EQ(findByName(s->rewardLayer, "claimGlow"), nullptr);
}

TEST_F(VipScreenTest, ARefusedOrCutRewardReplyChangesNothing) {
    ScreenVIP* s = openVip();
    // The second body promises two entries and breaks off in the last, after a complete first one.
    // The fragments must stay at 4 and not become 9, so nothing may be added until the whole reply
    // has been read.
    const struct {
        const char* name;
        int status;
        Wire body;
    } rows[] = {
        {"refused", 1, Wire().i32(0).i32(1).i32(0).i32(kPet).i32(5)},
        {"cut in an entry", 0, Wire().i32(0).i32(2).i32(0).i32(kPet).i32(5).i32(0).i32(kPet)},
        {"no count", 0, Wire().i32(0)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        MessageLog log({kt::msg::kVipRewardClaimed});
        reply("gs", r.status, r.body);
        stepFrames(1);
        EXPECT_EQ(base()["can_get_vip_splits"].asInt(), 1);
        EXPECT_EQ(base()["monsterListJson"][0]["monster_splits"][0].asInt(), 4);
        EXPECT_TRUE(log.ids.empty());
        EXPECT_TRUE(toasts().empty());
        EXPECT_EQ(claimPicture(s), "vip_lingquanniu.png");
    }
}

TEST_F(VipScreenTest, OneBarAtATimeUnfoldsAndTheBarsBelowItMakeRoom) {
    ScreenVIP* s = openVip();
    ASSERT_EQ(s->cells.size(), 6u) << "cell 0 and one per level";
    EXPECT_FALSE(s->cells[0]->isVisible());
    const std::vector<float> home = ys(s);
    EXPECT_FLOAT_EQ(home[1] - home[2], ScreenVIP::kItemSize);
    // Works out the expected heights from the folded positions: bars from index first downwards
    // sit kUnfoldShift lower. As it starts from home each time, a shift left over from an earlier
    // bar would show up as a difference.
    auto shiftedFrom = [&](int first) {
        std::vector<float> out = home;
        for (size_t i = static_cast<size_t>(first); i < out.size(); ++i) out[i] -= ScreenVIP::kUnfoldShift;
        return out;
    };
    tapBar(s, 3);
    EXPECT_EQ(unfolded(s), std::vector<int>{3});
    EXPECT_EQ(ys(s), shiftedFrom(4));
    EXPECT_EQ(s->list->itemTotal, 7);
    // Opening a bar above the open one folds bar 3 and moves bars 2 and 3 down. Bars 4 and 5 must
    // keep a single shift instead of gaining a second.
    tapBar(s, 1);
    EXPECT_EQ(unfolded(s), std::vector<int>{1});
    EXPECT_EQ(ys(s), shiftedFrom(2));
    // In the other direction bars 2 and 3 have to return home, as the room made for bar 1 is no
    // longer needed.
    tapBar(s, 3);
    EXPECT_EQ(unfolded(s), std::vector<int>{3});
    EXPECT_EQ(ys(s), shiftedFrom(4));
    tapBar(s, 3);
    EXPECT_EQ(unfolded(s), std::vector<int>{3}) << "the open bar stays open";
    EXPECT_EQ(ys(s), shiftedFrom(4));
    EXPECT_EQ(s->cells[3]->bar->getContentSize().height, VIPInforCell::kUnfoldedHeight);
    EXPECT_EQ(s->cells[3]->detailsBox->getContentSize().height, VIPInforCell::kUnfoldedBox);
    EXPECT_FALSE(s->cells[3]->hint->isVisible());
    EXPECT_TRUE(s->cells[4]->hint->isVisible());
}

TEST_F(VipScreenTest, ADragOverABarOpensNothing) {
    ScreenVIP* s = openVip();
    const engine::Vec2 at = worldCenter(s->cells[1]->bar);
    touchDown(at);
    // A move of 3 is already enough for the touch to count as a drag, which leaves the bar folded
    // when the finger lifts.
    touchMove(engine::Vec2(at.x, at.y + 3));
    touchUp(engine::Vec2(at.x, at.y + 3));
    stepFrames(1);
    EXPECT_TRUE(unfolded(s).empty());
    tapBar(s, 1);
    EXPECT_EQ(unfolded(s), std::vector<int>{1}) << "a tap on the same place does";
}

TEST_F(VipScreenTest, OnlyTheNextLevelsBarSaysHowMuchMoreItNeeds) {
    ScreenVIP* s = openVip();
    // Cell 0 is hidden, so the loop starts at the bar of level 1. At level 2 the next level is 3,
    // whose threshold of 300 minus the 120 paid leaves 180.
    for (size_t i = 1; i < s->cells.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s->cells[i]->nextLevelText->isVisible(), i == 3);
    }
    EXPECT_EQ(s->cells[3]->nextLevelText->getString(), "180 more for VIP 3");
    // The text is filled in for bars that do not show it as well: 10 - 120 gives -110 for a level
    // already passed. Visibility, not the text, is what hides it.
    EXPECT_EQ(s->cells[1]->nextLevelText->getString(), "-110 more for VIP 1") << "whatever its sign";
    EXPECT_EQ(s->cells[1]->freeLevelText->getString(), "Free to level 10");
    EXPECT_FALSE(s->cells[2]->freeLevelText->isVisible()) << "free level 0";
    EXPECT_TRUE(s->cells[1]->freeLevelText->isVisible());
}

TEST_F(VipScreenTest, UnfoldedPrivilegesShrinkPastSevenLinesAndOfferTopUp) {
    ScreenVIP* s = openVip();
    const struct {
        int bar;
        size_t lines;
        float size;
    } rows[] = {{1, 2, 15.6f}, {4, 8, 9.6f}};
    // Both bars are opened on the same screen, so bar 4 is the one left open when its top-up item
    // is tapped after the loop.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.bar);
        tapBar(s, r.bar);
        VIPInforCell* cell = s->cells[static_cast<size_t>(r.bar)].get();
        std::vector<engine::LabelTTF*> lines;
        // The details layer may hold other children than the lines, so the privilege labels are
        // picked out by name.
        for (engine::Node* n : cell->detailsLayer->getChildren())
            if (n->getName() == "privilege") lines.push_back(dynamic_cast<engine::LabelTTF*>(n));
        ASSERT_EQ(lines.size(), r.lines);
        EXPECT_FLOAT_EQ(lines[0]->getFontSize(), r.size);
        // Heights grow upwards in the scene, so a smaller y puts the second line below the first.
        EXPECT_LT(lines[1]->getPositionY(), lines[0]->getPositionY());
        ASSERT_NE(cell->topUpItem, nullptr);
    }
    tapNode(s->cells[4]->topUpItem);
    stepFrames(1);
    EXPECT_EQ(topScreenName(), "KTRechargeLayer");
}

TEST_F(VipScreenTest, TheLevelBarRunsToTheNextThresholdAndIsFullAtTheTop) {
    // Level 0 runs to 10 and level 2 to 300. Level 5 has no next threshold, so the bar keeps 1000
    // as its maximum and the 1500 paid is shown as 1000.
    const struct { int vip, paid, maximum, shown; } rows[] = {{0, 5, 10, 5}, {2, 120, 300, 120}, {5, 1500, 1000, 1000}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.vip);
        hub->closeScreenChildrens();
        stepFrames(2);
        doc()["vip_level"] = r.vip;
        doc()["rmb_recharged"] = r.paid;
        ScreenVIP* s = openVip();
        EXPECT_EQ(s->progressBar->getProgressMax(), r.maximum);
        EXPECT_EQ(s->progressBar->getProgress(), r.shown);
        EXPECT_EQ(s->levelLabel->getString(), std::to_string(r.vip));
    }
}

}  // namespace
}  // namespace kt::test
