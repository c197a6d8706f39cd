// The cell-strengthening screen's choice: the item chosen and its count (held up or down,
// MAX), the faces tapped on the material pages, the prediction of what the choice brings,
// and the strengthening sent and confirmed.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/CardGrowthKit.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CellStrengthLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CellStrengthPopups.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "framework/TMButton.h"
#include "framework/TMProgressBar.h"

namespace {

using kt::cardgrowth::configDouble;
using kt::cardgrowth::configElement;
using kt::cardgrowth::toastTip;
using kt::json::intAt;

const ReturnBaseData* reader() { return ReturnBaseData::instance(); }

// Each row of this table is one cell level, so rowCount() is also the top level. A table that
// isn't an array counts as zero rows.
const Json::Value& rows() { return KTStatic::shared()->table(KTTable::Snakehome); }
int rowCount() { return rows().isArray() ? static_cast<int>(rows().size()) : 0; }

// Star s of the tables indexes s - 1; a star outside them feeds nothing.
double starExp(int star) { return star >= 1 ? configDouble("snakehome", "starexp", star - 1) : 0.0; }
// The same shift as starExp: star 4 reads index 3, and star 0 or below costs nothing instead of
// reading index -1.
long long starSilver(int star) { return star >= 1 ? configElement("snakehome", "stargold", star - 1) : 0; }
double ratio(int r) { return configDouble("snakehome", "expratio", r); }

// What n of an item of star t bring: the whole-number experience of one, times n, times
// the items' ratio, cut to a whole number. The two table reads are made once, for a search
// over many counts.
struct ItemGain {
    // The experience of one item is cut before multiplying and the product is cut again. With a
    // table value of 10.7, a ratio of 0.5 and n = 3, this gives 10 * 3 * 0.5 = 15, not the 16 that
    // a single cut at the end would give.
    explicit ItemGain(int star) : once(std::trunc(starExp(star))), rate(ratio(3)) {}
    long long of(long long n) const {
        // The cap is applied while the value is still a double. 2e9 lies below INT32_MAX, so the
        // result also fits an int.
        return static_cast<long long>(std::floor(std::min(once * static_cast<double>(n) * rate, 2e9)));
    }
    double once;
    double rate;
};

long long itemGain(int star, long long n) { return ItemGain(star).of(n); }

// x, y, w and h are fractions of the sprite's own size, measured in its node space, so the area
// can reach well past the picture. For a sprite 40 wide, x = -1.2 and w = 3 cover -48 to 72. A
// null sprite is never hit.
bool hits(engine::Sprite* sprite, const engine::Vec2& world, float x, float y, float w, float h) {
    if (!sprite) return false;
    const engine::Vec2 p = sprite->convertToNodeSpace(world);
    const engine::Size s = sprite->getContentSize();
    return engine::Rect(x * s.width, y * s.height, w * s.width, h * s.height).containsPoint(p);
}

}  // namespace

// ---- the item and its count --------------------------------------------------------------------

int CellStrengthLayer::getItemSelectMax() const {
    // The face's tag is the item's id, which is how the record entry is found again. The answer is
    // at least 1, also on the other tabs and with no item chosen, so it can serve as the upper
    // bound of a clamp that starts at 1.
    if (currentTab != 4 || !selectedItemFace) return 1;
    const Json::Value& item = reader()->getCardJson(4, selectedItemFace->getTag());
    return std::max(1, intAt(item, "props_count"));
}

void CellStrengthLayer::setItemCount(int count) {
    // Callers may pass a count one step out of range: the hold repeat relies on this clamp to stop
    // at 1 and at the number owned.
    itemCount = std::clamp(count, 1, getItemSelectMax());
    if (countLabel) countLabel->setString(std::to_string(itemCount));
    refreshCurrentKeltoStatus();
}

// The sender only supplies an item id through its tag; the face is looked up in itemFaces, and an
// id with no face there is ignored.
void CellStrengthLayer::onItemClick(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    const int propsId = node->getTag();
    PageOfCard* tapped = nullptr;
    for (PageOfCard* face : itemFaces) {
        if (face->getTag() == propsId) tapped = face;
    }
    if (!tapped) return;
    // The first item can be chosen with no card or cell set. Changing to another item needs both,
    // and tapping the chosen one again leaves its count alone.
    if (selectedItemFace) {
        if (chosenCardId <= 0) return toastTip(50952);
        if (selectedCell == 0) return toastTip(50953);
        if (selectedItemFace.get() == tapped) return;
        if (engine::Node* mark = selectedItemFace->getChildByName("mark")) mark->setVisible(false);
        selectedItemFace = nullptr;
    }
    if (engine::Node* mark = tapped->getChildByName("mark")) mark->setVisible(true);
    selectedItemFace = engine::RefPtr<PageOfCard>(tapped);
    // The count belonged to the previous item, of which more may have been owned, so it starts
    // again at 1. The refresh doesn't write the count label, so that is set here too.
    itemCount = 1;
    if (countLabel) countLabel->setString("1");
    refreshCurrentKeltoStatus();
}

