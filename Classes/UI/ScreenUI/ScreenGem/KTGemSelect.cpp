/*
 * Lists the owned gems or equipment that fit one purpose and passes the chosen id to the
 * controller. Each init form stores what the filter needs and then rebuilds: collect fills groups
 * with pointers into the player record, and buildScreen makes one cell for each group. A tap that
 * was no drag is matched against the cells' frames and copies the record entry into selection,
 * which the detail and confirm buttons read. Confirm reports the id first and closes the picker
 * afterwards; closing also makes the controller let go of it.
 */
#include "Classes/UI/ScreenUI/ScreenGem/KTGemSelect.h"

#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenGem/KTGemCell.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemController.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTDisplayOrder.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/Sprite.h"
#include "framework/TMButton.h"
#include "framework/TMSound.h"

using kt::json::intAt;

namespace {

constexpr int kGemGroups = 7;     // 6 - star, stars 0 to 6
// The sum of star and step decides the group, so star 5 with step 2 stands beside star 6 with step
// 1, both in group 3.
constexpr int kEquipGroups = 11;  // 10 - star - star step, up to 10

// Both bounds belong to the range. The fuse lists take only these indexes and the split list only
// the others, so no gem is offered in both.
bool isPrimary(int gemIndex) { return gemIndex >= 43100 && gemIndex <= 43399; }

int staticLevel(int gemIndex) { return KTStatic::shared()->getCardJsonByInt(9, gemIndex, "level"); }

bool isEquipmentType(int type) { return type == 0 || type == 1 || type == 33; }

// What the list reads of a gem, in one walk over its members.
struct GemKeys {
    // A member the gem lacks stays 0. That keeps a gem without gem_itemid out of the plain and
    // split lists, which want a negative value, and one without gem_pos out of the fuse lists,
    // which want -1.
    int id = 0, index = 0, itemId = 0, pos = 0, level = 0;
    // Tells a missing level from a stored 0.
    bool hasLevel = false;
};

// Expects an object, since it goes by member names; collect skips other entries before calling it.
GemKeys gemKeysOf(const Json::Value& gem) {
    GemKeys k;
    for (auto it = gem.begin(); it != gem.end(); ++it) {
        const char* end = nullptr;
        // Taking the name as a begin and end pointer avoids building a string for each member of
        // each gem.
        const char* begin = it.memberName(&end);
        const std::string_view name(begin, static_cast<size_t>(end - begin));
        if (name == "gem_id") k.id = kt::json::toInt(*it);
        else if (name == "gem_index") k.index = kt::json::toInt(*it);
        else if (name == "gem_itemid") k.itemId = kt::json::toInt(*it);
        else if (name == "gem_pos") k.pos = kt::json::toInt(*it);
        else if (name == "gem_level") {
            k.level = kt::json::toInt(*it);
            k.hasLevel = true;
        }
    }
    return k;
}

}  // namespace

// Defined here, where KTGemCell is a complete type: the header only declares it, yet the class
// holds counted references to cells.
KTGemSelect::KTGemSelect() = default;
KTGemSelect::~KTGemSelect() = default;

bool KTGemSelect::initCommon(KTGemController* controller) {
    if (!TMLayer::init()) return false;
    controller_ = controller;
    // Together with ccTouchBegan, which accepts every touch, swallowing keeps the screen
    // underneath from reacting while the picker is open.
    setTouchEnabled(true);
    setIsSwallowTouch(true);
    return true;
}

bool KTGemSelect::init(KTGemController* controller, int thingKind, int reference, int cap) {
    if (!initCommon(controller)) return false;
    kind = thingKind;
    referenceGemId = reference;
    levelCap = cap;
    // With no model, plainList cannot choose the split list and confirm answers through selectGem
    // or selectEquip.
    model = nullptr;
    updateUI();
    return true;
}

