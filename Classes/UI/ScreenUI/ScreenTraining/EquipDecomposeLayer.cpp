// The equipment decomposition screen: its list, the choice with its cost and yield, and
// the request.
#include "Classes/UI/ScreenUI/ScreenTraining/EquipDecomposeLayer.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "Classes/UI/ScreenUI/ScreenTraining/ReturnEquipOperationData.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "engine/Touch.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kBlack(0, 0, 0);

const ReturnBaseData* reader() { return ReturnBaseData::instance(); }
KTStatic* statics() { return KTStatic::shared(); }
ReturnEquipOperationData* model() { return ReturnEquipOperationData::shared(); }
const Json::Value& itemOf(int index) { return statics()->getItemJson(index); }

bool wornNowhere(const Json::Value& piece) {
    // Six fields are read, props_pos0 to props_pos5; a piece with a value other than 0 in one of
    // them is left out of the list.
    for (int g = 0; g <= 5; ++g) {
        if (intAt(piece, ("props_pos" + std::to_string(g)).c_str()) != 0) return false;
    }
    return true;
}

// Pieces of other types never reach the groups, even when they are worn nowhere.
bool listedKind(int type) { return type == 0 || type == 1 || type == 33; }

std::string rangeText(int64_t low, int64_t high) {
    // Both ends are brought to int before they are compared, so the test for a single number uses
    // exactly the values that are printed.
    const int l = kt::clamped::toInt(low), h = kt::clamped::toInt(high);
    return l == h ? std::to_string(l) : std::to_string(l) + "~" + std::to_string(h);
}

// The index counts through the records of the whole group, not from the start of the page.
int idOf(const PagedCardCell* cell, int index) { return intAt(cell->records[index], "props_id"); }

}  // namespace

// ---- EquipDecomposeCell ----------------------------------------------------------------------

PagedCardStyle EquipDecomposeCell::style() {
    PagedCardStyle s;
    s.facesPerPage = 12;
    // Kind 0 and "props_index" go together: they make the shared grid read equipment records, and
    // the lookups in getNeedJson use the same kind.
    s.kind = 0;
    s.indexKey = "props_index";
    s.everyCellSetsExtent = true;
    s.starBoxRight = true;
    s.firstBarDrop = 15;
    s.bottomMargin = 10;
    s.extentExtra = 20;
    s.choiceMarks = true;
    s.chooseAll = true;
    s.tutorialRule = PagedCardStyle::TutorialRule::FirstThreeOfOneStar;
    s.tutorialTag = kFirstTutorialTag;
    return s;
}

bool EquipDecomposeCell::initDecomposeCell(int group, EquipDecomposeLayer* screen) {
    owner = screen;
    // The cell gets the first and the latest cell already in the list, null for the first group;
    // for the second group both are the same cell. It must therefore be set up before it joins the
    // screen's cells itself.
    const PagedCardCell* first = screen->cells.empty() ? nullptr : screen->cells.front().get();
    const PagedCardCell* previous = screen->cells.empty() ? nullptr : screen->cells.back().get();
    if (!initPagedCell(style(), group, element(screen->groups, group), screen->scrollView, first, previous))
        return false;
    // The marks of this grid sit over the middle of their frames.
    for (size_t k = 0; k < marks.size(); ++k) {
        // Frames are found by their tag, equal to the slot number. A slot without such a child
        // keeps the mark where it was.
        if (engine::Node* frame = getChildByTag(static_cast<int>(k))) marks[k]->setPosition(frame->getPosition());
    }
    return true;
}

void EquipDecomposeCell::allChoiceDown(engine::Object*) {
    if (!owner || !allMark) return;
    // The state before the press decides for the whole page: a visible mark clears it, a hidden
    // one takes it.
    const bool clear = allMark->isVisible();
    allMark->setVisible(!clear);
    for (int i = firstOnPage(); i < endOfPage(); ++i) {
        const size_t k = static_cast<size_t>(i - firstOnPage());
        // The slot k counts from the page's start, the record i from the group's. On the second
        // page of twelve, record 12 belongs to slot 0.
        if (k < marks.size()) marks[k]->setVisible(!clear);
        // Pieces already chosen one by one are no trouble, since the choice is a set and a second
        // insert changes nothing.
        owner->collectionId(clear ? 1 : 0, idOf(this, i));
    }
    // One recount after the loop is enough, as the totals depend only on the final choice.
    owner->getNeedJson();
}

void EquipDecomposeCell::closeCurrPageMark() {
    if (allMark) allMark->setVisible(false);
    if (owner) {
        // All the group's records are dropped, whichever page they are on, so no piece stays
        // chosen without a mark in view to show it.
        for (int i = 0; i < size(); ++i) owner->collectionId(1, idOf(this, i));
        owner->getNeedJson();
    }
    PagedCardCell::closeCurrPageMark();
}

