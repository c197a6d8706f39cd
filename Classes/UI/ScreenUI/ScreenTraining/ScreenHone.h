// The strengthen screen: one selection grid of the player's spare things in three modes.
// Mode 0 feeds spare things of the target's kind to a hero card ("hu") or a piece of
// equipment ("iu"), showing the exp, the level it would reach and the silver; mode 1
// sells the selection ("hm", "im", "om") or clears out every spare thing up to a star
// count ("eq"); mode 2 converts spare four- and five-star cards into the potential of a
// chosen card ("hj", ScreenHoneTransfer.cpp). Every successful reply closes the screen
// and opens a fresh one.
//
// One instance at a time: instance() builds it when none is open, the screen stack owns
// it, and closing destroys it.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/HoneCell.h"
#include "Classes/widgets/MyAlertView.h"
#include "framework/TMLayer.h"

class MyScrollView;
class TMButton;

class ScreenHone : public TMLayer, public MyAlertViewDelegate {
public:
    static constexpr int kMainButtonTutorialTag = 100027;
    static constexpr int kHighlightTutorialTag = 100026;

    // The open screen, or a new one (autoreleased until pushed).
    static ScreenHone* instance();
    // The open screen, when there is one.
    static ScreenHone* existing();
    ~ScreenHone() override;
    bool init() override;

    // kind: 0 weapon, 1 armour, 33 cowry, 100 (the bag's equipment tab, as 0), 2 hero
    // card, 9 gem, 4 other item; mode 0 strengthen, 1 sale, 2 conversion.
    void initScreenHone(int kind, const Json::Value& target, bool afterSuccess, int mode);
    // The same for a screen a tap opens: the first group's cell now, the others one a frame
    // in the frames after the one that opened it.
    void openScreenHone(int kind, const Json::Value& target, int mode);
    // Whether every group has its cell (a re-open under the success display builds them one a
    // frame over the frames that follow).
    bool listComplete() const { return nextCell_ >= groups.size(); }
    // The spare things the screen offers for a kind, mode and target, in list order.
    static Json::Value candidatesFor(int kind, int mode, const Json::Value& target);
    // One group per star class (static star + star step - 1; gems static star - 1),
    // lowest first, empty ones left out, each in display order.
    static Json::Value groupCandidates(int kind, const Json::Value& candidates);
    // The same two where the things stand: in the record, or (gems, shown with their level)
    // in `copies`, which the caller keeps as long as the result.
    static std::vector<const Json::Value*> candidatesInPlace(int kind, int mode, const Json::Value& target,
                                                             Json::Value& copies);
    static kt::grid::RecordGroups groupInPlace(int kind, const std::vector<const Json::Value*>& candidates);

    // ---- buttons ----------------------------------------------------------------------
    void backDown(engine::Object* sender = nullptr);
    void publicHoneButtDown(engine::Object* sender = nullptr);
    void honeButtDown();
    void publicThingButtDown(engine::Object* sender = nullptr);
    void multipleSellButtDown(engine::Object* sender = nullptr);
    void sellButtDown();
    void cleanButtDown(engine::Object* sender = nullptr);
    void transferBtnDown(engine::Object* sender = nullptr);

    // ---- selection --------------------------------------------------------------------
    // op 0 adds, 1 removes.
    void collectionId(int op, int id);
    void collectionIndex(int op, int index);
    // Recomputes the sums and labels after every change.
    void getNeedJson();
    // The level the target would reach with addExp more; sets the at-maximum flag.
    int mayBeLevel(int addExp);
    void checkCollideByCellRect();
    // The toast that refuses a selection past the maximum level.
    void refuseMore();
    // Read from the selected ids when a button is pressed (two things may share an index).
    bool isHave4or5Stars(const Json::Value& indices) const;
    bool isHaveHeroCard(const Json::Value& indices) const;
    // The static indices of the selected things, duplicates kept.
    Json::Value selectedIndexList() const;
    // The ids a clear-out up to maxStar stars takes, each thing by its own static star.
    Json::Value getTheStarAllCard(int maxStar) const;

    // ---- replies ----------------------------------------------------------------------
    void onHoneSuccess(engine::Object* sender = nullptr);
    // 65 for a hero card, 66 for equipment: each only for a screen of that kind.
    void onCardHoned(engine::Object* sender = nullptr);
    void onItemHoned(engine::Object* sender = nullptr);
    void onHoneFail(engine::Object* sender = nullptr);
    void honeShowLayerClosed(engine::Object* sender = nullptr);
    void tipEvolution();
    void onSellSuccess(engine::Object* sender = nullptr);
    void cleanBackSuccess(engine::Object* sender = nullptr);
    void onActivationSuccess(engine::Object* sender = nullptr);
    void AlertViewButtDown(MyAlertView* alert) override;

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    const char* typeName() const override { return "ScreenHone"; }

