// The notice list ("ma"): two announcements, the second with a link to a web page.
#include "host/services/Answers.h"

namespace kt::services {

void addNoticeAnswers(AnswerTable& table) {
    table.add("ma", [](const GameFrame&, World&) {
        Wire body;
        body.i32(2);
        body.i32(1).i32(0).i32(0).str("Welcome to the server").str("Daily rewards wait in the village.").i32(0);
        body.i32(2).i32(0).i32(0).str("News").str("Read what changed this week.").i32(1);
        body.i32(1).str("Read").i32(0).str("https://127.0.0.1/news");
        return reply("ma", 0, body);
    });
}

}  // namespace kt::services