bool KTGemSelect::initSplit(KTGemController* controller) {
    if (!initCommon(controller)) return false;
    // The split filter depends on the model's mode being 3 by now; in another mode, or without a
    // model, updateUI shows the plain gem list.
    model = controller ? controller->getModel() : nullptr;
    kind = kGemKind;
    updateUI();
    return true;
}

bool KTGemSelect::init(KTGemController* controller, KTGemModel* gemModel, int slot) {
    if (!initCommon(controller)) return false;
    model = gemModel;
    kind = kGemKind;
    // Must be set before the rebuild, because collect works out from it which slot is the other
    // one.
    fuseTwoSlot = slot;
    updateUI_fuseTwo();
    return true;
}

bool KTGemSelect::initWithFuseThree(KTGemController* controller, KTGemModel* gemModel, int slot) {
    if (!initCommon(controller)) return false;
    model = gemModel;
    kind = kGemKind;
    fuseThreeSlot = slot;
    updateUI_fuseThree();
    return true;
}

// The kind is tested first, so an equipment picker never looks at the model's mode.
KTGemSelect::List KTGemSelect::plainList() const {
    if (kind == kEquipKind) return List::Equip;
    if (model && model->mode == 3) return List::Split;
    return List::Plain;
}

// Never yields a fuse list, even on a picker opened for a fuse slot; such a picker has to be
// refreshed through the matching method below.
void KTGemSelect::updateUI() { rebuild(plainList()); }
void KTGemSelect::updateUI_fuseTwo() { rebuild(List::FuseTwo); }
void KTGemSelect::updateUI_fuseThree() { rebuild(List::FuseThree); }

// The order matters: buildScreen makes its cells from the groups that collect has just filled. An
// empty result still gets a full screen, with its back button, before the alert opens.
void KTGemSelect::rebuild(List list) {
    collect(list);
    buildScreen();
    if (groups.empty()) openEmptyAlert(list);
}

