/*
 * Builds the inlay screen, sorts the player's socketed equipment into star groups and turns taps
 * into controller calls. drawScrollWindow fills groups, the cells show its records, and
 * checkCollideByCellRect turns a tapped position back into a record of the same array, so the
 * order in groups must not change while the cells stand. What is shown of the chosen piece comes
 * from the model: updateSlot redraws the slots, then calls drawEquip, which ends in
 * updateHideProps. A slot tap is kept in chosenSlot for the change and take-out handlers that may
 * follow.
 */
#include "Classes/UI/ScreenUI/ScreenGem/KTGemInlayView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Classes/UI/ScreenUI/Arenas/ReturnArenaData.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemCell.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemController.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemScreenFrame.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemSlotView.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/Actions.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "framework/TMComplexLabel.h"
#include "framework/TMSound.h"

using kt::json::intAt;

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
constexpr int kEquipKind = 100;
// One bucket for each result from 0 to 10 of the star formula in drawScrollWindow; the two must be
// changed together.
constexpr int kEquipGroups = 11;

bool isEquipmentType(int type) { return type == 0 || type == 1 || type == 33; }

engine::Vec2 screenSize() {
    const engine::Size s = GameLayer::instance()->winSize;
    return engine::Vec2(s.width, s.height);
}

// The search resumes behind the inserted text, so a replacement that itself contains the searched
// text is not replaced again.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// %g drops trailing zeros and keeps six significant digits: 3.0 becomes "3", 12.50 becomes "12.5",
// and 1234567 becomes "1.23457e+06".
std::string numberText(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

}  // namespace

KTGemInlayView::KTGemInlayView() = default;
KTGemInlayView::~KTGemInlayView() = default;

bool KTGemInlayView::init(KTGemController* controller, KTGemModel* model) {
    if (!TMLayer::init()) return false;
    controller_ = controller;
    model_ = model;
    setTouchEnabled(true);
    setIsSwallowTouch(true);
    use("TP/GEM.plist");
    use("TP/Training.plist");
    const engine::Vec2 win = screenSize();
    const float W = win.x;
    const float H = win.y;

    const kt::gems::ScreenFrame frame = kt::gems::addScreenFrame(
        this, "bs_baoshixiangqian.png", "bs_xiangqianshuominganniu.png", engine::selector(&KTGemInlayView::onClose),
        this, engine::selector(&KTGemInlayView::onHelp));
    TMButton* unload = TMButton::buttonWithSpriteFrameName("yijianxiebaoshi.png", 0, this,
                                                           engine::selector(&KTGemInlayView::onQuickUnload), 0.9f);
    unload->setPosition(0.8f * unload->getContentSize().width, frame.help->getPositionY());
    unload->setName("unload");
    addChild(unload, 2);

    // Has to come before the default choice at the end of init, which takes its piece from groups.
    drawScrollWindow();

    const engine::Vec2 P(W / 2, H - 170);
    // A single quarter image makes the whole circle. It is anchored at its top left corner on the
    // centre P, so unflipped it fills the lower right; a negative X scale mirrors it to the left
    // and a negative Y scale to the top.
    const float scales[4][2] = {{0.75f, 0.75f}, {-0.75f, 0.75f}, {0.75f, -0.75f}, {-0.75f, -0.75f}};
    for (const auto& s : scales) {
        engine::Sprite* quarter = engine::Sprite::createWithSpriteFrameName("sxhc_3he1fazhen.png");
        quarter->setAnchorPoint(engine::Vec2(0, 1));
        quarter->setPosition(P);
        quarter->setScaleX(s[0]);
        quarter->setScaleY(s[1]);
        addChild(quarter);
    }
    equipContainer = engine::Layer::create();
    equipContainer->setName("equip");
    addChild(equipContainer);
    hiddenPropsContainer = engine::Layer::create();
    hiddenPropsContainer->setName("hidden");
    addChild(hiddenPropsContainer, 1);
    engine::Sprite* chain = engine::Sprite::createWithSpriteFrameName("baoshilian.png");
    chain->setPosition(W / 2, H - 190);
    addChild(chain);

    const engine::Vec2 offsets[4] = {{-100, 30}, {100, 30}, {-100, -50}, {100, -50}};
    for (int i = 0; i < 4; ++i) {
        KTGemSlotView* slot = KTGemSlotView::create();
        slot->initSlot(-1);
        // The tag is the slot's index in the model's slotColors and slotGemIndexes, and it is what
        // the tap handlers pass to the controller.
        slot->setTag(i);
        slot->setName("slot" + std::to_string(i));
        slot->setCallback(this, engine::selector(&KTGemInlayView::onSlotButtonDown));
        slot->setPosition(P + offsets[i]);
        addChild(slot, 1);
        slotViews[i] = slot;
    }
    engine::Sprite* line = engine::Sprite::create("smeltLine.png");
    line->setPosition(W / 2, H - 272);
    addChild(line);

    changeItem = engine::MenuItemImage::create("equip_changeButt.png", "equip_changeButt.png", this,
                                               engine::selector(&KTGemInlayView::onChangeButtonDown));
    changeItem->setName("change");
    demountItem = engine::MenuItemImage::create("bs_xiexia.png", "bs_xiexia.png", this,
                                                engine::selector(&KTGemInlayView::onDemountButtonDown));
    demountItem->setName("demount");
    smallMenu = engine::Menu::create({changeItem, demountItem});
    // The menu stays hidden until a slot that holds a gem is tapped.
    smallMenu->setVisible(false);
    smallMenu->setName("smallMenu");
    addChild(smallMenu, 2);

    // A piece already chosen in the model is kept. With 0 the first record of the first group is
    // taken, which belongs to the highest star group present. The selection comes last because
    // updateSlot and drawEquip need the containers and slot views made above.
    int chosen = model_ ? model_->equipId : 0;
    if (chosen == 0) chosen = intAt(kt::json::element(kt::json::element(groups, 0), 0), "props_id");
    if (controller_) controller_->selectEquip(chosen);
    return true;
}

