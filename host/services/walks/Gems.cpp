// The gem workshop from the village (the gem building on site 4, entered from its menu):
// the composite screen, where the fragment strip buys four gems ("ob"), two red ones are composed with a lucky
// stone ("od"), a blue and a yellow one fused ("oe") and the fused gem split again ("of");
// then the inlay screen on the starter weapon the squad walk handed over, two gems set
// through the picker ("oi"), one taken out again from the slot's small menu, the rest
// taken out at once ("og"); last the recast screen, the weapon chosen in the equipment
// picker, one slot locked and the others recast ("or").
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenGem/KTGemCell.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemCompositeView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemController.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemExchangeItemView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemInlayView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemMenuView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemModel.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemRecastView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemSelect.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemSlotView.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMapBuild.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "host/services/Answers.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/VillageSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

KTGemController* gems() { return KTGemController::shared(); }

// The village building that opens the gem screens.
constexpr int kGemBuilding = 92020;

// An empty stack and a stack topped by some other screen both give null, so callers poll this
// inside `until` and go on once the wanted type is on top.
template <class T>
T* topOfStack() {
    engine::Array* stack = ScreenUI::instance()->getScreenStack();
    return stack && stack->count() > 0 ? dynamic_cast<T*>(stack->lastObject()) : nullptr;
}

// Reads exactly four slot views, the size both the inlay and the recast screen pass. Colours 0, 2,
// -1, 1 give "red yellow blue": a slot without a named colour leaves no gap in the text.
std::string slotsText(KTGemSlotView* const* slots) {
    static const char* const kNames[] = {"red", "blue", "yellow"};
    std::string out;
    for (int i = 0; i < 4; ++i) {
        const int c = slots[i]->getColor();
        // Guards the index into kNames, which holds just three names.
        if (c < 0 || c > 2) continue;
        if (!out.empty()) out += " ";
        out += kNames[c];
    }
    return out;
}

// A slot's origin is its middle.
void tapSlot(Walker& w, KTGemSlotView* slot) { w.tapAt(slot->convertToWorldSpace(engine::Vec2(0, 0))); }

// The inlay steps use this number as their signal: one more set slot means a gem went in, and zero
// means the piece was emptied.
int setCount(const KTGemInlayView* v) {
    int n = 0;
    for (KTGemSlotView* s : v->slotViews) n += s->isSet() ? 1 : 0;
    return n;
}

// Entries are keyed by the id a gem is owned under, written as text, and carry the kind in
// gem_index, so two gems of one kind are two entries. The record is read afresh on each call,
// which lets a check made after an answer see what that answer changed.
const Json::Value& ownedGems() {
    return kt::json::member(ReturnBaseData::instance()->readBaseDataJson(), "gemListJson");
}

// Scans the whole list because the key is the owned id and not the kind.
int gemsOf(int gemIndex) {
    int n = 0;
    for (const Json::Value& g : ownedGems()) n += kt::json::intAt(g, "gem_index") == gemIndex ? 1 : 0;
    return n;
}

// Taps the face of the open picker showing `gemIndex` (any face for 0), then confirm.
void choose(Walker& w, const std::string& what, int gemIndex = 0) {
    KTGemSelect* picker = nullptr;
    w.until("the picker for " + what, [&] { return (picker = topOfStack<KTGemSelect>()) != nullptr; });
    // Equipment and gem records name their id field differently; the key serves only the message
    // about what was chosen.
    const char* key = picker->kind == KTGemSelect::kEquipKind ? "props_id" : "gem_id";
    engine::Node* face = nullptr;
    int listed = 0;
    for (const auto& cell : picker->cells) {
        // Frame j of a cell shows record j of the cell's group. The inner loop stops at the first
        // match, while the outer one runs on so that `listed` counts the records of every cell.
        const GroupRecords group = picker->groups[static_cast<size_t>(cell->groupIndex)];
        listed += static_cast<int>(group.size());
        for (size_t j = 0; j < cell->frames.size() && !face; ++j) {
            if (gemIndex == 0 || kt::json::intAt(group[static_cast<int>(j)], "gem_index") == gemIndex)
                face = cell->frames[j].get();
        }
    }
    if (!face) w.fail(kExitStepMissed, "the picker lists no " + what);
    w.tap(face);
    // The selection has to be filled before it is read for the message and before confirm is
    // tapped.
    w.until(what + " chosen", [&] { return !picker->selection.isNull(); });
    w.say("the picker offers " + std::to_string(listed) + " " + what + "; chose " +
          std::to_string(kt::json::intAt(picker->selection, key)));
    w.tap(picker->confirmItem);
    // Callers tap the slots of the screen beneath as soon as this returns, so the picker has to be
    // gone first.
    w.until("the picker closes", [] { return gems()->selectView() == nullptr; });
}

