// The notice board: the main menu's announcement button asks for the notices ("ma"), the
// board opens on the popup stack with the embedded server's notices, a title unfolds its
// text and its link, and the link opens its web page through the bridge ("OpenUrl") and
// closes the board.
#include <string>

#include "Classes/UI/ScreenUI/ScreenVillage/VillageMenu.h"
#include "Classes/UI/Shell/KTNoticeLayer.h"
#include "Classes/UI/Shell/ReturnNoticeData.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "framework/TMButton.h"
#include "host/JavaSide.h"
#include "host/services/answers/NoticeBoard.h"
#include "host/services/walks/ScreenSteps.h"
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

// The link button whose caption reads that name.
TMButton* linkNamed(KTNoticeLayer* board, const std::string& name) {
    engine::Node* caption = Walker::byText(board->getList(), name);
    return caption ? dynamic_cast<TMButton*>(caption->getParent()) : nullptr;
}

void walkNotice(Walker& w) {
    const std::vector<kt::services::notices::Notice>& sent = kt::services::notices::board();
    VillageMenu* menu = VillageMenu::shared();
    w.tap(menu->getButton("mainMenuButt.png"));
    w.until("the main menu", [menu] { return menu->isMainMenuOpen(); });
    w.tap(w.need("the announcement button", [menu] { return menu->getButton("annButt.png"); }));
    w.say("the announcement button asks for the notices (\"ma\")");
    KTNoticeLayer* board = nullptr;
    w.until("the notice board", [&] { return (board = openBoard()) != nullptr; });
    const Json::Value& notices = ReturnNoticeData::shared()->getNotices();
    w.expect("the notices on the board", static_cast<int64_t>(notices.size()), static_cast<int64_t>(sent.size()));
    for (const auto& n : sent)
        if (!Walker::byText(board->getList(), n.title))
            w.fail(kExitValueWrong, "the board shows no title \"" + n.title + "\"");
    w.say("the board opens with " + std::to_string(notices.size()) + " notice(s), first \"" + sent[0].title + "\"");
    w.frames(70);  // the board's pop-in
    w.say("tap the title of notice 2");
    w.tap(buttonTagged(board, 1));
    const kt::services::notices::Link& link = sent[1].links[0];
    engine::Node* button =
        w.need("the link of notice 2", [&]() -> engine::Node* { return linkNamed(board, link.name); });
    w.say("notice 2 unfolds with its link \"" + link.name + "\"");
    host::JavaSide* java = host::JavaSide::shared();
    const size_t opened = java->callsOf("OpenUrl").size();
    w.tap(button);
    w.until("the board to close", [] { return openBoard() == nullptr; });
    const auto calls = java->callsOf("OpenUrl");
    if (calls.size() != opened + 1) w.fail(kExitValueWrong, "the link opened no web page through the bridge");
    w.expect("the address the bridge opens", calls.back().argument, link.address);
    w.say("the bridge opens " + calls.back().argument + " and the board closes");
    backToVillage(w);
}

}  // namespace

void addNoticeWalk(WalkTable& table) { table.add("notice", walkNotice); }

}  // namespace kt::walks
