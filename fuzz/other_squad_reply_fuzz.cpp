// Arbitrary bytes as the body of another player's squad reply ("ct"), then the view's
// questions about every member. A reply the reader refuses must leave the model as it
// was; the player's own record is never written.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Classes/UI/ScreenUI/Squads/ReturnChoiceSquadData.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "framework/TMStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogToStderr(false), true);
    (void)quiet;
    ReturnBaseData::resetForTests();
    Json::Value& own = ReturnBaseData::instance()->baseDataJson.edit();
    own["cardListJson"]["1"]["card_id"] = 1;
    own["cardListJson"]["1"]["card_pos0"] = 1;
    const Json::Value ownBefore = own;
    ReturnChoiceSquadData* model = ReturnChoiceSquadData::shared();
    const Json::Value before = model->squadJson;
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(data, static_cast<unsigned>(size)));
    const bool read = model->readReply(s.get());
    if (!read && model->squadJson != before) std::abort();
    if (ReturnBaseData::instance()->baseDataJson.read() != ownBefore) std::abort();
    if (read) {
        for (const Json::Value& card : model->squadJson["cardListJson"]) {
            const int id = kt::json::intAt(card, "card_id");
            int attack = 0, defense = 0;
            model->getHeroTotalAttackAndDefense(id, attack, defense);
            for (int bond = -1; bond < 6; ++bond) (void)model->isHeroSkillActivated(id, bond);
            (void)model->getTotalBodyArtValue(id);
        }
    }
    engine::AutoreleasePool::drain();
    return 0;
}
