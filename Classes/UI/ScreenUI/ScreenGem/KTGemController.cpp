/*
 * Carries gem actions from a choice to its reply. The select methods write a choice into the
 * shared model and then either refresh the open screen from it or send a request. The request
 * methods write the two-letter codes, and readReply changes the model before it refreshes the
 * screens still held. Inlay, unload and recast requests also queue what they asked, because the
 * selection in the model may have moved on before the reply arrives. init must run first, since
 * the methods here use model_ without a null check.
 */
#include "Classes/UI/ScreenUI/ScreenGem/KTGemController.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "Classes/UI/ScreenUI/ScreenGem/KTGemCompositeView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemInlayView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemMenuView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemReadmeView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemRecastView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemSelect.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServer.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"
#include "framework/TMUtils.h"

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

namespace {

constexpr int kLevelTip = 50115;
constexpr int kNoGemsTip = 50972;
constexpr int kExchangeRefusedTip = 51290;
// readReply indexes this with status - 100, so status 101 gives 51298. A further entry also needs
// its status added to the check there.
constexpr int kInlayRefusedTips[] = {51297, 51298};  // statuses 100, 101

void toast(int tip, const std::vector<std::string>& args = {}) {
    const std::string text = TMStringFromFormat(KTStatic::shared()->getTipByID(tip), args);
    MyMessageNotice::openMessageNotice(text.c_str(), 0);
}

void post(int id) { TMMessageManager::shared()->postMessage(id); }

void stepDone() { TutorialManager::shared()->currentStateDone(); }

// A fusion's price: the result's "mixCost" is [fusion items, silver].
void takeMixCost(KTGemModel& m, int resultGem) {
    // A mixCost of [3, 500] leaves fuseItemCost at 3 and silverCost at 500.
    const Json::Value& cost = member(KTStatic::shared()->getGemJson(resultGem), "mixCost");
    m.silverCost = kt::json::toInt(element(cost, 1));
    m.fuseItemCost = kt::json::toInt(element(cost, 0));
}

template <class View>
void dropView(engine::RefPtr<View>& field) {
    // Taking a view off its parent can lead back here, because its removeFromParentAndCleanup
    // calls the release method while the controller still holds it. Emptying the field first ends
    // that loop, and the local reference keeps the view alive until the removal is done.
    engine::RefPtr<View> view = std::move(field);
    field.reset();
    // A view whose init failed, or that was already taken off, has no parent; then only the
    // reference is dropped.
    if (view && view->getParent()) ScreenUI::instance()->removeScreenUIChild(view.get());
}

// Stamped on each kept ask when it is sent and compared again in takeFront.
uint64_t session() { return KTServer::shared()->sessionNumber(); }

// The oldest ask of this session; those of ended sessions go first.
template <class Queue, class T>
bool takeFront(Queue& asks, T& out) {
    while (!asks.empty() && asks.front().session != session()) asks.pop_front();
    // With nothing kept, out stays as the caller set it, so callers start it with a usable value.
    if (asks.empty()) return false;
    out = asks.front().ask;
    asks.pop_front();
    return true;
}

}  // namespace

KTGemController::KTGemController() = default;
KTGemController::~KTGemController() = default;

bool KTGemController::init() {
    model_ = engine::adopt(new KTGemModel());
    KTStatic* statics = KTStatic::shared();
    const Json::Value& config = statics->getConfigJson("gem");
    model_->luckyStoneMax = intAt(config, "luckyStoneMax");
    model_->gemLevelMax = intAt(config, "gemLevelMax");
    model_->luckyStoneRate = intAt(statics->getItemJson(KTGemModel::kLuckyStone), "para1");

    std::vector<std::pair<int, int>> offers;
    const Json::Value& change = statics->table(KTTable::Gemchange);
    // getMemberNames needs an object. A table of another shape leaves the offer list empty, and
    // init still succeeds.
    if (change.isObject()) {
        for (const std::string& key : change.getMemberNames())
            offers.emplace_back(std::atoi(key.c_str()), intAt(change[key], "price"));
    }
    // Member names come in text order, where "10" stands before "9". Sorting the converted pairs
    // puts 9 before 10.
    std::sort(offers.begin(), offers.end());
    KTGemModel::ExchangeList items;
    for (const auto& [index, price] : offers) {
        auto offer = engine::adopt(new ExchangeGem());
        offer->gemIndex = index;
        offer->price = price;
        items.push_back(offer);
    }
    model_->setExchangeItems(items);

    KTGemModel::CompositeTable rows;
    const Json::Value& table = statics->table(KTTable::Gemprobability);
    if (table.isArray()) {
        // Rows keep the order of the array; unlike the offers, they are not sorted.
        for (const Json::Value& r : table) {
            auto row = engine::adopt(new CompositeProbability());
            row->silver = intAt(r, "silver");
            row->probability = kt::json::doubleAt(r, "probability");
            row->cost = intAt(r, "cost");
            rows.push_back(row);
        }
    }
    model_->setProbabilityComposite(rows);
    return true;
}

