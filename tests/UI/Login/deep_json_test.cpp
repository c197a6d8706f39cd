// JSON nested past the parser's limit in every file and text the client reads: each reader
// reports the text as unreadable its usual way, and the client still starts.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Classes/UI/Login/AppController.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTReadFile.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PictureSizes.h"
#include "engine/SceneFileReader.h"
#include "engine/UserDefault.h"
#include "framework/MLocalizationManager.h"
#include "framework/TMHttp.h"
#include "framework/TMTCPSocket.h"
#include "framework/platform/TMCredentialStore.h"
#include "host/FrameLoop.h"
#include "host/JavaSide.h"
#include "host/NativeEntry.h"
#include "tests/widgets/KitTest.h"

namespace kt::test {
namespace {

// One past jsoncpp's default limit; the scene files' own limit is 256.
const std::string kDeep(1001, '[');
const std::string kDeepScene = std::string(257, '[') + std::string(257, ']');

struct DeepCase {
    const char* label;
    const char* file;  // written under the writable directory, which is searched first
    std::string text;
    // Reads it; true when the reader took it.
    std::function<bool(const std::string& path)> read;
    const char* logged;  // a line the failure writes, if the reader writes one
};
void PrintTo(const DeepCase& c, std::ostream* os) { *os << c.label; }

class DeepJsonTest : public KitTest, public ::testing::WithParamInterface<DeepCase> {};

TEST_P(DeepJsonTest, IsAFailureOfTheReaderNotOfTheRun) {
    const DeepCase& c = GetParam();
    writable->write(c.file, c.text);
    engine::FileUtils::shared()->setSearchPaths({writable->path()});
    engine::LogCapture log;
    bool took = true;
    ASSERT_NO_THROW(took = c.read(writable->file(c.file)));
    EXPECT_FALSE(took);
    if (*c.logged) {
        EXPECT_TRUE(log.containsSubstring(c.logged));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Readers, DeepJsonTest,
    ::testing::Values(
        DeepCase{"SettingsFile", "UserDefault.json", kDeep,
                 [](const std::string&) {
                     engine::UserDefault::shared()->reload();
                     return engine::UserDefault::shared()->hasKey("curLocalization");
                 },
                 "UserDefault: unreadable settings file, starting empty"},
        DeepCase{"StaticTable", "localization_EN/static/deep.json", kDeep,
                 [](const std::string&) {
                     Json::Value table;
                     const bool ok = KTReadFile::shared()->parseStaticJson(table, "static/deep.json");
                     return ok || !table.isNull();
                 },
                 "static file does not parse: localization_EN/static/deep.json"},
        DeepCase{
            "LanguageFile", "lang/en/lang.json", kDeep,
            [](const std::string&) { return MLocalizationManager::sharedInstance()->loadFile("lang/en/lang.json"); },
            ""},
        DeepCase{"PictureSizes", "sizes.json", kDeep,
                 [](const std::string& path) { return engine::PictureSizes::shared()->loadFile(path); },
                 "not a JSON object"},
        DeepCase{"BridgeSettings", "bridge.json", kDeep,
                 [](const std::string& path) { return host::JavaSide::shared()->loadSettingsFile(path); }, ""},
        DeepCase{"SceneFile", "deep.ccbi.json", kDeepScene,
                 [](const std::string&) {
                     return engine::SceneFileReader::create()->readNodeGraphFromFile("deep.ccbi.json") != nullptr;
                 },
                 "scene file deep.ccbi.json: not readable"},
        DeepCase{"OnlineConfiguration", "config.json", kDeep,
                 [](const std::string&) {
                     const bool ok = GameLayer::instance()->loadOnLineConfigs(kDeep);
                     return ok || !KTReadFile::shared()->getOnlineConfig().isNull();
                 },
                 ""},
        DeepCase{"CredentialStore", "credentials.json", kDeep,
                 [](const std::string&) { return !TMCredentialStore::shared()->get("account").empty(); }, ""}),
    [](const ::testing::TestParamInfo<DeepCase>& i) { return std::string(i.param.label); });

class DeepSettingsStartTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // Launched as a new process is: no application, no root layer.
        dropRootLayer();
        host::endApplicationForTests();
    }
    void TearDown() override {
        TMTCPSocket::shared()->stop();
        TMHttp::shared()->stop();
        // Off the frame loop, as before the launch started it.
        TMHttp::shared()->removeFromParentAndCleanup(false);
        KitTest::TearDown();
    }
};

TEST_F(DeepSettingsStartTest, TheClientStartsWithItsLogLineAndKeepsTheFile) {
    writable->write("UserDefault.json", kDeep);
    engine::LogCapture log;
    engine::UserDefault::shared()->reload();  // as a new run reads the file
    host::setApplicationFactory([] { return new AppController(); });
    host::nativeInit(640, 1136);
    host::FrameLoop::runFrames(30);
    EXPECT_TRUE(log.containsSubstring("UserDefault: unreadable settings file, starting empty"));
    EXPECT_EQ(GameLayer::instance()->getGameState(), 0);
    EXPECT_EQ(*engine::FileUtils::shared()->getFileData(engine::UserDefault::shared()->damagedFilePath()), kDeep);
}

}  // namespace
}  // namespace kt::test