void KTGemInlayView::removeFromParentAndCleanup(bool cleanup) {
    // Removal from the parent may drop the last reference, yet the controller check below still
    // uses this object, so keep holds it until the method ends.
    engine::RefPtr<KTGemInlayView> keep(this);
    TMLayer::removeFromParentAndCleanup(cleanup);
    // The comparison keeps an old view from releasing a newer one that the controller may already
    // hold.
    if (controller_ && controller_->inlayView() == this) controller_->releaseInlayView();
}

void KTGemInlayView::drawScrollWindow() {
    groups = Json::Value(Json::arrayValue);
    std::vector<Json::Value> byGroup(kEquipGroups, Json::Value(Json::arrayValue));
    const Json::Value& props = kt::json::member(ReturnBaseData::instance()->baseDataJson.read(), "propsListJson");
    if (props.isObject()) {
        for (const Json::Value& p : props) {
            // Pieces without at least one slot entry are left out, since there is nothing to inlay
            // in them.
            const Json::Value& slots = kt::json::member(p, "props_slot");
            if (!isEquipmentType(intAt(p, "props_type")) || !slots.isArray() || slots.empty()) continue;
            // Higher totals land in earlier groups: star 5 with starStep 2 gives group 3, and a
            // total of 0 gives group 10. A total above 10 or below 0 falls outside the range and
            // the piece is not listed.
            const int g = 10 - KTStatic::shared()->getCardJsonByInt(kEquipKind, intAt(p, "props_index"), "star") -
                          intAt(p, "starStep");
            if (g >= 0 && g < kEquipGroups) byGroup[static_cast<size_t>(g)].append(p);
        }
    }
    // Empty buckets are skipped, so the groups are numbered without gaps and a cell's index i is
    // also its index in groups.
    for (Json::Value& g : byGroup) {
        if (!g.empty()) groups.append(std::move(g));
    }
    // Sorting must be finished before the cells are built, because a tap is later resolved to a
    // record by its position within the group.
    for (int i = 0; i < static_cast<int>(groups.size()); ++i) ReturnBaseData::sortJsonByIndex(0, groups, i);

    const engine::Vec2 win = screenSize();
    // The method can run again: the old list leaves the screen, and both cell lists are cleared
    // together so that cellOrder_ keeps no pointer to a cell that cells has let go.
    if (scrollView) scrollView->removeFromParent();
    cells.clear();
    cellOrder_.clear();
    scrollView = MyScrollView::create();
    scrollView->setPosition(0, 25);
    const float viewH = win.y - 297;
    scrollView->setContentOffSize(engine::Size(win.x, viewH));
    scrollView->scrollAxis = MyScrollView::kAxisVertical;
    scrollView->layoutSign = -1;
    scrollView->noSnap = true;
    scrollView->dragOutside = true;
    scrollView->itemExtent = viewH;
    scrollView->itemTotal = 1;
    scrollView->setIsSwallowTouch(false);
    scrollView->setName("list");
    addChild(scrollView);
    for (int i = 0; i < static_cast<int>(groups.size()); ++i) {
        // cells holds the counted references, while cellOrder_ holds plain pointers in the same
        // order. The cell joins both before its init, which is given the address of cellOrder_.
        auto cell = engine::adopt(new KTGemCell());
        cells.push_back(cell);
        cellOrder_.push_back(cell.get());
        cell->init(i, kEquipKind, scrollView, &cellOrder_, GroupRecords(kt::json::element(groups, i)));
    }
    // The extent is read back here because the cells' init was given the scroll view. The content
    // is at least as high as the window, so a short list still starts at the top.
    const float content = std::max(scrollView->itemExtent, viewH);
    for (KTGemCell* cell : cellOrder_) {
        cell->setPosition(0, content - viewH);
        scrollView->addChild(cell, 0, 0);
    }
    scrollView->itemExtent = content;
    // This offset cancels the shift given to the cells. With a window of 500 and content of 800
    // the cells sit at 300 and the offset is -300, so the list opens at its top end.
    scrollView->setContentOffset(engine::Vec2(0, viewH - content), false);
}