void KTGemController::resetForTests() {
    // The screens borrow a plain pointer to the model, so they go before init replaces it.
    dropView(menuView_);
    dropView(compositeView_);
    dropView(inlayView_);
    dropView(recastView_);
    dropView(selectView_);
    inlayAsks_.clear();
    unloadAsks_.clear();
    recastAsks_.clear();
    init();
}

// ---- screens ----------------------------------------------------------------------------

bool KTGemController::passesLevelGate() const {
    const int limit = intAt(KTStatic::shared()->getConfigJson("gem"), "levelLimit");
    // The limit itself passes: with levelLimit 30, level 30 goes on, while level 29 gets the tip
    // with 30 filled in.
    if (ReturnBaseData::instance()->getLevel() >= limit) return true;
    toast(kLevelTip, {std::to_string(limit)});
    return false;
}

void KTGemController::openComposite() {
    releaseCompositeView();
    auto view = engine::adopt(new KTGemCompositeView());
    // Held before init, so that a call back into the controller from there finds compositeView_
    // set. A failed init clears it again before the view has been given a parent.
    compositeView_ = view;
    if (!view->init(this, model_.get())) return compositeView_.reset();
    ScreenUI::instance()->addScreenUiChild(view.get());
}

void KTGemController::openCompositeView(int gemId) {
    if (!passesLevelGate()) return;
    KTGemModel& m = *model_;
    // The given gem takes the first slot; 0 marks the second as empty.
    m.compositeGems[0] = gemId;
    m.compositeGems[1] = 0;
    // The model outlives the screen, so values from an earlier visit would carry over without
    // this. Mode 0 is compositing; readReply treats 1 and 2 as fusions of two and three gems.
    m.probability = m.goldCost = m.silverCost = m.luckyStoneCount = m.mode = 0;
    openComposite();
}

void KTGemController::openFuseView() {
    if (!passesLevelGate()) return;
    model_->mode = 1;
    openComposite();
}

void KTGemController::releaseCompositeView() { dropView(compositeView_); }

void KTGemController::openMenuView() {
    releaseMenuView();
    auto view = engine::adopt(new KTGemMenuView());
    // Unlike the other screens, the menu is held only once its init has succeeded, so menuView_ is
    // null while init runs.
    if (!view->init(this)) return;
    menuView_ = view;
    ScreenUI::instance()->addScreenUiChild(view.get());
}

void KTGemController::releaseMenuView() { dropView(menuView_); }

void KTGemController::openInlayView(int equipId) {
    if (!passesLevelGate()) return;
    // selectGem, demountGem and quickUnloadBtnDown take their item from here rather than from the
    // view.
    model_->equipId = equipId;
    releaseInlayView();
    // Held before its init, which shows its first piece through selectEquip.
    auto view = engine::adopt(new KTGemInlayView());
    inlayView_ = view;
    if (!view->init(this, model_.get())) return inlayView_.reset();
    ScreenUI::instance()->addScreenUiChild(view.get());
}

void KTGemController::releaseInlayView() { dropView(inlayView_); }

void KTGemController::openRecastView() {
    // 0 means no piece is chosen; selectEquip supplies one.
    model_->equipId = 0;
    releaseRecastView();
    auto view = engine::adopt(new KTGemRecastView());
    // Held before init, because selectEquip does nothing for this screen while recastView_ is
    // null.
    recastView_ = view;
    if (!view->init(this, model_.get())) return recastView_.reset();
    ScreenUI::instance()->addScreenUiChild(view.get());
}

void KTGemController::releaseRecastView() { dropView(recastView_); }

// ---- the picker -------------------------------------------------------------------------

template <class Init>
void KTGemController::openSelect(Init init) {
    auto view = engine::adopt(new KTGemSelect());
    // Held before init runs, so a releaseSelectView during it empties the field and the check at
    // the end can notice. The local view keeps the picker alive through that.
    selectView_ = view;
    if (!init(*view)) {
        selectView_.reset();
        return;
    }
    // An empty list may have closed the picker already through its alert.
    if (selectView_ == view) ScreenUI::instance()->addScreenUiChild(view.get());
}

