// The treasure boxes, the handbook and the timed top-up activities: a gold box opened with
// a key ("ic"), its reel stopped by a tap, a second box opened from the result popup, then
// ten at once; the handbook's got lists ("uc"); and the consecutive top-up ("xp"), the
// limited-time rewards (armed by the embedded server's own "xo" push, then asked for by
// the launcher's button) and the diamond gift ("an"), each opened from the activity menu.
#include <string>
#include <utility>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenShop/BoxContinuationResult.h"
#include "Classes/UI/ScreenUI/ScreenShop/ContinueChargeLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/DiamondGiftLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/HandbookLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTBoxLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTBoxResultLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTRewardLayerForBox.h"
#include "Classes/UI/ScreenUI/ScreenShop/LimitRewardLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnContineChargeData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnDiamondGiftData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnLimitTimeRewardData.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMenu.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "framework/TMRollingLayer.h"
#include "host/services/EmbeddedServices.h"
#include "host/services/answers/TopUpActivities.h"
#include "host/services/walks/ActivitySteps.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

// The box type keys() counts. It does not choose the box that is opened: the walk does that by
// tapping button 0 on the box screen.
constexpr int kGoldBox = 2;

// The two stack helpers below use the result without a null check, so they may be called only
// while a ScreenUI exists.
ScreenUI* hub() { return ScreenUI::existing(); }

// Looks at the last entry alone: a T lying under another screen gives null, as does an empty
// stack, so a null does not prove that the screen is gone.
template <class T>
T* topScreen() {
    engine::Array* stack = hub()->getScreenStack();
    return stack->count() ? dynamic_cast<T*>(stack->lastObject()) : nullptr;
}

// The same for popups. The walk uses it both ways: non-null means the popup has come up, null or
// another popup means it has closed or is covered.
template <class T>
T* topPopup() {
    engine::Array* stack = hub()->getPopupStack();
    return stack->count() ? dynamic_cast<T*>(stack->lastObject()) : nullptr;
}

// Read from the client's own record at every call, so the text is current only once the client has
// taken in the last answer.
std::string keys() { return std::to_string(ReturnBaseData::instance()->getKeyCountByBoxType(kGoldBox)); }

void home(Walker& w) { backToVillage(w); }

// Taps a launcher button of the main menu or the activity menu.
void press(Walker& w, bool activity, const char* image) {
    // Works in two taps: the first opens the menu, the second presses the launcher button in it.
    // It starts from the home screen, so the walk calls home() before each press.
    VillageMenu* menu = VillageMenu::shared();
    w.tap(menu->getButton(activity ? "zjm_huodong.png" : "mainMenuButt.png"));
    w.until(activity ? "the activity menu" : "the main menu",
            [&] { return activity ? menu->isActivityMenuOpen() : menu->isMainMenuOpen(); });
    // Looked up after the menu is seen open, and tested, so a button the menu lacks ends the walk
    // as a missed step with its image name instead of a tap on null.
    TMButton* button = menu->getButton(image);
    if (!button) w.fail(kExitStepMissed, std::string("the menu button ") + image);
    w.tap(button);
}

// Held, so a walk stopped midway (under chaos) lets it go too.
engine::RefPtr<KTBoxResultLayer> rollOut(Walker& w, const std::string& what) {
    // Both conditions matter: the popup must be on top and the client idle, because the caller
    // compares the client's record with the answer right afterwards.
    w.until(what, [] { return idle() && topPopup<KTBoxResultLayer>(); });
    return engine::RefPtr<KTBoxResultLayer>(topPopup<KTBoxResultLayer>());
}