// ---- EquipDecomposeLayer ---------------------------------------------------------------------

bool EquipDecomposeLayer::init() {
    if (!KTLayer::init()) return false;
    summaryLabel = BoFont::create("", kFont, 12, kBlack);
    yieldLabel = BoFont::create("", kFont, 12, kBlack);
    summaryLabel->setName("summary");
    yieldLabel->setName("yield");
    // The labels are anchored and named before buildSplit takes them over.
    for (engine::LabelTTF* label : {summaryLabel, yieldLabel}) label->setAnchorPoint(engine::Vec2(0, 0.5f));
    const Parts parts = buildSplit("zhuangbeifenjie.png", engine::selector(&EquipDecomposeLayer::decomposeCard),
                                   summaryLabel, yieldLabel);
    decomposeButton = parts.decompose;
    decomposeButton->setName("decompose");
    scrollView = parts.list;
    // Comes last because it uses both the button and the scroll view stored above.
    updateScrollView();
    return true;
}

void EquipDecomposeLayer::onEnter() {
    KTLayer::onEnter();
    // A finished decomposition leads back to updateScrollView, which drops the pieces that are
    // gone. onExit has to name the same three values to end this.
    TMMessageManager::shared()->registerObserver(kt::msg::kEquipmentDecomposed, this,
                                                 &EquipDecomposeLayer::updateScrollView);
}

void EquipDecomposeLayer::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kEquipmentDecomposed, this,
                                                   &EquipDecomposeLayer::updateScrollView);
    KTLayer::onExit();
}

Json::Value EquipDecomposeLayer::collectGroups() {
    // Group total - 1 by total: 4 stars first, then up.
    std::vector<Json::Value> byTotal;
    const Json::Value& pieces = member(reader()->getBaseDataJson(), "propsListJson");
    // A list that is not an object gives no groups, and the screen then shows its notice.
    if (pieces.isObject()) {
        for (const Json::Value& p : pieces) {
            if (!p.isObject() || !wornNowhere(p) || !listedKind(intAt(p, "props_type"))) continue;
            // One operand is widened first, so the addition itself is done in 64 bits and can't
            // overflow an int.
            const int64_t total =
                static_cast<int64_t>(intAt(itemOf(intAt(p, "props_index")), "star")) + intAt(p, "starStep");
            // Far past any star count the tables give: left out rather than made room for.
            if (total <= 3 || total > 100) continue;
            const auto at = static_cast<size_t>(total - 1);
            // The vector grows to the highest total seen so far. A piece with star 3 and starStep
            // 2 has total 5 and goes to index 4; the places below may stay empty.
            if (byTotal.size() <= at) byTotal.resize(at + 1, Json::Value(Json::arrayValue));
            byTotal[at].append(p);
        }
    }
    Json::Value out(Json::arrayValue);
    for (Json::Value& group : byTotal) {
        // Empty totals are passed over, so the groups follow one another without gaps, in rising
        // order.
        if (group.empty()) continue;
        out.append(std::move(group));
        // Only the group just appended is sorted, which is why the last index is passed. It has to
        // be in place first, because the sort works on an element of the outer array.
        ReturnBaseData::sortJsonByIndex(0, out, static_cast<int>(out.size()) - 1);
    }
    return out;
}

void EquipDecomposeLayer::updateScrollView(engine::Object*) {
    // Holds a reference for the length of the call, so that removing the children can't end the
    // screen while it is still being rebuilt.
    engine::RefPtr<EquipDecomposeLayer> keep(this);
    decomposeButton->setGrayScale(true, true);
    decomposeButton->setTouchEnabled(false);
    scrollView->removeAllChildrenWithCleanup(true);
    cells.clear();
    // The choice is emptied together with the cells, so no id stays chosen that the new list can't
    // show.
    model()->chosenIds.clear();
    groups = collectGroups();
    const engine::Size view = scrollView->getViewSize();
    // These start values are set before the cells are built, and they are also what the empty list
    // keeps when the method returns early.
    scrollView->itemExtent = view.height;
    scrollView->itemTotal = 1;
    if (groups.empty()) {
        kt::growthscreen::addNothingListed(scrollView, 50778, "nothing");
        return;
    }
    for (Json::ArrayIndex g = 0; g < groups.size(); ++g) {
        engine::RefPtr<EquipDecomposeCell> cell = engine::adopt(new EquipDecomposeCell());
        // The cell is prepared before push_back, because it takes the last entry of cells as its
        // predecessor and would otherwise find itself there.
        cell->initDecomposeCell(static_cast<int>(g), this);
        cells.push_back(cell);
        scrollView->addChild(cell.get(), 0, 0);
    }
}

