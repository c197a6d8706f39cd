// The world-war squad editor: the attack (group 2) and defence (group 3) squads of 17
// slots, with the head strip of small heads (a fallen attack hero revived for gold by
// "4d"), one page per slot with the hero's big picture, the hero panel of the selected
// page, the squad switch, the equipment, training, body-art and skill buttons and the pet
// seats. While it exists the PvP group is the player's current squad group, so the shared
// pickers and power sums work on it; the old group and selected slot come back when it
// closes, is cleared away with every screen, or is destroyed.
//
// A rebuild keeps the frame and every page and head whose hero (and what they show of it)
// did not change; a changed page is built before the old one goes, so a hero that stays on
// another page takes its big-picture sheet again before the old page gives it back.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/data/KTHero.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyScrollViewDelegate.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "framework/TMLayer.h"

class MyMoneyNumLabel;
class MyMenuItemSprite;
class MyScrollView;
class TMButton;
class WorldWarPVPSquadLayer;
namespace engine {
class Array;
class LabelTTF;
class Menu;
}  // namespace engine

// What a page or head draws of a slot of the shown group: its hero's card and whether the
// hero fell. A rebuild reads it once per slot and keeps what still looks the same.
struct WorldWarSlotLook {
    int group = -1;
    bool filled = false;
    int cardId = 0, cardIndex = 0, level = 0, starStep = 0, dead = 0;
    bool operator==(const WorldWarSlotLook&) const = default;
};

// What the hero panel shows of the selected slot, read once from the record and the tables:
// a redraw over the same record, tables, squad and slot draws it again without a look-up.
struct WorldWarPanelLook {
    struct Worn {
        bool on = false, skillMark = false;
        std::string name;
    };
    struct Skill {
        int id = 0;
        bool locked = false, glow = false;
        std::string icon, mark, name;
    };
    struct Bond {
        bool on = false;
        std::string name;
    };
    Worn worn[3];
    bool hero = false;
    bool trainingOn = false, bodyArtOn = false, styleBack = false;
    int renewals = 0;
    std::string level, badge, name, attack, defence, bodyValue, reduction, none;
    Skill skills[2];
    std::vector<Bond> bonds;
};

class WorldWarPVPSquadCell : public engine::Layer {
public:
    ~WorldWarPVPSquadCell() override;
    // The page of a slot (0-based) as `look` has it.
    bool initHead(int slot, WorldWarPVPSquadLayer* editor, const WorldWarSlotLook& look);
    // A page out of the view, drawn on the next frame: empty, of no group.
    bool initLater(WorldWarPVPSquadLayer* editor);
    const char* typeName() const override { return "WorldWarPVPSquadCell"; }

    // What the page was drawn from: a rebuild keeps the page while this stays the same.
    WorldWarSlotLook shown;

    engine::Sprite* lockIcon = nullptr;
    engine::Sprite* bigHead = nullptr;
    bool isFilled = false;
    std::string headSheet;
    WorldWarPVPSquadLayer* editor = nullptr;
    int group = 0;
};

class WorldWarSquadHeadCell : public engine::Layer, public MyAlertViewDelegate {
public:
    static constexpr const char* kFreeTag = "free";
    static constexpr const char* kCostTag = "cost";
    // Drawn at once, or (`draw` false) left empty until a redraw.
    bool initSquadHeadCell(int slot, const WorldWarSlotLook& look, bool draw = true);
    // The head of a slot (0-based) of the shown group drawn again, from the record or `look`.
    void updateSquadHeadCell(int slot);
    void updateSquadHeadCell(int slot, const WorldWarSlotLook& look);
    void reviveBtnDown(engine::Object* sender);
    void AlertViewButtDown(MyAlertView* alert) override;
    const char* typeName() const override { return "WorldWarSquadHeadCell"; }

    // What the head was drawn from: a rebuild keeps the head while this stays the same.
    WorldWarSlotLook shown;
    engine::Node* contentNode = nullptr;
    int reviveCardId = 0;
    engine::Sprite* headBg = nullptr;
    engine::Sprite* selectFrame = nullptr;
    TMButton* reviveButton = nullptr;
    engine::Sprite* headPicture = nullptr;
    engine::LabelTTF* levelLabel = nullptr;
    int stars = 0;

private:
    void send();
};

