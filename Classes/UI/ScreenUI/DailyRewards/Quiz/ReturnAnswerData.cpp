#include "Classes/UI/ScreenUI/DailyRewards/Quiz/ReturnAnswerData.h"

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"

bool ReturnAnswerData::init() {
    if (!KTLayer::init()) return false;
    const Json::Value& exam = KTStatic::shared()->getConfigJson("exam");
    extraRunPrice = kt::json::intAt(exam, "refreshcost");
    changePrice = kt::json::intAt(exam, "changecost");
    removePrice = kt::json::intAt(exam, "deletecost");
    revealPrice = kt::json::intAt(exam, "passcost");
    answering = 0;
    resume = 0;
    runsLeft = 0;
    rewardClaims = 0;
    lastResult = 0;
    hintKind = 0;
    currentQuestion = 1;
    questionList = Json::Value(Json::arrayValue);
    for (int id = 1; id <= kPlaceholderQuestions; ++id) {
        Json::Value q(Json::objectValue);
        q["id"] = id;
        q["status"] = 0;
        questionList.append(q);
    }
    return true;
}