void KTGemController::openCompositeSelectView(int slot) {
    // Comes before the guard, so an open picker closes even when the new one is refused.
    releaseSelectView();
    if (!compositeView_ || slot < 0 || slot > 1) return;
    // selectGem receives only a gem id, so the slot the picker was opened for waits in the model.
    model_->compositeSlot = slot;
    // The other slot's gem is never offered again, and its kind is the one to match.
    const int other = model_->compositeGems[1 - slot];
    const int cap = model_->gemLevelMax;
    // Capturing locals by reference works because openSelect calls the lambda before it returns.
    openSelect([&](KTGemSelect& v) { return v.init(this, KTGemSelect::kGemKind, other, cap); });
}

void KTGemController::openInlaySelectView(int slot) {
    releaseSelectView();
    if (!inlayView_) return;
    // Stored as given; selectGem clamps it before using it as an index.
    model_->slotIndex = slot;
    openSelect([&](KTGemSelect& v) { return v.init(this, KTGemSelect::kGemKind, 0, 0); });
}

void KTGemController::openEquipSelectView() {
    releaseSelectView();
    if (!recastView_) return;
    openSelect([&](KTGemSelect& v) { return v.init(this, KTGemSelect::kEquipKind, 0, 0); });
}

void KTGemController::openFuseTwoSelectView(int slot) {
    releaseSelectView();
    if (!compositeView_) return;
    // The slot goes to the picker instead of the model, and selectGem_fuseTwo takes it as an
    // argument.
    openSelect([&](KTGemSelect& v) { return v.init(this, model_.get(), slot); });
}

void KTGemController::openFuseThreeSelectView(int slot) {
    releaseSelectView();
    if (!compositeView_) return;
    openSelect([&](KTGemSelect& v) { return v.initWithFuseThree(this, model_.get(), slot); });
}

void KTGemController::openSplitSelectView() {
    releaseSelectView();
    if (!compositeView_) return;
    openSelect([&](KTGemSelect& v) { return v.initSplit(this); });
}

void KTGemController::releaseSelectView() { dropView(selectView_); }

// ---- help panels ------------------------------------------------------------------------

namespace {

template <class Panel>
void openPanel() {
    // No field holds a panel. Once added, it lives through its parent; if init fails, it is freed
    // at the end of this function.
    auto panel = engine::adopt(new Panel());
    if (panel->init()) ScreenUI::instance()->addGameLayerChild(panel.get());
}

}  // namespace

void KTGemController::openCompositeReadmePopup() { openPanel<KTGemCompositeReadmeView>(); }
void KTGemController::openFuseReadmePopup() { openPanel<KTGemFuseReadmeView>(); }
void KTGemController::openInlayReadmePopup() { openPanel<KTGemInlayReadmeView>(); }
void KTGemController::openRecastReadmePopup() { openPanel<KTGemRecastReadmeView>(); }

// ---- choices ----------------------------------------------------------------------------

void KTGemController::selectGem(int gemId) {
    // The composite screen comes first: while it is held, a chosen gem never reaches the inlay
    // branch.
    if (compositeView_) {
        model_->updateGem(gemId);
        // The argument is a change in lucky stones, so 0 recalculates for the new gem without
        // adding or removing any.
        model_->updateProbability(0);
        compositeView_->updateSlot();
        compositeView_->updateCost();
    } else if (inlayView_) {
        KTGemModel& m = *model_;
        // Keeps the index inside the four slots; a stored 5 would be handled as 3.
        const int slot = std::clamp(m.slotIndex, 0, 3);
        m.inlayGemId = gemId;
        // Action 1 is sent when the slot holds -1, the value for no gem, and 0 otherwise;
        // demountGem sends 2. The slot itself changes only when the reply arrives.
        sendRequestInlay(m.equipId, slot, m.slotGemIds[slot] == -1 ? 1 : 0, gemId);
    }
}

void KTGemController::selectEquip(int equipId) {
    if (inlayView_) {
        model_->updateEquipGems(equipId);
        inlayView_->updateSlot();
    } else if (recastView_) {
        model_->updateEquipColors(equipId);
        recastView_->updateEquip();
    }
}

