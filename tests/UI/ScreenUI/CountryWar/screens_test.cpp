// The country-war screens through the scene graph: the map opened on message 287 as the
// battle entrance opens it, dragged, counting down and closing at the phase's end; the
// nation detail's buttons and its attack decisions; the attack screen's rows and
// countdown; the defence list and the choosing screen in both modes; watching and helping;
// and one 293 closing every country-war screen at once.
#include <algorithm>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/CountryWar/CountryAtkSoldiers.h"
#include "Classes/UI/ScreenUI/CountryWar/CountryDefLayer.h"
#include "Classes/UI/ScreenUI/CountryWar/CountryDescription.h"
#include "Classes/UI/ScreenUI/CountryWar/CountryVisitBattleLayer.h"
#include "Classes/UI/ScreenUI/CountryWar/CountryWarMapLayer.h"
#include "Classes/widgets/KTKitShell.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "engine/PictureSizes.h"
#include "framework/TMUtils.h"
#include "host/services/GameServer.h"
#include "tests/UI/ScreenUI/CountryWar/CountryWarTestKit.h"
#include "tests/support/TouchHelpers.h"

namespace kt::test {
namespace {

using War = ReturnCountryWarData;

// The id of the nation whose holder in standardMap() is server "s_12", coalition 77, which these
// tests treat as the player's own side. Several expected frames carry it as the side being fought
// for.
constexpr int kOwn = 900003;

// Seven nations: 900003 is the own coalition's, 900002 in its defence period, 900004 under
// attack, 900005 allied, 900006 free.
MapReply standardMap() {
    // The values after the holder's name are the attack flag, the defence seconds and the ally
    // flag, in that order. 900002 with 0, 120 is therefore unattacked with 120 seconds of defence,
    // and 900005 with 0, 0, 1 is allied.
    MapReply r;
    r.nations = {{"900001", "s_2", 302, "Bears"},          {"900002", "s_3", 304, "Stags", 0, 120},
                 {"900003", "s_12", 77, "Iron"},           {"900004", "s_2", 306, "Owls", 1},
                 {"900005", "s_12", 307, "Lynx", 0, 0, 1}, {"900006", "", 0, ""},
                 {"900007", "s_2", 310, "Otters"}};
    // An empty target means no war target is declared. Tests about targets overwrite it with a
    // nation id written as a string.
    r.target = "";
    return r;
}

// The fixture drives the screens the way the game does: server replies go in, taps go onto named
// nodes, and the results are read from the scene, the model and the recorded frames. Its openers
// return raw pointers into the scene, so a pointer is good for use just while its screen stays
// open.
class CountryWarScreens : public CountryWarTest {
protected:
    void SetUp() override {
        CountryWarTest::SetUp();
        // The resource root is set before init() runs, so whatever init() loads comes from the
        // fixture folder. Moving this below init() would change its source.
        engine::FileUtils::shared()->setResourceRoot(fixturePath("countrywar"));
        auto s = engine::adopt(new KTStatic());
        // The new KTStatic is installed as the shared one before init(), so code reached from
        // init() through the shared instance already sees this object and not the one of an
        // earlier test.
        KTStatic::replaceShared(s);
        s->init();
        // The map picture is made of two halves side by side, 600 + 400 = 1000 wide and 500 high.
        // The drag limits and start positions expected below are computed from these sizes, so
        // changing them changes the expected numbers.
        engine::PictureSizes::shared()->set("guozhanditu1.png", engine::Size(600, 500));
        engine::PictureSizes::shared()->set("guozhanditu2.png", engine::Size(400, 500));
        engine::PictureSizes::shared()->set("bg_yellow.png", engine::Size(280, 360));
        // Master is the default duty because it opens the officers' buttons; tests about other
        // duties call setDuty() again before they open a screen.
        setDuty(kDutyMaster);
        win = KTKitShell::current()->winSize();
    }
    void TearDown() override {
        // The sizes were put into a shared table, so they are taken out again by name to keep them
        // from reaching later tests.
        engine::PictureSizes::shared()->remove("guozhanditu1.png");
        engine::PictureSizes::shared()->remove("guozhanditu2.png");
        engine::PictureSizes::shared()->remove("bg_yellow.png");
        // Alerts are closed while the scene still runs, since closeAlerts() searches the running
        // scene and steps a frame. The base teardown has to come after it.
        closeAlerts();
        CountryWarTest::TearDown();
    }
    void setDuty(int duty) { m->selfInfo["selfDuty"] = duty; }

    // The map as the battle entrance opens it: "5a", then the screen on message 287.
    CountryWarMapLayer* openMap(const MapReply& r = standardMap()) {
        // A small observer that creates the map inside the message handler, so the screen is built
        // at the same moment as in the real entrance, during the handling of the "5a" reply.
        struct Opener : engine::Object {
            CountryWarMapLayer* map = nullptr;
            void on(engine::Object*) {
                map = CountryWarMapLayer::create();
                ScreenUI::instance()->addScreenUiChild(map);
            }
        };
        auto opener = engine::adopt(new Opener());
        // The observer has to be registered before the reply is delivered, because the message
        // that creates the map is posted while the reply is handled.
        TMMessageManager::shared()->registerObserver(kt::msg::kNationMapRead, opener.get(), &Opener::on);
        reply("5a", 0, r.bytes());
        // Unregistering before returning matters twice: the opener dies with this scope, and a
        // later "5a" must not open another map through it.
        TMMessageManager::shared()->unregisterObserver(kt::msg::kNationMapRead, opener.get(), &Opener::on);
        stepFrames(2);
        // Null when the message did not arrive, which is why callers that depend on it assert
        // first. The opener holds no reference to the map; the screen stack it was added to keeps
        // it.
        return opener->map;
    }
    // The detail popup of a nation as a tap on it opens it: "5b" read, then 288.
    CountryDescription* openDetail(int nation, const std::string& server, int coalition, const std::string& name,
                                   std::vector<std::pair<std::string, int>> engaged = {}) {
        // The selection is set by hand because no nation is tapped here; a real tap sets the same
        // field, as ATapOnANationAsksForItsDetail checks.
        war->selectedCountryId = nation;
        Wire w;
        // The two integers are the nation's total resources and the protected part, so the detail
        // shows 5000 - 1000 = 4000. The number of engaged coalitions follows, and then one entry
        // of server and coalition id for each.
        w.str(server).i32(coalition).str(name).ints({5000, 1000}).i32(static_cast<int32_t>(engaged.size()));
        for (const auto& [s, id] : engaged) w.i32(0).str(s).i32(id);
        reply("5b", 0, w.bytes);
        // Half a second lets the popup finish opening before a test looks for it or taps its
        // buttons.
        stepSeconds(0.5);
        return popupOf<CountryDescription>();
    }
    // Finds the first screen of type T in the hub's stack, or null if there is none. Popups such
    // as the nation detail are not in this stack and are found with popupOf().
    template <class T>
    T* screenOf() {
        engine::Array* screens = hub->getScreenStack();
        for (unsigned i = 0; screens && i < screens->count(); ++i) {
            if (auto* p = dynamic_cast<T*>(screens->objectAtIndex(i))) return p;
        }
        return nullptr;
    }
    // Counts the screens of type T, for tests where a second instance would be the mistake and
    // screenOf() could not tell one from two.
    template <class T>
    int screensOf() {
        int n = 0;
        engine::Array* screens = hub->getScreenStack();
        for (unsigned i = 0; screens && i < screens->count(); ++i)
            n += dynamic_cast<T*>(screens->objectAtIndex(i)) ? 1 : 0;
        return n;
    }
    std::vector<MyAlertView*> alerts() {
        std::vector<MyAlertView*> out;
        for (MyAlertView* a : findAll<MyAlertView>(engine::Director::shared()->getRunningScene()))
            if (!a->isClosed()) out.push_back(a);
        return out;
    }
    // Presses the confirm or the cancel button of the single open alert. The assertion inside
    // leaves just this helper when it fails, and the calling test goes on after it.
    void answerAlert(bool sure) {
        std::vector<MyAlertView*> open = alerts();
        ASSERT_EQ(open.size(), 1u);
        tapNode(sure ? open[0]->getConfirmButton() : open[0]->getCancelButton());
        stepFrames(2);
    }
    void closeAlerts() {
        // alerts() returns its own vector, so closing alerts cannot disturb the loop even if their
        // nodes leave the scene.
        for (MyAlertView* a : alerts()) a->closeAlertView();
        stepFrames(1);
    }
    // Taps the node with this name under root and gives the result two frames to appear. Like
    // answerAlert(), a failed assertion ends the helper and not the test.
    void tapNamed(engine::Node* root, const std::string& name) {
        engine::Node* n = findByName(root, name);
        ASSERT_NE(n, nullptr) << name;
        tapNode(n);
        stepFrames(2);
    }
    static std::string text(engine::Node* root, const std::string& name) { return textOf(findByName(root, name)); }