void KTGemSelect::collect(List list) {
    groups = list == List::Equip ? kt::grid::RecordGroups(0, "props_id") : kt::grid::RecordGroups(9, "gem_id");
    // Both lists are emptied together, as cellOrder_ holds bare pointers to the cells that this
    // vector keeps alive.
    cells.clear();
    cellOrder_.clear();
    ReturnBaseData* record = ReturnBaseData::instance();
    const Json::Value& base = record->readBaseDataJson();
    KTStatic* statics = KTStatic::shared();
    // Pointers with their group first; the groups keep the pointers, nothing is copied.
    std::vector<kt::display::Keyed> listed;
    const int groupCount = list == List::Equip ? kEquipGroups : kGemGroups;
    // `key` and `tie` are the values of the kind's display keys (see kt::display::keysOf).
    auto put = [&listed, groupCount](int g, int key, int tie, const Json::Value& entry) {
        // A grade past the table's bounds has no group to stand in.
        if (g >= 0 && g < groupCount) listed.push_back({g, key, tie, &entry});
    };

    if (list == List::Equip) {
        const Json::Value& props = kt::json::member(base, "propsListJson");
        if (props.isObject()) {
            for (const Json::Value& p : props) {
                const Json::Value& slots = kt::json::member(p, "props_slot");
                // A piece without any slot is left out, since there would be nothing in it to work
                // on.
                if (!isEquipmentType(intAt(p, "props_type")) || !slots.isArray() || slots.empty()) continue;
                const int index = intAt(p, "props_index");
                const int star = statics->getCardJsonByInt(kEquipKind, index, "star");
                put(10 - star - intAt(p, "starStep"), index, intAt(p, "props_id"), p);
            }
        }
    } else {
        // What the other slots hold decides the fuse lists.
        int otherIndexes[2] = {0, 0};
        // 0 means that any level will do.
        int wantedLevel = 0;
        if (list == List::FuseTwo && model) {
            // Slot 0 looks at slot 1 and the reverse; the mask keeps the index at 0 or 1.
            const int other = model->fuseTwoGems[(1 - fuseTwoSlot) & 1];
            otherIndexes[0] = KTGemModel::staticIndexOf(other);
            if (other != 0) wantedLevel = staticLevel(otherIndexes[0]);
        } else if (list == List::FuseThree && model) {
            int n = 0;
            // Only the other two slots count here. Replacing the gem of the one filled slot
            // therefore leaves the level open, instead of tying the choice to the gem about to be
            // replaced.
            bool otherFilled = false;
            for (int i = 0; i < 3; ++i) {
                if (i == fuseThreeSlot) continue;
                otherIndexes[n++] = KTGemModel::staticIndexOf(model->fuseThreeGems[i]);
                otherFilled = otherFilled || model->fuseThreeGems[i] != 0;
            }
            if (otherFilled) {
                for (int i = 0; i < 3 && wantedLevel == 0; ++i) {
                    if (model->fuseThreeGems[i] != 0)
                        wantedLevel = staticLevel(KTGemModel::staticIndexOf(model->fuseThreeGems[i]));
                }
            }
        }
        const int referenceIndex = referenceGemId != 0 ? KTGemModel::staticIndexOf(referenceGemId) : 0;

        // A static gem's level and star, looked up once a static index: a bag holds
        // thousands of gems of a few dozen kinds.
        struct Statics {
            int level, star;
        };
        std::unordered_map<int, Statics> staticOf;
        // The returned reference stays good while further indexes are added, because an
        // unordered_map does not move its elements when it grows.
        auto staticsOf = [&](int index) -> const Statics& {
            auto found = staticOf.find(index);
            if (found == staticOf.end())
                found =
                    staticOf
                        .emplace(index, Statics{staticLevel(index), statics->getCardJsonByInt(kGemKind, index, "star")})
                        .first;
            return found->second;
        };
        const Json::Value& gems = kt::json::member(base, "gemListJson");
        for (auto it = gems.begin(); gems.isObject() && it != gems.end(); ++it) {
            const Json::Value& g = *it;
            if (!g.isObject()) continue;
            const GemKeys keys = gemKeysOf(g);
            const int id = keys.id;
            const int index = keys.index;
            bool shown = false;
            switch (list) {
            case List::Split: shown = keys.itemId < 0 && !isPrimary(index); break;
            case List::Plain:
                // With a reference gem, only other gems of the same static index pass; the gem
                // itself is dropped by its id. A cap is exclusive: 5 lets levels up to 4 through.
                // The level is looked up only when there is a cap.
                shown = id != referenceGemId && keys.itemId < 0 && (referenceGemId == 0 || index == referenceIndex) &&
                        (levelCap == 0 || staticsOf(index).level < levelCap);
                break;
            case List::FuseTwo:
            case List::FuseThree:
                // The gems to be fused must differ in static index but share one level. An index
                // already held by another slot is ruled out, even for a second gem of that kind.
                shown = keys.pos == -1 && isPrimary(index) && index != otherIndexes[0] && index != otherIndexes[1] &&
                        (wantedLevel == 0 || staticsOf(index).level == wantedLevel);
                break;
            case List::Equip: break;
            }
            if (!shown) continue;
            // The level the list sorts on is kept in the gem; written only where it is not
            // there yet, as that gem alone.
            const Statics& known = staticsOf(index);
            // A stored level that differs from the static one is overwritten too. The hasLevel
            // test catches a gem with no level whose static level is 0, where comparing the
            // numbers alone would find no difference.
            if (!keys.hasLevel || keys.level != known.level)
                record->baseDataJson.editEntry("gemListJson", it.name())["gem_level"] = known.level;
            // Star 6 goes to group 0 and star 2 to group 4, so the best gems stand at the top.
            put(6 - known.star, known.level, index, g);
        }
    }
    // After the level writes above: the groups take the record as it now is.
    for (std::vector<const Json::Value*>& g : kt::display::groupKeyedInDisplayOrder(listed, false))
        groups.add(std::move(g));
}