void CellStrengthLayer::onItemSelectMax(engine::Object*) {
    if (chosenCardId <= 0) return toastTip(50952);
    if (selectedCell == 0) return toastTip(50953);
    // Starts from everything owned. That count stays if even all of it falls short of the top
    // level.
    int n = getItemSelectMax();
    if (selectedItemFace) {
        const int star = staticStarOf(4, reader()->getCardJson(4, selectedItemFace->getTag()));
        const int top = rowCount();
        const ItemGain gainOf(star);
        // Asks which level the chosen cell would stand at with the gain of i items added to the
        // card.
        auto reaches = [&](int i) {
            const long long g = gainOf.of(i);
            return reader()->getCardSnakeLevelByType(chosenCardId, selectedCell, chosenCard(),
                                                     static_cast<int>(std::min<long long>(g, INT32_MAX))) >= top;
        };
        // The level only grows with the count: the first count that reaches the top.
        if (reaches(n)) {
            // hi always reaches the top and every count below lo falls short, so the loop ends on
            // the smallest count that reaches. With 10 owned and 7 needed: 5 fails (lo 6), 8
            // reaches (hi 8), 7 reaches (hi 7), 6 fails (lo 7), and the result is 7.
            int lo = 1, hi = n;
            while (lo < hi) {
                const int mid = lo + (hi - lo) / 2;
                if (reaches(mid)) {
                    hi = mid;
                } else {
                    lo = mid + 1;
                }
            }
            n = lo;
        }
    }
    itemCount = std::max(0, n);
    if (countLabel) countLabel->setString(std::to_string(itemCount));
    refreshCurrentKeltoStatus();
}

void CellStrengthLayer::itemSelectStart(float) {
    // Runs once, when the hold delay is over. The finger may have slid off the button by then, so
    // the flags are checked again. An interval of 0 repeats on every frame.
    if (plusHeld || minusHeld) schedule(engine::selector(&CellStrengthLayer::itemSelectContinue), 0);
}

// Makes one step. It is called by the per-frame repeat and also directly by ccTouchEnded, so a
// short tap and a long hold share the same limits.
void CellStrengthLayer::itemSelectContinue(float) {
    if (!plusHeld && !minusHeld) {
        unschedule(engine::selector(&CellStrengthLayer::itemSelectContinue));
        return;
    }
    int count = itemCount;
    if (plusHeld) {
        // topLevelReached comes from the last refresh and so describes the present count. Plus
        // therefore stops at the first count that reaches the top, while minus still works there.
        if (topLevelReached) {
            // Once a hold: the repeat would show it every frame.
            if (!warnedThisHold_) toastTip(50954);
            warnedThisHold_ = true;
        } else {
            ++count;
        }
    } else {
        // May give 0 from a count of 1; setItemCount brings it back to 1.
        --count;
    }
    setItemCount(count);
}

void CellStrengthLayer::stopHold() {
    plusHeld = minusHeld = false;
    // The delayed start may still be pending if the finger lifts early, so both timers are
    // removed.
    unschedule(engine::selector(&CellStrengthLayer::itemSelectStart));
    unschedule(engine::selector(&CellStrengthLayer::itemSelectContinue));
}

// ---- touches -----------------------------------------------------------------------------------

bool CellStrengthLayer::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    touchStart = touch->getLocation();
    touchMoved = false;
    plusHeld = minusHeld = false;
    warnedThisHold_ = false;
    if (currentTab == 4) {
        // The two enlarged areas can overlap where the buttons stand close together; plus is
        // tested first and wins, so both flags are never set at once.
        const bool plus = hits(plusSprite, touchStart, -1.2f, -0.7f, 3.f, 2.7f);
        const bool minus = !plus && hits(minusSprite, touchStart, -1.5f, -0.7f, 3.5f, 2.7f);
        if (plus || minus) {
            if (chosenCardId <= 0) {
                toastTip(50952);
                // Refusing the touch means no moved or ended event follows, so no step is taken on
                // release.
                return false;
            }
            if (selectedCell == 0) {
                toastTip(50953);
                return false;
            }
            plusHeld = plus;
            minusHeld = minus;
            // Nothing changes yet: the first step comes from the repeat after the delay, or from
            // ccTouchEnded if the finger lifts sooner.
            scheduleOnce(engine::selector(&CellStrengthLayer::itemSelectStart), kHoldDelay);
        }
    }
    return true;
}

