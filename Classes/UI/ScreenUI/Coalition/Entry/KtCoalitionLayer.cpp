/*
 * Builds the coalition list screen in two forms: mode 0 offers founding and applying, mode 1 is a
 * ranking with a close button and a mark on the player's own coalition. Tabs, paging and search
 * end in a page request through askPage; when the list message arrives, publicCoalitionZone
 * discards the old list and rebuilds it from the model. Rows and cells share one index, which is
 * also the tag of the apply buttons, so a press or an acceptance finds its coalition by row
 * number. Whether the list is of the zone or the world is kept in the shared model.
 */
#include "Classes/UI/ScreenUI/Coalition/Entry/KtCoalitionLayer.h"

#include <string>

#include "Classes/UI/ScreenUI/Coalition/Entry/KTCoalitionCreateLayer.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/LabelTTF.h"
#include "engine/NineSliceSprite.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

using kt::json::intAt;
using kt::json::stringAt;

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
// Item id that createCoalitionButtDown counts; the player needs at least one before the founding
// popup opens.
constexpr int kFoundingToken = 47150;
// Also the mark for "enabled": setPageButtVisible compares against exactly this colour, so passing
// any other shade disables the arrow.
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGrey(166, 166, 166);
const engine::Color3B kBlack(0, 0, 0);

ReturnCoalitionData* model() { return ReturnCoalitionData::shared(); }
int unionConfig(const char* key) { return intAt(KTStatic::shared()->getConfigJson("union"), key); }

// The position is in the parent's own coordinates. An anchor x of 0 makes the text grow to the
// right from that point, an x of 1 makes it end there, as the rank label does at the cell's right
// edge.
engine::LabelTTF* text(engine::Node* parent, const std::string& s, engine::Vec2 at, engine::Vec2 anchor) {
    engine::LabelTTF* l = BoFont::create(s.c_str(), kFont, 12, kBlack);
    l->setAnchorPoint(anchor);
    l->setPosition(at);
    parent->addChild(l);
    return l;
}

// A null node or one that is not a sprite is passed over, because the cast then yields null.
void tint(engine::Node* node, const engine::Color3B& c) {
    if (auto* s = dynamic_cast<engine::Sprite*>(node)) s->setColor(c);
}

bool holds(const Json::Value& ids, int id) {
    for (const Json::Value& v : ids) {
        if (kt::json::toInt(v) == id) return true;
    }
    return false;
}

}  // namespace