void KTGemSelect::buildScreen() {
    // Removes the whole old screen, so the bare child pointers kept as members are stale from here
    // until they are set again below.
    removeAllChildrenWithCleanup(true);
    scrollView = nullptr;
    const engine::Size win = GameLayer::instance()->winSize;
    const float W = win.width;
    const float H = win.height;
    ScreenUI* hub = ScreenUI::existing();
    engine::Sprite* notice = hub ? hub->getNoticeBarBg() : nullptr;
    // The layout hangs from the hub's notice bar where there is one, and otherwise from the middle
    // of the top edge.
    const engine::Vec2 top = notice ? notice->getPosition() : engine::Vec2(W / 2, H);
    const float noticeH = notice ? notice->getContentSize().height : 0;

    engine::Sprite* background = engine::Sprite::create("setSquadBg.png");
    background->setPosition(top.x, top.y - noticeH / 2 - background->getContentSize().height / 2);
    addChild(background);

    scrollView = MyScrollView::create();
    scrollView->setPosition(0, 105);
    // The view starts at 105 and ends 50 below the top edge: a height of 960 gives 805, from 105
    // to 910.
    const float viewH = H - 155;
    scrollView->setContentOffSize(engine::Size(W, viewH));
    scrollView->scrollAxis = MyScrollView::kAxisVertical;
    scrollView->layoutSign = -1;
    scrollView->noSnap = true;
    scrollView->dragOutside = true;
    scrollView->itemExtent = viewH;
    scrollView->itemTotal = 1;
    // The list must let touches through, as the picker's own handlers need the same touch to tell
    // a tap from a drag.
    scrollView->setIsSwallowTouch(false);
    scrollView->setName("list");
    addChild(scrollView);
    for (int i = 0; i < static_cast<int>(groups.size()); ++i) {
        auto cell = engine::adopt(new KTGemCell());
        cells.push_back(cell);
        // Entered before init, which is handed this list, so the cell finds itself and its
        // predecessors in it. The cells keep the vector's address, so it has to stay a member.
        // Cell i shows group i.
        cellOrder_.push_back(cell.get());
        cell->init(i, kind, scrollView, &cellOrder_, groups[static_cast<size_t>(i)]);
    }
    // The cells lay themselves out from the view's top edge down; the content is raised
    // so that its top is the view's top.
    const float content = std::max(scrollView->itemExtent, viewH);
    for (KTGemCell* cell : cellOrder_) {
        // With a view of 805 and an extent of 1200, the cells are raised by 395 and the offset
        // below is -395, so the list opens at its top. If everything fits, both are 0.
        cell->setPosition(0, content - viewH);
        scrollView->addChild(cell, 0, 0);
    }
    scrollView->itemExtent = content;
    scrollView->setContentOffset(engine::Vec2(0, viewH - content), false);

    // Items without an action, so the bars keep touches from the list behind them.
    engine::Sprite* topBar = engine::Sprite::create("publicUpUI.png");
    engine::MenuItem* topItem = engine::MenuItemSprite::create(topBar, nullptr);
    topItem->setPosition(top.x, H - topBar->getContentSize().height / 2);
    engine::Sprite* bottomBar = engine::Sprite::create("publicDownUI.png");
    engine::MenuItem* bottomItem = engine::MenuItemSprite::create(bottomBar, nullptr);
    bottomItem->setPosition(top.x, bottomBar->getContentSize().height / 2);
    engine::Menu* bars = engine::Menu::create({topItem, bottomItem});
    // At the origin, the items' positions count as positions in the picker itself.
    bars->setPosition(0, 0);
    addChild(bars, 1);
    engine::Sprite* plate = engine::Sprite::create("squadDownUI.png");
    plate->setPosition(bottomItem->getPosition());
    addChild(plate, 1);

    engine::Sprite* title = engine::Sprite::create(kind == kEquipKind ? "equipSelect.png" : "bs_baoshixuanze.png");
    const engine::Size ts = title->getContentSize();
    title->setPosition(0.6f * ts.width, topItem->getPositionY() - topBar->getContentSize().height / 2 + ts.height);
    title->setName("title");
    addChild(title, 1);

    TMButton* back = TMButton::buttonWithSpriteName("backButt.png", getTouchPriority(), this,
                                                    engine::selector(&KTGemSelect::backDown), 0.9f);
    back->setPosition(W - 0.6f * back->getContentSize().width, H - 20 - back->getContentSize().height / 2);
    back->setName("back");
    addChild(back, 2);
    backItem = nullptr;

    engine::Sprite* tabBar = hub ? hub->getBarBg() : nullptr;
    // The hub's tab bar is not a child of the picker, so its upper edge is taken in world
    // coordinates. Without it, the buttons stand above the picker's own bottom bar.
    const float barTop = tabBar ? tabBar->worldBoundingBox().getMaxY() : bottomBar->getContentSize().height;
    detailItem = engine::MenuItemImage::create("publicThingButt.png", "publicThingButt.png", this,
                                               engine::selector(&KTGemSelect::publicThingButtDown));
    const engine::Size ds = detailItem->getContentSize();
    detailItem->setPosition(W / 2 - 0.8f * ds.width, barTop + 0.7f * ds.height);
    detailItem->setName("detail");
    confirmItem = engine::MenuItemImage::create("sureButt.png", "sureButt.png", this,
                                                engine::selector(&KTGemSelect::publicEquipButtDown));
    // Uses the detail button's width as well, so the two stand at equal distances from the middle.
    confirmItem->setPosition(W / 2 + 0.8f * ds.width, barTop + 0.7f * confirmItem->getContentSize().height);
    confirmItem->setTutorialTag(kConfirmTutorialTag);
    confirmItem->setName("confirm");
    engine::Menu* buttons = engine::Menu::create({detailItem, confirmItem});
    buttons->setPosition(0, 0);
    addChild(buttons, 2);
}