void CellStrengthLayer::ccTouchMoved(engine::Touch* touch, engine::TouchEvent*) {
    const engine::Vec2 at = touch->getLocation();
    const engine::Vec2 d = at - touch->getPreviousLocation();
    // Compared with the previous event's position, not with the start. Once set, the flag stays
    // for the whole touch and keeps a scroll from choosing a face.
    if (std::abs(d.x) > 2 || std::abs(d.y) > 2) touchMoved = true;
    if (currentTab != 4) return;
    // Sliding off the button ends the hold for good; sliding back on doesn't resume it, because
    // the flags are set only in ccTouchBegan.
    if (plusHeld && !hits(plusSprite, at, -1.2f, -0.7f, 3.f, 2.7f)) plusHeld = false;
    if (minusHeld && !hits(minusSprite, at, -1.5f, -0.7f, 3.5f, 2.7f)) minusHeld = false;
    if (!plusHeld && !minusHeld) stopHold();
}

void CellStrengthLayer::ccTouchEnded(engine::Touch*, engine::TouchEvent*) {
    // A tap reaches the faces only if it began between these two heights, so faces scrolled under
    // the panels can't be chosen.
    const float low = bottomPanel->getPositionY() + bottomPanel->getContentSize().height / 2;
    const float high = listTop();
    if (!touchMoved && touchStart.y > low && touchStart.y < high) checkCollideByCellRect(touchStart);
    // Must come before stopHold, which clears the flags this step reads. For a tap shorter than
    // the delay it is the only step: a count of 3 becomes 4 on plus.
    if (plusHeld || minusHeld) itemSelectContinue(0);
    stopHold();
}

// Unlike a lifted finger, a cancelled touch takes no last step.
void CellStrengthLayer::ccTouchCancelled(engine::Touch*, engine::TouchEvent*) { stopHold(); }

void CellStrengthLayer::checkCollideByCellRect(const engine::Vec2& point) {
    for (auto& cell : cells) {
        for (size_t j = 0; j < cell->faceFrames.size(); ++j) {
            engine::Sprite* frame = cell->faceFrames[j];
            // The frame's world position is taken as the centre of its rectangle, hence the half
            // sizes below.
            const engine::Vec2 at = UIFactory::getConvertToWorldSpace(frame);
            const engine::Size s = frame->getContentSize();
            if (!engine::Rect(at.x - s.width / 2, at.y - s.height / 2, s.width, s.height).containsPoint(point))
                continue;
            if (chosenCardId <= 0) return toastTip(50952);
            if (selectedCell == 0) return toastTip(50953);
            // Pages count from 1 and faces from 0: on page 3, face 1 is entry 2 * kFaces + 1. The
            // last page may have more frames than entries, which the next check catches.
            const int i = (cell->currentPage - 1) * StrengthCell::kFaces + static_cast<int>(j);
            if (i >= cell->size()) return;
            const Json::Value& entry = cell->records[i];
            if (!entry.isObject()) return;  // gone from the record since the list was made
            const int id = intAt(entry, cell->idKey.c_str());
            const int index = intAt(entry, cell->indexKey.c_str());
            engine::Sprite* mark = cell->faceMarks[j];
            // The mark's visibility is what tells chosen from not chosen, so it must change
            // together with the id and index lists. Mode 1 takes out and mode 0 adds.
            if (mark->isVisible()) {
                mark->setVisible(false);
                // With one face taken out, the group is no longer chosen as a whole.
                cell->selectAllMark->setVisible(false);
                collectionId(1, id);
                getNeedJson();
                // An entry taken out leaves a 0 in the chosen ids until getNeedJson clears it, so
                // that call follows the id change directly.
                collectionIndex(1, index);
            } else if (topLevelReached) {
                // Only adding is barred at the top level; the branch above still lets a chosen
                // material be taken out.
                toastTip(50954);
            } else {
                mark->setVisible(true);
                collectionId(0, id);
                getNeedJson();
                collectionIndex(0, index);
            }
            return;
        }
    }
}

