// The not-enough popup's use and buy button, its requests, its alerts and the refresh
// after a reply.
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/KTKitShell.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

// The configuration's [gold, silver] price of an item.
void priceOf(int itemId, int& gold, int& silver) {
    const Json::Value& price = kt::json::member(KTStatic::shared()->getConfigJson("items"), itemId);
    gold = kt::json::toInt(kt::json::element(price, 0));
    silver = kt::json::toInt(kt::json::element(price, 1));
}

void toastTip(int tip) { MyMessageNotice::openMessageNotice(KTStatic::shared()->getTipByID(tip).c_str(), 0); }

}  // namespace

// The checks run from cheapest refusal to purchase. The daily limit stops energy and stamina items
// first, owned or not, then an owned item goes to use, and only an unowned one reaches the price.
// A price must be in one currency alone: [20, 0] is gold and [0, 500] silver, while both or
// neither ends without an alert.
void NotEnoughLayer::openAlertView(engine::Object*) {
    ReturnBaseData* record = ReturnBaseData::instance();
    if ((resourceType == 0 || resourceType == 1) && usedToday() >= dailyLimit()) {
        showAlert("50119", KTStatic::shared()->getTipByID(50119), "sure", nullptr);
        return;
    }
    if (owns(selectedItemId)) {
        if (resourceType == 4 && KTKitShell::current()->petProtectionRunning()) {
            showAlert("50354", KTStatic::shared()->getTipByID(50354), "sure", "cancel");
        } else {
            showNeedButtDown();
        }
        return;
    }
    int gold = 0, silver = 0;
    priceOf(selectedItemId, gold, silver);
    if (gold != 0 && silver == 0) {
        // Despite its name, a true result lets the purchase go on; false means gold is short and
        // ends it.
        if (!checkIsNotEough(3, gold)) return;
    } else if (silver != 0 && gold == 0) {
        if (record->getSilver() < silver) {
            // The same popup is rebuilt for silver, so the purchase is dropped here and the player
            // chooses again.
            initNotEnoughLayer(2);
            return;
        }
    } else {
        return;
    }
    const std::string name = KTStatic::shared()->getCardJsonByString(4, selectedItemId, "name");
    // The tag "title" is what AlertViewButtDown matches to send the purchase, so both must change
    // together.
    showAlert("title", TMStringFromFormat(KTStatic::shared()->getTipByID(50093), {name}), "sure", "cancel");
}

// Ownership is read again, so an answered alert acts on what the record holds by then. A full bar
// stops only a use; buying at full energy or stamina is allowed.
void NotEnoughLayer::showNeedButtDown() {
    ReturnBaseData* record = ReturnBaseData::instance();
    if (!owns(selectedItemId)) {
        KTServerProtocol::sendProtocol_ib("ib", selectedItemId);
        useFlag = false;
        return;
    }
    if (resourceType == 0 && record->getEnergy() >= record->getCurrentLevelMaxEnergy()) {
        toastTip(50125);
        return;
    }
    if (resourceType == 1 && record->getStamina() >= record->getCurrentLevelMaxStamina()) {
        toastTip(50126);
        return;
    }
    // ReturnBuyItemDataSucess reads this when the reply comes, to tell a use from a purchase.
    useFlag = true;
    KTServerProtocol::sendProtocol_useItem(record->getCardData(4, "props_index", selectedItemId, "props_id"), 1);
}

void NotEnoughLayer::AlertViewButtDown(MyAlertView* alert) {
    if (!alert) return;
    const std::string& tag = alert->alertTag;
    // Button 0 is the first one passed to showAlert, "sure" in the alerts opened here.
    const bool confirmed = alert->pressedTag == 0;
    KTKitShell* shell = KTKitShell::current();
    // Held while the answer runs: closing the popup or clearing the popups lets it go.
    const engine::RefPtr<NotEnoughLayer> self(this);
    if (tag == "title" || tag == "50354") {
        if (confirmed) showNeedButtDown();
    } else if (tag == "title1") {
        if (!confirmed) {
            closeNotEnoughLayer();
            return;
        }
        shell->openTopUpScreen();
        TMMessageManager::shared()->postMessage(kt::msg::kTopUpOpened);
        shell->removeAllPopups();
    } else if (tag == "50119") {
        // A higher VIP level raises the limit, unless the player is at the top.
        const int levels = static_cast<int>(KTStatic::shared()->table(KTTable::Vip).size());
        // With a table of 10 entries, a level 9 player is offered the VIP screen and a level 10
        // player is not.
        if (ReturnBaseData::instance()->getvip_level() < levels) {
            showAlert("50297", KTStatic::shared()->getTipByID(50297), "sure", "cancel");
        }
    } else if (tag == "50297") {
        if (!confirmed) return;
        closeNotEnoughLayer();
        shell->openVipScreen();
    }
}

void NotEnoughLayer::ReturnBuyItemDataSucess() {
    for (int slot = 0; slot < 2; ++slot) {
        if (NotEnoughCell* cell = cellAt(slot)) cell->updateNotEnoughCell(cell->getItemId(), slot, false);
    }
    showTheTouchOne(selectedIndex);
    // The rebuilt cells keep the choice the player made.
    markSelected(selectedIndex);
    // Only a use changes the remaining count: limit 5 with 2 used shows 3.
    if ((resourceType == 0 || resourceType == 1) && useFlag && remainingLabel) {
        remainingLabel->setString(TMFormat("%i", dailyLimit() - usedToday()));
    }
    refreshAmounts();
    if (resourceType == 4) KTKitShell::current()->setPetProtectionBought(selectedIndex);
}

void NotEnoughLayer::refreshAmounts() {
    // The label is taken by reference, so the member itself moves to the new label and does not
    // keep pointing at the removed one.
    auto replace = [this](engine::LabelTTF*& label, engine::Sprite* icon, int which) {
        if (!icon) return;
        if (label) label->removeFromParentAndCleanup(true);
        label = amountLabel(icon, valueText(which));
    };
    // Type 4 shows an amount beside both icons, types 0 to 2 beside the first only, and gold has
    // none to refresh.
    if (resourceType == 0 || resourceType == 1 || resourceType == 2 || resourceType == 4) {
        replace(firstAmountLabel, firstIcon, 0);
    }
    if (resourceType == 4) replace(secondAmountLabel, secondIcon, 1);
}
