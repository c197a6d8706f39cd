// What a busy frame lets go of through kt::frees: the owner reads empty at once, what it held
// lives on untouched and is freed over the frames after, a piece a frame, in the order handed.
#include <gtest/gtest.h>
#include <json/json.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/data/KTLaterFrees.h"
#include "tests/support/EngineTest.h"

namespace {

std::vector<std::string>& freed() {
    static std::vector<std::string> names;
    return names;
}

// Writes its name among the freed when it goes, then runs `onFree`.
struct Tracked {
    std::string name;
    std::function<void()> onFree;
    ~Tracked() {
        freed().push_back(name);
        if (onFree) onFree();
    }
};

std::shared_ptr<Tracked> tracked(const std::string& name, std::function<void()> onFree = nullptr) {
    auto t = std::make_shared<Tracked>();
    t->name = name;
    t->onFree = std::move(onFree);
    return t;
}

class LaterFreesTest : public kt::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // What an earlier test handed goes first.
        for (int i = 0; i < 1000 && kt::frees::held() > 0; ++i) stepFrames(1);
        ASSERT_EQ(kt::frees::held(), 0u);
        freed().clear();
    }
};

TEST_F(LaterFreesTest, TheOwnerReadsEmptyAtOnceAndWhatItHeldIsFreedAPieceAFrameInOrder) {
    Json::Value rows(Json::arrayValue);
    rows.append(Json::Value(Json::objectValue))["user_name"] = "account A";
    std::vector<int> ids{1, 2, 3};
    std::shared_ptr<Tracked> first = tracked("first");
    std::shared_ptr<Tracked> second = tracked("second");
    Json::Value board(Json::objectValue);
    board["cd"] = 5;
    Json::Value none;
    std::shared_ptr<Tracked> third = tracked("third");
    const Json::Value* heldRow = &rows[0];

    kt::frees::moveOut(rows, first);
    kt::frees::moveOut(ids, second);
    kt::frees::moveOut({&board, &none});
    kt::frees::moveOut(third);
    EXPECT_TRUE(rows.isNull());
    EXPECT_TRUE(ids.empty());
    EXPECT_TRUE(board.isNull());
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(third, nullptr);
    // Moved, not copied or freed: what pointed into the old rows still reads them.
    EXPECT_EQ((*heldRow)["user_name"].asString(), "account A");
    EXPECT_TRUE(freed().empty());
    EXPECT_EQ(kt::frees::held(), 4u);

    const std::vector<std::vector<std::string>> afterFrame = {
        {"first"}, {"first", "second"}, {"first", "second"}, {"first", "second", "third"}};
    for (size_t i = 0; i < afterFrame.size(); ++i) {
        stepFrames(1);
        EXPECT_EQ(freed(), afterFrame[i]) << "frame " << i + 1;
    }
    EXPECT_EQ(kt::frees::held(), 0u);
    // Filled again at once, the owner's new values are its own: nothing later frees them.
    rows.append(7);
    stepFrames(3);
    EXPECT_EQ(rows.size(), 1u);
}

TEST_F(LaterFreesTest, ValuesThatHoldNextToNothingAreResetInPlaceAndMakeNoPiece) {
    Json::Value number = 5;
    Json::Value emptyList(Json::arrayValue);
    Json::Value nothing;
    std::vector<int> noIds;
    std::shared_ptr<Tracked> none;
    kt::frees::moveOut(number, emptyList, noIds, none);
    kt::frees::moveOut({&nothing, &number});
    EXPECT_TRUE(number.isNull());
    EXPECT_TRUE(emptyList.isNull());
    EXPECT_EQ(kt::frees::held(), 0u);
    // A value shared with another owner costs nothing to let go of here.
    std::shared_ptr<Tracked> shared = tracked("shared");
    std::shared_ptr<Tracked> keeper = shared;
    kt::frees::moveOut(shared);
    EXPECT_EQ(shared, nullptr);
    EXPECT_EQ(kt::frees::held(), 0u);
    EXPECT_TRUE(freed().empty());
}

TEST_F(LaterFreesTest, APieceThatHandsAnotherOnItsWayOutHasItFreedOnALaterFrame) {
    std::shared_ptr<Tracked> inner;
    std::shared_ptr<Tracked> outer = tracked("outer", [&inner] {
        inner = tracked("inner");
        kt::frees::moveOut(inner);
    });
    kt::frees::moveOut(outer);
    stepFrames(1);
    EXPECT_EQ(freed(), std::vector<std::string>{"outer"});
    EXPECT_EQ(kt::frees::held(), 1u);
    stepFrames(1);
    EXPECT_EQ(freed(), (std::vector<std::string>{"outer", "inner"}));
    EXPECT_EQ(kt::frees::held(), 0u);
}

TEST_F(LaterFreesTest, ALongQueueFreesMoreAFrameAndKeepsTheOrderHanded) {
    std::vector<std::string> handed;
    for (int i = 0; i < 200; ++i) {
        handed.push_back("piece " + std::to_string(i));
        std::shared_ptr<Tracked> piece = tracked(handed.back());
        kt::frees::moveOut(piece);
    }
    stepFrames(1);
    EXPECT_GT(freed().size(), 1u);
    int frames = 1;
    for (; frames < 200 && kt::frees::held() > 0; ++frames) stepFrames(1);
    EXPECT_LT(frames, 200);
    EXPECT_EQ(freed(), handed);
}

}  // namespace
