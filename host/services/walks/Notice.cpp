// The notice board: the main menu's announcement button asks for the notices ("ma"), the
// board opens on the popup stack with the embedded server's notices, a title unfolds its
// text and its link, and the link opens its web page through the bridge ("OpenUrl") and
// closes the board.
#include <string>
#include <vector>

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

struct BuiltNotice {
    int start = 0, end = 0;
    std::string title, content;
    std::vector<std::string> links;  // name, kind and address, one text each
};

// The notices of the last "ma" as the server built it, each compared with what the client
// took.
std::vector<BuiltNotice> noticesAsBuilt(Walker& w) {
    Built ma = w.built("ma");
    const Json::Value& held = ReturnNoticeData::shared()->getNotices();
    std::vector<BuiltNotice> out;
    const int n = ma.i32();
    w.expect("the notices on the board", static_cast<int64_t>(held.size()), n);
    for (int i = 0; i < n && ma.ok(); ++i) {
        BuiltNotice b;
        ma.skip(1);  // the server's own number, passed over
        b.start = ma.i32();
        b.end = ma.i32();
        b.title = ma.str();
        b.content = ma.str();
        const int links = ma.i32();
        for (int k = 0; k < links && ma.ok(); ++k) {
            ma.skip(1);
            b.links.push_back(ma.str());
            b.links.push_back(std::to_string(ma.i32()));
            b.links.push_back(ma.str());
        }
        out.push_back(b);
    }
    for (size_t i = 0; i < out.size() && i < held.size(); ++i) {
        const Json::Value& h = held[static_cast<Json::ArrayIndex>(i)];
        const std::string which = "notice " + std::to_string(i + 1) + "'s ";
        w.expect(which + "start", h["start"].asInt(), out[i].start);
        w.expect(which + "end", h["end"].asInt(), out[i].end);
        w.expect(which + "title", h["title"].asString(), out[i].title);
        w.expect(which + "text", h["content"].asString(), out[i].content);
        std::vector<std::string> links;
        for (const Json::Value& l : h["links"]) {
            links.push_back(l["name"].asString());
            links.push_back(std::to_string(l["type"].asInt()));
            links.push_back(l["addr"].asString());
        }
        w.expect(which + "links", static_cast<int64_t>(links.size()), static_cast<int64_t>(out[i].links.size()));
        for (size_t k = 0; k < links.size() && k < out[i].links.size(); ++k)
            w.expect(which + "link field " + std::to_string(k + 1), links[k], out[i].links[k]);
    }
    return out;
}

void walkNotice(Walker& w) {
    const std::vector<kt::services::notices::Notice>& sent = kt::services::notices::board();
    VillageMenu* menu = VillageMenu::shared();
    w.tap(menu->getButton("mainMenuButt.png"));
    w.until("the main menu", [menu] { return menu->isMainMenuOpen(); });
    engine::Node* announcements = w.need("the announcement button", [menu] { return menu->getButton("annButt.png"); });
    const uint64_t lists = w.repliesRead("ma");
    w.tap(announcements);
    w.say("the announcement button asks for the notices (\"ma\")");
    // The notices the client took open the board as they are read; ones it refused open none.
    w.untilRead("the notices' answer", "ma", lists);
    w.expect("the screen the notices open", openBoard() ? "the notice board" : "none",
             w.built("ma").status() == 0 ? "the notice board" : "none");
    KTNoticeLayer* board = nullptr;
    w.until("the notice board", [&] { return (board = openBoard()) != nullptr; });
    const Json::Value& notices = ReturnNoticeData::shared()->getNotices();
    w.expect("the notices on the board", static_cast<int64_t>(notices.size()), static_cast<int64_t>(sent.size()));
    const std::vector<BuiltNotice> built = noticesAsBuilt(w);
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
    if (built.size() > 1 && !Walker::byText(board->getList(), built[1].content))
        w.fail(kExitValueWrong, "notice 2 unfolds without its text \"" + built[1].content + "\"");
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

void expectNoticesAsBuilt(Walker& w) { noticesAsBuilt(w); }

void addNoticeWalk(WalkTable& table) { table.add("notice", walkNotice); }

}  // namespace kt::walks