// ---- slots and the display --------------------------------------------------------------

void KTGemInlayView::updateSlot() {
    for (int i = 0; i < 4; ++i) {
        // initSlot runs for all four slots, filled or not, before any image is set. A gem index of
        // -1 marks an empty slot, which gets no image.
        slotViews[i]->initSlot(model_->slotColors[i]);
        if (model_->slotGemIndexes[i] != -1) slotViews[i]->setImage(model_->slotGemIndexes[i]);
    }
    drawEquip();
}

void KTGemInlayView::drawEquip() {
    // The display is rebuilt from nothing on each call, so no label or icon of the previous piece
    // remains.
    equipContainer->removeAllChildrenWithCleanup(true);
    valueTexts.clear();
    const Json::Value& piece = ReturnBaseData::instance()->getCardJson(kEquipKind, model_->equipId);
    const engine::Vec2 win = screenSize();
    engine::Sprite* card = kt::gems::drawPieceCard(equipContainer, piece, engine::Vec2(win.x / 2, win.y - 170));
    // Without a card the method ends before updateHideProps, so the previous piece's hidden
    // property has to be cleared here.
    if (!card) {
        hiddenPropsContainer->removeAllChildrenWithCleanup(true);
        return;
    }
    const engine::Vec2 c = card->getPosition();
    engine::Sprite* ribbon = engine::Sprite::create("xlw_mo.png");
    ribbon->setRotation(-90);
    ribbon->setScaleY(1.5f);
    ribbon->setPosition(c.x, c.y + 60);
    equipContainer->addChild(ribbon);
    const int index = intAt(piece, "props_index");
    const std::string name = KTStatic::shared()->getCardJsonByString(kEquipKind, index, "name");
    engine::LabelTTF* nameLabel = engine::LabelTTF::create(name, kFont, 12);
    nameLabel->setPosition(ribbon->getPosition());
    nameLabel->setName("name");
    equipContainer->addChild(nameLabel);

    // Adds an icon and returns it, so that the next ones can be placed relative to it: the four
    // form two rows of two, the lower row one toughness icon height below the upper.
    auto icon = [this](engine::Sprite* s, float x, float y) {
        s->setPosition(x, y);
        equipContainer->addChild(s);
        return s;
    };
    engine::Sprite* attack = icon(engine::Sprite::create("gongjiIcon.png"), c.x - 33, c.y - 38);
    engine::Sprite* defence = icon(engine::Sprite::create("fangyuIcon.png"), c.x + 7, attack->getPositionY());
    engine::Sprite* toughness = engine::Sprite::createWithSpriteFrameName("common_bodyArt.png");
    icon(toughness, attack->getPositionX(), defence->getPositionY() - toughness->getContentSize().height);
    engine::Sprite* skill =
        icon(engine::Sprite::create("renshuIcon.png"), defence->getPositionX(), toughness->getPositionY());
    skill->setScale(0.9f);

    const int id = intAt(piece, "props_id");
    const int level = intAt(piece, "props_level");
    // Both values are filled in by the calls below. In the arena they are worked out from the
    // fight team instead of the player's usual data.
    double atk = 0, def = 0;
    const bool inArena = ReturnArenaData::shared()->get_inArenaLayer();
    engine::log("ReturnArenaData_->get_inArenaLayer()==%d", inArena ? 1 : 0);
    if (inArena)
        ReturnBaseData::instance()->getInsetEquipTotalAttackAndDefenseFromFightTeam(id, index, level, atk, def);
    else ReturnBaseData::instance()->getInsetEquipTotalAttackAndDefense(id, index, level, atk, def);
    const float tough = KTStatic::shared()->getEquipTishuValue(index, level, id);
    const float effect = KTStatic::shared()->getEquipSkillEffectValue(id);
    auto whole = [](double v) { return v == 0 ? std::string("??") : std::to_string(static_cast<int>(v)); };
    valueTexts = {whole(atk), whole(def), tough > 0 ? std::to_string(static_cast<int>(tough)) : std::string("??"),
                  effect > 0 ? numberText(effect) : std::string("??")};
    // Must stay in the order of valueTexts, as the loop pairs icon i with text i.
    engine::Sprite* icons[4] = {attack, defence, toughness, skill};
    for (int i = 0; i < 4; ++i) {
        engine::LabelTTF* label = BoFont::createStroke(valueTexts[static_cast<size_t>(i)].c_str(), kFont, 10,
                                                       engine::Color3B(255, 255, 255), 1, engine::Color3B(0, 0, 0));
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setPosition(icons[i]->getPositionX() + icons[i]->getContentSize().width / 2 - 2,
                           icons[i]->getPositionY());
        label->setName("value" + std::to_string(i));
        equipContainer->addChild(label);
    }
    updateHideProps();
}

