// The other channels of the Android build, one row each: every row's object is driven through
// the same script, and what reached the Java side and the delegate is compared with the
// channel's expected behaviour.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "framework/platform/TMPlatformAndroidChannel.h"
#include "tests/framework/platform/PlatformTestKit.h"

namespace {

using kt::test::PlatformTest;

constexpr const char* kDevice = "android_0123456789abcdef";  // the Java stand-in's device id

// One channel's expected behaviour, written as short texts that the fixture builds from what it
// observed. In the row of type 13, "S S R" means that the first two starts were only sent to the
// Java side and the third was only reported to the delegate; "SR" means that a purchase was sent
// and reported as a success at once.
struct ChannelCase {
    int type;
    const char* userId;         // after setUserId("77")
    const char* versionSource;  // the online parameter, or "config" for "curVersion"
    // Three starts ("S" sent, "R" reported): two before the Java side has reported the
    // SDK started, one after.
    const char* start;
    const char* purchase;  // buyGood: "S" sent, "R" reported, "-" nothing
    // Names joined by ", " in the order extras() tries them; an empty text means no difference
    // from the plain Android channel.
    const char* extras;
};

// GoogleTest prints a failing row through this, instead of as raw bytes.
void PrintTo(const ChannelCase& c, std::ostream* os) { *os << "type " << c.type; }

class ChannelTableTest : public PlatformTest, public ::testing::WithParamInterface<ChannelCase> {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        channel = TMPlatformAndroidChannel::create(GetParam().type);
        // A fatal failure in SetUp keeps the test body from running, so the body can use channel
        // without a check.
        ASSERT_NE(channel, nullptr);
        // The channel is an object of its own, apart from the shared platform, and needs the
        // delegate set separately.
        channel->setPlatformDelegate(&delegate);
    }
    // "S" when the SDK start was sent, "R" when the delegate heard it started, since the last mark.
    std::string startStep() {
        // The recorded calls are not cleared between starts, so a new one shows as a count above
        // the last mark. Clearing them between two steps would drop the count below the mark and
        // hide an "S".
        std::string s = sent("PlatformSetAppIdAndKey").size() > sentStarts ? "S" : "";
        sentStarts = sent("PlatformSetAppIdAndKey").size();
        for (const auto& h : delegate.heard)
            if (h == "onPlatformInited()") s += "R";
        delegate.heard.clear();
        return s.empty() ? "-" : s;
    }
    // Reads what one buyGood did and then clears both records, so any check of the arguments sent
    // has to come before it. "R" needs the success callback, with its three texts empty, to be the
    // last one heard.
    std::string purchaseStep() {
        std::string s = sent("PlatformBuyGood").empty() ? "" : "S";
        if (!delegate.heard.empty() && delegate.heard.back() == "onPlatformBuyGoodSuccess(||)") s += "R";
        java()->clearCalls();
        delegate.heard.clear();
        return s.empty() ? "-" : s;
    }
    // The extras, each tried on its own; only what differs from the plain Android channel is named.
    std::string extras() {
        std::vector<std::string> out;
        // Runs one call on clean records and names it only if the command went out exactly once
        // with exactly the expected argument. The last callback heard is added after a plus sign,
        // as in "messenger+onPlatformBuyGoodSuccess(||)".
        auto step = [&](const char* name, const std::string& command, const std::string& expected,
                        const std::function<void()>& call) {
            java()->clearCalls();
            delegate.heard.clear();
            call();
            const auto args = sent(command);
            if (args.size() == 1 && args[0] == expected) {
                out.push_back(name);
                if (!delegate.heard.empty()) out.back() += "+" + delegate.heard.back();
            }
        };
        step("foreground", "PlatformEnterForeground", "", [&] { channel->onEnterForeground(); });
        step("feedback-empty", "PlatformFeedback", "", [&] { channel->feedback("42"); });
        java()->clearCalls();
        channel->social();
        // The other way round from the steps: a plain channel does send this command, so its
        // absence is what gets named.
        if (sent("PlatformAccountManagement").empty()) out.push_back("no-social");
        // Of the eight arguments only the last four are expected on the Java side, joined with
        // "###".
        step("messenger", "PlatformBuyGoodWithMessengerPay", "e###f###-3###h",
             [&] { channel->buyGoodWithMessengerPay("a", "b", 1, 2, "e", "f", -3, "h"); });
        step("wallet", "buyGoodWithWalletPay", "o-1", [&] { channel->buyGoodWithWalletPay("o-1"); });
        // Uses the same command as buyGood. Type 42 sends nothing for buyGood and sells through
        // this call instead.
        step("eleven", "PlatformBuyGood", "1###2###3###4###5###6###7###8###9###10###11", [&] {
            channel->buyGoodWithElevenFields({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"});
        });
        // The same call is tried twice, against four fields and then against seven. One argument
        // text cannot equal both, so a row has at most one of "role4" and "role7".
        step("role4", "setRoleInfo", "r###s###t###u", [&] { channel->setRoleInfo("r", "s", "t", "u", 5, 6, 7); });
        step("role7", "setRoleInfo", "r###s###t###u###5###6###7",
             [&] { channel->setRoleInfo("r", "s", "t", "u", 5, 6, 7); });
        // The id comes from the setUserId("77") at the start of the test, hence "sdk 77" for type
        // 22.
        if (!channel->getSDKId().empty()) out.push_back("sdk " + channel->getSDKId());
        // Noted by the test body right after setUserId, since the steps above have cleared the
        // delegate's record by now.
        if (loginOnUserId) out.push_back("login on user id");
        std::string joined;
        for (const auto& s : out) joined += (joined.empty() ? "" : ", ") + s;
        return joined;
    }

    TMPlatformAndroidChannel* channel = nullptr;
    size_t sentStarts = 0;
    bool loginOnUserId = false;
};

TEST_P(ChannelTableTest, BehavesAsItsRowSays) {
    const ChannelCase& c = GetParam();
    EXPECT_EQ(channel->getPlatformType(), c.type);
    EXPECT_EQ(channel->platformName, "AndroidC" + std::to_string(c.type));
    EXPECT_FALSE(channel->getIsInited());

    engine::LogCapture log;
    channel->setUserId("77");
    // Compared with the whole record: one login success and no other callback. The record is then
    // cleared, so that the version check below starts from nothing.
    loginOnUserId = delegate.heard == std::vector<std::string>{"onPlatformLoginSuccess(2)"};
    delegate.heard.clear();
    // The id is a prefix with either the given "77" or the device id behind it, as the row says.
    EXPECT_EQ(channel->getUserID(), c.userId);
    EXPECT_FALSE(log.containsSubstring("0123456789abcdef"));  // the device id is never logged

    // Only the named source holds a newer version: reading any other gives "up to date".
    const std::string parameter = c.versionSource == std::string("config") ? "" : c.versionSource;
    if (!parameter.empty()) java()->setAnswer("AnalyticsGetConfigParam", parameter, "1.2.10");
    // Exactly one of the two sources holds 1.2.10 and the other is empty, so result 3 proves that
    // the channel read the source named in its row.
    game.curVersion = parameter.empty() ? "1.2.10" : "";
    channel->updateVersion();
    if (!parameter.empty()) java()->setAnswer("AnalyticsGetConfigParam", parameter, "");
    EXPECT_EQ(delegate.heard, std::vector<std::string>{"onPlatformUpdateVersion(3)"});
    EXPECT_TRUE(channel->versionChecked);
    EXPECT_TRUE(sent("PlatformUpdateVersion").empty());
    delegate.heard.clear();

    channel->setAppIdAndKey("no-need", "no-need");
    std::string start = startStep();
    channel->setAppIdAndKey("no-need", "no-need");
    start += " " + startStep();
    // Stands in for the Java side's report that the SDK has started. From here on a start is
    // expected to be just reported: each row's third step is "R".
    channel->setIsInited(true);
    channel->setAppIdAndKey("no-need", "no-need");
    start += " " + startStep();
    EXPECT_EQ(start, c.start);
    // Rows with "R R R" never send a start, so there may be no argument to look at.
    if (!sent("PlatformSetAppIdAndKey").empty()) {
        EXPECT_EQ(sent("PlatformSetAppIdAndKey")[0], "no-need###no-need");
    }

    java()->clearCalls();
    channel->buyGood("n", "i", "x", 2, 600, "a", "b", "c", "d", "e");
    // Type 42 sends nothing here; the "-" in its row covers that case.
    if (!sent("PlatformBuyGood").empty()) {
        EXPECT_EQ(sent("PlatformBuyGood")[0], "n###i###x###2###600###a###b###c###d###e");
    }
    EXPECT_EQ(purchaseStep(), c.purchase);

    EXPECT_EQ(extras(), c.extras);

    // init puts the channel back to its first state.
    channel->init();
    EXPECT_FALSE(channel->getIsInited());
    EXPECT_FALSE(channel->versionChecked);
    EXPECT_EQ(channel->getSDKId(), "");
    // Rows whose id is built from the device id are left out: an empty user id after init is
    // expected only of the others.
    if (std::string(c.userId).find(kDevice) == std::string::npos) {
        EXPECT_EQ(channel->getUserID(), "");
    }
}

// Each row becomes a test of its own, named after its type, such as Type13. Type 24 shows most of
// the notation: its version comes from the game's "curVersion", social() sends nothing, and the
// messenger and wallet purchases are both sent and reported as successes.
INSTANTIATE_TEST_SUITE_P(
    Table, ChannelTableTest,
    ::testing::Values(
        ChannelCase{13, "ANDC13_77", "C13LatestVersion", "S S R", "SR", "foreground, feedback-empty"},
        ChannelCase{14, "ANDC14_android_0123456789abcdef", "C14LatestVersion", "R R R", "SR",
                    "foreground, feedback-empty, messenger+onPlatformBuyGoodSuccess(||)"},
        ChannelCase{15, "ANDC15_77", "C15LatestVersion", "SR R R", "S", "role7"},
        ChannelCase{16, "ANDC16_77", "C16LatestVersion", "S S R", "SR", ""},
        ChannelCase{17, "ANDC17_77", "C17LatestVersion", "S S R", "SR", ""},
        ChannelCase{18, "ANDC18_77", "C18LatestVersion", "S S R", "S", ""},
        ChannelCase{19, "ANDC19_77", "C19LatestVersion", "S S R", "SR", ""},
        ChannelCase{20, "ANDC20_77", "C20LatestVersion", "S S R", "SR", ""},
        ChannelCase{21, "ANDC21_android_0123456789abcdef", "C21LatestVersion", "S S R", "SR", ""},
        ChannelCase{22, "ANDC21_77", "C22LatestVersion", "S S R", "SR", "sdk 77"},
        ChannelCase{23, "ANDC23_77", "C23LatestVersion", "S S R", "SR", "role4"},
        ChannelCase{24, "ANDC24_android_0123456789abcdef", "config", "S S R", "SR",
                    "no-social, messenger+onPlatformBuyGoodSuccess(||), wallet+onPlatformBuyGoodSuccess(||)"},
        ChannelCase{25, "ANDC25_77", "C25LatestVersion", "SR R R", "SR", "role7"},
        ChannelCase{26, "ANDC26_77", "C26LatestVersion", "S S R", "SR", ""},
        ChannelCase{27, "ANDC27_android_0123456789abcdef", "C27LatestVersion", "R R R", "SR",
                    "messenger+onPlatformBuyGoodSuccess(||)"},
        ChannelCase{28, "ANDC28_77", "C28LatestVersion", "SR R R", "SR", ""},
        ChannelCase{29, "ANDC29_77", "C29LatestVersion", "S S R", "SR", ""},
        ChannelCase{30, "ANDC30_77", "C30LatestVersion", "S S R", "SR", ""},
        ChannelCase{31, "ANDC31_77", "C31LatestVersion", "SR R R", "SR", "role4, login on user id"},
        ChannelCase{32, "ANDC32_77", "C32LatestVersion", "SR R R", "SR", ""},
        ChannelCase{33, "ANDC33_77", "C33LatestVersion", "SR R R", "S", ""},
        ChannelCase{34, "ANDC34_77", "C34LatestVersion", "SR R R", "SR", ""},
        ChannelCase{35, "ANDC35_77", "C35LatestVersion", "S S R", "S", ""},
        ChannelCase{36, "ANDC36_77", "C36LatestVersion", "S S R", "S", "role4"},
        ChannelCase{37, "ANDC37_77", "C37LatestVersion", "S S R", "S", ""},
        ChannelCase{38, "ANDC38_77", "C38LatestVersion", "S S R", "S", ""},
        ChannelCase{39, "ANDC39_android_0123456789abcdef", "C39LatestVersion", "S S R", "SR",
                    "messenger+onPlatformBuyGoodSuccess(||)"},
        ChannelCase{40, "ANDC40_77", "C40LatestVersion", "SR R R", "SR", ""},
        ChannelCase{41, "ANDC41_77", "C41LatestVersion", "S S R", "SR", ""},
        ChannelCase{42, "ANDC42_77", "C42LatestVersion", "S S R", "-", "eleven+onPlatformBuyGoodSuccess(||)"}),
    [](const auto& info) { return "Type" + std::to_string(info.param.type); });

TEST(ChannelTable, ThirtyRowsOfTypes13To42AndNoOther) {
    const auto rows = TMPlatformAndroidChannel::rows();
    ASSERT_EQ(rows.size(), 30u);
    // The rows stand in order of type without gaps: index 0 is type 13 and index 29 is type 42.
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].type, static_cast<int>(13 + i));
    EXPECT_EQ(TMPlatformAndroidChannel::rowOf(12), nullptr);
    EXPECT_EQ(TMPlatformAndroidChannel::rowOf(43), nullptr);
    // 43 is the type of the build's own channel, which TMPlatform::shared() returns, and it has no
    // row here.
    EXPECT_EQ(TMPlatformAndroidChannel::create(43), nullptr);
}

TEST_F(PlatformTest, MakingAnotherChannelLeavesTheBuildsChannelInPlace) {
    TMPlatformAndroidChannel* other = TMPlatformAndroidChannel::create(24);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(TMPlatform::shared(), platform);
    EXPECT_EQ(TMPlatform::shared()->getPlatformType(), 43);
    // Every bridge call carries the build's channel name.
    other->quitGame();
    ASSERT_EQ(java()->calls().size(), 1u);
    // The call was made on a type 24 object, whose own platformName is "AndroidC24", yet it goes
    // out under the name of the shared platform.
    EXPECT_EQ(java()->calls()[0].platform, "AndroidQX");
}

}  // namespace