// The opening the client took from the last "ic": the box's state and each drop, against the
// answer as built.
void expectOpeningAsBuilt(Walker& w) {
    // The answer is read strictly forward: each i32() or skip() moves on, including those written
    // inside an expect's arguments. Dropping or reordering one check therefore shifts every value
    // read after it.
    ReturnBaseData* record = ReturnBaseData::instance();
    Built ic = w.built("ic");
    ic.skip(1);
    // Read into a variable even when it is not compared. Were the read inside the condition below,
    // an opening with keys would leave the gold unread and the box's state would be compared with
    // it.
    const int gold = ic.i32();
    // An opening with keys leaves the gold as it is.
    if (record->openBoxKeyItem == -1) w.expect("the gold after the opening (\"ic\")", record->getGold(), gold);
    // The kind comes from the record, not from kGoldBox, so the check follows whichever box the
    // client last opened.
    w.expect("the box's state after the opening", record->getBoxState(record->openBoxKind), ic.i32());
    const Json::Value& drops = record->openBoxResult;
    const int n = ic.i32();
    w.expect("the opening's drops", kt::json::size(drops), n);
    // Bounded by the answer's count, by what the client holds and by ok(), so neither a shorter
    // client list nor an answer that ran out is read past its end.
    for (int i = 0; i < n && i < kt::json::size(drops) && ic.ok(); ++i) {
        const Json::Value& drop = kt::json::element(drops, i);
        const std::string which = "drop " + std::to_string(i + 1) + " ";
        ic.skip(1);
        const int type = ic.i32();
        w.expect(which + "kind", kt::json::intAt(drop, "drop_type"), type);
        // For any other kind nothing more is read, so the next round goes on directly after the
        // kind.
        if (type != 1 && type != 2) continue;
        const Json::Value& data = kt::json::member(drop, "drop_data");
        const int things = ic.i32();
        w.expect(which + "things", kt::json::size(data), things);
        for (int k = 0; k < things && k < kt::json::size(data) && ic.ok(); ++k) {
            const Json::Value& d = kt::json::element(data, k);
            ic.skip(1);
            // Kind 1 keeps its id under "hero_id" and kind 2 under "item_id"; the answer has the
            // id in the same place for both.
            w.expect(which + "thing's id", kt::json::intAt(d, type == 1 ? "hero_id" : "item_id"), ic.i32());
            w.expect(which + "thing", kt::json::intAt(d, "card_type_id"), ic.i32());
            // Present for both kinds, so it is read for both, though only kind 2 has its count
            // compared.
            const int amount = ic.i32();
            if (type == 2) {
                w.expect(which + "thing's count", kt::json::intAt(d, "card_amount"), amount);
                // A zero ends the thing. Otherwise a count follows and that many entries are
                // passed over: 0 takes one read, while 1 then 3 takes two reads and skips three.
                // Kind 1 has no such part.
                if (ic.i32() != 0) ic.skip(ic.i32());  // gem slots
            }
        }
    }
}

// The tiers a top-up activity's model keeps against the answer as built, read from their
// count: each tier's days (the consecutive top-up) or kind, its need, silver, gold and things.
void expectTopUpTiersAsBuilt(Walker& w, Built& b, const Json::Value& tiers, bool byDays, const std::string& what) {
    // The reader must stand on the tier count when passed in. It comes by reference and is left
    // just after the last tier, so the caller can read on from there.
    const int n = b.i32();
    w.expect(what + "'s tiers", kt::json::size(tiers), n);
    for (int i = 0; i < n && i < kt::json::size(tiers) && b.ok(); ++i) {
        const Json::Value& tier = kt::json::element(tiers, i);
        const std::string which = what + "'s tier " + std::to_string(i + 1) + " ";
        b.skip(1);
        // Both activities have a number in this place; byDays only picks the client's key and the
        // wording of the message.
        w.expect(which + (byDays ? "days" : "kind"), kt::json::intAt(tier, byDays ? "reward_needDay" : "reward_type"),
                 b.i32());
        w.expect(which + "need", kt::json::intAt(tier, "reward_needNum"), b.i32());
        b.skip(1);
        w.expect(which + "silver", kt::json::intAt(tier, "reward_silver"), b.i32());
        w.expect(which + "gold", kt::json::intAt(tier, "reward_gold"), b.i32());
        // Both sides are written as one text and compared whole, so order counts as well as
        // content: things (12, 3) and (40, 1) must give "12 x3; 40 x1; " on each side.
        std::string shown, wanted;
        for (const Json::Value& p : kt::json::member(tier, "reward_item"))
            shown += std::to_string(kt::json::toInt(kt::json::element(p, 0))) + " x" +
                     std::to_string(kt::json::toInt(kt::json::element(p, 1))) + "; ";
        // The answer splits a tier's things into three lists while the client keeps them in one,
        // so the three are joined in the order they come.
        for (int list = 0; list < 3 && b.ok(); ++list) {
            const int things = b.i32();
            for (int k = 0; k < things && b.ok(); ++k) {
                b.skip(1);
                // The id gets its own statement because two reads within the one expression below
                // would have no dependable order.
                const int id = b.i32();
                wanted += std::to_string(id) + " x" + std::to_string(b.i32()) + "; ";
            }
        }
        w.expect(which + "things", shown, wanted);
    }
}