// A null button counts as not ready. The walk waits on this after filling the slots, before it
// taps the action or split button.
bool live(const TMButton* b) { return b && !b->isGrayScale() && b->isTouchEnabled(); }

// The gems an answer of `code` ("od", "oe" or "of") took gone and those it made owned, as
// built, `answer` read up to its list of gems taken.
void expectGemsAsBuilt(Walker& w, Built& answer, const std::string& code) {
    // The answer is read strictly in order: a count, then one id per gem taken. The reader is
    // shared by reference, so the list of gems made begins where this loop stops.
    for (int32_t i = 0, n = answer.i32(); i < n && answer.ok(); ++i) {
        const int id = answer.i32();
        // Presence is turned into a word so that a mismatch reads "kept" against "gone".
        w.expect("gem " + std::to_string(id) + " after \"" + code + "\"",
                 ownedGems().isMember(std::to_string(id)) ? "kept" : "gone", "gone");
    }
    // The display lists each kind made once, with how many.
    std::vector<std::pair<int, int>> made;
    // Each gem made takes three numbers. The first is read and dropped just to keep the owned id
    // and the kind that follow in step.
    for (int32_t i = 0, n = answer.i32(); i < n && answer.ok(); ++i) {
        answer.i32();
        const int id = answer.i32();
        const int gemIndex = answer.i32();
        w.expect("the gem owned as " + std::to_string(id) + " after \"" + code + "\"",
                 kt::json::intAt(kt::json::member(ownedGems(), id), "gem_index"), gemIndex);
        // Kinds stay in the order they first appear, because the display is compared position by
        // position. Gems 43201, 43301, 43201 become (43201, 2) and (43301, 1), so two entries are
        // expected in that order.
        auto kind = std::find_if(made.begin(), made.end(), [gemIndex](const auto& m) { return m.first == gemIndex; });
        if (kind == made.end()) made.emplace_back(gemIndex, 1);
        else ++kind->second;
    }
    // With no gem made there is no display to look for.
    if (made.empty()) return;
    // The lambda yields either a KTRewardLayer or null, which is what permits the static_cast back
    // from the Node pointer.
    auto* display = static_cast<KTRewardLayer*>(w.need("the display of the gems made", []() -> engine::Node* {
        engine::Array* popups = ScreenUI::instance()->getPopupStack();
        return popups && popups->count() > 0 ? dynamic_cast<KTRewardLayer*>(popups->lastObject()) : nullptr;
    }));
    const std::vector<KTReward>& shown = display->getRewards();
    w.expect("the kinds of gem the display lists after \"" + code + "\"", static_cast<int64_t>(shown.size()),
             static_cast<int64_t>(made.size()));
    // Bounded by both lists, since a differing size has only been reported above: with one kind
    // shown and two made, one pair is compared.
    for (size_t i = 0; i < shown.size() && i < made.size(); ++i) {
        w.expect("the gem the display lists " + std::to_string(i + 1) + " after \"" + code + "\"", shown[i].id,
                 made[i].first);
        w.expect("the gems " + std::to_string(made[i].first) + " the display counts after \"" + code + "\"",
                 shown[i].count, made[i].second);
    }
}

// A composite or a fusion: the money the server holds, the stones and dust left, then the gems.
void expectGemsMadeAsBuilt(Walker& w, const std::string& code) {
    // The four totals are read in the answer's own order, one per statement, so moving any of
    // these lines would compare the wrong numbers.
    Built made = w.built(code);
    const ReturnBaseData* record = ReturnBaseData::instance();
    w.expect("the silver after \"" + code + "\"", record->getSilver(), made.i32());
    w.expect("the gold after \"" + code + "\"", record->getGold(), made.i32());
    w.expect("the lucky stones after \"" + code + "\"", record->getItemCount(KTGemModel::kLuckyStone), made.i32());
    w.expect("the fusion dust after \"" + code + "\"", record->getItemCount(KTGemModel::kFusionItem), made.i32());
    // Compared with the server's own figure and not the answer, so an answer that matches the
    // client but not the server still shows up.
    w.expect("the silver the server holds after \"" + code + "\"", record->getSilver(), w.world().player.silver);
    // Hands on the same reader, now standing at the list of gems taken.
    expectGemsAsBuilt(w, made, code);
}