KtCoalitionLayer* KtCoalitionLayer::create(int mode) {
    auto* layer = new KtCoalitionLayer();
    if (!layer->init(mode)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool KtCoalitionLayer::init(int m) {
    mode = m;
    if (!KTLayer::init()) return false;
    use("TP/CoalitionLook.plist");
    if (mode == 1) _drawCloseBtn();
    minNameLength = kt::clamped::toFloat(kt::json::doubleAt(KTStatic::shared()->getConfigJson("nameLength"), "min"));
    const Frame f = frame();
    const int prio = getTouchPriority();

    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("zd_beijing.png");
    bg->setPosition(f.w / 2, f.h / 2);
    // Scales the picture to the frame's height, so a frame 640 high and a picture 320 high give 2.
    // The test avoids dividing by zero when the picture has no height.
    if (bg->getContentSize().height > 0) bg->setScale(f.h / bg->getContentSize().height);
    addChild(bg);
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName(mode == 0 ? "lj_beidi.png" : "kfz_leitaidi.png");
    panel->setAnchorPoint(engine::Vec2(0.5f, 1));
    // The panel hangs by its top edge from the notice line, or from the top of the frame when the
    // notice has no height above 0.
    panel->setPosition(f.w / 2, f.notice.y > 0 ? f.notice.y : f.h);
    addChild(panel);
    const engine::Size ps = panel->getContentSize();
    engine::Sprite* title =
        engine::Sprite::createWithSpriteFrameName(mode == 0 ? "lj_zanshimeijiarulianjun.png" : "lj_paihang.png");
    title->setPosition(ps.width / 2, ps.height * 0.75f);
    panel->addChild(title);
    // Because of the top anchor this is the panel's upper edge, and subtracting a share of its
    // height goes down from there: an edge at 300 and a height of 100 put the founding button at
    // 240.
    const float panelTop = panel->getPositionY();

    foundButton = TMButton::buttonWithSpriteFrameName(
        "lj_chuangjianlianjun.png", prio, this, engine::selector(&KtCoalitionLayer::createCoalitionButtDown), 0.9f);
    foundButton->setName("found");
    foundButton->setPosition(f.w * 0.3f, panelTop - ps.height * 0.6f);
    addChild(foundButton);
    // The button is hidden in the ranking but still has to exist, since publicCoalitionZone takes
    // the upper limit of the list from its position and height.
    if (mode == 1) {
        foundButton->setVisible(false);
        foundButton->setTouchEnabled(false);
    }

    engine::NineSliceSprite* boxFrame = engine::NineSliceSprite::createWithSpriteFrameName("lj_sousuokuang.png");
    searchBox = engine::EditBox::create(boxFrame->getContentSize(), boxFrame);
    searchBox->setName("search");
    searchBox->setFont(kFont, 15);
    searchBox->setFontColor(kBlack);
    searchBox->setInputMode(engine::EditBoxInputMode::EmailAddress);
    searchBox->setTouchPriority(prio);
    searchBox->setDelegate(this);
    searchBox->setPosition(f.w * 0.7f, mode == 0 ? foundButton->getPositionY() : panelTop - ps.height * 0.75f);
    addChild(searchBox);
    searchButton = TMButton::buttonWithSpriteFrameName("lj_sousuoanniu.png", prio, this,
                                                       engine::selector(&KtCoalitionLayer::seachBtnDown), 0.9f);
    searchButton->setName("searchButton");
    searchButton->setPosition(searchBox->getPositionX() + searchBox->getContentSize().width / 2 + 25,
                              searchBox->getPositionY());
    // Starts switched off because the box is empty; editBoxTextChanged turns it on once enough has
    // been typed.
    searchButton->setTouchEnabled(false);
    searchButton->setGrayScale(true, true);
    addChild(searchButton);

    // Stays null in mode 0, which is why the tab handlers test it before changing its visibility.
    if (mode == 1) {
        explainPicture = engine::Sprite::createWithSpriteFrameName("lj_shijielianjunExplain.png");
        explainPicture->setPosition(ps.width * 0.5f, ps.height * 0.3f);
        panel->addChild(explainPicture);
    }

    worldButton = TMButton::buttonWithSpriteFrameName(
        "lj_shijielianjun.png", prio, this, engine::selector(&KtCoalitionLayer::worldCoalitionButtDown), 0.9f);
    worldButton->setName("world");
    zoneButton = TMButton::buttonWithSpriteFrameName("lj_benqulianjun.png", prio, this,
                                                     engine::selector(&KtCoalitionLayer::zoneCoalitionButtDown), 0.9f);
    zoneButton->setName("zone");
    const float bw = worldButton->getContentSize().width, bh = worldButton->getContentSize().height;
    // The tabs lie evenly above and below the middle of the frame. With a height of 50 their
    // centres are 30 away from it on either side, which leaves a gap of 10 between them.
    worldButton->setPosition(bw / 2, f.h / 2 + bh * 0.6f);
    zoneButton->setPosition(bw / 2, f.h / 2 - bh * 0.6f);
    addChild(worldButton);
    addChild(zoneButton);

    // Runs after the buttons are made because the list is laid out around them. It first draws
    // whatever list the model already holds; the zone request that follows brings the first page,
    // drawn when its message arrives.
    publicCoalitionZone();
    zoneCoalitionButtDown();
    return true;
}

// Both observers exist only while the layer is on stage, and onExit has to drop the same pairs of
// message and method.
void KtCoalitionLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kCoalitionListRead, this,
                                                 &KtCoalitionLayer::publicCoalitionZone);
    TMMessageManager::shared()->registerObserver(kt::msg::kCoalitionApplied, this, &KtCoalitionLayer::updateCellButt);
}

