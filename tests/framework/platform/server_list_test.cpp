// The server list over a loopback game service: what is listed, with which status, which
// server is pre-selected, and which bodies count as a failed download.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/UserDefault.h"
#include "framework/TMAsync.h"
#include "framework/TMHttp.h"
#include "framework/platform/TMServerManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/WaitUntil.h"

namespace {

// Builds one list element, with name and message derived from the id: "5" gives "S5" and "m5".
// Nothing is escaped, so the id and status must not contain quotes or backslashes.
std::string server(const std::string& id, const std::string& status, int port = 7001) {
    return R"({"id": ")" + id + R"(", "name": "S)" + id + R"(", "host": "127.0.0.1", "port": )" + std::to_string(port) +
           R"(, "status": ")" + status + R"(", "message": "m)" + id + "\"}";
}

class ListListener : public engine::Object {
public:
    // Grows by one with each report and is not cleared between downloads, so a test can tell a new
    // result from an earlier one.
    std::vector<intptr_t> results;
    void onList(intptr_t result) { results.push_back(result); }
};

class ServerList : public kt::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_GT(service.start(), 0);
        TMAsync::shared();
        TMHttp::shared()->start();
        manager()->init();
        // Set after init, so that the address of the loopback service is the one in force.
        manager()->baseAddress = service.url("/custom/");
        listener = new ListListener();
    }
    void TearDown() override {
        // The client stops before the service and the listener go away, since a test may end with
        // a download still under way.
        TMHttp::shared()->stop();
        service.stop();
        listener->release();
        EngineTest::TearDown();
    }
    static TMServerManager* manager() { return TMServerManager::shared(); }

    // Runs one whole download: sets what the service answers, starts the update and steps frames
    // until the listener has one result more than before, for at most 10 seconds. Frames must be
    // stepped here because results are delivered during a frame.
    intptr_t download(int status, const std::string& body) {
        service.setRoute("servers.lst", status, body);
        const size_t before = listener->results.size();
        manager()->startUpdate(listener, &ListListener::onList);
        EXPECT_TRUE(kt::test::pumpUntil([&] { return listener->results.size() > before; }, std::chrono::seconds(10),
                                        [this] { stepFrames(1); }));
        // The empty case guards back(), which is undefined on an empty vector; by then the EXPECT
        // above has already failed the test.
        return listener->results.empty() ? 0 : listener->results.back();
    }
    // "id:status" of every listed server, and the selected id.
    static std::vector<std::string> listed() {
        std::vector<std::string> out;
        for (const auto& s : manager()->serverList) out.push_back(s->id + ":" + std::to_string(s->status));
        return out;
    }
    // The selection may be null, which is shown as "none".
    static std::string selected() { return manager()->selectedServer ? manager()->selectedServer->id : "none"; }

    kt::test::LoopbackHttpServer service;
    ListListener* listener = nullptr;
};

TEST_F(ServerList, HiddenServersAreDroppedAndEveryStatusTextHasItsCode) {
    const std::string body = "[" + server("1", "normal") + "," + server("2", "hidden") + "," + server("3", "hot") +
                             "," + server("4", "new") + "," + server("5", "maintain") + "," + server("6", "closebeta") +
                             "," + server("7", "openbeta") + "," + server("8", "busy") + "," + server("9", "Hidden") +
                             "]";
    EXPECT_EQ(download(200, body), TMServerManager::kListed);
    // A hidden server is left out, not given a code. The texts must match exactly: "Hidden" with a
    // capital is just an unknown text, so server 9 is listed, and like "busy" it gets 0, the code
    // of "normal".
    EXPECT_EQ(listed(), (std::vector<std::string>{"1:0", "3:1", "4:2", "5:3", "6:4", "7:5", "8:0", "9:0"}));
    EXPECT_EQ(service.requests().at(0).path, "/custom/servers.lst");
    // Index 3 is server 5, because the hidden server 2 takes no place in the list: 1, 3, 4, 5.
    const TMServerItem& maintained = *manager()->serverList[3];
    EXPECT_EQ(maintained.name, "S5");
    EXPECT_EQ(maintained.host, "127.0.0.1");
    EXPECT_EQ(maintained.port, 7001);
    EXPECT_EQ(maintained.message, "m5");
}

struct SelectionCase {
    const char* label;
    const char* remembered;  // null: nothing remembered
    const char* selected;
};

void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.label; }

class DefaultSelection : public ServerList, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(DefaultSelection, PicksTheRememberedServerWhenItIsListed) {
    // Written before the download, as the selection is made when the list arrives. With null the
    // key is not written at all.
    if (GetParam().remembered)
        engine::UserDefault::shared()->setStringForKey("LAST_SELECTED_SERVER", GetParam().remembered);
    const std::string body =
        "[" + server("10", "new") + "," + server("11", "normal") + "," + server("12", "hidden") + "]";
    ASSERT_EQ(download(200, body), TMServerManager::kListed);
    // A remembered id that is hidden, gone or not exactly equal ("11 " against "11") falls back to
    // the first listed server, here 10, whatever its status.
    EXPECT_EQ(selected(), GetParam().selected);
}