// Expects the workshop menu on top and leaves it there. The stages feed each other: the gems
// bought fill the composite and the fusion, and the fused gem is the one split, so their order
// matters.
void walkWorkshop(Walker& w, KTGemMenuView* menu) {
    w.tap(w.need("the composite entry", [menu] { return Walker::byName(menu, "composite"); }));
    KTGemCompositeView* screen = nullptr;
    w.until("the composite screen", [&] { return (screen = topOfStack<KTGemCompositeView>()) != nullptr; });
    w.say("the composite screen: " + Walker::textOf(screen->fragmentLabel) + " fragments, " +
          std::to_string(screen->exchangeItemViews.size()) + " offers");

    // 43101 is bought twice because the composite takes two of it; 43201 and 43301 are the pair
    // for the fusion.
    for (int gemIndex : {43101, 43101, 43201, 43301}) {
        KTGemExchangeItemView* offer = nullptr;
        for (const auto& o : screen->exchangeItemViews)
            if (o->getItemIndex() == gemIndex) offer = o.get();
        if (!offer) w.fail(kExitStepMissed, "no offer of gem " + std::to_string(gemIndex));
        // Noted before the tap, since a change in the server's balance is the sign that the
        // purchase went through. idle() is required as well before the client's record is checked.
        const int fragments = w.world().features["gems"]["fragments"].asInt();
        w.tap(offer->button);
        w.until("\"ob\" answered",
                [&] { return idle() && w.world().features["gems"]["fragments"].asInt() != fragments; });
        // Each gem bought is owned under the id the answer gave it.
        Built bought = w.built("ob");
        bought.i32();
        // The count is in words, not gems, with an id and a kind for each gem: 4 words run the
        // loop at i = 0 and i = 2, two gems.
        for (int32_t i = 0, words = bought.i32(); i + 1 < words && bought.ok(); i += 2) {
            const int id = bought.i32();
            w.expect("the gem owned as " + std::to_string(id) + " after \"ob\"",
                     kt::json::intAt(kt::json::member(ownedGems(), id), "gem_index"), bought.i32());
        }
        collectRewards(w);
        w.expectShows(screen->fragmentLabel, "the fragments after \"ob\"",
                      std::to_string(w.world().features["gems"]["fragments"].asInt()));
    }
    w.say("\"ob\" answered four times: " + Walker::textOf(screen->fragmentLabel) + " fragments left");

    tapSlot(w, screen->slotViews[0]);
    choose(w, "gems", 43101);
    tapSlot(w, screen->slotViews[1]);
    choose(w, "gems", 43101);
    w.until("the composite ready", [&] { return live(screen->actionButton); });
    w.tap(screen->luckyStonePlusButton);
    // The stone has to be in the model before the chance is read and the composite sent.
    w.until("a lucky stone committed", [&] { return gems()->getModel()->luckyStoneCount == 1; });
    w.say("one lucky stone: the chance is " + Walker::textOf(screen->probabilityLabel));
    // Counted before the tap, so an "od" already read can't satisfy the wait below.
    const size_t composed = requestsRead(w, "od");
    w.tap(screen->actionButton);
    w.until("\"od\" answered", [&] { return requestsRead(w, "od") > composed && idle(); });
    expectGemsMadeAsBuilt(w, "od");
    // The check above reads the reward display from the top of the popup stack, so collecting has
    // to come after it.
    collectRewards(w);
    w.say("\"od\" answered: a red stone made, the slots empty again");

    w.tap(Walker::byName(screen->tabLayer, "nextTab"));
    w.until("the fuse-two tab", [&] { return gems()->getModel()->mode == 1; });
    tapSlot(w, screen->slotViews[0]);
    choose(w, "gems", 43201);
    tapSlot(w, screen->slotViews[1]);
    choose(w, "gems", 43301);
    w.until("the fusion ready", [&] { return live(screen->actionButton); });
    w.say("the fusion previews gem " + std::to_string(screen->resultGemIndex));
    // Kept in a local because the kind is needed after the answer, to find the fused gem in the
    // split tab's picker.
    const int result = screen->resultGemIndex;
    const uint64_t fusions = w.repliesRead("oe");
    w.tap(screen->actionButton);
    w.untilRead("the fusion's answer (\"oe\")", "oe", fusions);
    expectGemsMadeAsBuilt(w, "oe");
    collectRewards(w);
    w.say("\"oe\" answered: gem " + std::to_string(result) + " made");

    // The button moves on one tab at a time, so the fuse-three tab, mode 2, is passed through
    // unused on the way to the split tab, mode 3.
    w.tap(Walker::byName(screen->tabLayer, "nextTab"));
    w.until("the fuse-three tab", [&] { return gems()->getModel()->mode == 2; });
    w.tap(Walker::byName(screen->tabLayer, "nextTab"));
    w.until("the split tab", [&] { return gems()->getModel()->mode == 3; });
    w.tap(Walker::byName(screen->tabLayer, "splitSlotButton"));
    choose(w, "gems", result);
    w.until("the split ready", [&] { return live(screen->splitButton); });
    const uint64_t splits = w.repliesRead("of");
    w.tap(screen->splitButton);
    w.untilRead("the split's answer (\"of\")", "of", splits);
    {
        // This answer opens with the gold alone and goes straight to the gems, so the shared check
        // of silver, stones and dust can't be used here.
        Built split = w.built("of");
        w.expect("the gold after \"of\"", ReturnBaseData::instance()->getGold(), split.i32());
        expectGemsAsBuilt(w, split, "of");
    }
    collectRewards(w);
    w.say("\"of\" answered: gem " + std::to_string(result) + " split into " + std::to_string(gemsOf(43201)) +
          " blue and " + std::to_string(gemsOf(43301)) + " yellow");
    w.tap(Walker::byName(screen, "back"));
    w.until("the workshop again", [] { return topOfStack<KTGemMenuView>() != nullptr; });
}

