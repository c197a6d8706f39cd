// The daily quiz: the prices of extra runs and of the three hints, the question list of
// the current run and the run's counters. Made on first use, kept for the run; a screen
// layer only to hold data, never shown.
//
// Every reader takes its reply whole or not at all: a reply cut short changes nothing.
#pragma once

#include <json/json.h>

#include "Classes/widgets/KTLayer.h"
#include "framework/KTShared.h"

class TMInputStream;

class ReturnAnswerData : public KTLayer, public KTShared<ReturnAnswerData> {
public:
    using KTShared<ReturnAnswerData>::shared;
    static constexpr int kPlaceholderQuestions = 10;
    // A run has ten questions: the tenth is the last, ten right answers a perfect run.
    static constexpr int kRunQuestions = 10;

    // The prices come from the configuration "exam"; the question list holds ten
    // placeholders until the first "ze".
    bool init() override;
    // The login state: the prices read again, the run and its questions as at the start.
    void clearForLogin();

    // "ze": empties the question list; runs left, reward claims and the resume flag.
    bool initAnswerData(TMInputStream* stream);
    // "za": runs left, reward claims and the run's questions.
    bool updateAnswer(TMInputStream* stream);
    // "zb": the current question's new status, then the reward bundle.
    bool replyAnswerData(TMInputStream* stream);
    // A reward bundle ("zb", "zc"); false when it was cut before its totals.
    bool onFetchAttachments(TMInputStream* stream);
    // "zd": a changed question's id (hint 0 only), then the silver and gold totals.
    bool useItemSuccess(TMInputStream* stream);
    // "zf": runs left, then the silver and gold totals.
    bool updateSurplus(TMInputStream* stream);

    // The question-table record of the first unanswered question, which becomes the
    // current one; null, the current question kept, when every question was answered.
    Json::Value getNotReplyAnswer();
    int getRightNum() const;
    int getSurplusNum() const;
    // The id of the question on the sheet (0 when there is none).
    int currentQuestionId() const;

    int extraRunPrice = 0;
    int changePrice = 0;
    int removePrice = 0;
    int revealPrice = 0;
    int answering = 0;
    int resume = 0;
    int runsLeft = 0;
    int rewardClaims = 0;
    // 1-based position of the question on the sheet.
    int currentQuestion = 1;
    // {"id", "status"} per question: status 0 not answered, 1 right, else wrong.
    Json::Value questionList;
    int lastResult = 0;
    int hintKind = 0;

    const char* typeName() const override { return "ReturnAnswerData"; }

private:
    friend class KTShared<ReturnAnswerData>;
    ReturnAnswerData() = default;
    ~ReturnAnswerData() override = default;
};
