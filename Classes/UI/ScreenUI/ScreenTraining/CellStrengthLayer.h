// The cell-strengthening screen: one hero card's four cells (attack, defence, body,
// skill) raised by feeding it free hero cards, equipment, gems or stacked items, one tab
// each. The screen predicts the gain, the silver and the level the choice reaches (the
// bar, or MAX at the last level, after which nothing more can be added), checks the
// silver and sends "hz"; the server decides. Cells 3 and 4 open with five and six stars
// (hero stars plus star steps). On the item tab the count is held up or down, one step a
// frame after 0.6 s; MAX takes the fewest items that reach the last level.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/StrengthCell.h"
#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelTTF.h"

class MyScrollView;
class PageOfCard;
class TMButton;
class TMProgressBar;

class CellStrengthLayer : public KTLayer, public MyAlertViewDelegate {
public:
    static constexpr int kCells = 4;
    static constexpr float kHoldDelay = 0.6f;

    static CellStrengthLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // ---- what the material pages call -----------------------------------------------------
    void collectionId(int mode, int id);
    void collectionIndex(int mode, int index);
    void getNeedJson();

    // ---- the screen ---------------------------------------------------------------------
    void onTabClick(engine::Object* sender);
    void openTab(int kind);
    void drawTab(engine::Object* sender = nullptr);
    void onChooseHeroClick(engine::Object* sender = nullptr);
    void onKeltoSelected(engine::Object* chosen);
    void onHelpClick(engine::Object* sender = nullptr);
    void onSelectCellClick(engine::Object* sender);
    void selectCell(int cell);
    void onItemClick(engine::Object* sender);
    void onStrengthClick(engine::Object* sender = nullptr);
    void strengthClickSure();
    void onItemSelectMax(engine::Object* sender = nullptr);
    void onStrengthSuccess(engine::Object* sender = nullptr);
    void AlertViewButtDown(MyAlertView* alert) override;
    void refreshCurrentKeltoStatus();
    void itemSelectStart(float dt);
    void itemSelectContinue(float dt);
    int getItemSelectMax() const;
    // Locked cells of the chosen card (cells 5 - u to 4).
    bool isCellLocked(int cell) const;
    // The tap on a material face at a world point.
    void checkCollideByCellRect(const engine::Vec2& point);

    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::TouchEvent* event) override;

    const char* typeName() const override { return "CellStrengthLayer"; }

    int chosenCardId = -1;
    int selectedCell = 0;
    int currentTab = 2;
    Json::Value selectedIds{Json::arrayValue};
    Json::Value selectedIndexes{Json::arrayValue};
    // The tab's materials by star group, read in place from the record (gems from copies
    // that carry their level).
    kt::grid::RecordGroups groups;
    int groupCount = 0;
    std::vector<engine::RefPtr<StrengthCell>> cells;
    MyScrollView* scrollView = nullptr;
    engine::RefPtr<PageOfCard> selectedItemFace;
    std::vector<PageOfCard*> itemFaces;
    int itemCount = 1;
    int silverCost = 0;
    int gain = 0;
    bool topLevelReached = false;
    int levelBefore = 0;
    bool plusHeld = false;
    bool minusHeld = false;
    bool touchMoved = false;
    engine::Vec2 touchStart;

    // Controls the tests and the walk reach.
    std::vector<TMButton*> tabButtons;
    TMButton* cellButtons[kCells] = {};
    engine::Sprite* liquids[kCells] = {};
    engine::Sprite* fullLiquids[kCells] = {};
    engine::Node* levelGroups[kCells] = {};
    engine::LabelTTF* effectLabels[kCells] = {};
    engine::Sprite* arrows[kCells] = {};
    engine::Sprite* markers[kCells] = {};
    TMButton* chooseHeroButton = nullptr;
    engine::Node* headNode = nullptr;
    engine::Sprite* topPanel = nullptr;
    engine::Sprite* bottomPanel = nullptr;
    TMProgressBar* bar = nullptr;
    engine::Node* maxSign = nullptr;
    engine::LabelTTF* levelLabel = nullptr;
    engine::Layer* buttonLayer = nullptr;
    TMButton* strengthButton = nullptr;
    engine::LabelTTF* costLabel = nullptr;
    engine::LabelTTF* countLabel = nullptr;
    engine::Sprite* plusSprite = nullptr;
    engine::Sprite* minusSprite = nullptr;
    TMButton* maxButton = nullptr;

private:
    void drawUpdateBtnLayer();
    void createScroll();
    void makeItemCell(const std::vector<const Json::Value*>& flat, int row);
    PageOfCard* makeItemFace(const Json::Value& item, engine::Node* plate);
    bool keepItemGrid(const std::vector<const Json::Value*>& flat, float viewH);
    void cleanCollection();
    void drawSelectCell();
    void stopHold();
    void setItemCount(int count);
    int staticStarOf(int kind, const Json::Value& entry) const;
    const Json::Value& chosenCard() const;
    float listTop() const;
    bool warnedThisHold_ = false;
    // The item grid's places in order, as their faces were made: the entry, the count owned
    // of its item and its plate; empty when no whole item grid shows.
    struct ShownItem {
        Json::Value entry;
        int owned = 0;
        engine::Node* plate = nullptr;
    };
    std::vector<ShownItem> itemsShown_;
    // The gem tab's entries with their level, which the groups point into.
    Json::Value gemCopies_{Json::arrayValue};
    // The tab the material cells were made for and the write of its record list they saw.
    int listedTab_ = -1;
    uint64_t listedAt_ = 0;
    uint64_t listStamp() const;
    bool listsAsMaterial(int cardId) const;
    bool listStandsForHero(int previous) const;

    // What the prediction reads, kept plain so that a choice adds or takes out only its own
    // share: each chosen material's experience and silver (read when it is chosen), their
    // sums, the cell table's thresholds and the chosen card's cells. All of it is read again
    // when the record or the static tables change under it.
    struct Worth {
        long long exp = 0;
        long long silver = 0;
    };
    struct CardCells {
        int card = 0;
        long long exp[kCells] = {};  // the card's experience in each cell
        long long lockedFrom = 0;    // the first locked cell; past the last when none is
        int level[kCells] = {};      // the level each cell stands at
    };
    // What the four cells were last drawn from; they are drawn again only when it differs.
    struct CellsDrawn {
        bool valid = false;
        int selected = 0;
        bool locked[kCells] = {};
        int level[kCells] = {};
        bool operator==(const CellsDrawn&) const = default;
    };
    void followSources();
    Worth worthOf(int id);
    void clearChoice();
    void compactChosen();
    void addChosen(int id);
    const CardCells& cardCells();
    int levelAt(long long exp) const;
    long long rowExpAt(int row) const;
    // selectedIds entry for entry (0 for one taken out, until getNeedJson clears it) and
    // what each brings.
    std::vector<int> chosenIds_;
    std::vector<Worth> chosenWorth_;
    bool chosenHoles_ = false;
    std::vector<int> chosenIndexes_;  // selectedIndexes
    long long gainSum_ = 0;
    long long silverSum_ = 0;
    uint64_t seenRecord_ = 0;
    uint64_t seenTables_ = 0;
    int seenTab_ = -1;
    std::vector<std::pair<int, Worth>> worthByStar_;
    std::unordered_map<int, Worth> worthById_;
    std::vector<long long> rowExp_;    // each row's threshold
    std::vector<long long> rowReach_;  // the highest threshold up to each row
    CardCells cardCells_;
    bool haveCardCells_ = false;
    CellsDrawn cellsDrawn_;
};
