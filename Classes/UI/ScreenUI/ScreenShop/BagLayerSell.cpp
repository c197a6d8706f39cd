// Selling and decomposing one entry from the bag, the batch buttons, and the one router
// of every alert the bag opens.
#include <set>
#include <string>

#include "Classes/UI/ScreenUI/ScreenShop/BagLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/ScreenVIP.h"
#include "Classes/UI/ScreenUI/ScreenTraining/DecomposeLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/EquipDecomposeLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnEquipOperationData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ScreenHone.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/PageOfCard.h"
#include "framework/TMUtils.h"

namespace {

using kt::json::intAt;

constexpr int kSilver = 2;
// This one threshold serves two tests. Selling asks for confirmation above it, while decomposing
// refuses at it or below. A 3-star hero is therefore normally sold without a question and cannot
// be decomposed, and a 4-star one asks first and can be decomposed.
constexpr int kFewestStarsToAsk = 3;

KTStatic* statics() { return KTStatic::shared(); }
std::string tip(int id) { return statics()->getTipByID(id); }

// The prefix and a slot number make the key, so "card_pos" tests card_pos0 to card_pos5. One
// nonzero value is enough to count as placed, whichever squad it belongs to.
bool inASquad(const Json::Value& thing, const char* prefix) {
    for (int g = 0; g <= 5; ++g) {
        if (intAt(thing, (prefix + std::to_string(g)).c_str()) != 0) return true;
    }
    return false;
}

}  // namespace

// Despite the name, this does not look at what the player owns. It looks for the index in the
// configured createHeroIndex list, and answers false when that entry is not an array.
bool BagLayer::isHaveHeroCard(int heroIndex) const {
    const Json::Value& first = statics()->getGameBaseJson("createHeroIndex");
    if (!first.isArray()) return false;
    for (const Json::Value& v : first) {
        if (kt::json::toInt(v) == heroIndex) return true;
    }
    return false;
}

// Checks whether the selected entry may be sold, then either asks or goes straight to
// sellCardSure. The open tab, not the entry itself, decides which keys, tips and static table are
// used.
void BagLayer::sellCard(engine::Object*) {
    removeSmallButts();
    if (!selectedCard) return;
    const Json::Value thing = selectedCard->get_cardValue();
    // These starting values are the equipment ones. The hero and gem branches replace only what
    // differs, so heroes keep the refusal tip 51406.
    int kind = 4, refusal = 51406, confirm = 50989;
    const char* indexKey = "props_index";
    bool refused = false;
    if (currentTab == kTabHeroes) {
        kind = 2, confirm = 50384, indexKey = "card_index";
        refused = inASquad(thing, "card_pos");
    } else if (currentTab == kTabGems) {
        kind = 9, refusal = 51407, confirm = 50423, indexKey = "gem_index";
        // A gem's position counts from 0, so 0 already means it is in use and only a negative
        // value lets it be sold. The squad keys differ: there 0 means free.
        refused = intAt(thing, "gem_pos") >= 0;
    } else {
        refused = inASquad(thing, "props_pos");
    }
    if (refused) {
        ReturnCommandData::toastTip(refusal);
        return;
    }
    const int index = intAt(thing, indexKey);
    if (statics()->getCardJsonByInt(kind, index, "star") > kFewestStarsToAsk || isHaveHeroCard(index)) {
        // The text varies with the kind but the tag is "50384" for all three, because
        // AlertViewButtDown picks its action by tag and one branch serves every sale.
        MyAlertView::openMyAlertView("50384", tip(confirm).c_str(), this, "sure", "cancel");
    } else {
        sellCardSure();
    }
}

// Runs directly from sellCard or later from the alert's answer, so the selection is tested and
// read again here. The request carries the id of the owned entry (card_id, gem_id or props_id),
// not the index that sellCard used to look up the stars.
void BagLayer::sellCardSure() {
    if (!selectedCard) return;
    const Json::Value thing = selectedCard->get_cardValue();
    Json::Value ids(Json::arrayValue);
    if (currentTab == kTabHeroes) {
        ids.append(intAt(thing, "card_id"));
        KTServerProtocol::sendProtocol_hm("hm", ids);
    } else if (currentTab == kTabGems) {
        ids.append(intAt(thing, "gem_id"));
        KTServerProtocol::sendProtocol_om("om", ids);
    } else {
        ids.append(intAt(thing, "props_id"));
        KTServerProtocol::sendProtocol_im("im", ids);
    }
}

