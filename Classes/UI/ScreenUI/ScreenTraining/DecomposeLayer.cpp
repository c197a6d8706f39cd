/*
 * Lists the hero cards that can be broken up, keeps the player's choice with its cost and yield,
 * and sends the request. updateScrollView empties the choice and builds the cells from
 * collectGroups, on opening and whenever kCardsChanged arrives. Taps, choose-all and page changes
 * alter the choice through collectionId and then call getNeedJson, which renews the labels, the
 * button and costSilver. The choice and its cost live in the shared ReturnTrainingData, and
 * getNeedJson has to follow a change of chosenIds because the question and the silver check read
 * the stored cost.
 */
#include "Classes/UI/ScreenUI/ScreenTraining/DecomposeLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/JsonHelper.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/PageOfCard.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

using kt::json::intAt;
using kt::json::member;

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kBlack(0, 0, 0);

const ReturnBaseData* reader() { return ReturnBaseData::instance(); }
const Json::Value& base() { return reader()->getBaseDataJson(); }
ReturnTrainingData* model() { return ReturnTrainingData::shared(); }

bool inNoSquad(const Json::Value& card) {
    // The card has one field for each of six squads, card_pos0 to card_pos5, and a single value
    // other than 0 keeps it off the list.
    for (int g = 0; g <= 5; ++g) {
        if (intAt(card, ("card_pos" + std::to_string(g)).c_str()) != 0) return false;
    }
    return true;
}

float splitMultiplier(int style) {
    const Json::Value& split = KTStatic::shared()->getConfigJson("splithero");
    // Stays -1 for a style type without an entry of its own, and the yield is then left as it is,
    // times 1.
    int at = -1;
    switch (KTStatic::getStyleType(style)) {
    case 0:
    case -100: at = 0; break;
    case 1: at = 1; break;
    case -1: at = 2; break;
    case -3: at = 3; break;
    default: break;
    }
    // With "splithero" as [1, 1.5, 0.8, 2], a style of type -1 picks index 2 and gives 0.8.
    return at < 0 ? 1.0f : static_cast<float>(kt::json::toDouble(kt::json::element(split, at)));
}

std::string rangeText(int low, int high) {
    // Equal ends collapse to one number: 5 and 5 read "5", 3 and 8 read "3~8".
    return low == high ? std::to_string(high) : std::to_string(low) + "~" + std::to_string(high);
}

}  // namespace

bool DecomposeLayer::init() {
    if (!KTLayer::init()) return false;
    summaryLabel = engine::LabelTTF::create("", kFont, 12);
    materialsLabel = engine::LabelTTF::create("", kFont, 12);
    for (engine::LabelTTF* label : {summaryLabel, materialsLabel}) {
        label->setColor(kBlack);
        label->setAnchorPoint(engine::Vec2(0, 0));
    }
    // The labels must exist before this call, which takes them, and the list can be filled only
    // once the button and scroll view it returns are stored.
    const Parts parts =
        buildSplit("spsj_di.png", engine::selector(&DecomposeLayer::decomposeCard), summaryLabel, materialsLabel);
    decomposeButton = parts.decompose;
    scrollView = parts.list;
    updateScrollView();
    return true;
}

void DecomposeLayer::onEnter() {
    KTLayer::onEnter();
    // updateScrollView has a default argument, so the same method serves as the observer here and
    // as a plain call in init.
    TMMessageManager::shared()->registerObserver(kt::msg::kCardsChanged, this, &DecomposeLayer::updateScrollView);
}

void DecomposeLayer::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kCardsChanged, this, &DecomposeLayer::updateScrollView);
    KTLayer::onExit();
}