// The consecutive top-up the client took from "xp": its time left, days and amount topped
// up and its tiers.
void expectConsecutiveAsBuilt(Walker& w) {
    const ReturnContineChargeData* days = ReturnContineChargeData::shared();
    Built xp = w.built("xp");
    w.expect("the consecutive top-up's seconds left (\"xp\")", days->secondsLeft, xp.i32());
    w.expect("the consecutive top-up's days", kt::json::intAt(days->progress, "curChargeDay"), xp.i32());
    w.expect("the consecutive top-up's amount", kt::json::intAt(days->progress, "curChargeNum"), xp.i32());
    // The three reads above bring the reader to the tier count, where the helper has to start.
    expectTopUpTiersAsBuilt(w, xp, days->tiers, true, "the consecutive top-up");
}

// The limited-time top-up the client took from the last "xo": its times, tiers and amounts.
void expectLimitAsBuilt(Walker& w) {
    const ReturnLimitTimeRewardData* limit = ReturnLimitTimeRewardData::shared();
    // Two "xo" answers come in this walk, the arming push and the button's reply, so this is
    // called after the button, when the reply is the last one.
    Built xo = w.built("xo");
    w.expect("the limited-time top-up's start (\"xo\")", kt::json::intAt(limit->base, "start_time"), xo.i32());
    w.expect("the limited-time top-up's end", kt::json::intAt(limit->base, "end_time"), xo.i32());
    expectTopUpTiersAsBuilt(w, xo, limit->tiers, false, "the limited-time top-up");
    // Goes on where the tier helper stopped; the two amounts stand behind the tiers in the answer.
    xo.skip(1);
    w.expect("the largest single top-up", kt::json::intAt(limit->base, "singleMaxRecharged"), xo.i32());
    w.expect("the amount topped up in the time", kt::json::intAt(limit->base, "multipleRecharged"), xo.i32());
}

// The diamond gift the client took from "an": its times, the amount topped up and each tier's
// need and rewards, against the answer as built.
void expectDiamondGiftAsBuilt(Walker& w) {
    // These tiers are laid out differently from those of the other two activities: a need alone,
    // then gold, silver and three lists, so they are read here and not by the shared helper.
    const ReturnDiamondGiftData* gift = ReturnDiamondGiftData::shared();
    Built an = w.built("an");
    w.expect("the diamond gift's start (\"an\")", kt::json::intAt(gift->base, "start_time"), an.i32());
    w.expect("the diamond gift's end", kt::json::intAt(gift->base, "end_time"), an.i32());
    w.expect("the amount topped up", gift->currentAmount, an.i32());
    const int n = an.i32();
    w.expect("the diamond gift's tiers", kt::json::size(gift->tiers), n);
    for (int i = 0; i < n && i < kt::json::size(gift->tiers) && an.ok(); ++i) {
        const Json::Value& tier = kt::json::element(gift->tiers, i);
        const std::string which = "tier " + std::to_string(i + 1) + "'s ";
        an.skip(1);
        w.expect(which + "need", kt::json::intAt(tier, "reward_need"), an.i32());
        // The client keeps each reward as (thing, count), gold and silver under their things.
        std::string shown;
        for (const Json::Value& p : kt::json::member(tier, "reward_item")) {
            const int id = kt::json::toInt(kt::json::element(p, 0));
            // The two money ids become words so that this text can match the wanted one, where
            // gold and silver come as bare amounts without an id.
            const std::string thing = id == ReturnDiamondGiftData::kGoldId     ? "gold"
                                      : id == ReturnDiamondGiftData::kSilverId ? "silver"
                                                                               : std::to_string(id);
            shown += thing + " x" + std::to_string(kt::json::toInt(kt::json::element(p, 1))) + "; ";
        }
        // Gold and silver are read in that order even when zero, but only an amount above zero is
        // written. Gold 50, silver 0 and thing 7 twice give "gold x50; 7 x2; ".
        std::string wanted;
        for (const char* money : {"gold", "silver"})
            if (const int amount = an.i32(); amount > 0)
                wanted += std::string(money) + " x" + std::to_string(amount) + "; ";
        for (int list = 0; list < 3 && an.ok(); ++list) {
            const int things = an.i32();
            for (int k = 0; k < things && an.ok(); ++k) {
                an.skip(1);
                const int id = an.i32();
                wanted += std::to_string(id) + " x" + std::to_string(an.i32()) + "; ";
            }
        }
        w.expect(which + "rewards", shown, wanted);
    }
}

