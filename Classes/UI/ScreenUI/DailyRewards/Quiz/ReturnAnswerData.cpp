/*
 * Holds the quiz's state and updates it from server replies. Each reader takes its leading numbers
 * off the stream, checks for an overrun and only then stores them, so a reply cut short there
 * leaves the state as it was. The question list drives the rest: a status of 0 marks an open
 * question, getNotReplyAnswer makes the first of these current, and replyAnswerData and
 * useItemSuccess then write to that position. Silver and gold are not kept here but passed on to
 * the player record.
 */
#include "Classes/UI/ScreenUI/DailyRewards/Quiz/ReturnAnswerData.h"

#include "Classes/UI/ScreenUI/Mail/ReturnMessageData.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "framework/TMStream.h"
#include "framework/TMUtils.h"

namespace {

// Takes the new totals, not amounts to add.
void applyTotals(int silver, int gold) {
    Json::Value totals(Json::objectValue);
    totals["silver"] = silver;
    totals["gold"] = gold;
    ReturnBaseData::instance()->updatePlayer(totals, false);
}

}  // namespace

bool ReturnAnswerData::init() {
    if (!KTLayer::init()) return false;
    clearForLogin();
    return true;
}

// Also serves as the initial state, since init calls it. The ten placeholders have status 0, so
// getSurplusNum gives 10 until a reply replaces the list.
void ReturnAnswerData::clearForLogin() {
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
}

bool ReturnAnswerData::initAnswerData(TMInputStream* s) {
    if (!s) return false;
    const int runs = s->readInt();
    const int claims = s->readInt();
    const int unfinished = s->readInt();
    if (s->isOverrun()) return false;
    // With an empty list getNotReplyAnswer returns null and both counts are 0 until updateAnswer
    // brings the questions.
    questionList = Json::Value(Json::arrayValue);
    runsLeft = runs;
    rewardClaims = claims;
    resume = unfinished;
    return true;
}

bool ReturnAnswerData::updateAnswer(TMInputStream* s) {
    if (!s) return false;
    const int runs = s->readInt();
    const int claims = s->readInt();
    const unsigned n = s->readCount(12);
    // Works on a copy, so that a reply cut off among the questions leaves the old list in place.
    Json::Value list = questionList.isArray() ? questionList : Json::Value(Json::arrayValue);
    for (unsigned i = 0; i < n; ++i) {
        // The first of an entry's three numbers is not used, but it has to be read to reach the id
        // and the status.
        s->readInt();
        const int id = s->readInt();
        const int status = s->readInt();
        if (s->isOverrun()) break;
        list[i]["id"] = id;
        list[i]["status"] = status;
    }
    if (s->isOverrun()) return false;
    runsLeft = runs;
    rewardClaims = claims;
    questionList = list;
    return true;
}

bool ReturnAnswerData::replyAnswerData(TMInputStream* s) {
    if (!s) return false;
    const int result = s->readInt();
    if (s->isOverrun()) return false;
    lastResult = result;
    // currentQuestion counts from 1 and the list from 0. It is not advanced here, because the
    // sheet still needs it to place the verdict and to recognise the last question.
    const int at = currentQuestion - 1;
    if (questionList.isArray() && at >= 0 && at < static_cast<int>(questionList.size()))
        questionList[at]["status"] = result;
    // The bundle follows the verdict in the same stream, so it is read second. Its result is not
    // passed on: true here speaks for the verdict alone.
    onFetchAttachments(s);
    return true;
}

bool ReturnAnswerData::onFetchAttachments(TMInputStream* s) {
    // The mail's reader, without the free-gold statistics and without touching any mail.
    return ReturnMessageData::readRewardBundle(s, false);
}

bool ReturnAnswerData::useItemSuccess(TMInputStream* s) {
    if (!s) return false;
    const int id = s->readInt();
    const int silver = s->readInt();
    const int gold = s->readInt();
    if (s->isOverrun()) return false;
    const int at = currentQuestion - 1;
    // Only hint 0 swaps the question. Status 0 keeps it open, so getNotReplyAnswer finds the new
    // id at the same position. For the other hints the id is read and dropped.
    if (hintKind == 0 && questionList.isArray() && at >= 0 && at < static_cast<int>(questionList.size())) {
        questionList[at]["id"] = id;
        questionList[at]["status"] = 0;
    }
    applyTotals(silver, gold);
    return true;
}

bool ReturnAnswerData::updateSurplus(TMInputStream* s) {
    if (!s) return false;
    const int runs = s->readInt();
    const int silver = s->readInt();
    const int gold = s->readInt();
    if (s->isOverrun()) return false;
    runsLeft = runs;
    applyTotals(silver, gold);
    return true;
}

// Changes state as well as reading it: with statuses 1, 2, 0, 0 it sets currentQuestion to 3 and
// returns the record of the third id. The table is keyed by the id written as text.
Json::Value ReturnAnswerData::getNotReplyAnswer() {
    if (!questionList.isArray()) return Json::Value();
    for (Json::ArrayIndex i = 0; i < questionList.size(); ++i) {
        if (kt::json::intAt(questionList[i], "status") != 0) continue;
        currentQuestion = static_cast<int>(i) + 1;
        return kt::json::member(KTStatic::shared()->table("exam"),
                                TMFormat("%d", kt::json::intAt(questionList[i], "id")));
    }
    return Json::Value();
}

// Wrong answers appear in neither count: statuses 1, 2, 0 give one right and one left.
int ReturnAnswerData::getRightNum() const {
    int n = 0;
    if (questionList.isArray())
        for (const Json::Value& q : questionList) n += kt::json::intAt(q, "status") == 1 ? 1 : 0;
    return n;
}

int ReturnAnswerData::getSurplusNum() const {
    int n = 0;
    if (questionList.isArray())
        for (const Json::Value& q : questionList) n += kt::json::intAt(q, "status") == 0 ? 1 : 0;
    return n;
}

int ReturnAnswerData::currentQuestionId() const {
    return kt::json::intAt(kt::json::element(questionList, currentQuestion - 1), "id");
}
