// The chat tests' fixture: the hub's tables with the chat fixtures merged over them
// (tests/fixtures/chat/README.md), the main game entered, and the chat model fresh.
#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <map>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Chat/ReturnChatData.h"
#include "framework/KTMessages.h"
#include "host/services/ChatReplies.h"
#include "tests/UI/ScreenUI/Chat/MergedFixture.h"
#include "tests/UI/ScreenUI/Hub/HubTestKit.h"
#include "tests/support/MessageLog.h"

namespace kt::test {

using kt::services::ChatRecord;

// Brings up the hub with chat tables installed and gives the tests short ways to push chat lines
// and read them back. SetUp installs the tables before it initialises the shared chat model, and
// enters the main game last. The model is a singleton that outlives a test, so TearDown
// initialises it again after the hub's layers are gone. Records built by world() or line() go
// through push(), which sends them as a "qr" reply through the dispatcher, as a server push would
// arrive.
class ChatTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        std::map<std::string, Json::Value> tables = hubTablesWith("chat", {"config", "tip"});
        tables["gb.xml"] = readText(fixturePath("chat") + "/gb.xml");
        installStatic(tables);
        ReturnChatData::shared()->init();
        if (entersMainGame()) hub = enterMainGame();
    }
    void TearDown() override {
        if (hub) {
            hub->removeAllGameLayerChildren();
            hub->closeScreenChildrens();
        }
        ReturnChatData::shared()->init();
        HubTest::TearDown();
    }
    // Override with false to test the model alone; hub then stays null and TearDown skips the
    // clearing of its layers.
    virtual bool entersMainGame() const { return true; }

    static std::string readText(const std::string& path) { return readFixtureText(path); }
    static Json::Value readJson(const std::string& path) { return readFixtureJson(path); }
    static Json::Value parseJson(const std::string& text) {
        Json::Value v;
        Json::Reader().parse(text, v);
        return v;
    }
    static ReturnChatData* chat() { return ReturnChatData::shared(); }
    static void push(const std::vector<ChatRecord>& records, int status = 0) {
        dispatchReply("qr", status, kt::services::chatPush(records));
    }
    static ChatRecord world(int sender, const std::string& name, const std::string& text,
                            const std::string& origin = "s1", const std::string& server = "S1") {
        return ChatRecord{2, origin, server, sender, name, text};
    }
    static ChatRecord line(int type, int sender, const std::string& name, const std::string& text) {
        return ChatRecord{type, "s1", "S1", sender, name, text};
    }
    // Element 4 of a stored line is its text; the same layout holds for the channels and the
    // banner queue.
    static std::vector<std::string> texts(const Json::Value& lines) {
        std::vector<std::string> out;
        for (const Json::Value& l : lines) out.push_back(l[4].asString());
        return out;
    }
    static std::string tip(int id) { return KTStatic::shared()->getTipByID(id); }

    ScreenUI* hub = nullptr;
};

}  // namespace kt::test
