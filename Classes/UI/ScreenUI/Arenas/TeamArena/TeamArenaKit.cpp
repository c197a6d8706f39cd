/*
 * Holds helpers that more than one screen of the arena builds on: reading the selected server and
 * the configuration, laying hero faces, and building a list whose rows stack from the top. A list
 * comes from makeList first, addRow then places each background through rowOrigin, and clipToList
 * ties a row's buttons to that list. The functions keep no state of their own; what lasts goes
 * into the node passed in or into the shared arena model.
 */
#include "Classes/UI/ScreenUI/Arenas/TeamArena/TeamArenaKit.h"

#include "Classes/UI/ScreenUI/Arenas/ReturnArenaData.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "framework/TMButton.h"
#include "framework/platform/TMServerManager.h"

namespace kt::arena {

std::string selectedServerId() {
    const TMServerItem* server = TMServerManager::shared()->selectedServer;
    // With no server selected the result is an empty string, so callers can take c_str() without a
    // check.
    return server ? server->id : std::string();
}

int arenaConfig(const char* key) { return kt::json::intAt(KTStatic::shared()->getConfigJson("arena"), key); }

int layFormation(engine::Node* row, const Json::Value& heroes) {
    const int places = std::min(kt::json::size(heroes), 3);
    const engine::Size size = row->getContentSize();
    int laid = 0;
    for (int j = 0; j < places; ++j) {
        const int id = kt::json::toInt(kt::json::element(heroes, j));
        // A zero id skips its place but does not close the gap, because the position uses j and
        // not laid. Ids 12, 0, 7 give faces at 0.15 and at 0.15 plus 2.4 face widths, and the
        // result is 2.
        if (id == 0) continue;
        PageOfCard* face = PageOfCard::create(KTStatic::getCardType(id), 2, Json::Value(), true, id, false, 0,
                                              PageOfCard::kNoGroup, false, false, -1, 0);
        if (!face) continue;
        const float w = face->getContentSize().width;
        face->setPosition(engine::Point(size.width * 0.15f + 1.2f * w * static_cast<float>(j), size.height * 0.4f));
        face->setTag(id);
        row->addChild(face);
        ++laid;
    }
    return laid;
}

MyScrollView* makeList(engine::Node* parent, float bottom, float top, float rowHeight, int rows, float left) {
    const float w = parent->getContentSize().width;
    // A top below the bottom gives a list of height 0 instead of a negative one.
    MyScrollView* list = MyScrollView::create(engine::Size(w - left, std::max(0.f, top - bottom)), nullptr);
    list->setName("list");
    list->setPosition(left, bottom);
    list->scrollAxis = MyScrollView::kAxisVertical;
    list->layoutSign = 1;
    list->noSnap = true;
    list->setIsSwallowTouch(false);
    list->setContentOffset(engine::Vec2(0, 0), false);
    list->itemExtent = rowHeight;
    list->itemTotal = rows;
    parent->addChild(list, 1);
    return list;
}

engine::Vec2 rowOrigin(MyScrollView* list, int row, float rowHeight, float left) {
    // In a view 300 high with rows of 100, row 0 starts at 200, row 2 at 0 and row 3 at -100,
    // below the visible part.
    return engine::Vec2(left, list->getViewSize().height - rowHeight * static_cast<float>(row + 1));
}

engine::Sprite* addRow(MyScrollView* list, int row, const char* frame, float rowHeight, float left) {
    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName(frame);
    bg->setAnchorPoint(engine::Vec2(0, 0));
    bg->setPosition(rowOrigin(list, row, rowHeight, left));
    bg->setTag(row);
    list->addChild(bg, 0, row);
    return bg;
}

void clipToList(TMButton* button, MyScrollView* list) {
    button->setIsSwallowTouch(false);
    button->setConditionalTouchRect(list->getRect());
}

void tintTab(TMButton* tab, bool current, int grey) {
    if (!tab || !tab->getInternalImg()) return;
    const auto g = static_cast<unsigned char>(grey);
    tab->getInternalImg()->setColor(current ? engine::Color3B(255, 255, 255) : engine::Color3B(g, g, g));
}

engine::Node* addText(engine::Node* parent, const std::string& text, float size, const engine::Color3B& colour, float x,
                      float y, float anchorX) {
    engine::LabelTTF* label = BoFont::create(text.c_str(), kFont, size, colour);
    label->setAnchorPoint(engine::Vec2(anchorX, 0.5f));
    label->setPosition(x, y);
    parent->addChild(label, 2);
    return label;
}

void askOwnMembers() {
    ReturnArenaData* arena = ReturnArenaData::shared();
    // The mode is set before the request leaves, so it is in place when the reply's message
    // reaches the screens.
    arena->teamViewMode = 2;
    KTServerProtocol::sendProtocol_ym(arena->teamId(), selectedServerId().c_str());
}

}  // namespace kt::arena
