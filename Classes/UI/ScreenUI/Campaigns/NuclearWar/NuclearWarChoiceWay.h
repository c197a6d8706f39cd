// The nuclear-war campaign's main screen: the five battlefields (each opening its stage
// map) with the bullet comments flying over them, the score shop, and the privilege
// heroes of the player's group. The hub pushes it once the "3a" reply is in; the shop tab
// opens only when the "3f" reply arrives.
#pragma once

#include <json/json.h>

#include <vector>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"

class MyScrollView;
namespace engine {
class LabelTTF;
}

class NuclearWarChoiceWay : public KTLayer, public MyAlertViewDelegate {
public:
    static constexpr int kTabBattlefields = 0;
    static constexpr int kTabShop = 1;
    static constexpr int kTabHeroes = 2;
    static constexpr int kCommentZ = 20;

    // The hub's opener on 265: made with no saved comments and pushed on the screen stack.
    static NuclearWarChoiceWay* open();

    NuclearWarChoiceWay();
    ~NuclearWarChoiceWay() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void AlertViewButtDown(MyAlertView* alert) override;

    void updateTask(engine::Object* sender = nullptr);
    void updateScore(engine::Object* sender = nullptr);
    void returnShopData(engine::Object* sender = nullptr);
    void showBarrageMessage(engine::Object* sender = nullptr);
    void clearAll(engine::Object* sender = nullptr);

    void warBtnDown(engine::Object* sender = nullptr);
    void shopBtnDown(engine::Object* sender = nullptr);
    void heroBtnDown(engine::Object* sender = nullptr);
    void levelBtnDown(engine::Object* sender);
    void lookHero(engine::Object* sender);
    void readMeBtnDown(engine::Object* sender = nullptr);
    void chatBtnDown(engine::Object* sender = nullptr);
    void buyBtnDown(engine::Object* sender);

    void drawLevelBtn();
    void setBtnStatus(int battlefield);
    void drawHero();
    void drawShop();
    engine::Node* makeCell(int row, const engine::Rect& viewRect);

    // The comment timer, the end of one flight, and the oldest saved comment dropped.
    void postMsg(float dt = 0);
    void moveEnd(engine::Node* label);
    void clearSaveMsgTop();

    const char* typeName() const override { return "NuclearWarChoiceWay"; }

    engine::Node* content = nullptr;
    engine::Sprite* banner = nullptr;
    engine::Sprite* scoreBar = nullptr;
    engine::LabelTTF* scoreLabel = nullptr;
    TMButton* battlefieldButtons[5] = {};
    TMButton* warTab = nullptr;
    TMButton* shopTab = nullptr;
    TMButton* heroTab = nullptr;
    int currentTab = kTabBattlefields;
    MyScrollView* shopList = nullptr;
    engine::Node* commentContainer = nullptr;
    int flyingCount = 0;
    int oneScreen = 0;
    int saveMax = 0;
    Json::Value savedComments = Json::Value(Json::arrayValue);

    // What a comment's size, colour and speed are drawn from: read from the configuration
    // when the screen opens, as the screen's limits are, not once a comment.
    struct CommentStyle {
        int sizeMin = 0, sizeRange = 0;
        int speedMin = 0, speedRange = 0;
        int paletteLength = 0;                 // the colour draw's modulus
        std::vector<engine::Color3B> palette;  // the first seven colours, a missing one black
        float barHeight = 0;                   // of "danmu_di.png", under the lowest flight
    };
    CommentStyle commentStyle;

private:
    // A fight's reply: its battle covers the list, which is drawn again on the next frame.
    void updateTaskLater(engine::Object* sender = nullptr);
    void redrawTask();
    void _switchButtons();
    void replaceContent();
    void readCommentStyle();
    float lowerBannerEdge() const;
};
