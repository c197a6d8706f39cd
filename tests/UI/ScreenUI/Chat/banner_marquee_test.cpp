// The chat banner and the broadcast marquee on the hub, stepped frame by frame: the
// banner's cycle timing and line colours, the marquee's loop, broadcasts shown after the
// line on show, the queue's bound, type 0 replacing the base lines, and the broadcast
// templates filled only through the safe formatter.
#include <cmath>

#include "Classes/UI/ScreenUI/Chat/PushMessageLayer.h"
#include "Classes/UI/ScreenUI/Chat/ReturnPushMessage.h"
#include "Classes/UI/ScreenUI/Chat/ShowMessageLayer.h"
#include "Classes/data/KTJson.h"
#include "engine/LabelTTF.h"
#include "tests/UI/ScreenUI/Chat/ChatTestKit.h"

namespace kt::test {
namespace {

// Chat pushes and broadcasts are sent through the dispatcher, and the moving nodes they create are
// then followed by stepping the clock. The banner tests watch one strip and the line travelling
// over it, and compare positions and times worked out from the window's and the line's widths. The
// marquee tests collect the text of each line as it enters, so loop order, waiting broadcasts and
// dropped ones all show up as a list of strings. Both fixtures look up their layer on the hub that
// the base SetUp has entered.
class BannerTest : public ChatTest {
protected:
    void SetUp() override {
        // Set before the hub is entered, so that the strip is built with this size. The 300
        // explains the positions checked later: W / 2 - 150 is centred and -300 is just past the
        // left edge.
        pictures.set("heikuang.png", engine::Size(300, 30));
        ChatTest::SetUp();
        auto all = findAll<ShowMessageLayer>(hub);
        ASSERT_EQ(all.size(), 1u);
        banner = all[0];
    }
    // The moving line: the banner's child that is not the strip.
    engine::Node* line() const {
        // Null when no line is moving, which the tests use as the sign that a line has finished.
        for (engine::Node* c : banner->getChildren())
            if (c != banner->getBackground()) return c;
        return nullptr;
    }
    ShowMessageLayer* banner = nullptr;
};

TEST_F(BannerTest, OneCycleSlidesInScrollsAtEightyPointsASecondAndSlidesOut) {
    const float W = win().width;
    push({world(3, "Bo", "hello there")});
    ASSERT_TRUE(banner->isBusy());
    EXPECT_FLOAT_EQ(banner->getBackground()->getPositionX(), W);
    EXPECT_FLOAT_EQ(banner->getBackground()->getPositionY(), hub->getBarBg()->getContentSize().height + 20);
    // The strip takes 0.2 seconds to slide in; the extra frame makes sure the slide has ended and
    // the line has been added.
    stepSeconds(0.2);
    stepFrames(1);
    EXPECT_FLOAT_EQ(banner->getBackground()->getPositionX(), W / 2 - 150);
    engine::Node* shown = line();
    ASSERT_NE(shown, nullptr);
    const float w = shown->getContentSize().width;
    // The line travels from the right edge until its own end has left on the left, a distance of W
    // + w. With a window of 480 and a line of 80 points, that is 560 / 80 = 7 seconds.
    const double scroll = (w + W) / ShowMessageLayer::kLineSpeed;
    stepSeconds(scroll - 0.1);
    ASSERT_EQ(line(), shown) << "still scrolling";
    EXPECT_LT(shown->getPositionX(), 0.f);
    // Together with the step before, this ends 0.05 seconds after the computed time, so the line
    // must be gone while the strip is still leaving.
    stepSeconds(0.15);
    EXPECT_EQ(line(), nullptr) << "gone after " << scroll << " s";
    EXPECT_TRUE(banner->isBusy()) << "the strip is sliding out";
    stepSeconds(0.25);
    EXPECT_FALSE(banner->isBusy());
    EXPECT_TRUE(chat()->bannerQueue.empty());
    EXPECT_FLOAT_EQ(banner->getBackground()->getPositionX(), -300);
}

TEST_F(BannerTest, TwoPushesShowTheirLinesOneAfterTheOtherEachWithItsOwnSlide) {
    push({world(3, "Bo", "first")});
    push({world(4, "Cy", "second")});
    std::vector<std::string> seen;
    int slidesIn = 0;
    float lastBgX = banner->getBackground()->getPositionX();
    // The frame limit ends the test if the banner never goes idle. The second condition keeps
    // stepping until a first line has been seen.
    for (int frame = 0; frame < 60 * 30 && (banner->isBusy() || seen.empty()); ++frame) {
        stepFrames(1);
        const float x = banner->getBackground()->getPositionX();
        // Within a cycle the strip moves only to the left, so a growing x means a new cycle. The
        // first cycle had placed it before lastBgX was read, hence one reset for two lines.
        if (x > lastBgX) ++slidesIn;  // put back at the right edge
        lastBgX = x;
        if (engine::Node* l = line()) {
            const std::string text = textOf(l->getChildren().back());
            // A line stays on show for many frames, so its text is recorded only when it differs
            // from the last one recorded.
            if (seen.empty() || seen.back() != text) seen.push_back(text);
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(slidesIn, 1) << "the second cycle starts the strip again from the right";
    EXPECT_FALSE(banner->isBusy());
}

TEST_F(BannerTest, ASystemLineShowsNoTagTheGmInGreenAndTheTextInWhite) {
    push({ChatRecord{5, "sys", "S1", 0, "", "double drops tonight"}});
    stepSeconds(0.25);
    engine::Node* shown = line();
    ASSERT_NE(shown, nullptr);
    // The moving node is the tag label itself, and the sender and the text are its children. An
    // empty tag therefore still has to exist to carry them.
    auto* tag = dynamic_cast<engine::LabelTTF*>(shown);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->getString(), "");
    auto* sender = dynamic_cast<engine::LabelTTF*>(findByText(shown, "〖GM〗:"));
    auto* text = dynamic_cast<engine::LabelTTF*>(findByText(shown, "double drops tonight"));
    ASSERT_NE(sender, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(sender->getColor(), engine::Color3B(0, 255, 0));
    EXPECT_EQ(text->getColor(), engine::Color3B(255, 255, 255));
    // Side by side, 2 points apart (the empty tag takes no width), and the line's width
    // covers all three.
    EXPECT_FLOAT_EQ(sender->getPositionX(), 2);
    EXPECT_FLOAT_EQ(text->getPositionX(), sender->getPositionX() + sender->getContentSize().width + 2);
    EXPECT_FLOAT_EQ(shown->getContentSize().width, text->getPositionX() + text->getContentSize().width);
}

TEST_F(BannerTest, APlayerLineShowsTheBracketedServerInOrange) {
    push({world(3, "Bo", "hi", "s9", "Nine")});
    stepSeconds(0.25);
    auto* tag = dynamic_cast<engine::LabelTTF*>(line());
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->getString(), "【Nine】");
    EXPECT_EQ(tag->getColor(), engine::Color3B(215, 117, 1));
    ASSERT_NE(findByText(tag, "Bo:"), nullptr);
}

TEST_F(BannerTest, EmptyingTheQueueMidCycleLetsTheLineFinishThenGoesIdle) {
    push({world(3, "Bo", "one"), world(3, "Bo", "two")});
    stepSeconds(0.5);
    ASSERT_NE(line(), nullptr);
    // The first line is already moving when the queue is emptied. It must finish without its
    // entry, and "two" must never follow.
    chat()->clearShowMessageData();
    // Turned off so that the next push cannot refill the queue; otherwise the banner would have a
    // reason to start again.
    chat()->bannerOn = false;
    push({world(3, "Bo", "not queued")});
    stepSeconds(30);
    EXPECT_FALSE(banner->isBusy());
    EXPECT_EQ(line(), nullptr);
    EXPECT_TRUE(chat()->bannerQueue.empty());
}

// ---- the marquee ---------------------------------------------------------------------------------

class MarqueeTest : public ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        marquee = PushMessageLayer::existing();
        ASSERT_NE(marquee, nullptr);
    }
    // Searches from the back of the children, where the line added last stands, because an old
    // line and its successor are on screen together for a while.
    MessageMoveLayer* newest() const {
        const auto& c = marquee->getChildren();
        for (auto it = c.rbegin(); it != c.rend(); ++it)
            if (auto* m = dynamic_cast<MessageMoveLayer*>(*it)) return m;
        return nullptr;
    }
    // Steps frames until `count` lines have started (the one on show counts), recording
    // each line's text as it enters, and calling `at` once with the frame number.
    std::vector<std::string> run(size_t count, std::function<void(const std::vector<std::string>&)> each = {}) {
        std::vector<std::string> seen;
        MessageMoveLayer* last = nullptr;
        // The limit stops a marquee that never brings the next line; the caller then sees a list
        // that is too short.
        for (int frame = 0; frame < 100000 && seen.size() <= count; ++frame) {
            MessageMoveLayer* n = newest();
            if (n && n != last) {
                last = n;
                seen.push_back(n->getLabel()->getString());
                // Called at each new line with all texts so far, and before the next frame, so a
                // broadcast sent from here arrives while that line has only just entered.
                if (each) each(seen);
            }
            if (seen.size() == count) break;
            stepFrames(1);
        }
        return seen;
    }
    static void broadcast(const Bytes& body) { dispatchReply("bc", 0, body); }
    PushMessageLayer* marquee = nullptr;
};

TEST_F(MarqueeTest, TheBaseLinesLoopWithoutEnd) {
    EXPECT_EQ(run(7), (std::vector<std::string>{"Line A", "Line B", "Line C", "Line A", "Line B", "Line C", "Line A"}));
}

TEST_F(MarqueeTest, ABroadcastIsShownAfterTheLineOnShowThenTheLoopStartsAgainAtTheFirst) {
    bool sent = false;
    const auto seen = run(5, [&](const std::vector<std::string>& s) {
        // "Line B" comes round again as the fifth line, so the flag keeps the broadcast from being
        // sent twice.
        if (!sent && s.back() == "Line B") {
            broadcast(kt::services::broadcast(1, "Ava", 500));
            sent = true;
        }
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"Line A", "Line B", "Ava won 500 gold", "Line A", "Line B"}));
}