// `slot` counts from 0 and must be empty: a filled slot opens the small menu instead of the
// picker. Any gem the picker lists will do, so the first is taken.
void setGem(Walker& w, KTGemInlayView* inlay, int slot) {
    const int before = setCount(inlay);
    tapSlot(w, inlay->slotViews[slot]);
    choose(w, "gems");
    w.until("\"oi\" answered", [&] { return setCount(inlay) == before + 1; });
    w.say("\"oi\" answered: slot " + std::to_string(slot + 1) + " holds a gem");
}

// Visits the three screens in turn from one menu. The `menu` pointer obtained on entry is used
// again after each screen is left, so that menu must stay on the stack beneath them.
void walkGems(Walker& w) {
    KTGemMenuView* menu = nullptr;
    VillageMapBuild* building = village::enterBuilding(w, kGemBuilding, "the gem workshop", "the gem screens", [&menu] {
        return (menu = topOfStack<KTGemMenuView>()) != nullptr;
    });
    w.say("the gem workshop on site " + std::to_string(building->getSlotPosition()) + " opens its screens");
    walkWorkshop(w, menu);

    w.tap(w.need("the inlay entry", [menu] { return Walker::byName(menu, "inlay"); }));
    KTGemInlayView* inlay = nullptr;
    w.until("the inlay screen", [&] { return (inlay = topOfStack<KTGemInlayView>()) != nullptr; });
    w.say("the inlay screen shows " + Walker::textOf(Walker::byName(inlay->equipContainer, "name")) + " with slots " +
          slotsText(inlay->slotViews));
    setGem(w, inlay, 0);
    setGem(w, inlay, 1);

    tapSlot(w, inlay->slotViews[0]);
    w.until("the small menu", [&] { return inlay->smallMenu->isVisible(); });
    w.frames(15);  // its items fly out
    w.tap(inlay->demountItem);
    w.until("the gem out of slot 1", [&] { return !inlay->slotViews[0]->isSet(); });
    w.say("\"oi\" answered: the gem of slot 1 is back in the bag");
    // Slot 2 still holds its gem here, so the unload has something to remove: the count goes from
    // 2 to 1 by the small menu and from 1 to 0 by this.
    w.tap(Walker::byName(inlay, "unload"));
    w.until("every gem out", [&] { return setCount(inlay) == 0; });
    w.say("\"og\" answered: the piece is empty");
    w.tap(Walker::byName(inlay, "back"));
    w.until("the workshop again", [] { return topOfStack<KTGemMenuView>() != nullptr; });

    w.tap(w.need("the recast entry", [menu] { return Walker::byName(menu, "recast"); }));
    KTGemRecastView* recast = nullptr;
    w.until("the recast screen", [&] { return (recast = topOfStack<KTGemRecastView>()) != nullptr; });
    w.tapAt(recast->centre);
    choose(w, "pieces");
    w.until("the piece's slots", [&] { return recast->slotViews[0]->isVisible(); });
    // Taken as text now, because the recast changes the colours these same views show.
    const std::string before = slotsText(recast->slotViews);
    tapSlot(w, recast->slotViews[0]);
    w.until("slot 1 locked", [&] { return recast->slotViews[0]->isLock(); });
    w.tap(recast->recastButton);
    MyAlertView* alert = nullptr;
    w.until("the price alert", [&] {
        // The alert is a child of the game layer, not a screen on the stack. Closed alerts are
        // passed over, and if several match, the last child wins.
        for (engine::Node* c : GameLayer::instance()->getChildren()) {
            auto* a = dynamic_cast<MyAlertView*>(c);
            if (a && !a->isClosed() && a->alertTag == "title") alert = a;
        }
        return alert != nullptr;
    });
    w.say("the price: " + (alert->getMessages().empty() ? std::string() : alert->getMessages()[0]));
    // The button is not enabled at once, and the tap has to wait for it.
    w.until("the alert takes taps", [&] { return alert->getConfirmButton()->isEnabled(); });
    w.tap(alert->getConfirmButton());
    // Two waits are needed: the state is kReady before the request as well as after it, so waiting
    // for kReady alone could pass before anything was sent.
    w.until("the recast sent", [&] { return recast->state != KTGemRecastView::kReady; });
    w.until("\"or\" answered and the slots back", [&] { return recast->state == KTGemRecastView::kReady; });
    Built recastAnswer = w.built("or");
    w.expect("the gold after \"or\"", ReturnBaseData::instance()->getGold(), recastAnswer.i32());
    // The locked slot's view keeps its colour; the piece in the bag takes every slot's.
    const int piece = gems()->getModel()->equipId;
    // Kind 4 names the bag's one list, pieces included.
    const Json::Value& slots =
        kt::json::member(std::as_const(*ReturnBaseData::instance()).getCardJson(4, piece), "props_slot");
    // Read once into a local, as it serves both as the expected size and as the loop bound; a
    // second read would take the first colour.
    const int32_t recastSlots = recastAnswer.i32();
    w.expect("piece " + std::to_string(piece) + "'s slots after \"or\"", static_cast<int32_t>(kt::json::size(slots)),
             recastSlots);
    // Capped at 4, the number of slot views the screen has.
    for (int32_t i = 0, n = recastSlots; i < n && i < 4 && recastAnswer.ok(); ++i) {
        // One read feeds both checks, the view's colour and the record's; reading again would move
        // on to the next slot.
        const int32_t colour = recastAnswer.i32();
        w.expect("the colour recast slot " + std::to_string(i + 1) + " shows", recast->slotViews[i]->getColor(),
                 colour);
        w.expect("piece " + std::to_string(piece) + "'s slot " + std::to_string(i + 1) + " colour after \"or\"",
                 kt::json::toInt(kt::json::element(slots, i)), colour);
    }
    w.say("\"or\" answered: slots " + before + " -> " + slotsText(recast->slotViews) + ", slot 1 kept locked");
    w.tap(Walker::byName(recast, "back"));
    w.until("the workshop again", [] { return topOfStack<KTGemMenuView>() != nullptr; });
    w.tap(Walker::byName(menu, "back"));
    // The menu itself is leaving, so the controller is asked whether it still has one, instead of
    // looking at the stack's top.
    w.until("the main game again", [] { return gems()->menuView() == nullptr; });
    w.say("the workshop closes");
}

}  // namespace

void addGemWalk(WalkTable& table) {
    // The gems are taken out again before the walk ends, but the recast colours stay on the piece,
    // so a repeat would not start from the same state.
    table.addOnce("gems", walkGems, "its recast changes the slot colours its inlay counts on");
}

}  // namespace kt::walks
