// One second of the country-war map (the tick that counts the effect, the seven nations'
// defence periods and the collect countdown down, setting the texts of the labels it
// keeps) against the floor of that work, in the same run: nine counts kept in a plain
// list counted down, and nine labels given their texts, each with its own clock. A sound
// tick sets the nine texts and counts a few numbers, the model's periods by one count for
// all (goal: at most 1.1, the floor with room for the clock's noise).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/ScreenUI/CountryWar/CountryWarMapLayer.h"
#include "Classes/UI/ScreenUI/CountryWar/ReturnCountryWarData.h"
#include "bench/BenchRatio.h"
#include "bench/support/BenchDataSet.h"
#include "engine/Engine.h"
#include "framework/TMClockText.h"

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

void BM_MapTickAgainstSettingNineTexts(benchmark::State& state) {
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
    // The floor: nine counts and nine labels made once, each label given its text every second.
    std::vector<int> seconds(9, kLong);
    std::vector<engine::RefPtr<engine::LabelTTF>> nine;
    for (int i = 0; i < 9; ++i) nine.emplace_back(engine::LabelTTF::create("", "FZYHJW.ttf", 10));
    kt::bench::compareWithBaseline(
        state, 1.1,
        [&] {
            map->timeUpdate(1);
            engine::AutoreleasePool::drain();
        },
        [&] {
            for (int& s : seconds) --s;
            auto clock = [&](size_t i) { return TMClockText(static_cast<unsigned>(seconds[i])); };
            for (size_t i = 0; i < 7; ++i) nine[i]->setString("Defence: " + clock(i));
            nine[7]->setString("Silver +2%" + clock(7));
            nine[8]->setString(clock(8));
            engine::AutoreleasePool::drain();
        });
    benchmark::DoNotOptimize(war->effectSecondsLeft);
}
BENCHMARK(BM_MapTickAgainstSettingNineTexts)->UseManualTime();

}  // namespace