void KtCoalitionLayer::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kCoalitionListRead, this,
                                                   &KtCoalitionLayer::publicCoalitionZone);
    TMMessageManager::shared()->unregisterObserver(kt::msg::kCoalitionApplied, this, &KtCoalitionLayer::updateCellButt);
    KTLayer::onExit();
}

// The position is a count of rows to skip, not a page number, so callers move it by kPageSize. An
// empty name asks for the plain list.
void KtCoalitionLayer::askPage(int kind, int offset, const char* name) {
    KTServerProtocol::sendProtocol_ll(kind, kPageSize, offset, name);
}

// Both tab handlers set all offsets back to 0, so changing tabs starts again at the first page.
// The kind (1 for world, 0 for zone) goes into the model, where paging, search and cellImg read it
// later.
void KtCoalitionLayer::worldCoalitionButtDown(engine::Object*) {
    tint(zoneButton->getInternalImg(), kGrey);
    tint(worldButton->getInternalImg(), kWhite);
    currentOffset = worldOffset = zoneOffset = 0;
    model()->set_coaType(1);
    if (explainPicture) explainPicture->setVisible(true);
    askPage(1, 0, "");
}

void KtCoalitionLayer::zoneCoalitionButtDown(engine::Object*) {
    tint(worldButton->getInternalImg(), kGrey);
    tint(zoneButton->getInternalImg(), kWhite);
    currentOffset = worldOffset = zoneOffset = 0;
    model()->set_coaType(0);
    if (explainPicture) explainPicture->setVisible(false);
    askPage(0, 0, "");
}

void KtCoalitionLayer::nextButtDown(engine::Object*) {
    const int kind = model()->get_coaType();
    // A reference, so the addition below changes the counter of the list being shown.
    // currentOffset is then a copy of it, used for the rank numbers and the Prev arrow when the
    // list is rebuilt.
    int& offset = kind == 1 ? worldOffset : zoneOffset;
    offset += kPageSize;
    currentOffset = offset;
    askPage(kind, offset, "");
}

void KtCoalitionLayer::upButtDown(engine::Object*) {
    const int kind = model()->get_coaType();
    int& offset = kind == 1 ? worldOffset : zoneOffset;
    offset -= kPageSize;
    // Keeps the position from going below the first row: stepping back from 0 would give a
    // negative offset, which becomes 0 again.
    if (offset < 1) offset = 0;
    currentOffset = offset;
    askPage(kind, offset, "");
}

void KtCoalitionLayer::seachBtnDown(engine::Object*) {
    askPage(model()->get_coaType(), 0, searchBox->getText().c_str());
    // From here on cellImg labels the rows "NO." instead of "Rank".
    model()->set_isSearch(1);
}

// Runs on each change of the text and compares its display length with the configured minimum.
// With a minimum of 4, a length of 3 keeps the button grey and untouchable, and 4 enables it.
void KtCoalitionLayer::editBoxTextChanged(engine::EditBox*, const std::string& typed) {
    const int length = static_cast<int>(TMCalcStringLength(typed.c_str()));
    const bool on = static_cast<float>(length) >= minNameLength;
    searchButton->setTouchEnabled(on);
    searchButton->setGrayScale(!on, true);
}

