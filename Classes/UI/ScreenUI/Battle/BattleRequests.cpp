// The fight request between players ("cb"): its reply reads the mode and target from the
// root layer and the rank before the fight from the record.
#include "Classes/UI/Login/GameLayer.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "framework/TMStream.h"

void KTServerProtocol::sendProtocol_cb(const char*, int mode, int target, int extra1, int extra2, int extra3) {
    GameLayer* root = GameLayer::instance();
    root->battleMode = mode;
    root->battleTarget = target;
    ReturnBaseData* record = ReturnBaseData::instance();
    record->rankBeforeFight = record->getRank();
    KTRequest("cb").putInt(mode).putInt(target).putInt(extra1).putInt(extra2).putInt(extra3).send();
}