void KTGemSelect::openEmptyAlert(List list) {
    const int tip = list == List::Equip                                  ? kEquipListTip
                    : (list == List::FuseTwo || list == List::FuseThree) ? kFuseListTip
                                                                         : kGemListTip;
    // AlertViewButtDown answers only to the tag "item", so the two strings have to stay the same.
    MyAlertView::openMyAlertView("item", KTStatic::shared()->getTipByID(tip).c_str(), this, "sure", "cancel");
}

void KTGemSelect::AlertViewButtDown(MyAlertView* alert) {
    if (!alert || alert->alertTag != "item" || alert->pressedTag != 0) return;
    // Closing may drop the last reference to the picker, so nothing after this call may touch a
    // member; the shop request is static.
    backDown();
    KTServerProtocol::sendProtocol_getShopData();
}

// ---- touches ---------------------------------------------------------------------------

bool KTGemSelect::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    tap.began(touch);
    return true;
}

void KTGemSelect::ccTouchMoved(engine::Touch* touch, engine::TouchEvent*) { tap.movedBy(touch); }

void KTGemSelect::ccTouchEnded(engine::Touch*, engine::TouchEvent*) {
    // A drag has scrolled the list and must not select as well.
    if (tap.moved || !scrollView) return;
    const engine::Rect view = scrollView->worldBoundingBox();
    // Cells scrolled out of the view still have positions under the bars; this test keeps a tap
    // there from selecting them.
    if (!view.containsPoint(tap.start)) return;
    checkCollideByCellRect();
}