class WorldWarSquadHeadList : public engine::Layer {
public:
    ~WorldWarSquadHeadList() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    // The strip with the current head and those in view drawn; the rest follow a frame later.
    void initSquadHeadList(const engine::Vec2& position, WorldWarPVPSquadLayer* editor);
    void drawHeadsLeft();
    void getCurrHeadRectEffect(int n);
    // True when a head was hit.
    bool checkTouchSquadHead(const engine::Vec2& point);
    void refreshCurrentSelectedCell(engine::Object* sender = nullptr);
    // Reads every slot's look (kSlots of them, for the pages to use too), redraws the heads
    // whose look changed and selects the current page's head again; returns the looks.
    // `spread`: only the current head and those in view now, the rest by drawHeadsLeft.
    const WorldWarSlotLook* refreshHeads(bool spread = false);
    // The heads in view (one more on each side) drawn where they show another look.
    void drawHeadsInView();
    // Every slot's look of `group`, read again only when the card list or the group changed.
    const WorldWarSlotLook* readLooks(int group);
    // Moves on whenever the looks are read again: what was checked against one stamp holds
    // while it stays.
    uint64_t looksStamp() const { return looksStamp_; }
    WorldWarSquadHeadCell* cellAt(int i) const;
    // The slots' looks of `group` as last read, when the card list was not written since;
    // else null.
    const WorldWarSlotLook* freshLooks(int group) const;
    const char* typeName() const override { return "WorldWarSquadHeadList"; }

    engine::Sprite* stripBg = nullptr;
    engine::Sprite* stripMark = nullptr;
    float headWidth = 0;
    MyScrollView* headView = nullptr;
    engine::Array* headCells = nullptr;
    float stripShift = 0;
    int slotCount = 0;
    WorldWarPVPSquadLayer* editor = nullptr;

private:
    // The slots' looks are a matter of the card list and the group alone.
    WorldWarSlotLook looks_[17];
    // The cells of headCells, which holds them, in slot order.
    WorldWarSquadHeadCell* heads_[17] = {};
    uint64_t looksRecord_ = 0;
    int looksGroup_ = -1;
    uint64_t looksStamp_ = 0;
    // The looks' stamp every head was last found showing; 0 after a head was drawn elsewhere.
    uint64_t headsStamp_ = 0;
    // Where the last rebuild put the strip back and whose head it selected: while the strip
    // stays there and no head is drawn or selected since, putting it back again changes
    // nothing (the strip does not move inside the editor).
    bool putValid_ = false;
    int putPage_ = -1;
    engine::Vec2 putAt_;
};

class WorldWarPVPSquadLayer : public TMLayer, public MyScrollViewDelegate, public MyAlertViewDelegate {
public:
    static constexpr int kSlots = 17;
    ~WorldWarPVPSquadLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void registerWithTouchDispatcher() override;
    void AlertViewButtDown(MyAlertView* alert) override;
    void scrollViewDidScroll(MyScrollView* view) override;

    void initSquadLayer(int page);
    void updateSquad(engine::Object* sender = nullptr);
    // `spread` (a squad switch): the shown page, its neighbours and the heads in view now,
    // the panel on the next frame and the rest on the one after.
    void rebuild(bool spread);
    void showPageWithDeadHero();
    // Built on the attack squad's first page with a fallen hero, as initSquadLayer and then
    // showPageWithDeadHero would leave it once placeHeadStrip ran in its place on screen.
    void initSquadLayerOnDeadHero();
    // The head strip brought back to its start with the current head in view.
    void placeHeadStrip();
    void atkBtnDown(engine::Object* sender = nullptr);
    void defBtnDown(engine::Object* sender = nullptr);
    void updateAtkDefBtnSta();
    void updateHeroShangZhen();
    void updateUserInfo(engine::Object* sender = nullptr);
    void updatePageWithHeroUp(engine::Object* sender = nullptr);
    void reviveHeroSuccess(engine::Object* sender = nullptr);
    void saveScrollViewOffSetX(engine::Object* sender = nullptr);
    void closeLayer(engine::Object* sender = nullptr);
    void changeButtDown(engine::Object* sender = nullptr);
    void equiptChangeButtDown(engine::Object* sender = nullptr);
    void equiptIntroduceButtDown(engine::Object* sender = nullptr);
    void addEquiptButt01Down(engine::Object* sender = nullptr);
    void addEquiptButt02Down(engine::Object* sender = nullptr);
    void addCowryButt03Down(engine::Object* sender = nullptr);
    void trainingDown(engine::Object* sender = nullptr);
    void tishuDown(engine::Object* sender = nullptr);
    void skillIconButt01Down(engine::Object* sender = nullptr);
    void skillIconButt02Down(engine::Object* sender = nullptr);
    void skillIntroduce();
    void updatePet();
    void petBtnDown(engine::Object* sender);
    void checkCollideBigHead(const engine::Vec2& point);
    void updatePageData(int page);
    void setJiBanPos(int count);
    void deferredUserInfo();
    // The pages left out of the view when the editor was made, drawn a frame later.
    void drawPagesLeft();
    // Page i anew from its look, in the old page's place (old may be null).
    void replacePage(int i, const WorldWarSlotLook& look, WorldWarPVPSquadCell* old);
    // The page view's x offset of a page.
    float pageOffset(int page) const;
    const char* typeName() const override { return "WorldWarPVPSquadLayer"; }