// ---- the prediction ----------------------------------------------------------------------------

void CellStrengthLayer::refreshCurrentKeltoStatus() {
    // Has to come first: the sums and card cells used below are kept between calls, and this reads
    // them again if the record or the tables changed.
    followSources();
    silverCost = 0;
    gain = 0;
    // Worked out anew on each refresh. The hold repeat and the taps on faces read it to decide
    // whether more may be added.
    topLevelReached = false;
    if (chosenCardId <= 0) {
        for (int k = 0; k < kCells; ++k) {
            liquids[k]->setVisible(true);
            liquids[k]->setGrayScale(false);
            fullLiquids[k]->setVisible(false);
            levelGroups[k]->setVisible(false);
            effectLabels[k]->setVisible(false);
        }
        // Forgets the last drawing, because the cells were just changed outside it. Otherwise
        // choosing the same card again would compare equal and leave its levels hidden.
        cellsDrawn_.valid = false;
        bar->setVisible(false);
        maxSign->setVisible(false);
        levelLabel->setVisible(false);
    } else {
        const CardCells& card = cardCells();
        auto locked = [&card](int cell) { return cell >= card.lockedFrom; };
        // A cell chosen earlier may be locked on the present card; the choice then falls back to
        // none, and the bar and level are hidden.
        if (selectedCell != 0 && locked(selectedCell)) selectedCell = 0;
        bool barShown = false;
        bool maxShown = false;
        if (selectedCell != 0) {
            long long g = 0, c = 0;
            if (currentTab == 4) {
                // With no item chosen the gain and cost stay 0, and the bar shows the card as it
                // stands.
                if (selectedItemFace) {
                    const int star = staticStarOf(4, reader()->getCardJson(4, selectedItemFace->getTag()));
                    g = itemGain(star, itemCount);
                    c = starSilver(star) * itemCount;
                }
            } else {
                g = gainSum_;
                c = silverSum_;
            }
            gain = kt::clamped::toInt(static_cast<double>(g));
            silverCost = kt::clamped::toInt(static_cast<double>(c));
            const long long own = selectedCell >= 1 && selectedCell <= kCells ? card.exp[selectedCell - 1] : 0;
            // Level L has passed row L - 1, and row L is the next goal. With thresholds 100, 300
            // and 600, own experience 150 and a gain of 200, the total of 350 gives level 2, a
            // base of 300 and a bar at 50 of 300.
            const int L = levelAt(gain + own);
            const long long base = L > 0 ? rowExpAt(L - 1) : 0;
            const long long shown = static_cast<long long>(gain) + own - base;
            levelLabel->setString("Lv" + std::to_string(L));
            if (L < static_cast<int>(rowExp_.size())) {
                barShown = true;
                // The bar and its caption are drawn again only when what they show changed.
                const unsigned top = static_cast<unsigned>(std::max<long long>(0, rowExpAt(L) - base));
                const unsigned at = static_cast<unsigned>(std::clamp<long long>(shown, 0, INT32_MAX));
                if (static_cast<unsigned>(bar->getProgressMax()) != top) bar->setProgressMax(top);
                if (static_cast<unsigned>(bar->getProgress()) != at) bar->setProgress(at);
            } else {
                // No row is left to fill, so MAX replaces the bar and adding more is blocked.
                maxShown = true;
                topLevelReached = true;
            }
        }
        bar->setVisible(barShown);
        maxSign->setVisible(maxShown);
        levelLabel->setVisible(selectedCell != 0);
        // The four cells show the card as it stands, not the choice: drawn again only when
        // the card, its cells or the cell chosen changed.
        CellsDrawn now;
        now.valid = true;
        now.selected = selectedCell;
        for (int k = 0; k < kCells; ++k) {
            now.locked[k] = locked(k + 1);
            // A locked cell is recorded as level 0, so a difference in its hidden level doesn't
            // cause a redraw.
            now.level[k] = now.locked[k] ? 0 : card.level[k];
        }
        if (!(now == cellsDrawn_)) {
            cellsDrawn_ = now;
            for (int k = 0; k < kCells; ++k) {
                const int j = k + 1;
                liquids[k]->setVisible(true);
                fullLiquids[k]->setVisible(false);
                if (now.locked[k]) {
                    levelGroups[k]->setVisible(false);
                    effectLabels[k]->setVisible(false);
                    liquids[k]->setGrayScale(true);
                    continue;
                }
                const int level = now.level[k];
                if (j == selectedCell) {
                    // Keeps the level without the choice's gain; onStrengthSuccess compares the
                    // new level with it.
                    levelBefore = level;
                    liquids[k]->setVisible(false);
                    fullLiquids[k]->setVisible(true);
                }
                levelGroups[k]->setVisible(true);
                effectLabels[k]->setVisible(true);
                liquids[k]->setGrayScale(false);
                if (auto* lv = dynamic_cast<engine::LabelTTF*>(levelGroups[k]->getChildByTag(10))) {
                    lv->setString(std::to_string(level));
                }
                effectLabels[k]->setString(CellStrengthEffectLayer::effectText(level, j));
            }
            drawSelectCell();
        }
    }
    if (costLabel) costLabel->setString(std::to_string(silverCost));
    if (chosenCardId <= 0) drawSelectCell();
}