bool KTGemInlayView::hiddenPropertyActive() const {
    for (int i = 0; i < 4; ++i) {
        // An empty slot passes its index of -1 to the lookup like any other, so whether it matches
        // rests on the colours returned for -1. The first slot that does not match settles the
        // answer.
        const std::vector<int> colours = KTStatic::getGemActivationColor(model_->slotGemIndexes[i]);
        if (std::find(colours.begin(), colours.end(), model_->slotColors[i]) == colours.end()) return false;
    }
    return true;
}

// Copies the tip run by run and edits on the way. An inactive "{+9|ORANGE|normal|9}" becomes
// "{+9|GREEN|normal|14}": the 9 in the text is kept and the one in the last field is changed.
std::string KTGemInlayView::hiddenPropertyText(const std::string& tip, bool active) {
    // Only the size field of a markup run "{text|colour|style|size}" is rewritten, so the
    // digits of the text itself stay as they are.
    std::string out;
    size_t at = 0;
    while (at < tip.size()) {
        const size_t open = tip.find('{', at);
        const size_t close = open == std::string::npos ? std::string::npos : tip.find('}', open);
        // No further complete run: the rest, including an unclosed brace, is copied as it stands.
        if (close == std::string::npos) {
            out += tip.substr(at);
            break;
        }
        std::string run = tip.substr(open, close - open);
        const size_t lastBar = run.rfind('|');
        // Exactly three bars are required, and the last field must be "9" and nothing more, so
        // "19" or a run with fewer fields passes through unchanged.
        if (lastBar != std::string::npos && std::count(run.begin(), run.end(), '|') == 3 &&
            run.compare(lastBar + 1, std::string::npos, "9") == 0)
            run = run.substr(0, lastBar + 1) + "14";
        // The run was cut just before its closing brace, so the brace is put back here together
        // with the plain text that preceded the run.
        out += tip.substr(at, open - at) + run + "}";
        at = close + 1;
    }
    // This works on the whole tip, so the word is replaced outside the markup runs as well.
    if (!active) replaceAll(out, "ORANGE", "GREEN");
    return out;
}

