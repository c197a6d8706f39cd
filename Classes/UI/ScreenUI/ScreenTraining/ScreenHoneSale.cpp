// The strengthen screen's sale mode: the ticked things sold ("hm", "im", "om"), or every
// spare thing up to a star count cleared out ("eq"). A clear-out's range is kept apart
// from the selection: the confirmation shows it, and whichever answer is given the
// selection the player ticked comes back, so a refused clear-out leaves nothing hidden
// for the next sale. The range is taken thing by thing by its own static star, which is
// what the server clears.
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/ScreenHone.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

namespace {

using kt::json::intAt;

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kBrown(47, 17, 3);
const char* const kRangeNames[] = {"1星", "1～2星", "1～3星"};
const char* const kRangeTexts[] = {"1", "1~2", "1~3"};

std::string tip(int id) { return KTStatic::shared()->getTipByID(id); }

// Each block takes in both ends: 19990 and 19999 are reserved, 20000 is not. getTheStarAllCard
// skips these indexes, so a clear-out neither shows nor counts them.
bool isReservedIndex(int k) {
    return (k >= 19990 && k <= 19999) || (k >= 40990 && k <= 40999) || (k >= 42990 && k <= 42999) ||
           (k >= 45990 && k <= 45999);
}

}  // namespace

// Builds the controls in dependent order: mainItem has to exist before menuOfSale gathers it into
// the menu, and the clean button and the info label are both placed from its position.
void ScreenHone::buildSaleControls(float rowY) {
    const engine::Size win = GameLayer::instance()->winSize;
    mainItem = MyMenuItemSprite::create("sell_normal.png", "sell_normal.png", this,
                                        engine::selector(&ScreenHone::multipleSellButtDown));
    const engine::Size button = mainItem->getContentSize();
    mainItem->setPosition(win.width * 0.5f + button.width * 0.6f, rowY * 1.1f);
    mainItem->setName("main");
    mainItem->setTutorialTag(kMainButtonTutorialTag);
    // The count hangs just below the button as its child, so it moves with it; a null result
    // simply leaves the button without one.
    if (engine::Node* count = KTStatic::shared()->makeCardNums()) {
        count->setPosition(button.width * 0.5f, -button.height * 0.1f);
        mainItem->addChild(count);
    }
    addChild(menuOfSale(), 3);
    // Kind 9 gets no clear-out button, so cleanButton is not set here for it.
    if (kind != 9) {
        cleanButton = TMButton::buttonWithSpriteName("clean_normal.png", -1, this,
                                                     engine::selector(&ScreenHone::cleanButtDown), 0.9f);
        cleanButton->setName("clean");
        cleanButton->setPosition(mainItem->getPositionX() - button.width, mainItem->getPositionY());
        addChild(cleanButton, 3);
    }
    infoLabel = BoFont::create(tip(51410).c_str(), kFont, 10, kBrown);
    infoLabel->setName("info");
    infoLabel->setPosition(win.width * 0.3f, mainItem->getPositionY());
    addChild(infoLabel, 3);
    // Kind 0 shows a second text: the info line goes up 5 and the note sits 28 below it, wrapped
    // at a width of 200 and anchored at its left edge.
    if (kind == 0) {
        infoLabel->setPositionY(infoLabel->getPositionY() + 5);
        noteLabel = BoFont::create(tip(50422).c_str(), kFont, 10, engine::Color3B(0, 0, 0));
        noteLabel->setDimensions(engine::Size(200, 0));
        noteLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
        noteLabel->setPosition(infoLabel->getPositionX() + 10, infoLabel->getPositionY() - 28);
        addChild(noteLabel, 3);
    }
}

// The menu stands at the origin, so the positions given to mainItem and thingItem count directly
// in this screen's coordinates.
engine::Menu* ScreenHone::menuOfSale() {
    engine::Menu* m = engine::Menu::create({mainItem, thingItem});
    m->setPosition(0, 0);
    m->setTouchPriority(-1);
    return m;
}

void ScreenHone::drawSaleInfo() { showInfo(TMSafeFormat(tip(51411), {static_cast<int>(selectedIds.size()), saleSum})); }

void ScreenHone::multipleSellButtDown(engine::Object*) {
    TMSound::shared()->playEffect("sound/otherSound/os_1.mp3");
    const Json::Value indices = selectedIndexList();
    // A selection holding a four- or five-star thing or a hero card is asked about first. The
    // alert's tag is "50384" for every kind; only the message differs, so code that answers the
    // alert can't tell the kind from the tag.
    if (isHave4or5Stars(indices) || isHaveHeroCard(indices)) {
        const int text = kind == 9 ? 50423 : kind == 2 ? 50384 : 50989;
        MyAlertView::openMyAlertView("50384", tip(text).c_str(), this, "sure", "cancel");
        return;
    }
    sellButtDown();
}