    // The static star of a thing of the screen's kind.
    int starOf(const Json::Value& thing) const;
    int starOfIndex(int index) const;
    GroupRecords group(int g) const;

    int kind = 0;
    Json::Value target;
    bool afterSuccess = false;
    int mode = 0;
    bool busy = false;
    bool atMaximum = false;
    // The spare things offered, in list order, and in their star classes: read where they
    // stand (nothing copied but the gems).
    GroupRecords candidates;
    kt::grid::RecordGroups groups;
    Json::Value selectedIds{Json::arrayValue};
    // The static indices of the things chosen, each once; a removal takes every one of it.
    std::vector<int> selectedIndices;
    Json::Value savedSelection{Json::arrayValue};
    // The ids a confirmed clear-out asked for, kept apart from the selection until 124.
    Json::Value clearedRange{Json::arrayValue};
    int cost = 0;
    int expSum = 0;
    int saleSum = 0;
    int attackValue = 0;
    int defenseValue = 0;
    int chosenStarRange = 0;
    int tappedId = 0;
    int tappedIndex = 0;
    std::string indexKey = "props_index";
    std::string idKey = "props_id";
    std::string levelKey = "props_level";
    std::string expKey = "props_exp";
    kt::grid::TapTracker touch;
    std::vector<engine::RefPtr<HoneCell>> cells;

    MyScrollView* scrollView = nullptr;
    engine::Sprite* title = nullptr;
    engine::MenuItem* topBar = nullptr;
    engine::MenuItem* bottomBar = nullptr;
    engine::MenuItem* backItem = nullptr;
    engine::MenuItem* thingItem = nullptr;
    engine::MenuItem* mainItem = nullptr;
    TMButton* cleanButton = nullptr;
    engine::LabelTTF* infoLabel = nullptr;
    engine::LabelTTF* noteLabel = nullptr;
    engine::LabelTTF* costLabel = nullptr;
    MyAlertView* starRangeAlert = nullptr;

private:
    kt::grid::RecordGroups listed_;
    Json::Value gemCopies_{Json::arrayValue};
    ScreenHone() = default;
    void setKeys();
    void buildLayout();
    void buildSaleControls(float rowY);
    engine::Menu* menuOfSale();
    void buildCells();
    // When the group cells are built: all now, the first now and the others later, or all
    // later (under the success display).
    enum class Cells { Now, FirstNow, Later };
    void initScreen(int kind, const Json::Value& target, bool afterSuccess, int mode, Cells when);
    // The frame the later cells skip (a tap's own frame).
    static constexpr uint64_t kNoFrame = UINT64_MAX;
    uint64_t cellsAfter_ = kNoFrame;
    // Builds the next group's cell; false once every group has had its turn.
    bool addNextCell();
    void addCellLater(float dt);
    size_t nextCell_ = 0;
    // Closes the screen; the squad screen under it is drawn again when asked.
    void close(bool refreshSquad);
    void emptyListReaction();
    void reopen(int kind, const Json::Value& target, bool afterSuccess, int mode, bool withDisplay);
    // The screen this one replaced, freed in the frame after the one that built this one.
    engine::RefPtr<ScreenHone> replaced_;
    void freeReplaced(float dt);
    void showInfo(const std::string& text);
    void drawSaleInfo();
    void chooseStarRange(int button);
    void confirmClearOut(int button);
    // Mode 2 (ScreenHoneTransfer.cpp): the sums a selected card adds and the alerts.
    void addConversionValues(const Json::Value& card);
    void drawConversionInfo();
    bool conversionAlert(MyAlertView* alert);

    // What one selected thing gives, worked out once when it is added.
    struct Material {
        float banked = 0;  // banked exp x factor
        float base = 0;
        int saleValue = 0;
    };
    const Material& materialOf(int id);
    // The target's numbers and the selection's texts, read when the target is set: the
    // selection is summed after every choice.
    struct TargetFacts {
        int level = 0;
        long long exp = 0;
        int star = 0;
        int perMaterial = 0;
        int rows = 0;
        std::string countTip, levelTip;
    };
    void readTarget();
    TargetFacts facts_;
    std::unordered_map<int, Material> materials_;
    // selectedIds as plain ids (0 where one was taken out), followed again after any other
    // write of the list; and the cost and exp of its first summed_ ids, which an addition at
    // the end carries on from, as the sum runs in list order.
    void followChosen();
    void selectionWritten() { chosenValid_ = false; }
    std::vector<int> chosen_;
    // How often each id other than 0 stands in chosen_.
    std::unordered_map<int, int> chosenCount_;
    bool chosenValid_ = false;
    bool chosenHoles_ = false;
    size_t summed_ = 0;
    int summedPer_ = 0;
    int summedCost_ = 0;
    int summedExp_ = 0;
    // Per star column: the exp of the levels before each level, summed.
    std::vector<std::vector<long long>> passedExp_;
};