// Refuses a hero placed in a squad or one of 3 stars or fewer, then asks with the price in silver.
// Nothing is sent from here: the request waits for the answer to alert "50496".
void BagLayer::decomposeCard(engine::Object*) {
    removeSmallButts();
    if (!selectedCard) return;
    const Json::Value card = selectedCard->get_cardValue();
    if (inASquad(card, "card_pos")) {
        ReturnCommandData::toastTip(50493);
        return;
    }
    const int index = intAt(card, "card_index");
    if (statics()->getCardJsonByInt(2, index, "star") <= kFewestStarsToAsk) {
        ReturnCommandData::toastTip(50494);
        return;
    }
    // The price and the id are parked in shared data before the alert opens, because the router
    // reads them from there and not from the selection.
    ReturnTrainingData* order = ReturnTrainingData::shared();
    order->costSilver = intAt(statics()->getHeroJson(index), "splitCost");
    order->chosenIds = {intAt(card, "card_id")};
    const std::string text = TMStringFromFormat(tip(50496), {std::to_string(order->costSilver)});
    MyAlertView::openMyAlertView("50496", text.c_str(), this, "sure", "cancel");
}

// The equipment twin of decomposeCard: same tests on props_pos and stars, but its order is parked
// in ReturnEquipOperationData and its alert is tagged "decomposEquip". That spelling must match
// the router's.
void BagLayer::equipDecompostion(engine::Object*) {
    removeSmallButts();
    if (!selectedCard) return;
    const Json::Value piece = selectedCard->get_cardValue();
    if (inASquad(piece, "props_pos")) {
        ReturnCommandData::toastTip(50775);
        return;
    }
    const int index = intAt(piece, "props_index");
    if (statics()->getCardJsonByInt(4, index, "star") <= kFewestStarsToAsk) {
        ReturnCommandData::toastTip(50776);
        return;
    }
    ReturnEquipOperationData* order = ReturnEquipOperationData::shared();
    order->costSilver = intAt(statics()->getItemJson(index), "splitCost");
    order->chosenIds = {intAt(piece, "props_id")};
    const std::string text = TMStringFromFormat(tip(50777), {std::to_string(order->costSilver)});
    MyAlertView::openMyAlertView("decomposEquip", text.c_str(), this, "sure", "cancel");
}

void BagLayer::multipleSell(engine::Object*) {
    removeSmallButts();
    // With nothing selected the screen is given a null Json value, so batch selling can be opened
    // without a selection.
    const Json::Value thing = selectedCard ? selectedCard->get_cardValue() : Json::Value();
    ScreenHone* hone = ScreenHone::instance();
    hone->openScreenHone(currentTab, thing, 1);
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(hone);
}

void BagLayer::batchDecomButtDown(engine::Object*) {
    removeSmallButts();
    ScreenUI::instance()->addScreenUiChild(DecomposeLayer::instance());
}

void BagLayer::equipDecomButtDown(engine::Object*) {
    removeSmallButts();
    ScreenUI::instance()->addScreenUiChild(EquipDecomposeLayer::instance());
}

void BagLayer::AlertViewButtDown(MyAlertView* alert) {
    if (!alert) return;
    const std::string tag = alert->alertTag;
    // Only the button tagged 0 acts. Any other answer stops here, and an order parked by a
    // decompose method is simply left unsent.
    if (alert->pressedTag != 0) return;
    if (tag == "50119") {
        // The VIP offer is made only while the level is below the number of entries in the VIP
        // table: with 10 entries, level 9 gets it and level 10 does not. Its answer comes back to
        // this router as "50297".
        if (ReturnBaseData::instance()->getvip_level() < kt::json::size(statics()->table(KTTable::Vip))) {
            MyAlertView::openMyAlertView("50297", tip(50297).c_str(), this, "sure", "cancel");
        }
    } else if (tag == "50297") {
        ScreenUI::instance()->addScreenUiChild(ScreenVIP::shared());
    } else if (tag == "50354" || tag == "useNoExpCrad" || tag == "50990" || tag == "50991") {
        // These questions come from useItem, which stored usingItemIndex before asking. Each of
        // them spends a single item.
        useOneOfIndex();
    } else if (tag == "50381") {
        showKtTab();
    } else if (tag == "50384") {
        sellCardSure();
    } else if (tag == "50496") {
        ReturnTrainingData* order = ReturnTrainingData::shared();
        // The order goes out only when the silver check returns true. The ids are those parked
        // when the question was asked.
        if (NotEnoughLayer::openNotEnougnNotice(kSilver, order->costSilver))
            KTServerProtocol::sendProtocol_ho(order->chosenIds);
    } else if (tag == "decomposEquip") {
        ReturnEquipOperationData* order = ReturnEquipOperationData::shared();
        if (NotEnoughLayer::openNotEnougnNotice(kSilver, order->costSilver))
            KTServerProtocol::sendProtocol_io(order->chosenIds);
    }
}
