// The notice list ("ma"): the board of NoticeBoard.h, each notice as id, two zeros, title,
// text and its links (name, kind, address).
#include "host/services/Answers.h"
#include "host/services/answers/NoticeBoard.h"

namespace kt::services {

void addNoticeAnswers(AnswerTable& table) {
    table.add("ma", [](const GameFrame&, World&) {
        Wire body;
        body.list(notices::board(), [](Wire& e, const notices::Notice& n) {
            e.i32(n.id).i32(0).i32(0).str(n.title).str(n.text);
            e.list(n.links, [](Wire& k, const notices::Link& l) { k.i32(1).str(l.name).i32(l.type).str(l.address); });
        });
        return reply("ma", 0, body);
    });
}

}  // namespace kt::services
