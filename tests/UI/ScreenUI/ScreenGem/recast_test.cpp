// The recast screen: choosing the piece, the locks and their limit, the price and its
// alert, the gathering that waits for both the reply and its animation, and a refused
// reply that gives the slots back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenGem/KTGemRecastView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemSelect.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemSlotView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "tests/UI/ScreenUI/ScreenGem/GemTestKit.h"

namespace kt::test {
namespace {

// Drives the recast screen from choosing a piece, through locks, price and alert, to the reply and
// the slots' return. The view's state ties these steps together: kReady becomes kSent once the
// alert is confirmed, then kReplied or kGathered, depending on whether the reply or the end of the
// gathering comes first, and kReady again at the end. Time passes only through stepFrames and
// stepSeconds, so a test decides which of the two comes first. Replies are handed in by code and
// status, and requests are read back from SentFrames.
class GemRecastTest : public GemTest {
protected:
    KTGemRecastView* openWith(int pieceId) {
        gems()->openRecastView();
        stepFrames(2);
        KTGemRecastView* v = gems()->recastView();
        // A pieceId of 0 leaves the screen open with no piece chosen.
        if (pieceId) gems()->selectEquip(pieceId);
        return v;
    }
    // A slot's origin is its middle.
    void lockSlot(KTGemRecastView* v, int i) {
        // A tap toggles, so a second call on the same slot unlocks it. It goes through touch input
        // and is therefore subject to the screen's own refusals.
        tap(v->slotViews[i]->convertToWorldSpace(engine::Vec2(0, 0)));
        stepFrames(1);
    }
    static std::vector<bool> locks(KTGemRecastView* v) {
        std::vector<bool> out;
        for (KTGemSlotView* s : v->slotViews) out.push_back(s->isVisible() && s->isLock());
        return out;
    }
    // Confirms the price alert; the recast request goes out.
    void confirmRecast(KTGemRecastView* v) {
        tapNode(v->recastButton);
        stepFrames(1);
        pressAlert(openAlert("title"), true);
    }
    static Wire orReply(std::vector<int> colours) {
        Wire w;
        // The body is gold, a count, then that many colours: {2, 1, 1} gives 430, 3, 2, 1, 1.
        w.i32(430).i32(static_cast<int32_t>(colours.size()));
        for (int c : colours) w.i32(c);
        return w;
    }
};

TEST_F(GemRecastTest, TheCentreOpensTheEquipmentPickerAndThePieceItsSlots) {
    addPiece(70, {0, 1, 2});
    KTGemRecastView* v = openWith(0);
    ASSERT_NE(v, nullptr);
    EXPECT_NE(findByName(v, "hint"), nullptr);
    EXPECT_TRUE(v->recastButton->isGrayScale());
    for (KTGemSlotView* s : v->slotViews) EXPECT_FALSE(s->isVisible());
    tap(v->centre);
    stepFrames(2);
    KTGemSelect* picker = gems()->selectView();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->kind, KTGemSelect::kEquipKind);
    // Stands in for a tap on a list entry: the handler is called directly and takes the piece from
    // selection, so this must be set first.
    picker->selection = doc()["propsListJson"]["70"];
    picker->publicEquipButtDown(nullptr);
    stepFrames(2);
    EXPECT_EQ(findByName(v, "hint"), nullptr);
    EXPECT_FALSE(v->recastButton->isGrayScale());
    // Three slots stand in the triangle with the point up.
    EXPECT_EQ(v->slotViews[0]->getPosition(), v->slotPositions[3]);
    EXPECT_EQ(v->slotViews[2]->getPosition(), v->slotPositions[5]);
    EXPECT_FALSE(v->slotViews[3]->isVisible());
    EXPECT_EQ(v->slotViews[1]->getColor(), 1);
}

TEST_F(GemRecastTest, LocksLeaveOneSlotOpen) {
    struct Case {
        std::vector<int> slots;
        int taps;  // tap slots 0, 1, ... in turn
        int locked;
    };
    // At most one slot fewer than the piece has can be locked: four taps on four slots lock three,
    // and the last tap is refused. A piece with a single slot takes no lock.
    for (const Case& c : {Case{{0}, 1, 0}, Case{{0, 1, 2, 0}, 4, 3}, Case{{2, 1}, 2, 1}}) {
        addPiece(70, c.slots);
        KTGemRecastView* v = openWith(70);
        for (int i = 0; i < c.taps; ++i) lockSlot(v, i);
        EXPECT_EQ(v->lockedCount(), c.locked) << c.slots.size() << " slots";
        // A locked slot unlocks again.
        if (c.locked > 0) {
            // Slot 0 was tapped first, so it is among the locked ones and this tap must release
            // it.
            lockSlot(v, 0);
            EXPECT_EQ(v->lockedCount(), c.locked - 1) << c.slots.size() << " slots";
        }
    }
}

TEST_F(GemRecastTest, PriceAddsTheLockedSlotsShare) {
    addPiece(70, {0, 1, 2});
    KTGemRecastView* v = openWith(70);
    EXPECT_EQ(v->price(), 20);
    lockSlot(v, 0);
    lockSlot(v, 2);
    // With no lock the price is 20; the two locks add 25.
    EXPECT_EQ(v->price(), 45);
    v->onRecastButtonDown(nullptr);
    stepFrames(1);
    MyAlertView* alert = openAlert("title");
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getMessages(), std::vector<std::string>{"Recast the open slots for 45 gold?"});
    SentFrames sent;
    pressAlert(alert, false);
    EXPECT_TRUE(sent.frames().empty()) << "cancel sends nothing";
    EXPECT_EQ(v->state, KTGemRecastView::kReady);

