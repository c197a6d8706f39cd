// The scratch card: nine covered cells the player uncovers by touching or dragging over
// them. The server draws the prize when the card is bought ("eg"); the cells are laid out so
// the prize's icon shows in exactly three of them; uncovering all nine plays the win.
#pragma once

#include <array>
#include <random>
#include <vector>

#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelTTF.h"

class KTCoinRain;

class GGKPopup : public KTPopup, public MyAlertViewDelegate {
public:
    static constexpr int kCoverTag = 18;
    static constexpr int kCoinsPerDrop = 5;

    static GGKPopup* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onClose() override;

    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void AlertViewButtDown(MyAlertView* alert) override;

    void _checkCollide(const engine::Vec2& world);
    bool _freeAvailable() const;
    void _prepareCard();
    void _buyCard();
    void _gotCardFromServer(engine::Object* sender = nullptr);
    void rechargeLayerShown(engine::Object* sender = nullptr);
    void rechargeLayerExited(engine::Object* sender = nullptr);
    void refresh();
    void hideMe(bool hidden);

    // Cells whose cover is still on.
    int coveredCells() const;
    // What each cell shows (0 for nothing).
    const std::array<int, 9>& shownIcons() const { return icons_; }
    bool isCardInPlay() const { return cardInPlay; }
    bool isRevealDone() const { return revealDone; }
    static int freeLeft();

    std::vector<engine::Sprite*> cards;
    engine::Node* cardLayer = nullptr;
    KTCoinRain* coinLayer = nullptr;
    engine::LabelTTF* freeLabel = nullptr;
    engine::Node* banner = nullptr;

    const char* typeName() const override { return "GGKPopup"; }

private:
    void _playRewardAnimation();
    void _animationEnded(engine::Node* node);
    void addCover(engine::Sprite* cell);

    int prizeIcon = 0;
    bool cardInPlay = false;
    bool revealDone = false;
    bool touchHandled = false;
    bool buyingConfirmed = false;
    std::array<int, 9> icons_{};
    std::mt19937 random_{std::random_device{}()};
};