// Serves both as a direct call from init and as the observer of the list message, so it must work
// with no earlier list. Everything it creates hangs below listContainer, so removing that one node
// clears the whole previous list.
void KtCoalitionLayer::publicCoalitionZone(engine::Object*) {
    if (listContainer) listContainer->removeFromParentAndCleanup(true);
    // These pointers refer to children of the container just removed, so they have to go with it.
    cells.clear();
    listContainer = engine::Layer::create();
    listContainer->setName("listContainer");
    addChild(listContainer);

    const Frame f = frame();
    const float left = worldButton->getContentSize().width;
    const float bottom = f.bottom.y + f.bottomH;
    const float top = foundButton->getPositionY() - foundButton->getContentSize().height / 2;
    // The list fills the space between the bottom bar and the founding button, but is never lower
    // than one row, even if the two limits meet or cross.
    const engine::Size view(f.w * 0.85f, std::max(top - bottom, kRowHeight));
    list = MyScrollView::create(view, nullptr);
    list->setName("list");
    list->setPosition(left, bottom);
    list->scrollAxis = MyScrollView::kAxisVertical;
    list->layoutSign = 1;
    list->itemExtent = kRowHeight;
    list->delegate = this;
    list->setTouchPriority(getTouchPriority());
    listContainer->addChild(list);

    // A copy taken for this drawing: button tags index into it, so a later change of the model's
    // list cannot make a tag point at another coalition. Anything but an array counts as an empty
    // list.
    rows = model()->coalitionList.isArray() ? model()->coalitionList : Json::Value(Json::arrayValue);
    const int count = kt::json::size(rows);
    // One slot more than there are rows, for the Prev and Next bar beneath them.
    list->itemTotal = count + 1;
    float lastY = view.height;
    for (int i = 0; i < count; ++i) {
        engine::Node* cell = cellImg(i);
        const float h = cell->getContentSize().height;
        cell->setAnchorPoint(engine::Vec2(0, 0.5f));
        // Rows go downward with a gap of 5. At a cell height of 70 the first sits 70 below the top
        // of the view, the second 145, the third 220.
        lastY = view.height - static_cast<float>(i) * (h + 5) - h;
        cell->setPosition(0, lastY);
        list->addChild(cell);
        cells.push_back(cell);
    }

    auto* nextBar = engine::NineSliceSprite::createWithSpriteFrameName("squadCellBg02.png");
    const engine::Size barSize = nextBar->getContentSize();
    nextBar->setAnchorPoint(engine::Vec2(0, 0.5f));
    // The bar follows 40 below the last row, so two rows put it 185 below the top. With no rows
    // there is no last position to follow, and a fixed distance of 115 is used.
    nextBar->setPosition(view.width - barSize.width, count == 0 ? view.height - 115 : lastY - 40);
    list->addChild(nextBar);
    auto* prevBar = engine::NineSliceSprite::createWithSpriteFrameName("squadCellBg02.png");
    prevBar->setAnchorPoint(engine::Vec2(0, 0.5f));
    prevBar->setPosition(nextBar->getPositionX() - barSize.width, nextBar->getPositionY());
    list->addChild(prevBar);
    nextArrow = engine::Sprite::createWithSpriteFrameName("publicArrowIcon.png");
    nextArrow->setRotation(90);
    nextArrow->setPosition(barSize.width / 2, barSize.height / 2);
    nextBar->addChild(nextArrow);
    prevArrow = engine::Sprite::createWithSpriteFrameName("publicArrowIcon.png");
    prevArrow->setRotation(-90);
    prevArrow->setPosition(barSize.width / 2, barSize.height / 2);
    prevBar->addChild(prevArrow);
    nextItem = engine::MenuItemLabel::create(engine::LabelTTF::create("Next", kFont, 18), this,
                                             engine::selector(&KtCoalitionLayer::nextButtDown));
    nextItem->setName("next");
    nextItem->setPosition(nextBar->getPositionX() + barSize.width * 0.55f, nextBar->getPositionY());
    prevItem = engine::MenuItemLabel::create(engine::LabelTTF::create("Prev", kFont, 18), this,
                                             engine::selector(&KtCoalitionLayer::upButtDown));
    prevItem->setName("prev");
    prevItem->setPosition(prevBar->getPositionX() + barSize.width * 0.55f, prevBar->getPositionY());
    engine::Menu* menu = engine::Menu::create({nextItem, prevItem});
    menu->setPosition(0, 0);
    menu->setTouchPriority(getTouchPriority() - 1);
    list->addChild(menu);

    // The first call settles Prev, which is enabled only past offset 0. The second reads that
    // colour back to leave Prev alone and settles Next: fewer rows than kPageSize means the last
    // page.
    setPageButtVisible(currentOffset != 0 ? kWhite : kGrey, kWhite);
    setPageButtVisible(prevItem->getColor(), count < kPageSize ? kGrey : kWhite);
}