    // Short of gold: the not-enough popup, no alert.
    doc()["gold"] = 10;
    v->onRecastButtonDown(nullptr);
    stepFrames(1);
    EXPECT_EQ(openAlert("title"), nullptr);
    EXPECT_NE(NotEnoughLayer::existing(), nullptr);
}

TEST_F(GemRecastTest, AReplyWithinTheGatheringShowsWhenItEnds) {
    addPiece(70, {0, 1, 2});
    KTGemRecastView* v = openWith(70);
    lockSlot(v, 1);
    SentFrames sent;
    confirmRecast(v);
    ASSERT_EQ(sent.frames().size(), 1u);
    // After the user id and the piece come the slot count and one flag per slot, 1 for locked: 3,
    // then 0, 1, 0.
    EXPECT_EQ(sent.frames()[0].payload, Wire().i32(kUserId).i32(70).i32(3).i32(0).i32(1).i32(0).bytes);
    EXPECT_EQ(v->state, KTGemRecastView::kSent);
    EXPECT_TRUE(v->recastButton->isGrayScale());
    // Taps do nothing while it runs.
    lockSlot(v, 0);
    EXPECT_FALSE(v->slotViews[0]->isLock());

    reply("or", 0, orReply({2, 1, 1}));
    EXPECT_EQ(v->state, KTGemRecastView::kReplied);
    EXPECT_EQ(v->slotViews[0]->getColor(), 0) << "not shown before the gathering ends";
    // The first 0.6 seconds outlast the gathering, which brings out the stored colours; the second
    // 0.6 cover the way back to the slots' places.
    stepSeconds(0.6);
    EXPECT_EQ(v->slotViews[0]->getColor(), 2);
    EXPECT_EQ(v->slotViews[2]->getColor(), 1);
    EXPECT_TRUE(v->slotViews[1]->isLock()) << "the locked slot keeps its lock";
    // Checked while the open slots are still away from their places: a locked slot does not join
    // the gathering.
    EXPECT_EQ(v->slotViews[1]->getPosition(), v->slotPositions[4]);
    stepSeconds(0.6);
    EXPECT_EQ(v->state, KTGemRecastView::kReady);
    EXPECT_EQ(v->slotViews[0]->getPosition(), v->slotPositions[3]);
    EXPECT_FALSE(v->recastButton->isGrayScale());
}

TEST_F(GemRecastTest, ALateReplyShowsAtOnce) {
    addPiece(70, {0, 1});
    KTGemRecastView* v = openWith(70);
    confirmRecast(v);
    stepSeconds(0.6);
    EXPECT_EQ(v->state, KTGemRecastView::kGathered);
    EXPECT_EQ(v->slotViews[0]->getPosition(), v->centre);
    reply("or", 0, orReply({1, 1}));
    // No frame is stepped after the reply, so the colour must change within the reply's own
    // handling.
    EXPECT_EQ(v->slotViews[0]->getColor(), 1);
    stepSeconds(0.6);
    EXPECT_EQ(v->state, KTGemRecastView::kReady);
    EXPECT_EQ(v->slotViews[0]->getPosition(), v->slotPositions[1]);
}

TEST_F(GemRecastTest, ARefusedOrLostReplyGivesTheSlotsBack) {
    addPiece(70, {0, 1});
    KTGemRecastView* v = openWith(70);
    confirmRecast(v);
    stepSeconds(0.6);
    // Status 100 is a refusal: the slots travel back as after a success, but slot 0 keeps its old
    // colour 0.
    reply("or", 100);
    stepSeconds(0.6);
    EXPECT_EQ(v->state, KTGemRecastView::kReady);
    EXPECT_EQ(v->slotViews[0]->getColor(), 0);
    EXPECT_EQ(v->slotViews[1]->getPosition(), v->slotPositions[2]);

    // The wait lapses without a reply.
    confirmRecast(v);
    stepSeconds(0.6);
    // Ends the wait with no reply handed in, so the screen has to find its own way back as time
    // passes.
    WaitForNetwork::closeAllNetwork();
    stepSeconds(1.7);
    EXPECT_EQ(v->state, KTGemRecastView::kReady);
    EXPECT_FALSE(v->recastButton->isGrayScale());
}

TEST_F(GemRecastTest, ClosingEndsTheGatheringTimer) {
    addPiece(70, {0, 1});
    KTGemRecastView* v = openWith(70);
    confirmRecast(v);
    // Holds the view past its closing, so that its state can still be read at the end.
    engine::RefPtr<KTGemRecastView> keep(v);
    v->onClose();
    stepSeconds(1.2);
    EXPECT_EQ(gems()->recastView(), nullptr);
    // A running timer would have moved the state to kGathered after 0.6 seconds; 1.2 seconds later
    // it is still kSent.
    EXPECT_EQ(v->state, KTGemRecastView::kSent);
}

}  // namespace
}  // namespace kt::test