    Json::Value weaponRecord, armourRecord, cowryRecord;
    int heroesOnSquad = 0;
    bool touchMoved = false;
    engine::Vec2 touchStart;
    engine::Node* pageNode = nullptr;
    MyScrollView* pageView = nullptr;
    engine::Array* pageCells = nullptr;
    engine::Sprite* trainingMark = nullptr;
    engine::Sprite* bodyArtMark = nullptr;
    int heroStar = 0, heroLevel = 0;
    int skillId0 = 0, skillId1 = 0;
    int activeSkills = 0;
    MyMoneyNumLabel* attackTotalLabel = nullptr;
    MyMoneyNumLabel* defenceTotalLabel = nullptr;
    engine::LabelTTF* heroCountLabel = nullptr;
    WorldWarSquadHeadList* headStrip = nullptr;
    int pickerKind = 0;
    int totalAttack = 0, totalDefence = 0;
    TMButton* attackGroupButton = nullptr;
    TMButton* defenceGroupButton = nullptr;
    engine::Node* petNode = nullptr;
    float headStripOffsetX = 0;

    // Panel widgets (rewritten by updatePageData).
    TMButton* backButton = nullptr;
    TMButton* equipButtons[3] = {};
    TMButton* skillButtons[2] = {};
    engine::Sprite* skillPlates[2] = {};
    engine::LabelTTF* skillNames[2] = {};
    engine::Sprite* equipPlates[3] = {};
    engine::Sprite* bondPlates[5] = {};
    engine::LabelTTF* bondLabels[5] = {};
    engine::Sprite* bondTitle = nullptr;
    engine::Sprite* levelIcon = nullptr;
    engine::Sprite* styleFrame = nullptr;
    engine::Sprite* namePlate = nullptr;
    TMButton* trainingButton = nullptr;
    TMButton* bodyArtButton = nullptr;
    engine::LabelTTF* heroAttackLabel = nullptr;
    engine::LabelTTF* heroDefenceLabel = nullptr;
    engine::LabelTTF* bodyValueLabel = nullptr;
    engine::LabelTTF* reductionLabel = nullptr;
    engine::LabelTTF* heroNameLabel = nullptr;
    engine::LabelTTF* heroLevelLabel = nullptr;
    TMButton* petSeats[16] = {};

private:
    void restoreSquad();
    bool slotHasHero() const;
    void equipButton(int kind);
    // The group's power and the two totals, worked out again only when the record, the
    // tables or the group changed since the last time; then the player's armed heroes are
    // made this group's, and true is returned.
    bool workOutPower();
    // The player's armed heroes made this group's, for the panel's reads.
    void shareArmed();
    // The panel's look of a slot (1-based) into panel_, unless it holds that slot's already;
    // `armedShared` when the armed heroes are this group's already.
    void readPanel(int slot, bool armedShared);
    // What the panel shows of the slot's hero and pieces, all but their power.
    void readLook(int slot);
    // The shown hero's power, body value and bond states.
    void readPower();
    // The rest of a build, a step a frame after the build's frame and each step after.
    void buildLater();
    void buildLeft();
    bool panelLeft_ = false, pagesLeft_ = false;
    uint64_t builtFrame_ = 0;
    bool restored_ = false;
    std::vector<KTHero> armed_;
    int armedAttack_ = 0, armedDefence_ = 0;
    uint64_t armedRecord_ = 0, armedTables_ = 0;
    int armedGroup_ = -1;
    // The cells of pageCells, which holds them, in slot order.
    WorldWarPVPSquadCell* pages_[kSlots] = {};
    // The head strip's looks stamp the pages were last found drawn from, and how many of
    // them hold a hero; 0 when the pages were made since.
    uint64_t pagesStamp_ = 0;
    int pagesFilled_ = 0;
    // The count the hero count label was last given; -1 when the label was made since.
    int countShown_ = -1;
    WorldWarPanelLook panel_;
    uint64_t panelRecord_ = 0, panelTables_ = 0;
    int panelSlot_ = -1, panelGroup_ = -1;
    // The card list's, the bag's and the level's stamps the look was read at.
    uint64_t lookCards_ = 0, lookProps_ = 0, lookLevel_ = 0;
    int panelCardId_ = 0;
    std::string reductionTip_;
};