TEST_F(MarqueeTest, TheThirteenthWaitingBroadcastIsDropped) {
    for (int i = 0; i < 13; ++i) broadcast(kt::services::broadcast(1, "P" + std::to_string(i), i));
    EXPECT_EQ(marquee->pushQueue().size(), 12u);
    // Fourteen lines are the base line already on show, the twelve waiting broadcasts and the
    // first line after them. That puts P0 at index 1 and P11 at index 12.
    const auto seen = run(14);
    ASSERT_EQ(seen.size(), 14u);
    EXPECT_EQ(seen[1], "P0 won 0 gold");
    EXPECT_EQ(seen[12], "P11 won 11 gold");
    EXPECT_EQ(seen[13], "Line A") << "P12 never shows";
}

TEST_F(MarqueeTest, ATypeZeroBroadcastBecomesTheOnlyBaseLine) {
    // Returns at once with "Line A" just entered. The next run starts its own list, so it records
    // that same line first and the replacement after it.
    run(1);
    broadcast(kt::services::broadcastText(0, "X"));
    const auto seen = run(5);
    EXPECT_EQ(seen, (std::vector<std::string>{"Line A", "X", "X", "X", "X"}));
}

TEST_F(MarqueeTest, ALineStartsItsSuccessorAtTheMiddleAndLeavesPastTheLeftEdge) {
    const float W = win().width;
    // Opening again gives a line that has not moved yet, which the frame counts below depend on.
    // The marquee pointer is fetched anew for the same reason.
    PushMessageLayer::open();
    marquee = PushMessageLayer::existing();
    // The reference keeps the line alive after the marquee drops it, so its parent can still be
    // asked for at the end.
    engine::RefPtr<MessageMoveLayer> first(newest());
    ASSERT_NE(first.get(), nullptr);
    const float w = first->getLabel()->getContentSize().width;
    EXPECT_FLOAT_EQ(first->getLabel()->getPositionX(), W);
    EXPECT_FLOAT_EQ(first->getLabel()->getPositionY(), hub->getNoticeBarBg()->getPositionY());
    // A line moves one point a frame. With W = 480 and w = 50 it takes 290 frames to get from x =
    // 480 to 190, where its right end is at the middle, 240.
    const int toMiddle = static_cast<int>(std::ceil(W / 2 + w));
    stepFrames(toMiddle - 1);
    EXPECT_EQ(newest(), first.get());
    stepFrames(1);
    EXPECT_NE(newest(), first.get()) << "successor after " << toMiddle << " points";
    // One point more than the full way: for 480 and 50 that is frame 531, when the right end is at
    // -1. One frame earlier the line must still be attached.
    const int gone = static_cast<int>(std::floor(W + w)) + 1;
    stepFrames(gone - toMiddle - 1);
    EXPECT_EQ(first->getParent(), marquee);
    stepFrames(1);
    EXPECT_EQ(first->getParent(), nullptr);
}