void KTGemController::demountGem(int slot) {
    // A bad slot is refused here, not clamped as in selectGem, because clamping would take out the
    // gem of another slot.
    if (slot < 0 || slot > 3) return;
    model_->inlayGemId = -1;
    model_->slotIndex = slot;
    sendRequestInlay(model_->equipId, slot, 2, model_->slotGemIds[slot]);
}

void KTGemController::selectGem_fuseTwo(int gemId, int slot) {
    if (!compositeView_ || slot < 0 || slot > 1) return;
    KTGemModel& m = *model_;
    m.fuseTwoGems[slot] = gemId;
    // 0 is an empty slot. Until both are filled there is no result to price, and the costs in the
    // model stay as they are.
    if (m.fuseTwoGems[0] != 0 && m.fuseTwoGems[1] != 0) {
        takeMixCost(m, KTStatic::shared()->getGemFuseTwo(KTGemModel::staticIndexOf(m.fuseTwoGems[0]),
                                                         KTGemModel::staticIndexOf(m.fuseTwoGems[1])));
    }
    // A new gem starts the batch again at 1, so the count chosen for the previous gems does not
    // carry over.
    m.batchCount = 1;
    compositeView_->updateFuseTwoSlot();
    compositeView_->updateCost();
}

void KTGemController::selectGem_fuseThree(int gemId, int slot) {
    if (!compositeView_ || slot < 0 || slot > 2) return;
    KTGemModel& m = *model_;
    m.fuseThreeGems[slot] = gemId;
    // The result depends on all three gems, so the price is looked up only once none of them is 0.
    if (m.fuseThreeGems[0] != 0 && m.fuseThreeGems[1] != 0 && m.fuseThreeGems[2] != 0) {
        takeMixCost(m, KTStatic::shared()->getGemFuseThree(KTGemModel::staticIndexOf(m.fuseThreeGems[0]),
                                                           KTGemModel::staticIndexOf(m.fuseThreeGems[1]),
                                                           KTGemModel::staticIndexOf(m.fuseThreeGems[2])));
    }
    m.batchCount = 1;
    compositeView_->updateFuseThreeSlot();
    compositeView_->updateCost();
}

void KTGemController::selectGem_split(int gemId) {
    if (!compositeView_) return;
    KTGemModel& m = *model_;
    m.splitGemId = gemId;
    // A split is priced in gold, from the first element of unMixCost: [20] gives a goldCost of 20.
    m.goldCost = kt::json::toInt(
        element(member(KTStatic::shared()->getGemJson(KTGemModel::staticIndexOf(gemId)), "unMixCost"), 0));
    m.batchCount = 1;
    compositeView_->updateSplitSlot();
    compositeView_->updateCost();
}

void KTGemController::addLuckyStone() {
    // One tap moves the stones by a whole batch: with batchCount 5 it asks for 5 more, and
    // reduceLuckyStone for 5 fewer.
    model_->updateProbability(model_->batchCount);
    if (compositeView_) compositeView_->updateCost();
}

void KTGemController::reduceLuckyStone() {
    model_->updateProbability(-model_->batchCount);
    if (compositeView_) compositeView_->updateCost();
}

void KTGemController::updateGold() {
    if (compositeView_) compositeView_->updateGold();
}

void KTGemController::quickUnloadBtnDown() {
    const Json::Value& gems = member(ReturnBaseData::instance()->baseDataJson.read(), "gemListJson");
    const int itemId = model_->equipId;
    if (gems.isObject()) {
        for (const Json::Value& gem : gems) {
            // One gem in this item is enough, since the request names the item and not its gems.
            // Without a match nothing is sent and the tip appears.
            if (intAt(gem, "gem_itemid") == itemId) return sendRequestQuickUnload(itemId);
        }
    }
    toast(kNoGemsTip);
}

// ---- requests ---------------------------------------------------------------------------

void KTGemController::sendRequestExchange(int gemIndex, int count) {
    // The values go out without names, so the put order is part of the protocol, here and in the
    // requests below. Nothing is queued for this code: its reply is applied from the stream.
    KTRequest("ob").putInt(gemIndex).putInt(count).send();
}

void KTGemController::sendRequestBatchComposite(int resultGem, int count, int stones, int gold) {
    KTRequest("od").putInt(resultGem).putInt(count).putInt(stones).putInt(gold).send();
}

void KTGemController::sendRequestFuseTwo(int resultGem, int count) {
    KTRequest("oe").putInt(resultGem).putInt(count).send();
}

void KTGemController::sendRequestSplit(int gemIndex, int count) {
    KTRequest("of").putInt(gemIndex).putInt(count).send();
}