// Walks all frames of all cells, since a miss also has to hide the mark left by an earlier choice.
// Only the page each cell shows is tested.
void KTGemSelect::checkCollideByCellRect() {
    for (KTGemCell* cell : cellOrder_) {
        const GroupRecords list = groups[static_cast<size_t>(cell->groupIndex)];
        for (size_t j = 0; j < cell->frames.size(); ++j) {
            engine::Sprite* frame = cell->frames[j].get();
            // Pages count from 1: frame 3 of page 2 is entry kPerPage + 3 of its group. The same
            // number finds the card's face by its tag.
            const int n = (cell->page - 1) * KTGemCell::kPerPage + static_cast<int>(j);
            auto* card = cell->contentLayer
                             ? dynamic_cast<PageOfCard*>(cell->contentLayer->getChildByTag(KTGemCell::kFaceTagBase + n))
                             : nullptr;
            // World coordinates take in the scroll offset, so they compare directly with the start
            // of the tap.
            const engine::Vec2 c = frame->convertToWorldSpaceAR(engine::Vec2(0, 0));
            const engine::Size s = frame->getContentSize();
            const bool hit =
                std::fabs(tap.start.x - c.x) <= s.width / 2 && std::fabs(tap.start.y - c.y) <= s.height / 2;
            if (!hit) {
                if (card && card->selectionFrame) card->selectionFrame->setVisible(false);
                continue;
            }
            // The last page can have more frames than entries; a tap on a spare one leaves the
            // selection as it was.
            if (n >= static_cast<int>(list.size())) return;
            // A copy, not a pointer into the record, so the choice outlives a rebuild of the
            // groups.
            selection = list[n];
            if (card && card->selectionFrame) card->selectionFrame->setVisible(true);
            TutorialManager::shared()->currentStateDone();
        }
    }
}

// ---- buttons ---------------------------------------------------------------------------

void KTGemSelect::publicThingButtDown(engine::Object*) {
    TMSound::shared()->playEffect("sound/otherSound/os_1.mp3");
    if (selection.isNull()) return;
    ScreenThings* detail = ScreenThings::create();
    detail->initScreenThings(3, kind, selection, false, 0, false, 0);
    addChild(detail, 5);
}

void KTGemSelect::publicEquipButtDown(engine::Object*) {
    if (selection.isNull() || !controller_) return;
    // The controller's handlers may let go of the picker while it still has to close itself, so
    // this reference keeps it alive to the end of the method.
    engine::RefPtr<KTGemSelect> keep(this);
    if (kind == kGemKind) {
        const int gemId = intAt(selection, "gem_id");
        // A model marks the fuse and split forms, and its mode at the time of the tap picks the
        // handler. In a mode other than 1, 2 or 3 nothing is reported and the picker just closes.
        if (model) {
            if (model->mode == 2) controller_->selectGem_fuseThree(gemId, fuseThreeSlot);
            else if (model->mode == 3) controller_->selectGem_split(gemId);
            else if (model->mode == 1) controller_->selectGem_fuseTwo(gemId, fuseTwoSlot);
        } else {
            controller_->selectGem(gemId);
            TutorialManager::shared()->clearMask();
        }
    } else {
        controller_->selectEquip(intAt(selection, "props_id"));
    }
    backDown();
}

void KTGemSelect::backDown(engine::Object*) {
    TMSound::shared()->playEffect("sound/otherSound/os_2.mp3");
    // A picker that stands in no parent has nothing to be removed from, so the controller's hold
    // on it is ended directly.
    if (getParent()) ScreenUI::instance()->removeScreenUIChild(this);
    else if (controller_ && controller_->selectView() == this) controller_->releaseSelectView();
}

void KTGemSelect::removeFromParentAndCleanup(bool cleanup) {
    // Leaving the parent can drop the last reference, and controller_ is read afterwards.
    engine::RefPtr<KTGemSelect> keep(this);
    TMLayer::removeFromParentAndCleanup(cleanup);
    // Compared first, so that closing an old picker does not release a newer one the controller
    // has since opened.
    if (controller_ && controller_->selectView() == this) controller_->releaseSelectView();
}
