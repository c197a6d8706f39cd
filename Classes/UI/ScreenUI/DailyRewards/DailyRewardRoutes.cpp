// Reply branch of ending the no-experience state early for gold ("ug", sent from the
// badge's offer): the new gold, then the state's end.
#include <json/json.h>

#include "Classes/UI/AllRoutes.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/ReturnCommandData.h"
#include "framework/TMStream.h"

namespace kt::routes {
namespace {

void noExpEnded(const KTReply& r) {
    if (r.status == 0) {
        const int gold = r.stream->readInt();
        // A reply without its gold changes nothing.
        if (!r.stream->isOverrun()) {
            Json::Value values(Json::objectValue);
            values["gold"] = gold;
            ReturnBaseData::instance()->updatePlayer(values, false);
            ReturnBaseData::instance()->updateNoExpTimeData(0);
        }
    }
    ReturnCommandData::closeWait("ug");
}

}  // namespace

void installDailyRewardRoutes() { ReturnCommandData::registerBranch("ug", noExpEnded); }

}  // namespace kt::routes