void EquipDecomposeLayer::collectionId(int operation, int id) {
    // An operation other than 0 or 1 changes nothing, and so does removing an id that was never
    // chosen.
    if (operation == 0) {
        model()->chosenIds.insert(id);
    } else if (operation == 1) {
        model()->chosenIds.erase(id);
    }
}

void EquipDecomposeLayer::getNeedJson() {
    ReturnEquipOperationData* m = model();
    int64_t cost = 0, low1 = 0, high1 = 0, low2 = 0, high2 = 0;
    // The totals start from zero and go through the whole choice each time, so they hold no trace
    // of earlier choices.
    for (int id : m->chosenIds) {
        // The id leads to the owned piece, and its props_index to the item entry that holds the
        // cost and the drop.
        const Json::Value& item = itemOf(intAt(reader()->getCardJson(0, id), "props_index"));
        cost += intAt(item, "splitCost");
        const Json::Value& drop = member(item, "splitDrop");
        const int material = kt::json::toInt(element(drop, 0));
        const int low = kt::json::toInt(element(drop, 1)), high = kt::json::toInt(element(drop, 2));
        // The ends of the range add up separately: drops of 2 to 5 and of 1 to 1 in the same
        // material give "3~6". A drop of another material counts only towards the cost.
        if (material == kFirstMaterial) {
            low1 += low;
            high1 += high;
        } else if (material == kSecondMaterial) {
            low2 += low;
            high2 += high;
        }
    }
    // The stored cost is what the question shows and the silver check uses, so this method must
    // run after a change of the choice.
    m->costSilver = kt::clamped::toInt(cost);
    summaryLabel->setString(TMStringFromFormat(statics()->getTipByID(50495),
                                               {std::to_string(m->chosenIds.size()), std::to_string(m->costSilver)}));
    yieldLabel->setString(TMStringFromFormat(
        statics()->getTipByID(50510), {kt::json::stringAt(itemOf(kFirstMaterial), "name"), rangeText(low1, high1),
                                       kt::json::stringAt(itemOf(kSecondMaterial), "name"), rangeText(low2, high2)}));
    // The button can be pressed only while at least one piece is chosen.
    const bool any = !m->chosenIds.empty();
    decomposeButton->setTouchEnabled(any);
    decomposeButton->setGrayScale(!any, true);
}

void EquipDecomposeLayer::decomposeCard(engine::Object*) {
    // With nothing chosen no question is opened, whatever led to the call.
    if (model()->chosenIds.empty()) return;
    const std::string text = TMStringFromFormat(statics()->getTipByID(50777), {std::to_string(model()->costSilver)});
    // The alert is kept in a member, and its answer comes back to AlertViewButtDown of this
    // screen.
    openAlert = MyAlertView::openMyAlertView("", text.c_str(), this, "sure", "cancel");
}

void EquipDecomposeLayer::AlertViewButtDown(MyAlertView* alert) {
    if (!alert || alert->pressedTag != 0) return;
    ReturnEquipOperationData* m = model();
    // The empty test stands first, so the silver check and its notice are skipped when a rebuild
    // has cleared the choice in the meantime.
    if (m->chosenIds.empty() || !NotEnoughLayer::openNotEnougnNotice(2, m->costSilver)) return;
    KTServerProtocol::sendProtocol_io(m->chosenIds);
}

// ---- touches -----------------------------------------------------------------------------------

bool EquipDecomposeLayer::ccTouchBegan(engine::Touch* t, engine::TouchEvent*) {
    touch_.began(t);
    // Claims the touch, so that the later events reach this layer and touch_ can tell a tap from a
    // drag.
    return true;
}

void EquipDecomposeLayer::ccTouchMoved(engine::Touch* t, engine::TouchEvent*) { touch_.movedBy(t); }

void EquipDecomposeLayer::ccTouchEnded(engine::Touch*, engine::TouchEvent*) {
    // A touch that moved was meant to scroll and leaves the choice as it is.
    if (touch_.moved) return;
    const float y = scrollView->getPositionY();
    // The start of the touch is compared with the visible strip of the list: at y 100 with a
    // height of 300, only starts between 100 and 400 count.
    if (touch_.start.y > y && touch_.start.y < y + scrollView->getViewSize().height) checkCollideByCellRect();
}

void EquipDecomposeLayer::checkCollideByCellRect() {
    const auto choose = [this](int id, bool add) {
        // collectionId returns nothing here, so the lambda answers true itself: a tap on a piece
        // is never refused.
        collectionId(add ? 0 : 1, id);
        return true;
    };
    // The totals are counted again only when the call reports true.
    if (toggleTappedFace(kt::growthscreen::cellsOf(cells), touch_.start, "props_id", choose)) getNeedJson();
}
