#include "Classes/UI/ScreenUI/Campaigns/Story/ReturnTaskData.h"

#include "Classes/data/KTJson.h"

bool ReturnTaskData::isPhaseCompletedBefore(int phaseId) const {
    for (int i = 0; i < kt::json::size(phaseList); ++i) {
        const Json::Value& entry = kt::json::element(phaseList, i);
        if (kt::json::intAt(entry, "phase_id") == phaseId) return kt::json::intAt(entry, "is_completed") != 0;
    }
    return false;
}
