// Arbitrary bytes as a coalition battle reply, then the battle screens built from what it
// left: the first two bytes name the code when they are one of "lf", "l8", "lj", "jd", "lp",
// "lq", "lz", "ln" (the dictionary holds them), else the first byte picks one; the rest is
// the payload from the status on. Whatever the reply holds (counts, ids, levels and times
// at the int limits, hero lists of any length, positions past the lists), the target list,
// the preview, the positions, the defence list and the choosing screen build, take their
// messages and go without a crash, each with one cell per entry of its list.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Classes/UI/ScreenUI/Coalition/Battle/KTCoalitionAtkLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Battle/KTCoalitionAtkPreview.h"
#include "Classes/UI/ScreenUI/Coalition/Battle/KTCoalitionAtkSoldiers.h"
#include "Classes/UI/ScreenUI/Coalition/Battle/KTCoalitionBattleEntranceLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Battle/KTCoalitionDefLayer.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/net/ReturnCommandData.h"
#include "engine/Object.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"
#include "fuzz/FuzzKit.h"
#include "fuzz/FuzzReplies.h"

namespace {

constexpr const char* kCodes[] = {"lf", "l8", "lj", "jd", "lp", "lq", "lz", "ln"};

bool setUp() {
    kt::fuzz::setUpEngine("coalitionbattle");
    static engine::RefPtr<KTStatic> data = engine::adopt(new KTStatic());
    KTStatic::replaceShared(data.get());
    data->init();
    kt::fuzz::setUpReplies();
    return true;
}

// A master of a coalition with one target, one defender, one member and a running battle,
// so every screen has rows before the reply changes them.
void reset() {
    ReturnCoalitionData* m = ReturnCoalitionData::shared();
    m->clearForLogin();
    m->selfInfo["factionId"] = 77;
    m->selfInfo["selfDuty"] = kDutyMaster;
    m->selfInfo["factionValue"] = 900;
    m->coalitionInfo["factionLv"] = 2;
    m->coalitionInfo["factionStatminaCnt"] = 1;
    Json::Value target(Json::objectValue);
    target["factionId"] = 301;
    target["serverid"] = "s_1";
    m->attackTargets.append(target);
    Json::Value defender(Json::objectValue);
    defender["id"] = 11;
    defender["heros"].append(10101);
    m->defenceList.append(defender);
    Json::Value slot(Json::objectValue);
    slot["memberId"] = 11;
    slot["memberDuty"] = kDutyMember;
    m->memberSlots[kDutyMember].append(slot);
    m->positionInfo["targets"].append(Json::Value(Json::objectValue));
    m->positionInfo["times"] = 300;
}

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = setUp();
    (void)ready;
    if (size == 0) return 0;
    size_t skip = 0;
    const char* code = kt::fuzz::pickCode(kCodes, data, size, skip);
    reset();
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(data + skip, static_cast<unsigned>(size - skip)));
    ReturnCommandData::returnCommandData(s.get(), code);

    ReturnCoalitionData* m = ReturnCoalitionData::shared();
    {
        engine::RefPtr<KTCoalitionAtkLayer> list(KTCoalitionAtkLayer::create());
        check(list->cells.size() == static_cast<size_t>(kt::json::size(m->attackTargets)));
        list->updateScoreDescribe();
        for (const Json::Value& score : m->scoreList) {
            const int tier = KTCoalitionAtkLayer::getInforIndex(kt::json::intAt(score, "score"));
            check(tier >= 0 &&
                  tier < std::max(kt::json::size(kt::json::member(KTStatic::shared()->getConfigJson("union"), "fjtx")),
                                  1));
        }
        for (int i = 0; i < kt::json::size(m->attackTargets) && i < 4; ++i) {
            engine::RefPtr<KTCoalitionAtkPreview> preview(KTCoalitionAtkPreview::create(i));
            (void)preview->getRobbedScore();
        }
    }
    {
        engine::RefPtr<KTCoalitionAtkSoldiers> positions(KTCoalitionAtkSoldiers::create());
        check(positions->cells.size() == static_cast<size_t>(kt::json::size(m->positionInfo["targets"])));
        positions->attackWinReturn();
        positions->updateTime();
        check(positions->positionsNeeded() >= 0);
    }
    {
        engine::RefPtr<KTCoalitionDefLayer> defence(KTCoalitionDefLayer::create());
        check(defence->scroll->itemTotal == kt::json::size(m->defenceList));
        defence->_drawScroll();
        const int position = static_cast<int>(data[size - 1]) - 128;
        engine::RefPtr<KTCoalitionSetDefPosLayer> choose(KTCoalitionSetDefPosLayer::create(position));
        check(choose->rowCount >= 0);
    }
    {
        engine::RefPtr<KTCoalitionBattleEntranceLayer> entrance(KTCoalitionBattleEntranceLayer::create());
        entrance->showFightBaseInfo();
        entrance->updateLastRecStaminaTime();
    }

    GameLayer::instance()->removeAllChildren();
    while (TMMessageManager::shared()->delayedCount() > 0) TMMessageManager::shared()->flushDelayedMessage();
    kt::fuzz::endInput();
    return 0;
}
