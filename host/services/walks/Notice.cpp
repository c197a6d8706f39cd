// The notice board: the notices are asked for ("ma"), the board opens on the popup stack,
// a title unfolds its text and its link, and the link (a web page) opens and closes it.
#include <string>

#include "Classes/UI/Login/KTNoticeLayer.h"
#include "Classes/UI/Login/ReturnNoticeData.h"
#include "Classes/UI/ScreenUI/ScreenUI.h"
#include "Classes/net/KTServerProtocol.h"
#include "framework/TMButton.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

KTNoticeLayer* openBoard() {
    ScreenUI* hub = ScreenUI::existing();
    if (!hub) return nullptr;
    for (engine::Object* o : *hub->getPopupStack())
        if (auto* b = dynamic_cast<KTNoticeLayer*>(o); b && b->getParent()) return b;
    return nullptr;
}

// A button of the board's list by its tag (titles: the notice index; links: index x 100 + link).
TMButton* buttonTagged(KTNoticeLayer* board, int tag) {
    std::vector<engine::Node*> todo{board->getList()};
    while (!todo.empty()) {
        engine::Node* n = todo.back();
        todo.pop_back();
        if (auto* b = dynamic_cast<TMButton*>(n); b && b->getTag() == tag) return b;
        for (engine::Node* c : n->getChildren()) todo.push_back(c);
    }
    return nullptr;
}

void walkNotice(Walker& w) {
    KTServerProtocol::sendProtocol_getNotice();
    w.say("ask for the notices (\"ma\")");
    KTNoticeLayer* board = nullptr;
    w.until("the notice board", [&] { return (board = openBoard()) != nullptr; });
    const Json::Value& notices = ReturnNoticeData::shared()->getNotices();
    w.say("the board opens with " + std::to_string(notices.size()) + " notice(s), first \"" +
          notices[0]["title"].asString() + "\"");
    w.frames(70);  // the board's pop-in
    w.say("tap the title of notice 2");
    w.tap(buttonTagged(board, 1));
    TMButton* link = nullptr;
    w.until("the link of notice 2", [&] { return (link = buttonTagged(board, 100)) != nullptr; });
    w.say("notice 2 unfolds with its link \"" + notices[1]["links"][0]["name"].asString() + "\"");
    w.tap(link);
    w.until("the board to close", [] { return openBoard() == nullptr; });
    w.say("the link opens " + notices[1]["links"][0]["addr"].asString() + " and the board closes");
}

}  // namespace

void addNoticeWalk(WalkTable& table) { table.add("notice", walkNotice); }

}  // namespace kt::walks