Json::Value DecomposeLayer::collectGroups() {
    // Groups by stars - 1: 4 stars first, then up.
    Json::Value byStars(Json::arrayValue);
    const Json::Value& cards = member(base(), "cardListJson");
    if (cards.isObject() || cards.isArray()) {
        for (const Json::Value& card : cards) {
            if (!card.isObject() || !inNoSquad(card)) continue;
            // The sum is made in 64 bits, so two large int values can't overflow before the range
            // check below.
            const int64_t stars =
                static_cast<int64_t>(KTStatic::shared()->getCardJsonByInt(2, intAt(card, "card_index"), "star")) +
                intAt(card, "starStep");
            // A star value of 3 with starStep 1 makes 4 and is listed at index 3; a total of 3 is
            // not. The upper bound keeps a strange value from growing the array without end.
            if (stars <= 3 || stars > 100) continue;
            const auto at = static_cast<Json::ArrayIndex>(stars - 1);
            while (byStars.size() <= at) byStars.append(Json::Value(Json::arrayValue));
            // The card is copied into the group, so the list shows the cards as they were at the
            // last rebuild.
            byStars[at].append(card);
        }
    }
    Json::Value groups(Json::arrayValue);
    for (Json::Value& group : byStars) {
        // Totals that no card has are skipped. A group's number therefore says nothing about its
        // stars, only about its order.
        if (group.empty()) continue;
        // The sort works on one element of an outer array, so the group is wrapped in an array of
        // one and taken out again.
        Json::Value holder(Json::arrayValue);
        holder.append(group);
        ReturnBaseData::sortJsonByIndex(2, holder, 0);
        groups.append(holder[0]);
    }
    return groups;
}

void DecomposeLayer::updateScrollView(engine::Object*) {
    decomposeButton->setGrayScale(true, true);
    decomposeButton->setTouchEnabled(false);
    scrollView->removeAllChildrenWithCleanup(true);
    cells.clear();
    // The old ids may belong to cards that are gone, so the choice starts empty, and the button
    // was switched off above to match.
    model()->chosenIds.clear();
    groups = collectGroups();
    const float viewH = scrollView->getViewSize().height;
    if (groups.empty()) {
        kt::growthscreen::addNothingListed(scrollView, 50546, "noCards")->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        return;
    }
    scrollView->itemExtent = viewH;
    scrollView->itemTotal = 1;
    buildGrowthCells(GrowthCardCell::decompositionStyle(), groups, scrollView, cells);
    for (auto& cell : cells) {
        // The cells only report what was pressed. Both hooks lead to methods of this screen, so
        // the shared choice and the totals are changed in one place.
        cell->beforePageChange = [this](GrowthCardCell* c) { clearGroupChoice(c); };
        cell->onChooseAll = [this](GrowthCardCell* c) { chooseAll(c); };
    }
    scrollView->setContentOffset(engine::Vec2(0, 0), false);
}

bool DecomposeLayer::collectionId(int mode, int cardId) {
    std::set<int>& chosen = model()->chosenIds;
    if (mode == 0) {
        // The limit applies to new ids only. With six chosen, adding one of them again still
        // returns true, while a seventh id is refused and the set stays as it was.
        if (chosen.count(cardId) == 0 && chosen.size() >= kMostCards) return false;
        chosen.insert(cardId);
    } else if (mode == 1) {
        chosen.erase(cardId);
    }
    return true;
}

void DecomposeLayer::getNeedJson() {
    KTStatic* statics = KTStatic::shared();
    const std::string name1 = statics->getCardJsonByString(4, ReturnTrainingData::kFirstMaterial, "name");
    const std::string name2 = statics->getCardJsonByString(4, ReturnTrainingData::kSecondMaterial, "name");
    ReturnTrainingData* m = model();
    int64_t cost = 0;
    int low1 = 0, high1 = 0, low2 = 0, high2 = 0;
    // The totals are worked out from the whole choice every time, not adjusted by the last change,
    // so adding and removing can't leave a rounding rest behind.
    for (int id : m->chosenIds) {
        const Json::Value& card = reader()->getCardJson(2, id);
        const Json::Value& hero = statics->getHeroJson(intAt(card, "card_index"));
        const float k = splitMultiplier(intAt(card, "card_style"));
        cost += intAt(hero, "splitCost");
        // The drop is an array of item, lowest and highest count. A drop of some other item still
        // adds to the cost but shows in neither range.
        const Json::Value& drop = member(hero, "splitDrop");
        const int item = kt::json::toInt(kt::json::element(drop, 0));
        const float low = static_cast<float>(kt::json::toInt(kt::json::element(drop, 1)));
        const float high = static_cast<float>(kt::json::toInt(kt::json::element(drop, 2)));
        // Single precision, truncated after each card, as the ranges have always read.
        if (item == ReturnTrainingData::kFirstMaterial) {
            // With low 5 and k 1.5 the first card gives 7.5, cut to 7; a second one gives 14.5,
            // cut to 14, where a single cut at the end would give 15.
            low1 = kt::clamped::toInt(static_cast<double>(low * k + static_cast<float>(low1)));
            high1 = kt::clamped::toInt(static_cast<double>(high * k + static_cast<float>(high1)));
        } else if (item == ReturnTrainingData::kSecondMaterial) {
            low2 = kt::clamped::toInt(static_cast<double>(low * k + static_cast<float>(low2)));
            high2 = kt::clamped::toInt(static_cast<double>(high * k + static_cast<float>(high2)));
        }
    }
    // The cost is summed in 64 bits and brought down to an int only here.
    m->costSilver = kt::clamped::toInt(cost);
    summaryLabel->setString(TMStringFromFormat(statics->getTipByID(50495),
                                               {std::to_string(m->chosenIds.size()), std::to_string(m->costSilver)}));
    materialsLabel->setString(
        TMStringFromFormat(statics->getTipByID(50510), {name1, rangeText(low1, high1), name2, rangeText(low2, high2)}));
    const bool any = !m->chosenIds.empty();
    decomposeButton->setTouchEnabled(any);
    decomposeButton->setGrayScale(!any, true);
}

