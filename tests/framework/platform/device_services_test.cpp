// Sharing, the saved account with its protected store, and the analytics front.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Classes/UI/Login/KTShareManager.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTNetShell.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "framework/TMButton.h"
#include "framework/platform/AccountManager.h"
#include "framework/platform/TMCredentialStore.h"
#include "framework/platform/TMJavaBridge.h"
#include "framework/platform/TMServerManager.h"
#include "framework/platform/TMShare.h"
#include "framework/platform/TMStatistic.h"
#include "host/JavaSide.h"
#include "tests/support/NetHarness.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Sharing : public kt::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        previousShell = KTNetShell::install(&quiet);
        ReturnBaseData::resetForTests();
        ReturnBaseData::instance()->getBaseDataJson()["nickName"] = "Ann";
        auto server = std::make_unique<TMServerItem>();
        server->name = "North 3";
        TMServerManager::shared()->serverList.clear();
        TMServerManager::shared()->serverList.push_back(std::move(server));
        TMServerManager::shared()->selectServer(TMServerManager::shared()->serverList[0].get());
        TMShare::shared()->init();
        host::JavaSide::shared()->clearCalls();
    }
    void TearDown() override {
        TMServerManager::shared()->init();
        ReturnBaseData::resetForTests();
        KTNetShell::install(previousShell);
        EngineTest::TearDown();
    }
    KTQuietNetShell quiet;
    KTNetShell* previousShell = nullptr;
};

TEST_F(Sharing, TheTextNamesTheServerThenThePlayerAndEachSuccessSendsOneReward) {
    kt::test::SentFrames sent;
    TMShare::shared()->onShareSuccess();  // before any share: nothing
    EXPECT_EQ(sent.count("ew"), 0u);

    KTShareManager::shared()->downloadHost = "http://127.0.0.1/dl/";
    KTShareManager::shared()->shareScreenShot(nullptr);
    const auto calls = host::JavaSide::shared()->callsOf("TMShareShareLink");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].argument, "很好玩，有时间来North 3服找我，我昵称Ann###http://127.0.0.1/dl/qov_new.html");

    TMJavaBridgeCallC("TMShareShareSuccess", "");
    TMJavaBridgeCallC("TMShareShareSuccess", "");
    EXPECT_EQ(sent.count("ew"), 2u);
    EXPECT_FALSE(KTShareManager::shared()->openShare());
}

TEST_F(Sharing, AShareFromAButtonHidesItAndStopsItsTouches) {
    TMButton* button = TMButton::buttonWithSize({40, 20}, 0, nullptr, nullptr, 1.f);
    ASSERT_NE(button, nullptr);
    button->setTouchEnabled(true);
    KTShareManager::shared()->shareScreenShot(button);
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(button->isTouchEnabled());
}

TEST_F(Sharing, RegisteringAndImagesGoToTheJavaSide) {
    TMShare::shared()->registerApp("ab0123456789abcdef");
    TMShare::shared()->shareImage("one", "two", "three", nullptr, nullptr);
    EXPECT_EQ(host::JavaSide::shared()->callsOf("TMShareRegisterApp").at(0).argument, "ab0123456789abcdef");
    EXPECT_EQ(host::JavaSide::shared()->callsOf("TMShareShareImage").at(0).argument, "one###two###three");
}

class SavedAccount : public kt::test::EngineTest {};

TEST_F(SavedAccount, AFreshInstallHasNoAccount) {
    EXPECT_EQ(AccountManager::shared()->getUsername(), "");
    EXPECT_EQ(AccountManager::shared()->getPassword(), "");
}

TEST_F(SavedAccount, ThePasswordLivesOnlyInTheProtectedStore) {
    AccountManager::shared()->signupSuccess("walker", "s3cret-pw");
    EXPECT_EQ(AccountManager::shared()->getUsername(), "walker");
    EXPECT_EQ(AccountManager::shared()->getPassword(), "s3cret-pw");
    ASSERT_TRUE(engine::UserDefault::shared()->waitForWrites());
    const std::string defaults = readFile(engine::UserDefault::shared()->filePath());
    EXPECT_NE(defaults.find("walker"), std::string::npos);  // flushed
    EXPECT_EQ(defaults.find("s3cret-pw"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(stat((engine::FileUtils::shared()->getWritablePath() + "/credentials.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The next start reads both back; another account replaces both.
    engine::UserDefault::shared()->reload();
    EXPECT_EQ(AccountManager::shared()->getPassword(), "s3cret-pw");
    AccountManager::shared()->signinSuccess("runner", "new-pw");
    EXPECT_EQ(AccountManager::shared()->getUsername(), "runner");
    EXPECT_EQ(AccountManager::shared()->getPassword(), "new-pw");
}

TEST_F(SavedAccount, ADamagedStoreReadsAsNoPassword) {
    writable->write("credentials.json", "{\"LELHWVQQKVYAXGNM\": ");
    EXPECT_EQ(AccountManager::shared()->getPassword(), "");
    AccountManager::shared()->signupSuccess("a", "b");
    EXPECT_EQ(AccountManager::shared()->getPassword(), "b");
}

class Analytics : public kt::test::EngineTest {};

TEST_F(Analytics, OnlineParametersAreCutTo255Bytes) {
    auto* java = host::JavaSide::shared();
    java->setAnswer("AnalyticsGetConfigParam", "AndLatest", std::string(300, 'v'));
    EXPECT_EQ(std::string(TMStatistic::shared()->getConfigParam("AndLatest")), std::string(255, 'v'));
    EXPECT_STREQ(TMStatistic::shared()->getConfigParam("Unknown"), "");
}

TEST_F(Analytics, EventsGoToTheJavaSideAndTheKeyIsOnlyRecorded) {
    auto* java = host::JavaSide::shared();
    java->clearCalls();
    TMStatistic::shared()->startWithAppKey("key", "channel");
    TMStatistic::shared()->logEvent("open");
    TMStatistic::shared()->logEvent("buy", "gold");
    ASSERT_EQ(java->calls().size(), 2u);
    EXPECT_EQ(java->calls()[0].argument, "open");
    EXPECT_EQ(java->calls()[1].argument, "buy###gold");
    EXPECT_EQ(TMStatistic::shared()->appKey(), "key");
}

}  // namespace
