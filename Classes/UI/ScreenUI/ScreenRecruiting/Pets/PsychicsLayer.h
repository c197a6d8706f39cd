// The pet seat screen: for one squad at a time, one page per seat, swiped sideways. A
// page shows the pet in its seat (picture, level, experience, effect text), an empty seat
// with its call button, or a locked seat: a regular seat with the pet building level that
// opens it, an extra seat with its gold price. Squad tabs switch between squads 0, 1, 4
// and 5. One instance, rebuilt by each initPsychicsLayer; pushed on the hub's screen stack
// by its openers.
//
// Seat values as the pet records keep them per squad ("monster_pos<squad>"): 0 none,
// page p of a regular seat p + 1, extra seat k 101 + k.
#pragma once

#include <vector>

#include "Classes/UI/ScreenUI/Squads/PagedCardGrid.h"
#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "framework/KTShared.h"
#include "framework/TMLayer.h"

class MyScrollView;
class TMButton;
class TMProgressBar;
namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class PsychicsCell : public TMLayer, public MyAlertViewDelegate {
public:
    static PsychicsCell* create(int page, float pageWidth);
    virtual bool initPsychicsCell(int page, float pageWidth);
    void AlertViewButtDown(MyAlertView* alert) override;
    void updatePsychicsCell(int page);
    void callPetButtDown(engine::Object* = nullptr);
    void unlockButtDown(engine::Object* = nullptr);

    int getPage() const { return page_; }
    int getPrice() const { return price_; }
    int getSeatedIndex() const { return monsterIndex_; }
    engine::Sprite* getEffectBg() const { return effectBg_; }
    engine::LabelTTF* getDescription() const { return description_; }
    engine::LabelTTF* getHeading() const { return heading_; }
    engine::LabelTTF* getLockLabel() const { return lockLabel_; }
    TMButton* getButton() const { return button_; }
    TMButton* getUnlockButton() const { return unlockButton_; }
    const char* typeName() const override { return "PsychicsCell"; }

private:
    int page_ = 0;
    float pageWidth_ = 0;
    int price_ = 0;
    int monsterIndex_ = 0;
    int monsterLevel_ = 0;
    engine::Node* container_ = nullptr;
    engine::Sprite* effectBg_ = nullptr;
    engine::LabelTTF* description_ = nullptr;
    engine::LabelTTF* heading_ = nullptr;
    engine::LabelTTF* lockLabel_ = nullptr;
    TMButton* button_ = nullptr;
    TMButton* unlockButton_ = nullptr;
};

class PsychicsLayer : public KTLayer, public MyAlertViewDelegate, public KTSharedScreen<PsychicsLayer> {
public:
    static PsychicsLayer* instance() { return shared(); }
    using KTSharedScreen<PsychicsLayer>::existing;
    bool init() override;

    // ---- seats, as the building table, the configuration and the record give them ------------
    // E: config "pet" "extraSlots"; S: "effect"[0] of the pet building's last row, plus E.
    static int extraSeatCount();
    static int seatCount();
    // p + 1 for a regular page, 101 + k for extra seat k (page S - E + k).
    static int seatValueOfPage(int page, int seats, int extras);
    // The page of a seat value; -1 for 0 or a value outside the seats.
    static int pageOfSeatValue(int value, int seats, int extras);
    // The 1-based row of the pet building that first gives more seats than p (0 when none).
    static int unlockLevelOfPage(int page);

    void initPsychicsLayer(int page, int squad);
    // The pet house's way in: below config "pvp" "splitBattleLevelLimit" a toast of tip
    // 50115; otherwise the kept page of the current squad, pushed on the screen stack.
    static void openFromPetHouse();
    bool isBuilt() const { return built_; }
    // The page and squad the last initPsychicsLayer was asked for.
    int getPage() const { return page_; }
    int getSquad() const { return squad_; }
    int getSeats() const { return seats_; }
    int getExtras() const { return extras_; }
    int getBuildingLevel() const { return buildLevel_; }
    // The page the chooser fills.
    int getChosenSeat() const { return chosenSeat_; }
    void setChosenSeat(int page) { chosenSeat_ = page; }

    void openMonsterTeam(int squad);
    void drawMonsterTeam();
    void updateTeamBtnStatus();
    void updatePsychicsPage(int page);
    void updateSeatMonsterNum();
    bool checkThePageUnlock(int page) const;
    // The list position of the pet seated on the page in the squad shown; -1 when empty.
    int checkThePageHavePet(int page) const;
    int getCurrSeatPetUnlockLevel(int page) const { return unlockLevelOfPage(page); }
    bool isExtraSeatOpen(int k) const;
    // True when every extra seat is bought.
    bool getOtherSeatIsOpen() const;
    // S minus the page of the first locked extra seat; 0 when none.
    int getOtherSeatIndex() const;
    bool touchCallPetButt(const engine::Vec2& point);
    void openChooser(int page);
    void TeamBtnCicked(engine::Object* sender);
    void LastSoltButtDown(engine::Object* = nullptr);
    void psyIntroduceButtDown(engine::Object* = nullptr);
    void backDown(engine::Object* = nullptr);
    // The extra seats bought are now `count`: the seat bought is redrawn.
    void returnOtherSlotsSuccess(int count);
    // After a pet was seated: the same page and squad, built again.
    void rebuild();

    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void scrollViewDidScroll(MyScrollView* view) override;
    void AlertViewButtDown(MyAlertView* alert) override;

    const std::vector<engine::RefPtr<PsychicsCell>>& getCells() const { return cells_; }
    const std::vector<TMButton*>& getTabs() const { return tabs_; }
    MyScrollView* getView() const { return view_; }
    TMButton* getPriceButton() const { return priceButton_; }
    engine::Sprite* getPageMark() const { return pageMark_; }
    engine::Node* getInfoNode() const { return infoNode_; }
    engine::LabelTTF* getSeatedLabel() const { return seatedLabel_; }
    engine::LabelTTF* getNameLabel() const { return nameLabel_; }
    const char* typeName() const override { return "PsychicsLayer"; }

private:
    friend class KTShared<PsychicsLayer, KTSharedKind::Screen>;
    PsychicsLayer() = default;
    ~PsychicsLayer() override = default;

    void scrollToFirstLockedExtra();
    void movePageMark(int page);
    void showPriceButtonFor(int page);

    bool built_ = false;
    int page_ = 0;
    int squad_ = 0;
    int seats_ = 0;
    int extras_ = 0;
    int buildLevel_ = 0;
    int chosenSeat_ = 0;
    std::vector<int> unlocked_;
    std::vector<engine::RefPtr<PsychicsCell>> cells_;
    std::vector<TMButton*> tabs_;
    MyScrollView* view_ = nullptr;
    engine::Node* pageMarks_ = nullptr;
    engine::Sprite* pageMark_ = nullptr;
    TMButton* priceButton_ = nullptr;
    engine::Node* infoNode_ = nullptr;
    engine::Vec2 infoHome_;
    TMProgressBar* expBar_ = nullptr;
    engine::LabelTTF* levelLabel_ = nullptr;
    engine::LabelTTF* nameLabel_ = nullptr;
    engine::LabelTTF* seatedLabel_ = nullptr;
    float tabStripWidth_ = 0;
    kt::grid::TapTracker tap_;
    MyAlertView* lastAlert_ = nullptr;

    friend class PsychicsCell;
};