void KtCoalitionLayer::setPageButtVisible(const engine::Color3B& prev, const engine::Color3B& next) {
    nextItem->setColor(next);
    nextArrow->setColor(next);
    nextItem->setEnabled(next == kWhite);
    prevItem->setColor(prev);
    prevArrow->setColor(prev);
    prevItem->setEnabled(prev == kWhite);
}

// Builds the cell for one row of the copied list; i must be a valid index there. It also depends
// on currentOffset and on the model's list kind and search flag as they stand at this moment.
engine::Node* KtCoalitionLayer::cellImg(int i) {
    const Json::Value& row = kt::json::element(rows, i);
    auto* cell = engine::NineSliceSprite::createWithSpriteFrameName("vip_keshensuodi_1.png");
    cell->setContentSize(engine::Size(260, 70));
    cell->setName("row" + std::to_string(i));
    const engine::Size cs(260, 70);
    const Json::Value& own = model()->coalitionInfo;
    // Both the name and the id must agree before a row counts as the player's own.
    if (mode == 1 && stringAt(row, "factionName") == stringAt(own, "factionName") &&
        intAt(row, "factionId") == intAt(own, "factionId")) {
        engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName("lj_wodelianjun.png");
        mark->setName("ownMark");
        mark->setAnchorPoint(engine::Vec2(1, 0));
        mark->setPosition(cs.width, 0);
        cell->addChild(mark);
    }
    // World rows put the server in brackets, zone rows do not: server "S1" and coalition "Wolf"
    // give "【S1】Wolf" or "S1Wolf".
    const std::string name = TMStringFromFormat(std::string(model()->get_coaType() == 1 ? "【@1】@2" : "@1@2"),
                                                {stringAt(row, "serverName"), stringAt(row, "factionName")});
    text(cell, name, engine::Vec2(3, cs.height * 0.8f), engine::Vec2(0, 0.5f))->setName("name");
    text(cell, TMStringFromFormat(std::string("Lv@1"), {std::to_string(intAt(row, "level"))}),
         engine::Vec2(cs.width * 0.6f, cs.height * 0.8f), engine::Vec2(0, 0.5f))
        ->setName("level");
    // Counts on across pages: at offset 20 the first row shows 21.
    const std::string number = std::to_string(currentOffset + i + 1);
    text(cell, TMStringFromFormat(std::string(model()->get_isSearch() == 1 ? "NO.@1" : "Rank：@1"), {number}),
         engine::Vec2(cs.width - 3, cs.height * 0.8f), engine::Vec2(1, 0.5f))
        ->setName("rank");
    auto* inner = engine::NineSliceSprite::createWithSpriteFrameName("vip_keshensuodi_2.png");
    inner->setContentSize(engine::Size(160, 40));
    inner->setAnchorPoint(engine::Vec2(0, 0));
    inner->setPosition(5, 5);
    cell->addChild(inner);
    KTStatic* s = KTStatic::shared();
    text(inner, TMStringFromFormat(std::string("@1：@2"), {s->getTipByID(51249), stringAt(row, "creator")}),
         engine::Vec2(4, 30), engine::Vec2(0, 0.5f))
        ->setName("creator");
    text(inner,
         TMStringFromFormat(std::string("@1：@2"), {s->getTipByID(51245), std::to_string(intAt(row, "members"))}),
         engine::Vec2(4, 10), engine::Vec2(0, 0.5f))
        ->setName("members");

    // Applying is offered only for zone coalitions in mode 0. Other cells have neither the button
    // nor the face, so updateCellButt has to cope with their absence.
    if (mode == 0 && model()->get_coaType() == 0) {
        pending = kt::json::member(model()->selfInfo, "applyFactionId");
        const bool applied = holds(pending, intAt(row, "factionId"));
        TMButton* apply =
            TMButton::buttonWithSpriteFrameName(applied ? "lj_yishenqing.png" : "lj_shenqing.png", getTouchPriority(),
                                                this, engine::selector(&KtCoalitionLayer::applyButtDown), 0.9f);
        apply->setName("apply");
        // The row number travels in the tag, which is how applyButtDown learns which coalition was
        // pressed.
        apply->setTag(i);
        apply->setPosition(cs.width - apply->getContentSize().width / 2 - 5, 25);
        if (applied) apply->setTouchEnabled(false);
        cell->addChild(apply);
        // Lies hidden over the button with the "applied" picture, so an acceptance can change the
        // look of a cell without rebuilding the list. Its tag is shifted by kAppliedFaceTag to
        // keep it apart from the button's tag in the same cell.
        engine::Sprite* face = engine::Sprite::createWithSpriteFrameName("lj_yishenqing.png");
        face->setName("appliedFace");
        face->setTag(i + kAppliedFaceTag);
        face->setPosition(apply->getPosition());
        face->setVisible(false);
        cell->addChild(face);
    }
    return cell;
}

