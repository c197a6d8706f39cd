// The PvP wars hub, the fight tab's screen: a door page (rank battle, silver robbery,
// world-war and team-arena entries, the rankings, the cross-server contest when the
// player may enter it) and three list pages (1 rank battle, 2 silver robbery, 3 pet-fragment
// robbery), each with its views: 0 the rivals, 1 the enemies, 2 the exchange (merit
// credit on page 1, score on page 2), 3 the pet-fragment rivals. Every list comes from
// "cl" and is kept by the rank-battle model; the hub chooses which list to ask for and
// which stored one to show.
//
// One instance while a parent holds it (made on first use, forgotten when it goes, so the
// next use starts from zero); existing() makes nothing, for the readers that only update
// an open hub.
//
// Member names read by other screens: `page` is the page (also the rob-again battle mode)
// and `listKind` is the same number under the name the battle replies use; `currentTab`
// is the view inside a page; `fightListIndex` is the "cl" list last asked for (0-2
// rivals, 10-12 enemies; -1 after the fight tab left a page).
#pragma once

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Raids/KeltoOpponentCells.h"
#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/SysTimeHelper.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "framework/KTShared.h"
#include "framework/TMButton.h"

class MyMoneyNumLabel;
class MyScrollView;

class KeltoWarsLayer : public KTLayer,
                       public SysTimeDelegate,
                       public MyAlertViewDelegate,
                       public KTSharedScreen<KeltoWarsLayer> {
public:
    enum Page { kDoor = 0, kRankPage = 1, kRobberyPage = 2, kFragmentPage = 3 };
    enum View { kRivals = 0, kEnemies = 1, kExchange = 2, kFragmentRivals = 3 };
    static constexpr const char* kSheet = "TP/KeltoFightImg.plist";

    static KeltoWarsLayer* instance() { return shared(); }
    using KTSharedScreen<KeltoWarsLayer>::existing;
    // The hub when it is on screen, else null; makes nothing.
    static KeltoWarsLayer* shown();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Removes both pages; a page of 0 or more is built (a negative one only clears). Clears
    // backOnlyCloses.
    void initKeltoWarsLayer(int page);
    // Switches the view of pages 1-3 and builds it.
    void buttDown(int view);
    // Redraws the attack, defence and stamina of the upper strip.
    void updateUIValue();

    // ---- buttons -------------------------------------------------------------------------
    void listButtDown(engine::Object* sender = nullptr);
    void robButtDown(engine::Object* sender = nullptr);
    void updateSplitsButtDown(engine::Object* sender = nullptr);
    void enemyButtDown(engine::Object* sender = nullptr);
    void changeButtDown(engine::Object* sender = nullptr);
    void fightButtDown(engine::Object* sender = nullptr);
    void splitsButtDown(engine::Object* sender = nullptr);
    // The refresh of the current view (also message 70 and the won-fight handling).
    void updateButtDown(engine::Object* sender = nullptr);
    void backButtDown(engine::Object* sender = nullptr);
    void listDoorButtDown(engine::Object* sender = nullptr);
    void exchangeMarkDown(engine::Object* sender = nullptr);
    void arenaButtDown(engine::Object* sender = nullptr);
    void worldWarButtDown(engine::Object* sender = nullptr);
    void crossButtDown(engine::Object* sender = nullptr);

    // A won fight while the hub is on screen: the next robbery refresh needs no
    // confirmation; pages 1 and 3 refresh their list, the robbery page outside its enemies
    // lights its refresh button again.
    void afterWonFight();

    void AlertViewButtDown(MyAlertView* alert) override;
    void SysTimeChange(SysTimeHelper* helper) override;
    void SysTimeClean(SysTimeHelper* helper) override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    // The enemy row whose bar holds the world point (the first hit), or null.
    KeltoEnemyCell* checkCollideByEnemyBar(engine::Vec2 world) const;

    // ---- state -----------------------------------------------------------------------------
    int page = 0;
    int& listKind = page;
    int currentTab = 0;
    int fightListIndex = 0;
    // Pushed over another screen (the attribute change): the back button only pops it.
    bool backOnlyCloses = false;
    int rankingLevelLimit = 0;
    int lootingLevelLimit = 0;
    // Set by a refresh, taken by the next rival view (it starts the refresh cool-down).
    bool refreshPressed = false;
    // A fight was won since the last robbery refresh: the next one asks no confirmation.
    bool freeRefresh = false;
    bool hasStarBar = false;
    engine::Vec2 touchStart;
    bool touchMoved = false;
    std::vector<engine::RefPtr<KeltoEnemyCell>> enemyCells;
    // The rows of the exchange view, in list order (merit-credit or score rows).
    std::vector<engine::RefPtr<engine::Layer>> exchangeCells;

    // ---- parts (null while their page or view is not built) -----------------------------
    engine::Layer* tabRoot = nullptr;
    engine::Layer* viewRoot = nullptr;
    engine::MenuItem* tabButtons[3] = {};
    engine::Sprite* tabCaptions[3] = {};
    // The refresh button of views 0, 2 and 3 (a menu item).
    engine::Node* refreshButton = nullptr;
    engine::Sprite* starBar = nullptr;
    // The door's rank and looted-silver captions.
    engine::LabelBMFont* rankLabel = nullptr;
    engine::LabelBMFont* silverLabel = nullptr;
    engine::LabelTTF* infoLabels[2] = {};
    engine::LabelTTF* exchangeCaption = nullptr;
    engine::LabelTTF* exchangeValueLabel = nullptr;
    engine::LabelTTF* challengeLabel = nullptr;
    engine::LabelTTF* nameLabel = nullptr;
    engine::LabelTTF* countdownLabel = nullptr;
    SysTimeHelper* countdown = nullptr;
    engine::LabelTTF* petLabel = nullptr;
    MyMoneyNumLabel* upperValues[3] = {};
    MyScrollView* list = nullptr;
    engine::RefPtr<MyAlertView> openAlert;
    // The door's entries: rank battle, robbery, world war, team arena (their touch areas).
    TMTouchableSpriteSimple* doorEntries[4] = {};
    engine::Sprite* doorPictures[4] = {};
    TMButton* rankingButton = nullptr;
    TMTouchableSpriteSimple* crossEntry = nullptr;
    TMButton* backButton = nullptr;
    // The rank-1 picture of an empty rank list.
    engine::Sprite* topRankPicture = nullptr;

    const char* typeName() const override { return "KeltoWarsLayer"; }

private:
    friend class KTShared<KeltoWarsLayer, KTSharedKind::Screen>;
    KeltoWarsLayer() = default;
    ~KeltoWarsLayer() override;

    void buildDoor(engine::Node* root);
    void buildTabButtons(engine::Node* root, float headerBottom);
    void upLayerUI(engine::Node* root);
    void buildRivalTop();
    void buildExchangeTop();
    void buildStarBarTexts();
    void buildList();
    void clearViewParts();
    void clearPageParts();
    void updateRank(engine::Object* sender = nullptr);
    void updateRobSilver(engine::Object* sender = nullptr);
    void updateSplitsList(engine::Object* sender = nullptr);
    void updateTodayChallenge(engine::Object* sender = nullptr);
    // The team arena's "yo": no team opens the entry screen, a team its main screen.
    void showArenaCreateLayer(engine::Object* = nullptr);
    void showArenaMainLayer(engine::Object* = nullptr);
    void setRefreshEnabled(bool on, bool fade);
    engine::Sprite* header() const { return header_; }

    engine::Sprite* header_ = nullptr;
    float listBottom_ = 0;
    // The door entries' reference x (the third decoration's).
    float referenceX_ = 0;
};