void KTGemController::sendRequestInlay(int equipId, int slot, int action, int gemId) {
    // Queued before sending, so the ask is there when the reply comes. It keeps what the slot will
    // hold on success: taking out gem 812 sends 812 but keeps -1.
    inlayAsks_.push_back({session(), {equipId, slot, action == 2 ? -1 : gemId}});
    KTRequest("oi").putInt(equipId).putInt(slot).putInt(action).putInt(gemId).send();
}

void KTGemController::sendRequestQuickUnload(int equipId) {
    unloadAsks_.push_back({session(), equipId});
    KTRequest("og").putInt(equipId).send();
}

void KTGemController::sendRequestRecast(int equipId, const std::vector<int>& flags, int n) {
    recastAsks_.push_back({session(), equipId});
    KTRequest request("or");
    request.putInt(equipId).putInt(n);
    // Exactly n flags follow the count. With n 3 and flags {1} it sends 1, 0, 0; flags beyond n
    // are left out.
    for (int i = 0; i < n; ++i) request.putInt(i < static_cast<int>(flags.size()) ? flags[static_cast<size_t>(i)] : 0);
    request.send();
}

// ---- replies ----------------------------------------------------------------------------

void KTGemController::receiveRespose(const char* code, int status, TMInputStream* stream) {
    if (!codes_.owns(code)) return;
    readReply(code, status, stream);
    // Runs after every early return in readReply, so a refused request also ends its wait.
    WaitForNetwork::closeWaitForNetwork(code);
}

void KTGemController::readReply(const char* code, int status, TMInputStream* s) {
    KTGemModel& m = *model_;
    const bool ok = status == 0;
    if (std::strcmp(code, "ob") == 0) {
        if (status == 100) toast(kExchangeRefusedTip);
        // Failures other than 100 end here without a message.
        if (!ok) return;
        stepDone();
        m.exchangeItem(s);
        if (compositeView_) compositeView_->finishExchange();
        if (selectView_) selectView_->updateUI();
    } else if (std::strcmp(code, "oi") == 0) {
        KTGemInlayAsk ask;
        // Taken whatever the status, because replies are matched by order. If a refused ask for
        // item A stayed in the queue, the next success, meant for item B, would be applied to A.
        const bool asked = takeFront(inlayAsks_, ask);
        if (ok && asked) {
            m.inlay(ask);
            if (inlayView_) inlayView_->updateSlot();
            post(kt::msg::kSquadChanged);
        }
        if (status == 100 || status == 101) toast(kInlayRefusedTips[status - 100]);
        // Runs for refusals too, while the exchange above reports its step only on success.
        stepDone();
    } else if (std::strcmp(code, "og") == 0) {
        int itemId = 0;
        const bool asked = takeFront(unloadAsks_, itemId);
        if (!ok || !asked) return;
        m.quickUnloadSuccess(itemId);
        if (inlayView_) inlayView_->updateSlot();
        post(kt::msg::kSquadChanged);
    } else if (std::strcmp(code, "or") == 0) {
        int itemId = 0;
        // Unlike the two codes above, a missing ask does not stop the reply: recast still gets the
        // stream, with item id 0.
        takeFront(recastAsks_, itemId);
        if (!ok) {
            if (recastView_) recastView_->failRecast();
            return;
        }
        m.recast(s, itemId);
        if (recastView_) recastView_->finishRecast();
        post(kt::msg::kPlayerValuesChanged);
    } else if (ok) {  // "od", "oe", "of"
        // A failed reply to these three codes changes nothing in the model or the screens.
        const bool fuse = std::strcmp(code, "oe") == 0;
        if (std::strcmp(code, "of") == 0) m.splitSuccess(s);
        else m.compositeSuccess(s);
        if (compositeView_) compositeView_->finishComposite();
        if (selectView_) {
            // The "oe" code does not tell a fusion of two from one of three, so the mode picks the
            // list to rebuild. In any other mode the picker is left alone.
            if (!fuse) selectView_->updateUI();
            else if (m.mode == 1) selectView_->updateUI_fuseTwo();
            else if (m.mode == 2) selectView_->updateUI_fuseThree();
        }
        // Only the "od" request spends lucky stones, so only its reply needs the chance worked out
        // again, with a change of 0.
        if (std::strcmp(code, "od") == 0) m.updateProbability(0);
        post(kt::msg::kBagChanged);
        post(kt::msg::kPlayerValuesChanged);
    }
}
