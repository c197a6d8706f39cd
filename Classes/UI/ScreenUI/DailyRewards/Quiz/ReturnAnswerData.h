// The daily quiz: the prices of extra runs and of the three hints, the question list of
// the current run and the run's counters. Made on first use, kept for the run; a screen
// layer only to hold data, never shown.
//
// This build holds the fields and their starting values; the readers come with the quiz
// window.
#pragma once

#include <json/json.h>

#include "Classes/widgets/KTLayer.h"
#include "framework/KTShared.h"

class ReturnAnswerData : public KTLayer, public KTShared<ReturnAnswerData> {
public:
    using KTShared<ReturnAnswerData>::shared;
    static constexpr int kPlaceholderQuestions = 10;

    // The prices come from the configuration "exam"; the question list holds ten
    // placeholders until the first "ze".
    bool init() override;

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