void KtCoalitionLayer::applyButtDown(engine::Object* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    appliedRow = button->getTag();
    const int id = intAt(kt::json::element(rows, appliedRow), "factionId");
    // The limit is the configured one the tip names; 5 when the configuration has none.
    const int limit = unionConfig("applyoncetime") > 0 ? unionConfig("applyoncetime") : 5;
    // Counts the applications already in the player's state. With a limit of 3, the third press
    // passes while two are held, and the next is refused once three are.
    if (kt::json::size(kt::json::member(model()->selfInfo, "applyFactionId")) >= limit) {
        ReturnCommandData::toastText(
            TMStringFromFormat(KTStatic::shared()->getTipByID(50625), {std::to_string(unionConfig("applyoncetime"))}));
        return;
    }
    // The id is noted in the model before the request leaves, so it is already there when the
    // reply is read.
    model()->set_leId(id);
    KTServerProtocol::sendProtocol_le(id);
}

void KtCoalitionLayer::updateCellButt(engine::Object*) {
    // Each reply names its own coalition (the model keeps it per request), so every row
    // the server has accepted turns, whichever row was pressed last.
    const Json::Value& accepted = kt::json::member(model()->selfInfo, "applyFactionId");
    for (size_t row = 0; row < cells.size(); ++row) {
        // Rows are matched by coalition id against the accepted ids, not by the last pressed row.
        // Running this again on a row that has already turned changes nothing.
        if (!holds(accepted, intAt(kt::json::element(rows, static_cast<int>(row)), "factionId"))) continue;
        engine::Node* cell = cells[row];
        const int tag = static_cast<int>(row);
        if (engine::Node* face = cell->getChildByTag(tag + kAppliedFaceTag)) face->setVisible(true);
        if (auto* apply = dynamic_cast<TMButton*>(cell->getChildByTag(tag))) apply->setTouchEnabled(false);
    }
}

// The level is tested before the token, so a player lacking both hears about the level first. With
// a required level of 10, level 9 gets the tip and level 10 goes on.
void KtCoalitionLayer::createCoalitionButtDown(engine::Object*) {
    const int level = unionConfig("createlevel");
    if (ReturnBaseData::instance()->getLevel() < level) {
        ReturnCommandData::toastText(
            TMStringFromFormat(KTStatic::shared()->getTipByID(50554), {std::to_string(level)}));
        return;
    }
    if (ReturnBaseData::instance()->getItemCount(kFoundingToken) < 1) {
        // This layer receives the answer in AlertViewButtDown, which recognises the alert by the
        // tag "50555".
        MyAlertView::openMyAlertView("50555", KTStatic::shared()->getTipByID(50555).c_str(), this, "sure", "cancel");
        return;
    }
    if (auto* popup = KTCoalitionCreateLayer::create()) ScreenUI::instance()->addGameLayerChild(popup);
}

void KtCoalitionLayer::AlertViewButtDown(MyAlertView* alert) {
    // The shop data is requested only for the missing token alert and only for button tag 0; any
    // other alert or button does nothing here.
    if (alert && alert->alertTag == "50555" && alert->pressedTag == 0) KTServerProtocol::sendProtocol_getShopData();
}