// Runs in legs, each ending back home so that the next press finds the menu buttons. Every leg
// waits for the client to be idle before its model is compared with the answer.
void walkBoxes(Walker& w) {
    // A greeting popup still up (the notice board of a first login) closes as its own
    // button would close it.
    w.until("the activity chain's replies", [] { return idle(); });
    closePopups(w);
    home(w);
    press(w, true, "boxButt.png");
    // The casts on need() in this walk are sound because the lambda has already found the type
    // with a dynamic_cast; a null from it means not there yet.
    KTBoxLayer* screen =
        static_cast<KTBoxLayer*>(w.need("the box screen", [] { return idle() ? topScreen<KTBoxLayer>() : nullptr; }));
    w.say("the box screen: " + keys() + " gold keys, the open button shows " +
          screen->openButtons[0]->getInternalImg()->getPictureName());

    // The screen pointer is used again for the ten at once, so the walk must not leave the box
    // screen before then.
    w.tap(screen->openButtons[0]);
    const engine::RefPtr<KTBoxResultLayer> roll = rollOut(w, "the rolling result");
    // Checked while the reel still turns: the drops are already in the record, and the reel only
    // shows them.
    expectOpeningAsBuilt(w);
    w.say("\"ic\" answered: the reel turns, " + keys() + " gold keys left");
    // The same corner tap has two effects: here, with the reel turning, it stops it; later, with
    // the reel at rest, it closes the popup.
    w.tapAt(engine::Vec2(20, 20));
    w.until("the reel stopped", [roll] { return roll->isStopped(); });
    w.say("a tap stops it; the open-again button shows " + roll->againButton->getInternalImg()->getPictureName());

    w.tap(roll->againButton);
    // The popup is reused, and it was seen stopped before the tap, so its being no longer stopped
    // shows that the second opening has begun.
    w.until("the second box's reel", [roll] { return idle() && !roll->isStopped(); });
    expectOpeningAsBuilt(w);
    w.say("open again (\"ic\"): the same popup turns again, " + keys() + " gold keys left");
    w.until(
        "the reel stops by itself", [roll] { return roll->isStopped(); }, 30);
    // The display opens above the result popup, so topPopup finds it and no longer the popup
    // beneath.
    auto* display = static_cast<KTRewardLayerForBox*>(
        w.need("the box's reward display", [] { return topPopup<KTRewardLayerForBox>(); }));
    w.say("the reel stops on " +
          std::to_string(roll->rollingLayer->getItems()[roll->rollingLayer->getTargetIndex()]->getTag()) +
          "; the reward display shows " + std::to_string(display->getRewards().size()) + " reward(s)");
    w.tap(display->collectButton);
    // Compared with the held popup, not just with null: collecting must uncover the very popup
    // that was there before.
    w.until("the display collected", [&roll] { return topPopup<KTBoxResultLayer>() == roll.get(); });
    w.tapAt(engine::Vec2(20, 20));
    w.until("the result popup closed", [] { return topPopup<KTBoxResultLayer>() == nullptr; });
    w.say("the next tap closes the popup");

    w.tap(screen->tenButtons[0]);
    auto* grid = static_cast<BoxContinuationResult*>(
        w.need("the ten results", [] { return idle() ? topPopup<BoxContinuationResult>() : nullptr; }));
    // The same check serves one drop or ten, since it takes the number from the answer.
    expectOpeningAsBuilt(w);
    w.say("ten at once (\"ic\"): the grid shows " + std::to_string(ReturnBaseData::instance()->openBoxResult.size()) +
          " results, " + keys() + " gold keys left");
    w.tap(grid->closeButton);
    w.until("the grid closed", [] { return topPopup<BoxContinuationResult>() == nullptr; });
    home(w);

    press(w, false, "tujianButt.png");
    // The handbook being on top is not enough: the wait also asks for tab 0 to be open, and the
    // count label is read only after that.
    auto* book = static_cast<HandbookLayer*>(w.need("the handbook's lists", [] {
        HandbookLayer* h = topScreen<HandbookLayer>();
        return idle() && h && h->openTab == 0 ? h : nullptr;
    }));
    expectHandbookAsBuilt(w);
    w.say("the handbook (\"uc\"): " + Walker::textOf(book->countLabel) + " hero cards");
    home(w);

    press(w, true, "lcyl_lianchongyouliicon.png");
    auto* days = static_cast<ContinueChargeLayer*>(
        w.need("the consecutive top-up", [] { return idle() ? topScreen<ContinueChargeLayer>() : nullptr; }));
    expectConsecutiveAsBuilt(w);
    w.say("the consecutive top-up (\"xp\"): " + std::to_string(days->cells.size()) + " tiers, " +
          days->clock.hours->getString() + " h left");
    home(w);

    // Without the embedded server there is nothing to send the push, so the walk stops here before
    // services() is used.
    if (!w.services()) w.fail(kExitStepMissed, "the arming push comes from the embedded game server");
    w.services()->game().pushReply("xo", 0, kt::services::limitTimeRewardBody().bytes);
    // Waits on the model's status and not on a screen, since this push opens none. The launcher
    // button is pressed only once the activity is armed.
    w.until("the limited-time top-up armed", [] { return ReturnLimitTimeRewardData::shared()->get_activityStatus(); });
    w.say("the server's own \"xo\" arms the limited-time top-up and opens nothing");
    press(w, true, "zjm_xianshidajiang.png");
    auto* limit = static_cast<LimitRewardLayer*>(
        w.need("the limited-time top-up", [] { return idle() ? topScreen<LimitRewardLayer>() : nullptr; }));
    expectLimitAsBuilt(w);
    w.say("its button (\"xo\") opens it: " + std::to_string(limit->cells.size()) + " tiers, the first unreached is " +
          std::to_string(limit->firstUnreached));
    home(w);

    press(w, true, "icon_xianshigou.png");
    auto* gift = static_cast<DiamondGiftLayer*>(
        w.need("the diamond gift", [] { return idle() ? topScreen<DiamondGiftLayer>() : nullptr; }));
    expectDiamondGiftAsBuilt(w);
    int marks = 0;
    // Entries may be null, so only real marks are counted: a mark, a null and a mark give 2.
    for (engine::Sprite* m : gift->receivedMarks) marks += m ? 1 : 0;
    w.say("the diamond gift (\"an\"): " + std::to_string(gift->strips.size()) + " tiers, " + std::to_string(marks) +
          " received, " + gift->countDownLabel->getString() + " left");
    home(w);
    w.say("back on the home screen");
}

}  // namespace

// Entered with addOnce, unlike a walk that can be repeated: the openings use up keys, so a second
// run would not start from the same state.
void addBoxWalk(WalkTable& table) { table.addOnce("boxes", walkBoxes, "it spends every gold key"); }

}  // namespace kt::walks