// ---- strengthening -----------------------------------------------------------------------------

void CellStrengthLayer::onStrengthClick(engine::Object*) {
    if (chosenCardId <= 0) return toastTip(50952);
    if (selectedCell == 0) return toastTip(50953);
    const bool something = currentTab == 4 ? static_cast<bool>(selectedItemFace) : !selectedIds.empty();
    if (!something) return toastTip(50958);
    // Asks with a gain of 0, so only a cell already at the top is refused. topLevelReached would
    // be wrong here, since it is also true when the present choice is what reaches the top.
    if (reader()->getCardSnakeLevelByType(chosenCardId, selectedCell, chosenCard(), 0) >= rowCount())
        return toastTip(50954);
    if (!NotEnoughLayer::openNotEnougnNotice(2, silverCost)) return;
    // Asked from what is fed at the press: the index list loses an index shared by two
    // chosen things as soon as one of them is taken out.
    if (currentTab != 4) {
        for (const Json::Value& id : selectedIds) {
            // One material above three stars is enough to ask for confirmation, and sending then
            // waits for AlertViewButtDown. Stacked items are sent without this question.
            if (staticStarOf(currentTab, reader()->getCardJson(currentTab, id.asInt())) > 3) {
                MyAlertView::openMyAlertView("50013", kt::cardgrowth::tipText(50013).c_str(), this, "sure", "cancel");
                return;
            }
        }
    }
    strengthClickSure();
}

void CellStrengthLayer::AlertViewButtDown(MyAlertView* alert) {
    // The tag ties the answer to this question, and only button 0 goes on to send.
    if (alert && alert->alertTag == "50013" && alert->pressedTag == 0) strengthClickSure();
}

void CellStrengthLayer::strengthClickSure() {
    // Stands in for the material lists of the other tabs, so a request carries only what the open
    // tab feeds.
    const Json::Value none(Json::arrayValue);
    Json::Value items(Json::arrayValue);
    // Never a pair with a count below one.
    if (currentTab == 4 && selectedItemFace && itemCount >= 1) {
        // The items go as a flat pair of index and count: five of an item with props_index 12 give
        // [12, 5]. The face's tag only finds the entry; it is not what is sent.
        items.append(intAt(reader()->getCardJson(4, selectedItemFace->getTag()), "props_index"));
        items.append(itemCount);
    }
    if (currentTab == 4 && items.empty()) return toastTip(50958);
    // Cells count from 1 on this screen and from 0 in the request, so cell 3 is sent as 2.
    KTServerProtocol::sendProtocol_hz(chosenCardId, selectedCell - 1, currentTab == 2 ? selectedIds : none,
                                      currentTab == 100 ? selectedIds : none, currentTab == 9 ? selectedIds : none,
                                      items);
}

void CellStrengthLayer::onStrengthSuccess(engine::Object*) {
    toastTip(50959);
    if (chosenCardId > 0 && selectedCell != 0) {
        // Reads the level from the record with no gain added. This comes before drawTab because a
        // refresh can overwrite levelBefore, and the old level would be lost.
        const int now = reader()->getCardSnakeLevelByType(chosenCardId, selectedCell, chosenCard(), 0);
        // Experience can grow without reaching the next level; then only the toast is shown.
        if (now > levelBefore) {
            CellStrengthEffectLayer* popup = CellStrengthEffectLayer::create();
            popup->initEffectLayer(levelBefore, now, selectedCell);
            ScreenUI::instance()->addGameLayerChild(popup);
        }
    }
    drawTab();
}