// Writes the finalJson form back as the selection and calls selectionWritten before the empty
// check, so the rest of the screen follows the rewritten list even when nothing is sent.
void ScreenHone::sellButtDown() {
    selectedIds = KTStatic::finalJson(selectedIds);
    selectionWritten();
    if (selectedIds.empty()) return;
    if (kind == 2) KTServerProtocol::sendProtocol_hm("hm", selectedIds);
    else if (kind == 9) KTServerProtocol::sendProtocol_om("om", selectedIds);
    else KTServerProtocol::sendProtocol_im("im", selectedIds);
}

// A reply that comes while the screen is in another mode is ignored. Kind 0 is reopened as 100,
// the others under their own number.
void ScreenHone::onSellSuccess(engine::Object*) {
    if (mode != 1) return;
    reopen(kind == 0 ? 100 : kind, target, false, 1, false);
}

// The limit is cumulative: maxStar 2 gathers one- and two-star things, in group order. A thing
// with id 0 is left out, as is one with a reserved index.
Json::Value ScreenHone::getTheStarAllCard(int maxStar) const {
    Json::Value out(Json::arrayValue);
    for (const GroupRecords& g : groups) {
        for (const Json::Value& thing : g) {
            const int id = intAt(thing, idKey.c_str());
            if (id == 0 || isReservedIndex(intAt(thing, indexKey.c_str()))) continue;
            if (starOf(thing) <= maxStar) out.append(id);
        }
    }
    return out;
}

void ScreenHone::cleanButtDown(engine::Object*) {
    // Saved before the alert opens, because chooseStarRange overwrites selectedIds with the range
    // and confirmClearOut puts this copy back.
    savedSelection = selectedIds;
    const std::vector<std::string> texts{tip(50531)};
    starRangeAlert = MyAlertView::openMyAlertView("50531", texts, this, kRangeNames[0], kRangeNames[1], kRangeNames[2]);
    if (!starRangeAlert) return;
    engine::Node* buttons[] = {starRangeAlert->getConfirmButton(), starRangeAlert->getCancelButton(),
                               starRangeAlert->getThirdButton()};
    // Buttons 0, 1 and 2 stand for up to 1, 2 and 3 stars. If the lowest spare thing has two
    // stars, only the first button turns grey, since the wider ranges include it.
    for (int n = 0; n < 3; ++n) {
        if (buttons[n] && getTheStarAllCard(n + 1).empty()) buttons[n]->setGrayScale(true, true);
    }
}

// Button n means up to n + 1 stars: button 1 gathers getTheStarAllCard(2) and is named "1~2" in
// the notice. A button outside 0 to 2 leaves the selection as it was.
void ScreenHone::chooseStarRange(int button) {
    starRangeAlert = nullptr;
    if (button < 0 || button > 2) return;
    const Json::Value range = getTheStarAllCard(button + 1);
    // The range is gathered afresh here, whatever the button looked like. An empty one ends in a
    // notice, before the selection or chosenStarRange is touched.
    if (range.empty()) {
        const std::string text =
            TMStringFromFormat(tip(kind == 2 ? 50533 : 50535), std::vector<std::string>{kRangeTexts[button]});
        MyMessageNotice::openMessageNotice(text.c_str(), 0);
        return;
    }
    chosenStarRange = button + 1;
    // The range stands in for the selection while the question is open. getNeedJson has to run
    // after the swap and before saleSum goes into the message.
    selectedIds = range;
    selectionWritten();
    getNeedJson();
    const std::string words =
        kt::json::toString(kt::json::element(KTStatic::shared()->getGameBaseJson("starStr"), button));
    const std::string text =
        TMStringFromFormat(tip(kind == 2 ? 50532 : 50534), std::vector<std::string>{words, std::to_string(saleSum)});
    MyAlertView::openMyAlertView("50532", text.c_str(), this, "sure", "cancel");
}

// Only button 0 with a range pending sends the request, which carries a type and the star limit,
// not the ids. The ids are kept in clearedRange for cleanBackSuccess, and must be copied before
// the next step restores the player's selection.
void ScreenHone::confirmClearOut(int button) {
    if (button == 0 && chosenStarRange != 0) {
        clearedRange = selectedIds;
        KTServerProtocol::sendProtocol_eq(kind == 2 ? 2 : 1, chosenStarRange);
    }
    selectedIds = savedSelection;
    selectionWritten();
    getNeedJson();
    // Zero means no clear-out is pending, so a second answer can't send the request again.
    chosenStarRange = 0;
}

// An empty clearedRange means no clear-out is awaiting its reply, so the call does nothing.
void ScreenHone::cleanBackSuccess(engine::Object*) {
    if (mode != 1 || clearedRange.empty()) return;
    ReturnBaseData* base = ReturnBaseData::instance();
    // The ids leave the local record before the screen reopens and before observers hear of the
    // change. clearedRange is emptied only after this use, and then a repeated reply stops at the
    // check above.
    base->updateRemovedCardID(kind == 2 ? 2 : kind, clearedRange);
    base->updateRemovedGems();
    clearedRange = Json::Value(Json::arrayValue);
    reopen(kind, target, false, 1, false);
    TMMessageManager::shared()->postMessage(kt::msg::kItemsChanged);
}
