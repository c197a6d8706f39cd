// What the two screens that move a growth value from one hero card (the source) to
// another (the target) share: the source panel on the left and the target panel on the
// right, each rebuilt from the chosen ids of the growth model (a big picture, level, name,
// element, stars, star-step badge, the cap and the current value, or an empty slot), the
// target's costs (silver and an item, by its hero stars) and the preview of the gain
// between them; the checks in order before the request (both cards, the item, something
// to gain, the silver); the shop offer when the item is short; and, once the reply is
// applied, the success display with the target, both ids cleared and empty panels. A
// picker pushed over the screen keeps it registered: the picker's message redraws it.
//
// Each panel holds at most one big-picture sheet, given back when the panel shows another
// card and when the screen goes.
#pragma once

#include <json/json.h>

#include <string>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/MyAlertView.h"

class TMButton;

class CardTransferLayer : public KTLayer, public MyAlertViewDelegate {
public:
    static constexpr const char* kSuccessSound = "sound/otherSound/os_11.mp3";

    // What one screen draws and says differently.
    struct Look {
        const char* title;
        const char* rulesButton;
        const char* costKey;  // the "inherit" row list of the target's costs
        int bothCardsTip;     // shown by the alert tagged "50865"
        const char* nothingTag;
        int nothingTip;
        int capTip;
        float capFont;
        float capCaptionDx;  // from the card back's centre
        int chosenMessage;
        int doneMessage;
    };

    ~CardTransferLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void updateLayer(engine::Object* sender = nullptr);
    void initLeft();
    void initRight();
    void LeftBtnDown(engine::Object* sender = nullptr);
    void rightBtnDown(engine::Object* sender = nullptr);
    void detailBtnDown(engine::Object* sender = nullptr);
    void AlertViewButtDown(MyAlertView* alert) override;
    // The reply was applied: the display, the sound, no choice, empty panels.
    void transferSuccess(engine::Object* sender = nullptr);
    // The checks in order; true when the request went.
    bool checkAndSend(int kind);

    // The cut of a gain: at most the room the target has below its cap, never negative.
    static int cutToCap(long long gain, int targetValue, int cap);

    engine::Layer* leftPanel = nullptr;
    engine::Layer* rightPanel = nullptr;
    std::string leftPicturePlist;
    std::string rightPicturePlist;
    int sourceValue = 0;
    int itemId = 0;
    int itemCount = 0;
    int silverCost = 0;
    int preview = 0;

protected:
    explicit CardTransferLayer(const Look& look) : look_(look) {}

    virtual int& sourceId() const = 0;
    virtual int& targetId() const = 0;
    // A card's value, its cap, and what the target would gain.
    virtual int valueOf(const Json::Value& card) const = 0;
    virtual int capOf(const Json::Value& card) const = 0;
    virtual int previewFor(int source, int target, int cap) const = 0;
    // The action buttons on the left panel.
    virtual void drawButtons(engine::Layer* panel, const engine::Node* cardBack) = 0;
    // What a panel draws besides the common parts (card: null without one).
    virtual void drawExtras(engine::Layer* panel, const engine::Node* cardBack, const Json::Value* card) {}
    // Where the target's cost slot stands, and the silver icon's height from it in icon heights.
    virtual engine::Vec2 costSlotAt(const engine::Node* cardBack, float slotHeight) const = 0;
    virtual float silverIconDy() const = 0;
    virtual void openPicker(int kind) = 0;
    virtual void send(int kind) = 0;
    virtual KTPopup* createRules() const = 0;

private:
    engine::Layer* newPanel(engine::Layer* old);
    // Draws the chosen card on a panel; returns its value.
    int drawCard(engine::Layer* panel, const engine::Node* cardBack, const engine::Node* caption,
                 const Json::Value& card, float pictureX, std::string& sheet);
    void drawEmpty(engine::Layer* panel, float x, bool prompt);
    void drawCosts(engine::Layer* panel, const engine::Node* slot, const Json::Value& target);
    void drawArea(engine::Layer* panel, float x, engine::SelCallFuncO handler, const char* name);

    Look look_;
};

// The rules popup of a transfer screen: its four tips as paragraphs under the title.
class CardTransferRules : public KTPopup {
public:
    bool initRules(const int (&tips)[4]);
    void onClickBg() override;
    const char* typeName() const override { return "CardTransferRules"; }
};