    engine::Size win;
};

// ---- the map --------------------------------------------------------------------------------

struct DragCase {
    // One drag from the window's centre by the vector "by", with the four edge gaps expected after
    // release. A negative gap means that the picture reaches beyond the window on that side, a
    // positive one that the window is bare there.
    std::string label;
    engine::Vec2 by;
    // The picture's edges against the window's after the drag and after the release.
    float gapLeft, gapRight, gapBottom, gapTop;
};
// Makes a failing case print its label instead of the raw bytes of the struct.
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.label; }

class MapDrag : public CountryWarScreens, public ::testing::WithParamInterface<DragCase> {};

// The picture's centre stands at most 5 points away from covering the window while dragged
// and slides back in 0.1 s to overlap every edge it left by 5 points.
TEST_P(MapDrag, KeepsTheWindowCoveredAndSlidesBackOnRelease) {
    const DragCase& c = GetParam();
    CountryWarMapLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    engine::Sprite* picture = map->picture;
    const float w = picture->getContentSize().width, h = picture->getContentSize().height;
    // Guards the setup: if the two halves did not add up to 600 + 400, the expected gaps would be
    // wrong for a reason that has nothing to do with dragging.
    ASSERT_EQ(w, 1000.f);
    const engine::Vec2 from(win.width / 2, win.height / 2);
    touchDown(from);
    // The finger travels in ten equal moves, as a real drag reports them. For FarRight that is 200
    // points each, far past the limit, so the clamp is hit early and must hold through the
    // remaining moves.
    for (int i = 1; i <= 10; ++i) touchMove(from + c.by * (static_cast<float>(i) / 10));
    const engine::Vec2 dragged = picture->getPosition();
    // Measured while the finger is still down: the picture may leave a bare strip of up to 5
    // points at an edge, but no more, on all four sides.
    const float left = dragged.x - w / 2, right = win.width - (dragged.x + w / 2);
    const float bottom = dragged.y - h / 2, top = win.height - (dragged.y + h / 2);
    EXPECT_LE(left, 5.f);
    EXPECT_LE(right, 5.f);
    EXPECT_LE(bottom, 5.f);
    EXPECT_LE(top, 5.f);
    touchUp(from + c.by);
    // Twice the time of the 0.1 s slide, so the position read next is the resting one.
    stepSeconds(0.2);
    const engine::Vec2 released = picture->getPosition();
    // For FarRight the centre comes to rest at x = 495: the left edge is at 495 - 500 = -5, and
    // the right gap is 320 - 995 = -675, the same as 320 - 1000 + 5.
    EXPECT_FLOAT_EQ(released.x - w / 2, c.gapLeft) << "left edge";
    EXPECT_FLOAT_EQ(win.width - (released.x + w / 2), c.gapRight) << "right edge";
    // For the sideways drags y stays at the start value 240, so the 500 high picture overlaps the
    // 480 high window by 10 at the bottom and 10 at the top. FarUp rests at y = 245, which gives
    // -5 and -15.
    EXPECT_FLOAT_EQ(released.y - h / 2, c.gapBottom) << "bottom edge";
    EXPECT_FLOAT_EQ(win.height - (released.y + h / 2), c.gapTop) << "top edge";
}

// Window 320 x 480 under the map of 1000 x 500 that starts at the own nation 900003.
INSTANTIATE_TEST_SUITE_P(Drags, MapDrag,
                         ::testing::Values(DragCase{"FarRight", {2000, 0}, -5, 320 - 1000 + 5, -10, -10},
                                           DragCase{"FarLeft", {-2000, 0}, 320 - 1000 + 5, -5, -10, -10},
                                           DragCase{"FarUp", {0, 2000}, -360, -320, -5, 480 - 500 + 5},
                                           DragCase{"FarDown", {0, -2000}, -360, -320, 480 - 500 + 5, -5}),
                         [](const ::testing::TestParamInfo<DragCase>& info) { return info.param.label; });

// The drag belongs to the finger that started it. Moves of another finger are dropped, and lifting
// that finger must not end the drag.
TEST_F(CountryWarScreens, SecondFingerDuringADragIsIgnored) {
    CountryWarMapLayer* map = openMap();
    const engine::Vec2 start = map->picture->getPosition();
    const engine::Vec2 at(win.width / 2, win.height / 2);
    touchDown(at, 0);
    touchDown(at + engine::Vec2(10, 0), 1);
    touchMove(at + engine::Vec2(60, 0), 1);
    EXPECT_EQ(map->picture->getPosition().x, start.x) << "the second finger moves nothing";
    touchUp(at + engine::Vec2(60, 0), 1);
    // The flag still stands after the second finger's release; without it, the first finger's next
    // move would have no effect.
    EXPECT_TRUE(map->dragging);
    touchMove(at + engine::Vec2(-30, 0), 0);
    // The picture follows by exactly the first finger's 30 points, measured from its own start, so
    // nothing of the second finger's 60 points has leaked in.
    EXPECT_EQ(map->picture->getPosition().x, start.x - 30);
    touchUp(at + engine::Vec2(-30, 0), 0);
    EXPECT_FALSE(map->dragging);
}

// The own nation and the picture centre expected for it when the map opens. The own id 0 stands
// for a player whose coalition holds no nation, and there the picture is simply centred.
struct PlaceCase {
    int own;
    float x, y;  // the centre in window units: W, H window, w 1000, h 500
};

// In the window of 320 x 480, nation 900001 puts the centre at x = 320 + 5 - 500 = -175, so the
// right edge lies at 325, 5 points outside the window, and y = 245 leaves the bottom edge at -5.
// Nations nearer the middle use offsets from the window's centre instead.
TEST_F(CountryWarScreens, StartsWithTheOwnNationInView) {
    const float W = win.width, H = win.height, w = 1000, h = 500;
    const std::vector<PlaceCase> cases = {
        {900001, W + 5 - w / 2, h / 2 - 5},         {900002, W / 2 + 0.28f * w, h / 2 - 5},
        {900003, W / 2 - 0.02f * w, H / 2},         {900004, W / 2 - 0.22f * w, H + 5 - h / 2},
        {900005, W / 2 + 0.22f * w, H + 5 - h / 2}, {900006, W / 2 - 20, H / 2 - 40},
        {900007, W / 2 - 70, H / 2 - 40},           {0, W / 2, H / 2}};
    for (const PlaceCase& c : cases) {
        MapReply r = standardMap();
        // Server, coalition and name are rewritten for the whole list, so exactly one nation
        // matches the own coalition. With the own id 0 none matches, and the model must then
        // report 0.
        for (Nation& n : r.nations) {
            const bool own = n.id == std::to_string(c.own);
            n.server = own ? "s_12" : "s_2";
            n.coalition = own ? 77 : 1;
            n.name = own ? "Iron" : "Other";
        }
        CountryWarMapLayer* map = openMap(r);
        ASSERT_EQ(war->ownCountryId, c.own);
        EXPECT_FLOAT_EQ(map->picture->getPositionX(), c.x) << c.own;
        EXPECT_FLOAT_EQ(map->picture->getPositionY(), c.y) << c.own;
        // The map is closed before the next case, so every case reads the start position of a
        // newly opened screen and not of one that was already moved.
        hub->closeScreenChildrens();
        stepFrames(1);
    }
}

TEST_F(CountryWarScreens, NationsShowTheirHolderAllyAttackAndDefencePeriod) {
    CountryWarMapLayer* map = openMap();
    // The holder reads as the server's number in brackets and then the coalition name: "s_2"
    // becomes "[2]". A nation without holder shows text 51080 instead.
    EXPECT_EQ(text(map, "holder900001"), "[2]Bears");
    EXPECT_EQ(text(map, "holder900006"), "T51080");
    EXPECT_NE(findByName(map, "ally900005"), nullptr);
    EXPECT_EQ(findByName(map, "ally900001"), nullptr);
    EXPECT_NE(findByName(map, "attack900004"), nullptr);
    EXPECT_EQ(findByName(map, "attack900001"), nullptr);
    // The defence period counts down on the nation, from the first tick inside the build.
    engine::Node* period = findByName(map, "defence900002");
    ASSERT_NE(period, nullptr);
    EXPECT_TRUE(period->isVisible());
    EXPECT_EQ(text(period, "time"), "T51085" + std::string(TMStringFromSecondsClockStyle(119)));
    // Slightly more than a second, so that one tick has surely fired. The later waits of n + 0.01
    // seconds do the same for n ticks.
    stepSeconds(1.01);
    EXPECT_EQ(text(period, "time"), "T51085" + std::string(TMStringFromSecondsClockStyle(118)));
    // The defence label is present on nations without a period too, but hidden. Checks on it must
    // therefore ask for visibility and not for existence.
    EXPECT_FALSE(findByName(map, "defence900001")->isVisible());
    // The free nation shows no ally mark even when it is allied.
    MapReply r = standardMap();
    // Index 5 is 900006, the nation without a holder.
    r.nations[5].ally = 1;
    hub->closeScreenChildrens();
    map = openMap(r);
    EXPECT_EQ(findByName(map, "ally900006"), nullptr);
}

// A declaration (290) rebuilds the picture from the model where the player left it.
TEST_F(CountryWarScreens, TheMapIsRebuiltWhereItStands) {
    CountryWarMapLayer* map = openMap();
    const engine::Vec2 at(win.width / 2, win.height / 2);
    drag(at, at + engine::Vec2(-100, 30));
    // The picture overlaps the window by just 10 points at the bottom, so the 30 points upward go
    // past the limit and the release starts a slide. The position is noted after the slide has
    // ended, or it would still be changing during the rebuild.
    stepSeconds(0.3);
    const engine::Vec2 stands = map->picture->getPosition();
    // The model is changed directly and no reply is sent, so the new holder name can appear only
    // if the handler of the message reads the model again.
    war->mapBaseJson[0]["coalitionName"] = "Wolves";
    TMMessageManager::shared()->postMessage(kt::msg::kWarDeclared);
    stepFrames(1);
    EXPECT_EQ(map->picture->getPosition().x, stands.x);
    EXPECT_EQ(map->picture->getPosition().y, stands.y);
    EXPECT_EQ(text(map, "holder900001"), "[2]Wolves");
    EXPECT_NE(findByName(map, "rules"), nullptr);
    EXPECT_NE(findByName(map, "collect"), nullptr);
    // The new nations' defence periods count on from the model, on the new labels.
    for (int second = 0; second < 2; ++second) {
        // The label is looked up again after each tick because the rebuild replaced the nation
        // nodes. Comparing it with the model's own count shows that label and model run on
        // together.
        stepSeconds(1.01);
        engine::Node* period = findByName(map, "defence900002");
        ASSERT_NE(period, nullptr);
        EXPECT_TRUE(period->isVisible());
        const int left = war->defenceSecondsLeft(900002);
        EXPECT_EQ(text(period, "time"), "T51085" + std::string(TMStringFromSecondsClockStyle(left))) << second;
    }
}

TEST_F(CountryWarScreens, ATapOnANationAsksForItsDetail) {
    CountryWarMapLayer* map = openMap();
    // The log is created after the map is open, so it holds what the tap sends and none of the
    // opening traffic.
    SentFrames sent;
    tapNode(findByName(map, "nation900003"));
    stepFrames(1);
    EXPECT_EQ(intsOf(sent, "5b", 1), (std::vector<std::vector<int>>{{kOwn}}));
    EXPECT_EQ(war->selectedCountryId, kOwn);
}

// The two buttons need both conditions: duty master or vice master, and a nation held by the own
// coalition. Failing either one removes both buttons and stops the collect countdown as well.
TEST_F(CountryWarScreens, CollectAndAbandonAreForOfficersOfAHoldingCoalition) {
    struct Case {
        int duty;
        bool holds;
        bool buttons;
    };
    for (const Case& c : {Case{kDutyMaster, true, true}, Case{kDutyViceMaster, true, true},
                          Case{kDutyCaptain, true, false}, Case{kDutyMaster, false, false}}) {
        setDuty(c.duty);
        MapReply r = standardMap();
        // Same coalition id and name on another server. A holder counts as the own coalition only
        // if the server matches too, so the id 77 alone is not enough.
        if (!c.holds) r.nations[2] = {"900003", "s_3", 77, "Iron"};
        CountryWarMapLayer* map = openMap(r);
        EXPECT_EQ(findByName(map, "collect") != nullptr, c.buttons) << c.duty << c.holds;
        EXPECT_EQ(findByName(map, "abandon") != nullptr, c.buttons) << c.duty << c.holds;
        const int before = war->collectSecondsLeft;
        stepSeconds(1.01);
        if (!c.buttons) EXPECT_EQ(war->collectSecondsLeft, before) << "no collect countdown";
        hub->closeScreenChildrens();
        stepFrames(1);
    }
}

TEST_F(CountryWarScreens, CollectWaitsForItsCountdownAndAbandonAsksFirst) {
    MapReply r = standardMap();
    // Two seconds are sent and the first tick runs while the map is built, so the label starts at
    // 1. The button opens when the count reaches 0.
    r.collect = 2;
    CountryWarMapLayer* map = openMap(r);
    auto* collect = dynamic_cast<TMButton*>(findByName(map, "collect"));
    ASSERT_NE(collect, nullptr);
    EXPECT_FALSE(collect->isTouchEnabled());
    EXPECT_EQ(text(map, "collectTime"), TMStringFromSecondsClockStyle(1));
    stepSeconds(2.01);
    // The button is fetched by name again after the wait, so the check looks at the node that is
    // on the map now.
    collect = dynamic_cast<TMButton*>(findByName(map, "collect"));
    EXPECT_TRUE(collect->isTouchEnabled());
    EXPECT_FALSE(findByName(map, "collectTime")->isVisible());
    SentFrames sent;
    tapNode(collect);
    stepFrames(1);
    tapNamed(map, "abandon");
    answerAlert(false);
    // Collect goes out at once without an alert, which gives "5j". The cancelled abandon must add
    // nothing; the confirmed one below adds "5i".
    EXPECT_EQ(sent.codes(), (std::vector<std::string>{"5j"})) << "cancel sends nothing";
    tapNamed(map, "abandon");
    answerAlert(true);
    EXPECT_EQ(sent.codes(), (std::vector<std::string>{"5j", "5i"}));
}

// With no seconds left there is nothing to count down, so the button has to be enabled by the
// build itself and must not wait for a later tick.
TEST_F(CountryWarScreens, CollectAtZeroIsOpenAtOnce) {
    MapReply r = standardMap();
    r.collect = 0;
    CountryWarMapLayer* map = openMap(r);
    EXPECT_TRUE(dynamic_cast<TMButton*>(findByName(map, "collect"))->isTouchEnabled());
    EXPECT_FALSE(findByName(map, "collectTime")->isVisible());
}

TEST_F(CountryWarScreens, EffectAndWarTargetLines) {
    MapReply r = standardMap();
    r.target = "900001";
    r.effect = 2;
    // Three seconds become 2 through the tick during the build, the value expected in the line
    // below. Waiting 3.01 seconds runs past the end, and the count has to stop at 0 and not go
    // negative.
    r.effectSeconds = 3;
    CountryWarMapLayer* map = openMap(r);
    // Nation 900002's effect values [1, 2]: the second, as it is not 0.
    EXPECT_EQ(text(map, "effectLine"), "Effect 2" + std::string(TMStringFromSecondsClockStyle(2)));
    EXPECT_TRUE(findByName(map, "target")->isVisible());
    // The target is sent as an id and shown by the nation's own name, "Ash" for 900001, not by its
    // holder, "Bears".
    EXPECT_EQ(text(map, "targetLine"), "T51086Ash");
    stepSeconds(3.01);
    EXPECT_FALSE(findByName(map, "effect")->isVisible());
    EXPECT_EQ(war->effectSecondsLeft, 0);
}

// Phase 1 is the national war and phase 2 the normal war, each with its own countdown text and
// closing toast. The end must be announced once, although the countdown and the closing overlap.
TEST_F(CountryWarScreens, ThePhaseEndShowsOneToastAndClosesTheMap) {
    for (int phase : {1, 2}) {
        MapReply r = standardMap();
        r.phase = phase;
        r.phaseSeconds = 2;
        CountryWarMapLayer* map = openMap(r);
        // Unlike the defence, collect and effect times, the phase time still shows the full 2
        // seconds after opening; its first decrement comes with the next tick.
        EXPECT_EQ(text(map, "phase"),
                  (phase == 1 ? "T51127" : "T51126") + std::string(TMStringFromSecondsClockStyle(2)));
        shell.clear();
        PostLog posted;
        stepSeconds(1.01);
        EXPECT_EQ(text(map, "phase"),
                  (phase == 1 ? "T51127" : "T51126") + std::string(TMStringFromSecondsClockStyle(1)));
        // Much longer than the second that is left, so a toast or message repeated by further
        // ticks would be caught by the exact checks that follow.
        stepSeconds(4);
        EXPECT_EQ(shell.toasts, (std::vector<std::string>{phase == 1 ? "T51128" : "T51132"}));
        EXPECT_EQ(std::count(posted.ids.begin(), posted.ids.end(), kt::msg::kCountryWarViewsEnd), 1);
        EXPECT_EQ(screenOf<CountryWarMapLayer>(), nullptr);
    }
}

TEST_F(CountryWarScreens, ASecondListOpensNoSecondAttackScreen) {
    openMap();
    war->selectedCountryId = 900001;
    // One stronghold without cards: name, level 20, no cards. Then come an empty list of takers
    // and 300 seconds until the attack ends.
    const Bytes list = Wire().i32(1).i32(0).str("Guard").i32(20).i32(0).i32(0).i32(300).bytes;
    reply("5d", 0, list);
    stepFrames(2);
    EXPECT_EQ(screensOf<CountryAtkSoldiers>(), 1);
    // Both kinds of list arrive while the screen is open, the national one (5d) and the normal one
    // (5s). Each has to be taken by the open screen instead of pushing a second one.
    reply("5d", 0, list);
    reply("5s", 0, Wire().i32(300).i32(0).i32(0).bytes);
    stepFrames(2);
    EXPECT_EQ(screensOf<CountryAtkSoldiers>(), 1);
    EXPECT_TRUE(war->atkSoldiersOpen);
    tapNode(screenOf<CountryAtkSoldiers>()->closeBtn);
    stepFrames(3);
    EXPECT_EQ(screensOf<CountryAtkSoldiers>(), 0);
    // The flag in the model has to fall together with the screen; closing by the button and
    // closing by countdown both clear it.
    EXPECT_FALSE(war->atkSoldiersOpen);
    // A list whose attack ends within the second opens nothing and says so.
    shell.toasts.clear();
    reply("5d", 0, Wire().i32(0).i32(0).i32(1).bytes);
    stepFrames(2);
    EXPECT_EQ(screensOf<CountryAtkSoldiers>(), 0);
    EXPECT_FALSE(war->atkSoldiersOpen);
    EXPECT_EQ(shell.toasts, std::vector<std::string>{"T51110"});
}

TEST_F(CountryWarScreens, TheRulesListTheNationsInSlotOrder) {
    CountryWarMapLayer* map = openMap();
    tapNamed(map, "rules");
    stepSeconds(0.5);
    ASSERT_NE(screenOf<CountryWarMapLayer>(), nullptr);
    CountryWarReadMe* rules = popupOf<CountryWarReadMe>();
    ASSERT_NE(rules, nullptr);
    engine::Node* table = findByName(rules, "nationTable");
    EXPECT_EQ(text(findByName(table, "header"), "col0"), "T51389");
    std::vector<std::string> names;
    // The loop looks one row further than the seven nations and skips indexes without a row, so a
    // surplus row would appear as an extra name and fail the comparison.
    for (int i = 0; i < 8; ++i) {
        engine::Node* row = findByName(table, "row" + std::to_string(i));
        if (row) names.push_back(text(row, "col0") + "/" + text(row, "col1") + "/" + text(row, "col2"));
    }
    // The order is by slot and not by id: "Ash" is nation 900001 and still comes fifth.
    EXPECT_EQ(names, (std::vector<std::string>{"Elm/5/500", "Birch/7/200", "Cedar/0/300", "Dune/5/400", "Ash/6/100",
                                               "Fjord/5/600", "Glen/5/700"}));
    EXPECT_NE(findByName(rules, "rule51151"), nullptr);
    // A tap on the panel closes it; it sends nothing and leaves the map as it was.
    const engine::Vec2 stands = map->picture->getPosition();
    SentFrames sent;
    tapNode(rules->panel);
    stepSeconds(0.5);
    EXPECT_EQ(popupOf<CountryWarReadMe>(), nullptr);
    EXPECT_TRUE(sent.codes().empty());
    EXPECT_EQ(map->picture->getPosition().x, stands.x);
    EXPECT_EQ(screenOf<CountryWarMapLayer>(), map);
}

// ---- the nation detail ----------------------------------------------------------------------

struct DetailCase {
    std::string label;
    int nation;
    std::string server;
    int coalition;
    std::string name;
    int duty;
    std::vector<std::string> buttons;  // of defence, attack, group, disband
    std::string holder;
};
void PrintTo(const DetailCase& c, std::ostream* os) { *os << c.label; }

class DetailButtons : public CountryWarScreens, public ::testing::WithParamInterface<DetailCase> {};

// The own nation offers defence whatever the duty. Another nation offers attack, and an officer
// also gets group or, for an ally, disband. A coalition id of 0 counts as free even when server
// and name are filled in, so NoCoalitionId shows no alliance button.
TEST_P(DetailButtons, FollowTheHolderAndTheDuty) {
    const DetailCase& c = GetParam();
    setDuty(c.duty);
    openMap();
    CountryDescription* detail = openDetail(c.nation, c.server, c.coalition, c.name);
    ASSERT_NE(detail, nullptr);
    std::vector<std::string> shown;
    for (const char* b : {"defence", "attack", "group", "disband"})
        if (findByName(detail, b)) shown.push_back(b);
    EXPECT_EQ(shown, c.buttons);
    EXPECT_EQ(text(detail, "holder"), c.holder);
    if (engine::Node* attack = findByName(detail, "attack")) {
        const float pw = detail->bg->getContentSize().width;
        // Attack shares the panel with a second button at 0.28 of the width and stands in the
        // middle when it is alone: on a panel 280 wide that is 78.4 against 140.
        EXPECT_FLOAT_EQ(attack->getPositionX(), c.buttons.size() == 2 ? 0.28f * pw : 0.5f * pw);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Nations, DetailButtons,
    ::testing::Values(
        DetailCase{"OwnForTheMaster", kOwn, "s_12", 77, "Iron", kDutyMaster, {"defence"}, "T51076[12]Iron"},
        DetailCase{"OwnForAMember", kOwn, "s_12", 77, "Iron", kDutyMember, {"defence"}, "T51076[12]Iron"},
        DetailCase{"HeldForTheMaster", 900001, "s_2", 302, "Bears", kDutyMaster, {"attack", "group"}, "T51076[2]Bears"},
        DetailCase{
            "AlliedForTheVice", 900005, "s_12", 307, "Lynx", kDutyViceMaster, {"attack", "disband"}, "T51076[12]Lynx"},
        DetailCase{"HeldForAMember", 900001, "s_2", 302, "Bears", kDutyMember, {"attack"}, "T51076[2]Bears"},
        DetailCase{"FreeForTheMaster", 900006, "", 0, "", kDutyMaster, {"attack"}, "T51076T51089"},
        DetailCase{"NoCoalitionId", 900001, "s_2", 0, "Bears", kDutyMaster, {"attack"}, "T51076T51089"}),
    [](const ::testing::TestParamInfo<DetailCase>& info) { return info.param.label; });

TEST_F(CountryWarScreens, DetailShowsResourcesLessTheProtectedPartAndThePicture) {
    openMap();
    CountryDescription* detail = openDetail(900001, "s_2", 302, "Bears");
    EXPECT_EQ(text(detail, "resource"), "T51077" + std::to_string(5000 - 1000));
    // Text 51078 followed directly by the income of 100.
    EXPECT_EQ(text(detail, "income"), "T51078100");
    EXPECT_NE(findByPicture(detail, "shuizhiguo.png"), nullptr);
    tapNamed(detail, "close");
    stepSeconds(0.5);
    EXPECT_EQ(popupOf<CountryDescription>(), nullptr);
}

// The situation before the tap on attack and everything it may cause: frames, toasts, one alert,
// the help screen. Fields left empty are checked as well, so a case fails if a second way is taken
// besides the expected one.
struct AttackCase {
    std::string label;
    int nation;
    int target;
    int phase;
    int duty;
    std::vector<std::pair<std::string, int>> engaged;
    std::vector<std::string> sent;
    std::vector<std::string> toasts;
    std::string alert;  // tag|text of the alert left open
    bool helpScreen = false;
};
void PrintTo(const AttackCase& c, std::ostream* os) { *os << c.label; }

class AttackDecision : public CountryWarScreens, public ::testing::WithParamInterface<AttackCase> {};

// The checks are made in a fixed order. A running defence period refuses first, even with
// coalitions engaged; then engaged coalitions lead to the help screen; after that the war target
// decides. A new condition in the attack code has to be placed with this order in mind.
TEST_P(AttackDecision, ChoosesOneWay) {
    const AttackCase& c = GetParam();
    setDuty(c.duty);
    MapReply r = standardMap();
    r.target = c.target ? std::to_string(c.target) : "";
    r.phase = c.phase;
    openMap(r);
    CountryDescription* detail = openDetail(c.nation, "s_2", 302, "Bears", c.engaged);
    ASSERT_NE(detail, nullptr);
    // Toasts from opening the map or the detail are dropped, so the list compared below comes from
    // the tap alone.
    shell.clear();
    SentFrames sent;
    tapNamed(detail, "attack");
    stepSeconds(0.5);
    EXPECT_EQ(sent.codes(), c.sent);
    EXPECT_EQ(shell.toasts, c.toasts);
    std::vector<std::string> open;
    // Tag and first message are joined by a bar, so an alert without a tag, like the one a member
    // gets, begins with the bar.
    for (MyAlertView* a : alerts()) open.push_back(a->alertTag + "|" + a->getMessages().front());
    EXPECT_EQ(open, c.alert.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.alert});
    EXPECT_EQ(popupOf<CountryDescription>() != nullptr, !c.alert.empty()) << "open only under its alert";
    EXPECT_EQ(screenOf<CountryWarHelpAtkLayer>() != nullptr, c.helpScreen);
    // The normal war's request names the attacked nation first and the side fought for second. On
    // the own target that side is the own nation.
    if (c.sent == std::vector<std::string>{"5s"})
        EXPECT_EQ(intsOf(sent, "5s", 2), (std::vector<std::vector<int>>{{c.nation, kOwn}}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AttackDecision,
    ::testing::Values(
        AttackCase{"DefencePeriodComesFirst", 900002, 0, 1, kDutyMaster, {{"s_2", 302}}, {}, {"T51111"}, ""},
        AttackCase{"CoalitionsToHelp", 900001, 0, 2, kDutyMember, {{"s_2", 302}}, {}, {}, "", true},
        AttackCase{"NoTargetTheMasterDeclares", 900001, 0, 1, kDutyMaster, {}, {}, {}, "atkCountry|T51098 200"},
        AttackCase{"NoTargetAMemberIsTold", 900001, 0, 1, kDutyMember, {}, {}, {}, "|T51099"},
        AttackCase{"OwnTargetNationalWar", 900001, 900001, 1, kDutyMember, {}, {"5d"}, {}, ""},
        AttackCase{"OwnTargetNormalWar", 900001, 900001, 2, kDutyMember, {}, {"5s"}, {}, ""},
        AttackCase{"AnotherTarget", 900001, 900007, 1, kDutyMaster, {}, {}, {"T51107 Glen"}, ""}),
    [](const ::testing::TestParamInfo<AttackCase>& info) { return info.param.label; });

// The defence period the map counted down is the one the attack checks: while it runs the
// attack is refused, once the map has counted it out the attack goes on.
TEST_F(CountryWarScreens, TheAttackChecksTheDefencePeriodAsTheMapCountedIt) {
    MapReply r = standardMap();
    r.nations[1].defence = 3;  // 900002; the build's first tick counts one second
    CountryWarMapLayer* map = openMap(r);
    // Opens a new detail for each try, because a refused attack closes it, and reports whether the
    // toast 51111 was the one answer.
    auto attackRefused = [&] {
        CountryDescription* detail = openDetail(900002, "s_3", 304, "Stags");
        if (!detail) return false;
        shell.clear();
        tapNamed(detail, "attack");
        stepFrames(1);
        return shell.toasts == std::vector<std::string>{"T51111"};
    };
    // Three seconds were sent and the build's tick took one, so the model must hold 2. If the map
    // counted a copy of its own, the model would still say 3.
    EXPECT_EQ(war->defenceSecondsLeft(900002), 2);
    EXPECT_TRUE(attackRefused());
    stepSeconds(2.01);
    EXPECT_EQ(war->defenceSecondsLeft(900002), 0);
    EXPECT_EQ(war->defenceSecondsLeft(900001), 0) << "a nation without a period stays without";
    EXPECT_EQ(text(findByName(map, "defence900002"), "time"), "T51085" + std::string(TMStringFromSecondsClockStyle(0)));
    EXPECT_FALSE(attackRefused());
}

TEST_F(CountryWarScreens, ADeclarationNeedsTheWholeCost) {
    openMap();
    // The two stocks stand on either side of the cost of 200: with 199 the declaration is refused
    // with a toast, with exactly 200 it is sent as "5c".
    for (int stock : {199, 200}) {
        m->coalitionInfo["factionTotalRes"] = stock;
        CountryDescription* detail = openDetail(900001, "s_2", 302, "Bears");
        shell.clear();
        SentFrames sent;
        tapNamed(detail, "attack");
        // The alert is shown for either stock; the cost is checked after the confirmation. The
        // detail closes in both cases.
        answerAlert(true);
        stepSeconds(0.5);
        EXPECT_EQ(sent.codes(), stock < 200 ? std::vector<std::string>{} : std::vector<std::string>{"5c"}) << stock;
        EXPECT_EQ(shell.toasts, stock < 200 ? std::vector<std::string>{"T51106 200"} : std::vector<std::string>{});
        EXPECT_EQ(popupOf<CountryDescription>(), nullptr);
    }
    CountryDescription* detail = openDetail(900001, "s_2", 302, "Bears");
    SentFrames sent;
    tapNamed(detail, "attack");
    answerAlert(false);
    stepSeconds(0.5);
    EXPECT_TRUE(sent.codes().empty()) << "cancel sends nothing";
    EXPECT_EQ(popupOf<CountryDescription>(), nullptr) << "and closes";
}

TEST_F(CountryWarScreens, AllianceButtonsAskThenSend) {
    openMap();
    SentFrames sent;
    // Both changes to an alliance ask first. Group sends "5l" and disband "5o", each with the id
    // of the nation shown in the detail.
    tapNamed(openDetail(900001, "s_2", 302, "Bears"), "group");
    answerAlert(true);
    tapNamed(openDetail(900005, "s_12", 307, "Lynx"), "disband");
    answerAlert(true);
    EXPECT_EQ(intsOf(sent, "5l", 1), (std::vector<std::vector<int>>{{900001}}));
    EXPECT_EQ(intsOf(sent, "5o", 1), (std::vector<std::vector<int>>{{900005}}));
}

// ---- the attack screen ----------------------------------------------------------------------

Bytes strongholds(const std::vector<std::string>& takers, int seconds, std::vector<int> cards = {0, 10101}) {
    // Builds a "5d" reply with one stronghold per entry of takers, named Guard1, Guard2 and so on,
    // with levels from 20 upward and the same cards for each.
    Wire w;
    w.i32(static_cast<int32_t>(takers.size()));
    for (size_t i = 0; i < takers.size(); ++i) {
        w.i32(0)
            .str("Guard" + std::to_string(i + 1))
            .i32(20 + static_cast<int>(i))
            .i32(static_cast<int32_t>(cards.size()));
        for (int c : cards) w.i32(c);
    }
    // The takers follow as a list of their own after all strongholds, matched by index. An empty
    // string marks a stronghold that nobody has taken; the remaining seconds close the message.
    w.i32(static_cast<int32_t>(takers.size()));
    for (const std::string& t : takers) w.str(t);
    return w.i32(seconds).bytes;
}

TEST_F(CountryWarScreens, StrongholdsShowTakersAndProgressAndFightInMode600) {
    MapReply r = standardMap();
    r.target = "900001";
    openMap(r);
    war->selectedCountryId = 900001;
    reply("5d", 0, strongholds({"", "Ann", "", "", "", "", ""}, 100));
    stepFrames(2);
    CountryAtkSoldiers* atk = screenOf<CountryAtkSoldiers>();
    ASSERT_NE(atk, nullptr);
    EXPECT_EQ(atk->rows.size(), 7u);
    // The second number is how many are needed, just over half: 7 / 2 + 1 = 4 in whole numbers.
    // Two strongholds need 2, and the six places of a normal war need 4.
    EXPECT_EQ(text(atk, "progress"), "T51325: 1/4");
    engine::Node* taken = atk->rows[1];
    EXPECT_EQ(text(taken, "taker"), "Ann");
    EXPECT_TRUE(findByName(taken, "stamp")->isVisible());
    EXPECT_FALSE(findByName(taken, "fight")->isVisible());
    engine::Node* free = atk->rows[0];
    EXPECT_EQ(findByName(free, "face0"), nullptr) << "a zero card leaves its slot empty";
    EXPECT_NE(findByName(free, "face1"), nullptr);
    EXPECT_EQ(text(free, "name"), "Guard1");
    EXPECT_EQ(text(free, "level"), "LV: 20");
    SentFrames sent;
    tapNode(findByName(atk->rows[2], "fight"));
    stepFrames(1);
    // The frame carries the nation and the row's index counted from 0, so the third row sends 2
    // although its guard is called Guard3.
    EXPECT_EQ(intsOf(sent, "5e", 2), (std::vector<std::vector<int>>{{900001, 2}}));
    EXPECT_EQ(GameLayer::instance()->battleMode, 600);
    EXPECT_NE(findByName(atk, "retreat"), nullptr) << "the own war target can be given up";
}

TEST_F(CountryWarScreens, NormalWarRowsArePositionsOfAnyPhaseButOne) {
    // Phase 0 is run beside phase 2 because the screen asks whether the phase is 1 and treats the
    // other values as normal war.
    for (int phase : {0, 2}) {
        MapReply r = standardMap();
        r.phase = phase;
        r.target = "900007";
        openMap(r);
        war->selectedCountryId = 900001;
        war->helpCountryId = 900005;
        // Position 0 taken by a player of 900005; position 2 defended by a player of 900002.
        Wire w;
        // The "5s" reply starts with the seconds, then the taken positions with position, nation
        // and name. The defenders on the next line add a level and their cards. Positions that
        // appear in neither list are left out of the message.
        w.i32(50).i32(1).i32(0).ints({0, 900005}).str("Ann");
        w.i32(1).i32(0).ints({2, 900002}).str("Bo").i32(31).i32(1).i32(10101);
        reply("5s", 0, w.bytes);
        stepFrames(2);
        CountryAtkSoldiers* atk = screenOf<CountryAtkSoldiers>();
        ASSERT_NE(atk, nullptr) << phase;
        // The number of rows comes from the nation and not from the reply, which mentions just two
        // positions. The rows it leaves out still need a fight button, as the tap on row 1 shows.
        EXPECT_EQ(atk->rows.size(), 6u) << "the nation's six places";
        EXPECT_EQ(text(atk, "progress"), "T51325: 1/4");
        EXPECT_EQ(text(atk->rows[0], "taker"), "Ann");
        EXPECT_EQ(text(atk->rows[0], "takerNation"), "\xE4\xBA\x94");
        EXPECT_EQ(text(atk->rows[2], "name"), "Bo");
        EXPECT_EQ(text(atk->rows[2], "nation"), "\xE4\xBA\x8C");
        EXPECT_EQ(findByName(atk->rows[1], "name"), nullptr) << "a position without defender shows its number";
        EXPECT_EQ(findByName(atk, "retreat"), nullptr) << "helping another's attack gives no retreat";
        SentFrames sent;
        tapNode(findByName(atk->rows[1], "fight"));
        stepFrames(1);
        // Nation, position and the side fought for. Here the target is another nation, so the side
        // is the helped one, 900005.
        EXPECT_EQ(intsOf(sent, "5t", 3), (std::vector<std::vector<int>>{{900001, 1, 900005}}));
        hub->closeScreenChildrens();
        stepFrames(2);
    }
}

TEST_F(CountryWarScreens, AttackOnTheOwnTargetFightsOnTheOwnSide) {
    MapReply r = standardMap();
    r.phase = 2;
    r.target = "900001";
    openMap(r);
    war->selectedCountryId = 900001;
    // A nation to help is still set from before. Since the attacked nation is the own war target,
    // the frame must name the own nation and ignore this value.
    war->helpCountryId = 900005;
    reply("5s", 0, Wire().i32(50).i32(0).i32(0).bytes);
    stepFrames(2);
    SentFrames sent;
    tapNode(findByName(screenOf<CountryAtkSoldiers>()->rows[0], "fight"));
    stepFrames(1);
    EXPECT_EQ(intsOf(sent, "5t", 3), (std::vector<std::vector<int>>{{900001, 0, kOwn}}));
}

TEST_F(CountryWarScreens, TheCountdownRestartsOnANewListAndClosesAtZero) {
    openMap();
    war->selectedCountryId = 900001;
    reply("5d", 0, strongholds({"", ""}, 5));
    stepFrames(2);
    CountryAtkSoldiers* atk = screenOf<CountryAtkSoldiers>();
    // Five seconds were sent and the first tick has already taken one. After 2.01 seconds more the
    // model is at 2, and the new list restarts the count at 10, shown as 9.
    EXPECT_EQ(text(atk, "time"), "T51392:  " + std::string(TMStringFromSecondsClockStyle(4)));
    stepSeconds(2.01);
    EXPECT_EQ(war->atkSecondsLeft, 2);
    reply("5d", 0, strongholds({"Ann", ""}, 10));
    stepFrames(1);
    // The same pointer is read before and after the second list, so this also shows that the open
    // screen was updated in place and not replaced.
    EXPECT_EQ(text(atk, "time"), "T51392:  " + std::string(TMStringFromSecondsClockStyle(9)));
    EXPECT_EQ(text(atk, "progress"), "T51325: 1/2");
    SentFrames sent;
    stepSeconds(9.5);
    EXPECT_EQ(screenOf<CountryAtkSoldiers>(), nullptr);
    EXPECT_FALSE(war->atkSoldiersOpen);
    // Running out of time closes the screen locally, without a request to the server.
    EXPECT_TRUE(sent.codes().empty());
}

// Both duties see the button and get an alert, but with different tags. Confirming sends "5h" for
// the master, while for a member it just closes the notice.
TEST_F(CountryWarScreens, RetreatAsksAnOfficerAndTellsAMember) {
    MapReply r = standardMap();
    r.target = "900001";
    for (int duty : {kDutyMember, kDutyMaster}) {
        setDuty(duty);
        openMap(r);
        war->selectedCountryId = 900001;
        reply("5d", 0, strongholds({""}, 100));
        stepFrames(2);
        SentFrames sent;
        tapNamed(screenOf<CountryAtkSoldiers>(), "retreat");
        ASSERT_EQ(alerts().size(), 1u);
        EXPECT_EQ(alerts()[0]->alertTag, duty == kDutyMaster ? "50646" : "50647");
        answerAlert(true);
        EXPECT_EQ(sent.codes(), duty == kDutyMaster ? std::vector<std::string>{"5h"} : std::vector<std::string>{});
        hub->closeScreenChildrens();
        stepFrames(2);
    }
}

// ---- defence and choosing -------------------------------------------------------------------

Bytes defenders(const std::vector<std::vector<int>>& rows) {  // id, level, duty, pos; name "M<id>", hero 10101
    Wire w;
    // On the wire each defender is id, name, level, the card count with its card, then duty and
    // position. Position -1 stands for a member without a place.
    w.i32(static_cast<int32_t>(rows.size()));
    for (const auto& d : rows)
        w.i32(0).i32(d[0]).str("M" + std::to_string(d[0])).i32(d[1]).i32(1).i32(10101).ints({d[2], d[3]});
    return w.bytes;
}

TEST_F(CountryWarScreens, DefenceRowsFollowTheModeOfTheirRedraw) {
    openMap();
    // The own nation is moved by hand, so the detail opened for 900004 gets the defence button and
    // the list gets five places.
    war->ownCountryId = 900004;  // five places
    CountryDescription* detail = openDetail(900004, "s_12", 77, "Iron");
    SentFrames sent;
    tapNamed(detail, "defence");
    CountryDefLayer* def = screenOf<CountryDefLayer>();
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(sent.codes(), (std::vector<std::string>{"5f"}));
    EXPECT_EQ(findByName(def, "list"), nullptr) << "drawn on the reply";
    // The normal button while "5f" is pending: the national reply draws the normal rows.
    reply("5p", 0, Wire().i32(1).i32(0).ints({1, 900002}).str("s_3").i32(9).str("Zed").i32(12).bytes);
    // The tap changes the mode at once, while the rows are drawn on the next reply of either kind.
    // The pending "5f" therefore draws normal rows, filled from the "5p" list already in the
    // model.
    tapNamed(def, "normalMode");
    EXPECT_EQ(sent.codes(), (std::vector<std::string>{"5f", "5p"}));
    reply("5f", 0, defenders({{11, 30, 4, 0}, {12, 0, 1, 0}}));
    stepFrames(1);
    engine::Node* list = findByName(def, "list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(text(findByName(list, "row1"), "name"), "Zed");
    EXPECT_EQ(text(findByName(list, "row1"), "nation"), "\xE4\xBA\x8C");
    // Position 0 is not in the "5p" list. The national reply did name M11 for it, so "Empty"
    // proves that no national data has slipped into the normal rows.
    EXPECT_EQ(text(findByName(list, "row0"), "name"), "Empty");
    EXPECT_NE(findByPicture(def, "putongzhanfangwubiaoti.png"), nullptr);
    // National rows: the first entry of a position wins; an empty one is grey, "Empty", no level.
    tapNamed(def, "nationalMode");
    reply("5f", 0, defenders({{11, 30, 4, 0}, {12, 0, 1, 0}}));
    stepFrames(1);
    list = findByName(def, "list");
    // M11 and M12 both claim position 0, and the earlier entry keeps it.
    EXPECT_EQ(text(findByName(list, "row0"), "name"), "M11");
    EXPECT_EQ(text(findByName(list, "row0"), "level"), "Lv: 30");
    // Text 51325 followed by the position counted from 1, so row 0 ends in 1.
    EXPECT_EQ(text(findByName(list, "row0"), "number"), "T513251");
    EXPECT_EQ(text(findByName(list, "row1"), "name"), "Empty");
    EXPECT_EQ(findByName(findByName(list, "row1"), "level"), nullptr);
    EXPECT_EQ(dynamic_cast<engine::LabelTTF*>(findByName(findByName(list, "row1"), "number"))->getColor(),
              engine::Color3B(166, 166, 166));
    SentFrames views;
    tapNode(findByName(findByName(list, "row1"), "view"));
    stepFrames(1);
    EXPECT_EQ(alerts().size(), 1u) << "an empty position has no squad";
    // The notice has to go before the next tap, which is meant for the list beneath it.
    closeAlerts();
    tapNode(findByName(findByName(list, "row0"), "view"));
    stepFrames(1);
    EXPECT_EQ(views.codes(), (std::vector<std::string>{"ct"}));
}

TEST_F(CountryWarScreens, ChoosingADefenderPerMode) {
    openMap();
    war->selectedCountryId = 900004;
    war->ownCountryId = 900004;
    hub->addScreenUiChild(CountryDefLayer::create());
    stepFrames(2);
    CountryDefLayer* def = screenOf<CountryDefLayer>();
    // M11 stands at position 2 and M12 at none, so row 1, which is changed next, begins empty.
    reply("5f", 0, defenders({{11, 30, 4, 2}, {12, 5, 9, -1}}));
    stepFrames(1);
    // Mode 0: the members are at hand; the change opens the choosing screen at once.
    SentFrames sent;
    tapNode(findByName(findByName(def, "row1"), "change"));
    stepFrames(2);
    CountrySetDefPosLayer* choose = screenOf<CountrySetDefPosLayer>();
    ASSERT_NE(choose, nullptr);
    EXPECT_TRUE(sent.codes().empty());
    EXPECT_EQ(text(choose, "slot"), "T51325: No.2");
    EXPECT_EQ(text(choose, "current"), "Empty");
    // Positions are shown counted from 1, so position 2 reads "Pos 3". Duty 4 has a title text,
    // 51248; duty 9 has none and leaves the brackets empty.
    EXPECT_EQ(text(findByName(choose, "candidate0"), "text"), "\xEF\xBC\x88T51248\xEF\xBC\x89M11 Pos 3");
    EXPECT_EQ(text(findByName(choose, "candidate1"), "text"), "\xEF\xBC\x88\xEF\xBC\x89M12 ") << "duty 9, no position";
    tapNode(findByName(findByName(choose, "candidate0"), "confirm"));
    stepFrames(1);
    EXPECT_EQ(intsOf(sent, "5g", 2), (std::vector<std::vector<int>>{{1, 11}})) << "position, then member";
    // The reply to "5g" brings the whole new list, so the defence screen can redraw at once
    // without asking for it.
    reply("5g", 0, defenders({{11, 30, 4, 1}}));
    stepFrames(2);
    EXPECT_EQ(screenOf<CountrySetDefPosLayer>(), nullptr);
    EXPECT_EQ(text(findByName(def, "row1"), "name"), "M11");

    // Mode 1: the candidates are asked for first; the confirm names the row's own candidate.
    tapNamed(def, "normalMode");
    reply("5p", 0, Wire().i32(0).bytes);
    stepFrames(1);
    tapNode(findByName(findByName(def, "row1"), "change"));
    stepFrames(1);
    // In normal mode the candidates are not at hand, so the change sends "5q" and the choosing
    // screen must wait for the reply.
    EXPECT_EQ(sent.count("5q"), 1u);
    EXPECT_EQ(screenOf<CountrySetDefPosLayer>(), nullptr);
    Wire q;
    // Two candidates with nation, server, id and name, and the duty as the last value. The first
    // has id 0, a candidate who must not be sent; Kay has id 21 and duty 2.
    q.i32(2).i32(0).i32(kOwn).str("s_12").i32(0).str("Nobody").i32(1).i32(0).i32(1);
    q.i32(0).i32(kOwn).str("s_12").i32(21).str("Kay").i32(8).i32(0).i32(2);
    reply("5q", 0, q.bytes);
    stepFrames(2);
    choose = screenOf<CountrySetDefPosLayer>();
    ASSERT_NE(choose, nullptr);
    EXPECT_EQ(text(findByName(choose, "candidate1"), "text"), "\xE4\xB8\x89\xEF\xBC\x88T51246\xEF\xBC\x89Kay ");
    // A later list in the model does not change whom the row names.
    war->normalWarDefMembersJson = Json::Value(Json::arrayValue);
    tapNode(findByName(findByName(choose, "candidate0"), "confirm"));
    tapNode(findByName(findByName(choose, "candidate1"), "confirm"));
    stepFrames(1);
    EXPECT_EQ(sent.count("5r"), 1u) << "id 0 sends nothing";
    const auto r = intsOf(sent, "5r", 2);
    ASSERT_EQ(r.size(), 1u);
    // Position first, then the member's id, the same order as in "5g".
    EXPECT_EQ(r[0], (std::vector<int>{1, 21}));
    reply("5r", 0);
    stepFrames(2);
    EXPECT_EQ(screenOf<CountrySetDefPosLayer>(), nullptr);
    // The reply to "5r" carries no list, unlike the one to "5g". The defence screen has to send a
    // second "5p" to learn the new defenders.
    EXPECT_EQ(sent.count("5p"), 2u) << "the defence list asks again";
}

TEST_F(CountryWarScreens, OnlyOfficersChangeDefenders) {
    setDuty(kDutyCaptain);
    openMap();
    war->selectedCountryId = 900004;
    hub->addScreenUiChild(CountryDefLayer::create());
    stepFrames(2);
    // An empty list still gives one row per place, so there is a change button to tap. The duty is
    // checked at that tap, and a captain gets a notice instead of the choosing screen.
    reply("5f", 0, defenders({}));
    stepFrames(1);
    SentFrames sent;
    tapNode(findByName(findByName(screenOf<CountryDefLayer>(), "row0"), "change"));
    stepFrames(1);
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0]->getMessages().front(), "T50602");
    EXPECT_EQ(screenOf<CountrySetDefPosLayer>(), nullptr);
    EXPECT_TRUE(sent.codes().empty());
}

// ---- watching and helping -------------------------------------------------------------------

TEST_F(CountryWarScreens, WatchShowsTheCoalitionsOrTheEmptyText) {
    openMap();
    CountryDescription* detail = openDetail(900001, "s_2", 302, "Bears");
    SentFrames sent;
    tapNamed(detail, "watch");
    CountryVisitBattleLayer* watch = screenOf<CountryVisitBattleLayer>();
    ASSERT_NE(watch, nullptr);
    // Opening the screen sends the first request by itself. Together with the two refresh taps at
    // the end that makes three.
    EXPECT_EQ(intsOf(sent, "5k", 1), (std::vector<std::vector<int>>{{900001}}));
    EXPECT_FALSE(findByName(watch, "empty")->isVisible()) << "hidden until the first reply";
    reply("5k", 0, Wire().i32(0).bytes);
    stepFrames(1);
    EXPECT_TRUE(findByName(watch, "empty")->isVisible());
    reply("5k", 0, Wire().i32(2).i32(0).str("s_3").str("Stags").i32(2).i32(0).str("plain").str("Owls").i32(1).bytes);
    stepFrames(1);
    EXPECT_FALSE(findByName(watch, "empty")->isVisible());
    EXPECT_EQ(text(findByName(watch, "row0"), "coalition"), "[3]Stags");
    // A server id without the "s_" prefix is shown whole, while "s_3" is cut down to its number.
    EXPECT_EQ(text(findByName(watch, "row1"), "coalition"), "[plain]Owls");
    // Places already held out of the nation's six.
    EXPECT_EQ(text(findByName(watch, "row0"), "held"), "2/6");
    tapNamed(watch, "refresh");
    tapNamed(watch, "refresh");
    EXPECT_EQ(sent.count("5k"), 3u);
}

TEST_F(CountryWarScreens, HelpJoinsTheAttackOnTheHoldersSide) {
    openMap();
    // s_2/302 holds 900001; s_9/5 holds nothing.
    CountryDescription* detail = openDetail(900004, "s_2", 306, "Owls", {{"s_2", 302}, {"s_9", 5}});
    tapNamed(detail, "attack");
    CountryWarHelpAtkLayer* help = screenOf<CountryWarHelpAtkLayer>();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(text(findByName(help, "row0"), "nation"), "T51156 Ash");
    // The second coalition holds no nation, so its row has no nation line. Helping it is still
    // possible and sends 0 as the side.
    EXPECT_EQ(findByName(findByName(help, "row1"), "nation"), nullptr);
    SentFrames sent;
    tapNode(findByName(findByName(help, "row1"), "help"));
    stepFrames(1);
    tapNode(findByName(findByName(help, "row0"), "help"));
    stepFrames(1);
    // The attacked nation comes first, then the nation held by the helped coalition. The last
    // choice also stays in the model as helpCountryId, which the attack screen uses for its
    // fights.
    EXPECT_EQ(intsOf(sent, "5s", 2), (std::vector<std::vector<int>>{{900004, 0}, {900004, 900001}}));
    EXPECT_EQ(war->helpCountryId, 900001);
}

// ---- one 293 closes them all ----------------------------------------------------------------

TEST_F(CountryWarScreens, OneEndClosesEveryCountryWarScreenTogether) {
    openMap();
    war->selectedCountryId = 900004;
    war->ownCountryId = 900004;
    hub->addScreenUiChild(CountryDefLayer::create());
    stepFrames(2);
    reply("5f", 0, defenders({{11, 30, 4, 0}}));
    stepFrames(1);
    tapNode(findByName(findByName(screenOf<CountryDefLayer>(), "row0"), "change"));
    stepFrames(2);
    // The watching and helping screens are given their nation through initWithCountry() before
    // they are added, since no detail button sets it for them here.
    CountryVisitBattleLayer* watch = CountryVisitBattleLayer::create();
    watch->initWithCountry(900004);
    hub->addScreenUiChild(watch);
    CountryWarHelpAtkLayer* help = CountryWarHelpAtkLayer::create();
    help->initWithCountry(900004);
    hub->addScreenUiChild(help);
    stepFrames(2);
    reply("5d", 0, strongholds({""}, 100));
    stepFrames(2);
    CountryDescription* detail = openDetail(900001, "s_2", 302, "Bears");
    ASSERT_NE(detail, nullptr);
    ASSERT_NE(screenOf<CountryWarMapLayer>(), nullptr);
    ASSERT_NE(screenOf<CountryDefLayer>(), nullptr);
    ASSERT_NE(screenOf<CountrySetDefPosLayer>(), nullptr);
    ASSERT_NE(screenOf<CountryAtkSoldiers>(), nullptr);
    // Map, defence list, choosing, watching, helping and attack make six. The nation detail is a
    // popup outside the stack, so it is checked by itself after the message.
    ASSERT_EQ(hub->getScreenStack()->count(), 6u);

    TMMessageManager::shared()->postMessage(kt::msg::kCountryWarViewsEnd);
    // Time for closing animations to finish. The message is posted once and nothing is tapped, so
    // each screen has to react to it independently, even when covered by others.
    stepSeconds(0.5);
    EXPECT_EQ(hub->getScreenStack()->count(), 0u);
    EXPECT_EQ(popupOf<CountryDescription>(), nullptr);
    EXPECT_FALSE(war->atkSoldiersOpen);
}

}  // namespace
}  // namespace kt::test
