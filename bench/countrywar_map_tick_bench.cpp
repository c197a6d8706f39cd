// One second of the country-war map (the tick that counts the effect, the seven nations'
// defence periods and the collect countdown down, setting the texts of the labels it
// keeps) against the same tick rebuilding those nine labels each second, in the same run
// (goal: at most 1.0).
#include <benchmark/benchmark.h>

#include <string>

#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/ScreenUI/CountryWar/CountryWarMapLayer.h"
#include "Classes/UI/ScreenUI/CountryWar/ReturnCountryWarData.h"
#include "Classes/widgets/BoFont.h"
#include "bench/BenchRatio.h"
#include "bench/support/BenchDataSet.h"
#include "engine/Engine.h"
#include "framework/TMUtils.h"

namespace {

constexpr int kLong = 1000000000;

const kt::bench::DataSet& dataSet() {
    static const kt::bench::DataSet set = [] {
        kt::bench::DataSet data("countrywarmap");
        Json::Value nations(Json::objectValue), tips(Json::objectValue);
        for (int i = 0; i < 7; ++i) {
            Json::Value n(Json::objectValue);
            n["nationName"] = "Nation " + std::to_string(i);
            n["nationHolds"] = 5;
            n["itemIndex"] = i + 1;
            Json::Value values(Json::arrayValue);
            values.append(i);
            values.append(0);
            n["itemEffectValue"] = values;
            n["itemEffectDes"] = "Silver +@1%";
            nations[std::to_string(900001 + i)] = n;
        }
        tips["51085"] = "Defence: ";
        tips["51080"] = "Unheld";
        data.writeJson("static/warBetweenNations.json", nations);
        data.writeJson("static/tip.json", tips);
        return data;
    }();
    return set;
}

void BM_MapTickAgainstRebuildingItsLabels(benchmark::State& state) {
    kt::bench::useStaticData(dataSet());
    // The first screen brings the root layer up, which clears the models as a login does.
    engine::adopt(new CountryWarMapLayer())->init();
    ReturnCoalitionData::shared()->selfInfo["selfDuty"] = 5;
    ReturnCountryWarData* war = ReturnCountryWarData::shared();
    war->mapBaseJson = Json::Value(Json::arrayValue);
    for (int i = 0; i < 7; ++i) {
        Json::Value e(Json::objectValue);
        e["countryId"] = std::to_string(900001 + i);
        e["defencetimes"] = kLong;
        war->mapBaseJson.append(e);
    }
    war->ownCountryId = 900003;
    war->effectItemIndex = 3;
    war->effectSecondsLeft = kLong;
    war->collectSecondsLeft = kLong;
    war->phaseSecondsLeft = kLong;
    auto map = engine::adopt(new CountryWarMapLayer());
    map->init();
    int seconds = kLong;
    kt::bench::compareWithBaseline(
        state, 1.0,
        [&] {
            map->timeUpdate(1);
            engine::AutoreleasePool::drain();
        },
        [&] {
            // The holders emptied and a new outlined label made for each, every second.
            --seconds;
            for (engine::Node* holder : map->defenceHolder) {
                holder->removeAllChildrenWithCleanup(true);
                holder->addChild(BoFont::textAddStroke(
                    ("Defence: " + std::string(TMStringFromSecondsClockStyle(static_cast<unsigned>(seconds)))).c_str(),
                    "FZYHJW.ttf", 10, engine::Color3B(255, 255, 255), 1, engine::Color3B(0, 0, 0)));
            }
            map->effectHolder->removeAllChildrenWithCleanup(true);
            map->effectHolder->addChild(BoFont::textAddStroke(
                ("Silver +2%" + std::string(TMStringFromSecondsClockStyle(static_cast<unsigned>(seconds)))).c_str(),
                "FZYHJW.ttf", 10, engine::Color3B(255, 255, 255), 1, engine::Color3B(0, 0, 0)));
            map->recLabel->setString(TMStringFromSecondsClockStyle(static_cast<unsigned>(seconds)));
            engine::AutoreleasePool::drain();
        });
    benchmark::DoNotOptimize(war->effectSecondsLeft);
}
BENCHMARK(BM_MapTickAgainstRebuildingItsLabels)->UseManualTime();

}  // namespace