void KTGemInlayView::updateHideProps() {
    hiddenPropsContainer->removeAllChildrenWithCleanup(true);
    const Json::Value& piece = ReturnBaseData::instance()->getCardJson(kEquipKind, model_->equipId);
    const Json::Value& hidden =
        kt::json::member(KTStatic::shared()->getItemJson(intAt(piece, "props_index")), "hideProperty");
    // The container is already empty at this point, so a piece without a three-part hidden
    // property shows no row at all.
    if (!hidden.isArray() || hidden.size() != 3) return;
    const engine::Vec2 win = screenSize();
    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("yicangshuxingdi.png");
    back->setPosition(win.x / 2, win.y - 255);
    hiddenPropsContainer->addChild(back);
    // The first positive entry among the first two wins and brings its own tip; otherwise the
    // third is used, whatever its value. [0, 15, 0] shows 15 with tip 50428, and [0, 0, 8] shows 8
    // with tip 50429.
    double value = kt::json::toDouble(hidden[2]);
    int tip = kHiddenPropertyTips[2];
    if (kt::json::toDouble(hidden[0]) > 0) {
        value = kt::json::toDouble(hidden[0]);
        tip = kHiddenPropertyTips[0];
    } else if (kt::json::toDouble(hidden[1]) > 0) {
        value = kt::json::toDouble(hidden[1]);
        tip = kHiddenPropertyTips[1];
    }
    const bool active = hiddenPropertyActive();
    const std::string text = hiddenPropertyText(KTStatic::shared()->getTipByID(tip), active);
    const engine::Color3B base = active ? engine::Color3B(255, 255, 255) : engine::Color3B(255, 127, 0);
    TMComplexLabel* label =
        TMComplexLabel::labelTTFWithText(text, kFont, 14, win.x, base, "normal", 0, {numberText(value)});
    label->setAnchorPoint(engine::Vec2(0, 0));
    float width = 0;
    // The text consists of several child nodes, so its width is taken as the sum of theirs.
    for (engine::Node* piecePart : label->getChildren()) width += piecePart->getContentSize().width;
    // Long text is squeezed sideways to 90% of the backing and short text is not stretched. With a
    // backing of 200 and a text of 240 the scale is 180 / 240 = 0.75. A width of 0 keeps scale 1
    // and avoids the division.
    const float scale = width > 0 ? std::min(1.f, 0.9f * back->getContentSize().width / width) : 1.f;
    label->setScaleX(scale);
    // The label is anchored at its left edge, so half the scaled width is subtracted to centre it.
    label->setPosition(win.x / 2 - width * scale / 2, win.y - 263);
    label->setName(active ? "active" : "inactive");
    hiddenPropsContainer->addChild(label);
    if (active) {
        // The named holder is added even when the particle effect cannot be created, so a node
        // called "glow" marks the active state either way.
        engine::Node* holder = engine::Node::create();
        holder->setName("glow");
        if (engine::ParticleSystem* glow = engine::ParticleSystem::create("dakuang.plist")) {
            glow->setBlendAdditive(false);
            glow->setPosition(win.x / 2, win.y - 255);
            holder->addChild(glow);
        }
        hiddenPropsContainer->addChild(holder, 10);
    }
}

void KTGemInlayView::onSlotButtonDown(engine::Object* sender) {
    auto* slot = dynamic_cast<KTGemSlotView*>(sender);
    if (!slot) return;
    TutorialManager::shared()->currentStateDone();
    // Remembered for the small menu, whose handlers receive the menu item as sender and not the
    // slot.
    chosenSlot = slot;
    // A filled slot first offers change or take out; an empty one leads straight to the picker.
    if (slot->isSet()) showSmallMenu(slot->getPosition());
    else if (controller_) controller_->openInlaySelectView(slot->getTag());
}

void KTGemInlayView::showSmallMenu(engine::Vec2 at) {
    smallMenu->setPosition(at);
    // Both items start from the menu's centre on each opening and slide apart along a diagonal,
    // which needs the reset because the last opening left them at their outer places.
    changeItem->setPosition(0, 0);
    demountItem->setPosition(0, 0);
    smallMenu->setVisible(true);
    changeItem->runAction(engine::MoveTo::create(0.2f, engine::Vec2(-25, 25)));
    demountItem->runAction(engine::MoveTo::create(0.2f, engine::Vec2(25, -25)));
}

