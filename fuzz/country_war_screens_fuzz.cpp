// Arbitrary country-war replies reaching the open country-war screens.
//
// The map, the detail popup, the defence list, the choosing screen, the watch and the help
// screens are open over a coalition at war; the input is a run of replies, each one byte
// that picks the code, two bytes of length (big-endian, cut to what is left) and that
// many bytes from the status on. Each reply goes through the dispatcher, then frames over
// a second and a bit run, so the screens redraw, count down, open the attack screen and
// close on 293 over whatever the replies left. None may break them: the attack screen is
// open exactly while the model says so.
#include <json/json.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/ScreenUI/CountryWar/CountryAtkSoldiers.h"
#include "Classes/UI/ScreenUI/CountryWar/CountryDefLayer.h"
#include "Classes/UI/ScreenUI/CountryWar/CountryDescription.h"
#include "Classes/UI/ScreenUI/CountryWar/CountryVisitBattleLayer.h"
#include "Classes/UI/ScreenUI/CountryWar/CountryWarMapLayer.h"
#include "Classes/UI/ScreenUI/CountryWar/ReturnCountryWarData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTStatic.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Object.h"
#include "framework/TMStream.h"
#include "fuzz/FuzzReplies.h"
#include "host/FrameLoop.h"

namespace {

constexpr const char* kCodes[] = {"5a", "5b", "5c", "5d", "5e", "5f", "5g", "5h", "5i", "5j",
                                  "5k", "5l", "5m", "5n", "5o", "5p", "5q", "5r", "5s", "5t"};
constexpr int kMostReplies = 8;

// Seven nations of five positions and the tips the screens fill, in a directory of the
// target's own.
void writeStaticData() {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("kt_country_war_fuzz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "static");
    Json::Value nations(Json::objectValue);
    for (int i = 0; i < 7; ++i) {
        Json::Value n(Json::objectValue);
        n["nationName"] = "N" + std::to_string(i);
        n["nationHolds"] = 5;
        n["itemIndex"] = i + 1;
        n["itemEffectValue"].append(i);
        n["itemEffectValue"].append(0);
        n["itemEffectDes"] = "@1";
        n["benifitPerHour"] = 10;
        nations[std::to_string(900001 + i)] = n;
    }
    Json::Value tips(Json::objectValue);
    tips["51250"] = "%d";
    tips["51156"] = "@1";
    std::ofstream(root / "static" / "warBetweenNations.json") << nations;
    std::ofstream(root / "static" / "tip.json") << tips;
    engine::FileUtils::shared()->setResourceRoot(root.string());
    engine::FileUtils::shared()->setSearchPaths({});
    auto s = engine::adopt(new KTStatic());
    KTStatic::replaceShared(s);
    s->init();
}

bool setUp() {
    kt::fuzz::setUpReplies();
    writeStaticData();
    engine::Director* director = engine::Director::shared();
    director->runWithScene(GameLayer::scene());
    GameLayer::instance()->setGameState(GameLayer::kStateMainGame);
    return true;
}

// Frames of 0.4 s: the one-second ticks run every few frames.
void frames(int n) {
    for (int i = 0; i < n; ++i) host::FrameLoop::step(0.4f);
}

// A master of the coalition holding 900003 at war with 900001, the screens open over it.
void openScreens() {
    ScreenUI* hub = ScreenUI::instance();
    hub->closeScreenChildrens();
    hub->removeAllGameLayerChildren();
    frames(2);
    ReturnCoalitionData* m = ReturnCoalitionData::shared();
    m->clearForLogin();
    m->selfInfo["factionId"] = 77;
    m->selfInfo["selfDuty"] = kDutyMaster;
    m->coalitionInfo["factionName"] = "Iron";
    m->coalitionInfo["factionTotalRes"] = 1000;
    ReturnCountryWarData* w = ReturnCountryWarData::shared();
    w->clearForLogin();
    w->selectedCountryId = 900001;
    w->ownCountryId = 900003;
    w->warTargetCountryId = 900001;
    w->phaseSecondsLeft = 30;
    w->warPhase = 2;
    hub->addScreenUiChild(CountryWarMapLayer::create());
    hub->addScreenUiChild(CountryDefLayer::create());
    CountrySetDefPosLayer* choose = CountrySetDefPosLayer::create();
    choose->initWithSlot(1, 1);
    hub->addScreenUiChild(choose);
    CountryVisitBattleLayer* watch = CountryVisitBattleLayer::create();
    watch->initWithCountry(900001);
    hub->addScreenUiChild(watch);
    CountryWarHelpAtkLayer* help = CountryWarHelpAtkLayer::create();
    help->initWithCountry(900001);
    hub->addScreenUiChild(help);
    CountryDescription* detail = CountryDescription::create();
    detail->initWithCountryType(900001);
    hub->addGameLayerChild(detail);
    frames(2);
}

bool attackScreenOpen() {
    engine::Array* stack = ScreenUI::instance()->getScreenStack();
    for (unsigned i = 0; stack && i < stack->count(); ++i) {
        if (auto* s = dynamic_cast<CountryAtkSoldiers*>(stack->objectAtIndex(i)); s && s->getParent()) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = setUp();
    (void)ready;
    openScreens();
    size_t at = 0;
    for (int n = 0; n < kMostReplies && size - at >= 3; ++n) {
        const char* code = kCodes[data[at] % std::size(kCodes)];
        const size_t length = std::min<size_t>((static_cast<size_t>(data[at + 1]) << 8) | data[at + 2], size - at - 3);
        at += 3;
        engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(data + at, static_cast<unsigned>(length)));
        ReturnCommandData::returnCommandData(s.get(), code);
        at += length;
        frames(3);
        if (attackScreenOpen() != ReturnCountryWarData::shared()->atkSoldiersOpen) std::abort();
    }
    return 0;
}
