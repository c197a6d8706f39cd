// The gem workshop from the main game: a red, a blue and a yellow gem bought with
// fragments ("ob"; straight through the controller until the exchange strip is built), the
// menu (the gem building's screen), the inlay screen on the starter weapon the squad walk
// handed over, two gems set through the picker ("oi"), one taken out again from the
// slot's small menu, the rest taken out at once ("og"); then the recast screen, the weapon
// chosen in the equipment picker, one slot locked and the others recast ("or").
#include <string>

#include "Classes/UI/Login/GameLayer.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemCell.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemController.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemInlayView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemMenuView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemRecastView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemSelect.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemSlotView.h"
#include "Classes/UI/ScreenUI/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

KTGemController* gems() { return KTGemController::shared(); }

template <class T>
T* topOfStack() {
    engine::Array* stack = ScreenUI::instance()->getScreenStack();
    return stack && stack->count() > 0 ? dynamic_cast<T*>(stack->lastObject()) : nullptr;
}

std::string slotsText(KTGemSlotView* const* slots) {
    static const char* const kNames[] = {"red", "blue", "yellow"};
    std::string out;
    for (int i = 0; i < 4; ++i) {
        const int c = slots[i]->getColor();
        if (c < 0 || c > 2) continue;
        if (!out.empty()) out += " ";
        out += kNames[c];
    }
    return out;
}

// A slot's origin is its middle.
void tapSlot(Walker& w, KTGemSlotView* slot) { w.tapAt(slot->convertToWorldSpace(engine::Vec2(0, 0))); }

int setCount(const KTGemInlayView* v) {
    int n = 0;
    for (KTGemSlotView* s : v->slotViews) n += s->isSet() ? 1 : 0;
    return n;
}

// Taps the first face of the open picker, then its confirm button.
void chooseFirst(Walker& w, const std::string& what) {
    KTGemSelect* picker = nullptr;
    w.until("the picker for " + what, [&] { return (picker = topOfStack<KTGemSelect>()) != nullptr; });
    if (picker->cells.empty() || picker->cells[0]->frames.empty())
        w.fail(kExitStepMissed, "the picker lists no " + what);
    w.tap(picker->cells[0]->frames[0].get());
    w.until(what + " chosen", [&] { return !picker->selection.isNull(); });
    const char* key = picker->kind == KTGemSelect::kEquipKind ? "props_id" : "gem_id";
    w.say("the picker offers " + std::to_string(kt::json::size(picker->groups[0])) + " " + what + "; chose " +
          std::to_string(kt::json::intAt(picker->selection, key)));
    w.tap(picker->confirmItem);
    w.until("the picker closes", [] { return gems()->selectView() == nullptr; });
}

void setGem(Walker& w, KTGemInlayView* inlay, int slot) {
    const int before = setCount(inlay);
    tapSlot(w, inlay->slotViews[slot]);
    chooseFirst(w, "gems");
    w.until("\"oi\" answered", [&] { return setCount(inlay) == before + 1; });
    w.say("\"oi\" answered: slot " + std::to_string(slot + 1) + " holds a gem");
}

int gemCount() { return kt::json::size(ReturnBaseData::instance()->getBaseDataJson()["gemListJson"]); }

void walkGems(Walker& w) {
    ScreenUI* hub = ScreenUI::instance();
    hub->closeScreenChildrens();
    for (int gemIndex : {43101, 43201, 43301}) {
        const int before = gemCount();
        gems()->sendRequestExchange(gemIndex, 1);
        w.until("\"ob\" answered", [before] { return gemCount() == before + 1; });
    }
    w.say("\"ob\" answered: " + std::to_string(gemCount()) + " gems in the bag, " +
          std::to_string(ReturnBaseData::instance()->getFragments()) + " fragments left");
    gems()->openMenuView();
    KTGemMenuView* menu = nullptr;
    w.until("the gem workshop", [&] { return (menu = topOfStack<KTGemMenuView>()) != nullptr; });
    w.say("the gem workshop opens");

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
    w.tap(Walker::byName(inlay, "unload"));
    w.until("every gem out", [&] { return setCount(inlay) == 0; });
    w.say("\"og\" answered: the piece is empty");
    w.tap(Walker::byName(inlay, "back"));
    w.until("the workshop again", [] { return topOfStack<KTGemMenuView>() != nullptr; });

    w.tap(w.need("the recast entry", [menu] { return Walker::byName(menu, "recast"); }));
    KTGemRecastView* recast = nullptr;
    w.until("the recast screen", [&] { return (recast = topOfStack<KTGemRecastView>()) != nullptr; });
    w.tapAt(recast->centre);
    chooseFirst(w, "pieces");
    w.until("the piece's slots", [&] { return recast->slotViews[0]->isVisible(); });
    const std::string before = slotsText(recast->slotViews);
    tapSlot(w, recast->slotViews[0]);
    w.until("slot 1 locked", [&] { return recast->slotViews[0]->isLock(); });
    w.tap(recast->recastButton);
    MyAlertView* alert = nullptr;
    w.until("the price alert", [&] {
        for (engine::Node* c : GameLayer::instance()->getChildren()) {
            auto* a = dynamic_cast<MyAlertView*>(c);
            if (a && !a->isClosed() && a->alertTag == "title") alert = a;
        }
        return alert != nullptr;
    });
    w.say("the price: " + (alert->getMessages().empty() ? std::string() : alert->getMessages()[0]));
    w.until("the alert takes taps", [&] { return alert->getConfirmButton()->isEnabled(); });
    w.tap(alert->getConfirmButton());
    w.until("the recast sent", [&] { return recast->state != KTGemRecastView::kReady; });
    w.until("\"or\" answered and the slots back", [&] { return recast->state == KTGemRecastView::kReady; });
    w.say("\"or\" answered: slots " + before + " -> " + slotsText(recast->slotViews) + ", slot 1 kept locked");
    w.tap(Walker::byName(recast, "back"));
    w.until("the workshop again", [] { return topOfStack<KTGemMenuView>() != nullptr; });
    w.tap(Walker::byName(menu, "back"));
    w.until("the main game again", [] { return gems()->menuView() == nullptr; });
    w.say("the workshop closes");
}

}  // namespace

void addGemWalk(WalkTable& table) { table.add("gems", walkGems); }

}  // namespace kt::walks