void DecomposeLayer::clearGroupChoice(GrowthCardCell* cell) {
    if (cell->allMark) cell->allMark->setVisible(false);
    // The loop covers the records of the whole group, not just the page in view. Removing an id
    // that isn't chosen does nothing.
    for (const Json::Value& card : cell->records) collectionId(1, intAt(card, "card_id"));
    for (engine::Sprite* mark : cell->marks) mark->setVisible(false);
    getNeedJson();
}

void DecomposeLayer::chooseAll(GrowthCardCell* cell) {
    // A visible mark means the page was taken before, so this press gives it back.
    const bool clear = cell->allMark && cell->allMark->isVisible();
    if (cell->allMark) cell->allMark->setVisible(!clear);
    for (int i = cell->firstOnPage(); i < cell->endOfPage(); ++i) {
        const size_t t = static_cast<size_t>(i - cell->firstOnPage());
        const int id = intAt(cell->records[i], "card_id");
        if (clear) {
            collectionId(1, id);
            // Marks are numbered from the start of the page, so record 14 on a page that begins at
            // 12 has mark 2.
            if (t < cell->marks.size()) cell->marks[t]->setVisible(false);
        } else if (collectionId(0, id)) {
            if (t < cell->marks.size()) cell->marks[t]->setVisible(true);
        }
    }
    getNeedJson();
}

bool DecomposeLayer::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    // Returning true claims the touch; without it the move and end events wouldn't arrive.
    tap_.began(touch);
    return true;
}

void DecomposeLayer::ccTouchMoved(engine::Touch* touch, engine::TouchEvent*) { tap_.movedBy(touch); }

void DecomposeLayer::ccTouchEnded(engine::Touch*, engine::TouchEvent*) {
    // A drag scrolls the list and must not choose a card when the finger lifts.
    if (tap_.moved) return;
    const float y = scrollView->getPositionY();
    // Parts of a cell can be scrolled outside the view, so the tap counts only if it began between
    // the view's lower and upper edge.
    if (tap_.start.y > y && tap_.start.y < y + scrollView->getViewSize().height) checkCollideByCellRect();
}

void DecomposeLayer::checkCollideByCellRect() {
    // The lambda hands back collectionId's answer, so the tapped face learns whether the limit
    // refused its card.
    const auto choose = [this](int id, bool add) { return collectionId(add ? 0 : 1, id); };
    if (toggleTappedFace(kt::growthscreen::cellsOf(cells), tap_.start, "card_id", choose)) getNeedJson();
}

void DecomposeLayer::decomposeCard(engine::Object*) {
    if (model()->chosenIds.empty()) return;
    const std::string text =
        TMStringFromFormat(KTStatic::shared()->getTipByID(50496), {std::to_string(model()->costSilver)});
    // This only asks, with the cost from the last getNeedJson. The request is sent from
    // AlertViewButtDown.
    openAlert = MyAlertView::openMyAlertView("", text.c_str(), this, "sure", "cancel");
}

void DecomposeLayer::AlertViewButtDown(MyAlertView* alert) {
    if (alert->pressedTag != 0) return;
    ReturnTrainingData* m = model();
    // The choice is tested again because a kCardsChanged message can rebuild the list and empty it
    // while the question is open.
    if (m->chosenIds.empty() || !NotEnoughLayer::openNotEnougnNotice(2, m->costSilver)) return;
    KTServerProtocol::sendProtocol_ho(m->chosenIds);
}