void KTGemInlayView::hideSmallMenu() { smallMenu->setVisible(false); }

// Goes to the same picker as a tap on an empty slot, with the remembered slot's index.
void KTGemInlayView::onChangeButtonDown(engine::Object*) {
    hideSmallMenu();
    if (controller_ && chosenSlot) controller_->openInlaySelectView(chosenSlot->getTag());
}

void KTGemInlayView::onDemountButtonDown(engine::Object*) {
    hideSmallMenu();
    if (controller_ && chosenSlot) controller_->demountGem(chosenSlot->getTag());
}

void KTGemInlayView::onHelp(engine::Object*) {
    if (controller_) controller_->openInlayReadmePopup();
}

void KTGemInlayView::onQuickUnload(engine::Object*) {
    if (controller_) controller_->quickUnloadBtnDown();
}

// ---- touches on the list ----------------------------------------------------------------

bool KTGemInlayView::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    const engine::Vec2 at = touch->getLocation();
    // The small menu's own items take their touch; any other touch closes it.
    bool onItem = false;
    // Tested just while the menu is showing, because the items of a hidden menu still have a
    // bounding box that could match.
    if (smallMenu->isVisible()) {
        for (engine::MenuItem* item : {changeItem, demountItem})
            onItem = onItem || item->worldBoundingBox().containsPoint(at);
    }
    if (!onItem) hideSmallMenu();
    // Stores the start point and resets the drag state that ccTouchEnded consults; returning true
    // claims the touch so that its later events arrive here.
    tap.began(touch);
    return true;
}

void KTGemInlayView::ccTouchMoved(engine::Touch* touch, engine::TouchEvent*) { tap.movedBy(touch); }

void KTGemInlayView::ccTouchEnded(engine::Touch*, engine::TouchEvent*) {
    // A drag scrolls and must not select. The start point also has to lie inside the list, since
    // cells scrolled out of its window still have positions on the screen.
    if (tap.moved || !scrollView || !scrollView->worldBoundingBox().containsPoint(tap.start)) return;
    checkCollideByCellRect();
}

// Compares the tap with the frames of each cell's current page. A frame that is missed has its
// card's selection mark hidden, so the same walk that marks the new piece also clears the old
// mark.
void KTGemInlayView::checkCollideByCellRect() {
    for (KTGemCell* cell : cellOrder_) {
        const Json::Value& list = kt::json::element(groups, cell->groupIndex);
        for (size_t j = 0; j < cell->frames.size(); ++j) {
            engine::Sprite* frame = cell->frames[j].get();
            // Pages count from 1 and frames from 0: the second frame on page 2 is record kPerPage
            // + 1. The card showing that record is found under the same number added to
            // kFaceTagBase.
            const int n = (cell->page - 1) * KTGemCell::kPerPage + static_cast<int>(j);
            auto* card = dynamic_cast<PageOfCard*>(cell->contentLayer->getChildByTag(KTGemCell::kFaceTagBase + n));
            const engine::Vec2 c = frame->convertToWorldSpaceAR(engine::Vec2(0, 0));
            const engine::Size s = frame->getContentSize();
            // The hit box reaches half the frame's content size to each side of its anchor point,
            // with the edges included.
            const bool hit =
                std::fabs(tap.start.x - c.x) <= s.width / 2 && std::fabs(tap.start.y - c.y) <= s.height / 2;
            if (!hit) {
                if (card && card->selectionFrame) card->selectionFrame->setVisible(false);
                continue;
            }
            // The last page may have more frames than records; a tap on such a blank frame ends
            // the walk without selecting anything.
            if (n >= kt::json::size(list)) return;
            // The selection has to come before drawEquip, which looks up the piece through the
            // model's equipId.
            if (controller_) controller_->selectEquip(intAt(kt::json::element(list, n), "props_id"));
            drawEquip();
            TutorialManager::shared()->currentStateDone();
            if (card && card->selectionFrame) card->selectionFrame->setVisible(true);
        }
    }
}

void KTGemInlayView::onClose(engine::Object*) {
    TMSound::shared()->playEffect("sound/otherSound/os_2.mp3");
    // The parent check makes a further close call harmless once the view has left the screen.
    if (getParent()) ScreenUI::instance()->removeScreenUIChild(this);
}