INSTANTIATE_TEST_SUITE_P(Table, DefaultSelection,
                         ::testing::Values(SelectionCase{"RememberedNotFirst", "11", "11"},
                                           SelectionCase{"RememberedFirst", "10", "10"},
                                           SelectionCase{"RememberedButHidden", "12", "10"},
                                           SelectionCase{"RememberedButGone", "99", "10"},
                                           SelectionCase{"NothingRemembered", nullptr, "10"},
                                           SelectionCase{"IdsCompareExactly", "11 ", "10"}),
                         [](const auto& info) { return std::string(info.param.label); });

struct BadBodyCase {
    const char* label;
    int status;
    // A std::string because some bodies are put together at run time, such as the 5000 nested
    // brackets.
    std::string body;
};

void PrintTo(const BadBodyCase& c, std::ostream* os) { *os << c.label; }

class FailedList : public ServerList, public ::testing::WithParamInterface<BadBodyCase> {};

TEST_P(FailedList, IsReportedAsAFailureWithNothingListedOrSelected) {
    EXPECT_EQ(download(GetParam().status, GetParam().body), TMServerManager::kFailed);
    // The good part of a bad list is not kept either: a valid server followed by a 5 leaves the
    // list empty.
    EXPECT_TRUE(manager()->serverList.empty());
    EXPECT_EQ(manager()->selectedServer, nullptr);
}

// A list fails if the status is 500 even though its body is good, if any element lacks a field or
// has one of the wrong type, or if no visible server remains. Types are not converted, so the port
// "7001" and the id 1 are both refused. A port must also fit its range, which 70000 exceeds, as
// the highest port is 65535.
INSTANTIATE_TEST_SUITE_P(
    Table, FailedList,
    ::testing::Values(
        BadBodyCase{"ServiceError", 500, "[" + server("1", "normal") + "]"},
        BadBodyCase{"NotJson", 200, "<html>busy</html>"}, BadBodyCase{"Empty", 200, ""},
        BadBodyCase{"NotAnArray", 200, server("1", "normal")}, BadBodyCase{"EmptyArray", 200, "[]"},
        BadBodyCase{"OnlyHidden", 200, "[" + server("1", "hidden") + "]"},
        BadBodyCase{"ElementNotAnObject", 200, "[" + server("1", "normal") + ", 5]"},
        BadBodyCase{"MissingMessage", 200, R"([{"id": "1", "name": "a", "host": "h", "port": 1, "status": "new"}])"},
        BadBodyCase{"PortAsText", 200,
                    R"([{"id": "1", "name": "a", "host": "h", "port": "7001", "status": "new", "message": ""}])"},
        BadBodyCase{"PortOutOfRange", 200, "[" + server("1", "normal", 70000) + "]"},
        BadBodyCase{"IdAsNumber", 200,
                    R"([{"id": 1, "name": "a", "host": "h", "port": 1, "status": "new", "message": ""}])"},
        BadBodyCase{"DeeplyNested", 200, std::string(5000, '[') + std::string(5000, ']')}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ServerList, ANewDownloadEmptiesTheListAndSelectionAtOnce) {
    ASSERT_EQ(download(200, "[" + server("1", "normal") + "]"), TMServerManager::kListed);
    EXPECT_EQ(selected(), "1");
    service.setRoute("servers.lst", 200, "[" + server("2", "normal") + "]");
    manager()->startUpdate(listener, &ListListener::onList);
    // No frame has been stepped since startUpdate, so the old servers are gone before any answer
    // can arrive. Code that keeps a server from the list must not rely on it across a new
    // download.
    EXPECT_TRUE(manager()->serverList.empty());
    EXPECT_EQ(manager()->selectedServer, nullptr);
}

TEST_F(ServerList, TheSelectedServerIsRememberedOnlyWhenSaved) {
    ASSERT_EQ(download(200, "[" + server("1", "normal") + "," + server("2", "hot") + "]"), TMServerManager::kListed);
    // Choosing a server changes the selection in memory alone; the stored id appears with
    // saveLastSelectedServer.
    manager()->selectServer(manager()->serverList[1].get());
    EXPECT_FALSE(engine::UserDefault::shared()->hasKey("LAST_SELECTED_SERVER"));
    manager()->saveLastSelectedServer();
    engine::UserDefault::shared()->reload();  // from the file: it was flushed
    EXPECT_EQ(engine::UserDefault::shared()->getStringForKey("LAST_SELECTED_SERVER"), "2");
    ASSERT_EQ(download(200, "[" + server("1", "normal") + "," + server("2", "hot") + "]"), TMServerManager::kListed);
    // Server 1 comes first in the list, so a 2 here can come only from the saved id.
    EXPECT_EQ(selected(), "2");
}

TEST_F(ServerList, WithoutAnAddressTheDownloadFails) {
    manager()->baseAddress.clear();
    manager()->startUpdate(listener, &ListListener::onList);
    // The failure is not reported from inside startUpdate but on the next frame, so a caller sees
    // the same order as with a real download.
    EXPECT_TRUE(listener->results.empty());
    stepFrames(1);
    EXPECT_EQ(listener->results, std::vector<intptr_t>{TMServerManager::kFailed});
    // An empty address must fail before anything is sent.
    EXPECT_EQ(service.requestCount(), 0u);
}

}  // namespace
