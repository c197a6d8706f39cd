// The fight request between players ("cb"): the root layer's mode and target and the
// record's rank before the fight are the latest request's; each reply takes its own.
#include "Classes/UI/ScreenUI/Battle/BattleRequests.h"

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "framework/TMStream.h"

KTKeptRequests<kt::battle::FightAsk>& kt::battle::keptFights() {
    static KTKeptRequests<FightAsk> kept;
    return kept;
}

void KTServerProtocol::sendProtocol_cb(const char*, int mode, int target, int extra1, int extra2, int extra3) {
    GameLayer* root = GameLayer::instance();
    root->battleMode = mode;
    root->battleTarget = target;
    ReturnBaseData* record = ReturnBaseData::instance();
    record->rankBeforeFight = record->getRank();
    kt::battle::keptFights().keep({mode, target, record->rankBeforeFight});
    KTRequest("cb").putInt(mode).putInt(target).putInt(extra1).putInt(extra2).putInt(extra3).send();
}