struct BroadcastCase {
    const char* label;
    Bytes body;
    std::string line;  // "" for none
    bool toast;
};

class MarqueeBroadcasts : public MarqueeTest, public ::testing::WithParamInterface<BroadcastCase> {};

TEST_P(MarqueeBroadcasts, ComposeTheirLineFromTheTemplate) {
    const BroadcastCase& c = GetParam();
    broadcast(c.body);
    if (c.line.empty()) EXPECT_TRUE(marquee->pushQueue().empty());
    else EXPECT_EQ(marquee->pushQueue().size() == 1 ? marquee->pushQueue()[0].asString() : "", c.line);
    EXPECT_EQ(toasts() == std::vector<std::string>{"Server broadcast error"}, c.toast);
}

// Three outcomes are told apart: a queued line, no line with the error toast (an unknown type or
// one without a template), and no line and no toast for a body cut short. The name made of
// conversions must come out unchanged, because a name is data and not part of the template.
INSTANTIATE_TEST_SUITE_P(
    Types, MarqueeBroadcasts,
    ::testing::Values(
        BroadcastCase{"gold", kt::services::broadcast(1, "Ava", 7), "Ava won 7 gold", false},
        BroadcastCase{"hero", kt::services::broadcast(3, "Ava", 10101), "Ava drew a 3-star hero Gold", false},
        BroadcastCase{"box", Wire().ints({5, 0}).str("Bo").ints({2, 4}).bytes, "Bo opened a 金 box 4 times", false},
        BroadcastCase{"two_names", Wire().ints({7, 0}).str("Bo").str("Cy").i32(3).bytes, "Bo beat Cy 3 times", false},
        BroadcastCase{"plain_text_queued", kt::services::broadcastText(11, "Maintenance at 5"), "Maintenance at 5",
                      false},
        BroadcastCase{"a_name_with_conversions_stays_literal", kt::services::broadcast(1, "%s%n%d", 1),
                      "%s%n%d won 1 gold", false},
        BroadcastCase{"type_10_has_no_template", Wire().ints({10, 0}).str("a").str("b").str("c").str("d").bytes, "",
                      true},
        BroadcastCase{"unknown_type", Wire().ints({42, 0}).bytes, "", true},
        BroadcastCase{"cut_short", Wire().ints({1, 0}).str("Ava").bytes, "", false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(MarqueeTest, ABroadcastWhileTheMarqueeIsNotOnTheHubIsReadButNotShown) {
    marquee->removeFromParentAndCleanup(true);
    EXPECT_EQ(PushMessageLayer::existing(), nullptr);
    broadcast(kt::services::broadcast(1, "Ava", 1));
    // The message is still decoded and stored, but the broadcast must not open a marquee of its
    // own.
    EXPECT_EQ(kt::json::intAt(ReturnPushMessage::shared()->message, "type"), 1);
    EXPECT_EQ(PushMessageLayer::existing(), nullptr);
}

}  // namespace
}  // namespace kt::test
