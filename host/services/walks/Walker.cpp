#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "Classes/UI/Login/GameLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Menu.h"
#include "engine/TextLayout.h"
#include "engine/TouchDispatcher.h"
#include "host/FrameLoop.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

constexpr float kFrameSeconds = 1.f / 60;

engine::Node* firstMatch(engine::Node* root, const std::function<bool(engine::Node*)>& match) {
    if (!root) return nullptr;
    if (match(root)) return root;
    for (engine::Node* c : root->getChildren())
        if (engine::Node* n = firstMatch(c, match)) return n;
    return nullptr;
}

// The failure alerts of the login road, by alert tag.
struct FailureAlert {
    const char* tag;
    int code;
};
constexpr FailureAlert kFailureAlerts[] = {
    {"getOnlineConfigFailed", kExitConfiguration},
    {"forceUpdate", kExitVersion},
    {"restart", kExitResources},
    {"serverList", kExitServerList},
    {"getID", kExitVerification},
};
// The node tag of the login screen's plain notices (a refused login among them).
constexpr int kNoticeNodeTag = 7788;

std::string alertText(const MyAlertView* alert) {
    const auto& pages = alert->getMessages();
    if (alert->pageIndex >= 0 && static_cast<size_t>(alert->pageIndex) < pages.size()) return pages[alert->pageIndex];
    return pages.empty() ? std::string() : pages.front();
}

}  // namespace

const std::vector<ExitCodeName>& exitCodes() {
    static const std::vector<ExitCodeName> codes = {
        {kExitOk, "the main game was reached and every walk went through"},
        {kExitBadOption, "a bad option"},
        {kExitServicesDown, "an embedded service could not open its port"},
        {kExitConfiguration, "the online configuration did not load (\"getOnlineConfigFailed\")"},
        {kExitVersion, "this version must update (\"forceUpdate\")"},
        {kExitResources, "the resource check or download failed (\"restart\")"},
        {kExitServerList, "the server list did not load (\"serverList\")"},
        {kExitLoginRefused, "the game server refused the login (the notice names the status)"},
        {kExitConnectionLost, "the connection to the game server was lost (\"title\", tip 50103)"},
        {kExitNoAnswer, "a request went unanswered (\"title\", tip 51272)"},
        {kExitVerification, "the channel token was not verified (\"getID\")"},
        {kExitStepMissed, "a step of a walk did not happen in time"},
    };
    return codes;
}

Walker::Walker(kt::services::EmbeddedServices* services) : services_(services) {}

void Walker::say(const std::string& text) const {
    // One line a step: a text read off a label may hold line breaks.
    std::string line = text;
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::printf("%s: %s\n", feature_.c_str(), line.c_str());
    std::fflush(stdout);
}

void Walker::frame() {
    host::FrameLoop::step(kFrameSeconds);
    std::this_thread::sleep_for(std::chrono::milliseconds(8));
}

void Walker::frames(int n) {
    for (int i = 0; i < n; ++i) {
        frame();
        checkFailureAlerts();
    }
}

void Walker::until(const std::string& what, const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        checkFailureAlerts();
        if (engine::Director::shared()->hasEnded()) fail(kExitStepMissed, "the game ended while waiting for " + what);
        if (std::chrono::steady_clock::now() >= end)
            fail(kExitStepMissed, "waited " + std::to_string(int(seconds)) + " s for " + what);
        frame();
    }
}

engine::Node* Walker::need(const std::string& what, const std::function<engine::Node*()>& find, double seconds) {
    engine::Node* found = nullptr;
    until(
        what, [&] { return (found = find()) != nullptr; }, seconds);
    return found;
}

void Walker::fail(int code, const std::string& what) const { throw WalkFailure{code, what}; }

engine::Node* Walker::root() const { return engine::Director::shared()->getRunningScene(); }

void Walker::tapAt(engine::Vec2 world) {
    auto* touches = engine::Director::shared()->getTouchDispatcher();
    touches->injectBegan(0, world);
    touches->injectEnded(0, world);
}

void Walker::tap(const engine::Node* node) {
    if (!node) fail(kExitStepMissed, "nothing to tap");
    const engine::Rect r = node->worldBoundingBox();
    tapAt({r.getMidX(), r.getMidY()});
}

engine::Node* Walker::byName(engine::Node* root, const std::string& name) {
    return firstMatch(root, [&](engine::Node* n) { return n->getName() == name; });
}

engine::Node* Walker::byTag(engine::Node* root, int tag) {
    return firstMatch(root, [tag](engine::Node* n) { return n->getTag() == tag; });
}

std::string Walker::textOf(const engine::Node* node) {
    if (auto* t = dynamic_cast<const engine::LabelText*>(node)) return t->getString();
    if (auto* e = dynamic_cast<const engine::EditBox*>(node)) return e->getText();
    if (auto* m = dynamic_cast<const engine::MenuItemLabel*>(node)) return textOf(m->getLabel());
    return {};
}

engine::Node* Walker::byText(engine::Node* root, const std::string& text) {
    return firstMatch(root, [&](engine::Node* n) {
        return (dynamic_cast<engine::LabelText*>(n) || dynamic_cast<engine::EditBox*>(n)) && textOf(n) == text;
    });
}

void Walker::checkFailureAlerts() const {
    GameLayer* layer = GameLayer::existing();
    if (!layer) return;
    for (engine::Node* child : layer->getChildren()) {
        auto* alert = dynamic_cast<MyAlertView*>(child);
        if (!alert || alert->isClosed()) continue;
        int code = 0;
        for (const FailureAlert& f : kFailureAlerts)
            if (alert->alertTag == f.tag) code = f.code;
        if (alert->getTag() == kNoticeNodeTag) code = kExitLoginRefused;
        // "title" also tags the alerts of feature screens (a price to confirm): only the lost
        // connection's and the wait's time-out alert (which has no delegate) are failures.
        if (alert->alertTag == "title" && alert == layer->getDisconnectAlert()) code = kExitConnectionLost;
        else if (alert->alertTag == "title" && !alert->getDelegate()) code = kExitNoAnswer;
        if (code) fail(code, "alert \"" + alert->alertTag + "\": " + alertText(alert));
    }
}

int runWalks(const WalkTable& table, kt::services::EmbeddedServices* services, const std::vector<std::string>& only) {
    Walker walker(services);
    // Each walk starts where the ones before it leave the game (their cards, silver, open
    // screens), so a chosen walk runs after every walk before it; none after the last chosen.
    const std::vector<Walk>& walks = table.walks();
    size_t end = walks.size();
    if (!only.empty()) {
        end = 1;  // the login road
        for (size_t i = 0; i < walks.size(); ++i)
            if (std::find(only.begin(), only.end(), walks[i].feature) != only.end()) end = i + 1;
    }
    for (size_t i = 0; i < end; ++i) {
        const Walk& walk = walks[i];
        walker.setFeature(walk.feature);
        try {
            walk.run(walker);
        } catch (const WalkFailure& failure) {
            walker.say(failure.what);
            walker.say("FAILED (exit " + std::to_string(failure.code) + ")");
            return failure.code;
        }
    }
    walker.setFeature("run");
    walker.say("every walk went through");
    return kExitOk;
}

}  // namespace kt::walks
