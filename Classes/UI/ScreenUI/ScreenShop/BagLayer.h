// The bag: four tabs of what the player owns (stackable items in rows of three; hero
// cards, equipment and gems in star groups, one BagCell a group). A touch selects an
// entry; a touch that replaces a selection slides small action buttons out around the
// face (detail, sell, decompose, gem composite, inlay, equipment decomposition). An item
// shows its description with a use button and a count field typed on the keyboard.
//
// One instance while it is shown: an opener takes shared() and pushes it on the hub's
// screen stack; once the stack lets it go it is destroyed and the next opener builds a
// new one, which opens on the item tab.
//
// Redraws asked by messages 35 and 57 (posted several times by one reply) are drawn once,
// on the next frame, and only where the record changed what the tab shows: the item rows
// or star-group cells whose entries changed are made again, the others (their pages, the
// scroll and the selection) stay; entries that came or went draw the whole tab. A tab
// opened or drawn directly takes their place. A whole-tab redraw asked by a card or piece
// change while another screen covers the bag is drawn when the bag is next shown.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Squads/PagedCardGrid.h"
#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/Director.h"
#include "engine/IMEDispatcher.h"
#include "engine/Menu.h"
#include "engine/TextFieldTTF.h"
#include "framework/KTShared.h"

class BagCell;
class MyScrollView;
class PageOfCard;

class BagLayer : public KTLayer,
                 public engine::TextFieldDelegate,
                 public engine::IMEDelegate,
                 public MyAlertViewDelegate,
                 public KTSharedScreen<BagLayer> {
public:
    // Tab tags: the thing kind of their entries.
    enum Tab { kTabItems = 4, kTabHeroes = 2, kTabEquipment = 100, kTabGems = 9 };
    static constexpr int kEquipTabTutorialTag = 100031;
    static constexpr int kTutorialStepItemsShown = 42;
    static constexpr float kRowHeight = 105;

    static BagLayer* instance() { return shared(); }
    using KTSharedScreen<BagLayer>::existing;
    using KTSharedScreen<BagLayer>::shared;
    // The bag, built when there is none, pushed on the hub's screen stack.
    static BagLayer* open();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void visit() override;

    // ---- tabs -----------------------------------------------------------------------------
    void showKtTab();
    void showGemTab();
    void showEquipTab();
    void onTabClick(engine::Object* sender);
    // Reopens the current tab on the next frame (messages 35 and 57).
    void refreshUI(engine::Object* sender = nullptr);
    void _openTab(int tag);
    void _drawTab(int tag);

    // ---- the cells reach the bag through these -----------------------------------------------
    virtual MyScrollView* getscrollView() const { return scrollView; }
    virtual std::vector<BagCell*>& getkeltoCells() { return keltoCells; }
    virtual std::vector<BagCell*>& getequipCells() { return equipCells; }
    virtual std::vector<BagCell*>& getgemCells() { return gemCells; }
    const kt::grid::RecordGroups& groupsOf(int kind) const;

    // ---- selection and small buttons ---------------------------------------------------------
    void keltoTouched(engine::Object* sender);
    void gemTouched(engine::Object* sender);
    void equipTouched(engine::Object* sender);
    void itemTouched(engine::Object* sender);
    void addSmallButts(PageOfCard* face);
    void removeSmallButts();
    void makeIntroduce(engine::Object* sender = nullptr);
    void composite(engine::Object* sender = nullptr);
    void inset(engine::Object* sender = nullptr);
    void shopBtnClicked(engine::Object* sender = nullptr);

    // ---- item use (BagLayerUse.cpp) ------------------------------------------------------------
    void useItem(engine::Object* sender);
    void useItemGotHeroCallbackFromServer(engine::Object* sender = nullptr);
    void useItemGotSplitsCallbackFromServer(engine::Object* sender = nullptr);
    void useItemGotGemsCallbackFromServer(engine::Object* sender = nullptr);
    void useItemGotItemCallbackFromServer(engine::Object* sender = nullptr);
    // The count typed in the count field, kept between 1 and what is owned.
    int typedCount() const;

    // ---- selling and decomposing (BagLayerSell.cpp) --------------------------------------------
    void sellCard(engine::Object* sender = nullptr);
    void sellCardSure();
    bool isHaveHeroCard(int heroIndex) const;
    void decomposeCard(engine::Object* sender = nullptr);
    void equipDecompostion(engine::Object* sender = nullptr);
    void multipleSell(engine::Object* sender = nullptr);
    void batchDecomButtDown(engine::Object* sender = nullptr);
    void equipDecomButtDown(engine::Object* sender = nullptr);
    void AlertViewButtDown(MyAlertView* alert) override;

    // ---- the count field and the keyboard ---------------------------------------------------
    void onItemCountInput(engine::Object* sender = nullptr);
    bool onTextFieldAttachWithIME(engine::TextFieldTTF* sender) override;
    bool onTextFieldDetachWithIME(engine::TextFieldTTF* sender) override;
    bool onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, int len) override;
    bool onTextFieldDeleteBackward(engine::TextFieldTTF* sender, const char* deletedText, int len) override;
    void keyboardWillShow(engine::KeyboardNotificationInfo& info) override;
    void keyboardWillHide(engine::KeyboardNotificationInfo& info) override;

    // ---- messages -------------------------------------------------------------------------------
    void onShopLayerOpen(engine::Object* sender = nullptr);
    void onShopLayerClosed(engine::Object* sender = nullptr);
    void keltoChanged(engine::Object* sender = nullptr);
    void equipChanged(engine::Object* sender = nullptr);
    void keltoSelled(engine::Object* sender = nullptr);
    void equipSelled(engine::Object* sender = nullptr);
    void gemSelled(engine::Object* sender = nullptr);

    const char* typeName() const override { return "BagLayer"; }

    // ---- state ------------------------------------------------------------------------------------
    engine::RefPtr<PageOfCard> selectedCard;
    int usingItemIndex = 0;
    TMButton* itemTabButton = nullptr;
    TMButton* keltoTabButton = nullptr;
    TMButton* equipTabButton = nullptr;
    TMButton* gemTabButton = nullptr;
    std::vector<TMButton*> tabButtons;
    int currentTab = kTabItems;
    engine::TextFieldTTF* countField = nullptr;
    bool isInputting = false;
    int selectedItemCount = 0;
    int lastItemId = -1;
    int lastEquipId = -1;
    bool isShopOpen = false;
    TMButton* useButton = nullptr;
    MyScrollView* scrollView = nullptr;
    std::vector<BagCell*> keltoCells, equipCells, gemCells;
    int keltoGroupCount = 0, equipGroupCount = 0, gemGroupCount = 0;
    // The star groups as drawn, read in place in the record.
    kt::grid::RecordGroups keltoGroups{2, "card_id"}, equipGroups{0, "props_id"}, gemGroups{9, "gem_id"};
    engine::MenuItem* introduceButton = nullptr;
    engine::MenuItem* sellButton = nullptr;
    engine::MenuItem* decomposeButton = nullptr;
    engine::MenuItem* compositeButton = nullptr;
    engine::MenuItem* inlayButton = nullptr;
    engine::MenuItem* equipDecomposeButton = nullptr;
    // Held by the bag: it moves between the bag and the selected face.
    engine::RefPtr<engine::Menu> smallButtonMenu;
    bool skipSmallButtons = false;
    TMButton* multipleSellButton = nullptr;
    TMButton* batchDecomposeButton = nullptr;
    TMButton* shopButton = nullptr;
    // The item rows of the item tab, and the description's name label.
    std::vector<engine::Node*> itemRows;
    engine::LabelTTF* descName = nullptr;
    engine::LabelTTF* descText = nullptr;
    engine::Sprite* countBox = nullptr;
    // Tab draws so far (tests count the redraws a reply causes).
    int drawCount = 0;
    // False from a tab's choice until its draw, on the bag's next frame on screen.
    bool tabDrawn() const { return !tabOwed_; }
    // A cell of the tab shown still waits for its faces.
    bool facesOwed();

private:
    friend class KTShared<BagLayer, KTSharedKind::Screen>;
    BagLayer();
    ~BagLayer() override;

    void buildSmallButtons();
    void updateTabStatus();
    void drawItemRows(float viewHeight);
    engine::Node* makeItemRow(const std::vector<const Json::Value*>& items, int row, float viewHeight,
                              const engine::Rect& viewRect, bool lastFound, TMTouchableSpriteSimple*& toTouch);
    std::vector<const Json::Value*> shownItemsOfRecord() const;
    bool redrawChangedRows();
    bool redrawChangedCells(int kind);
    void drawGroupedTab(int kind, float viewWidth);
    static bool pageHolds(const GroupRecords& group, const char* idKey, int id);
    bool cellInView(const std::vector<BagCell*>& cells, size_t i) const;
    std::vector<BagCell*>* cellsShown();
    void buildOwedFaces(float dt);
    bool rowInView(size_t r) const;
    void fillRow(size_t r);
    void addBatchButtons(int tag);
    void makeMultipleSellButton(float shiftLeft);
    void redrawPending(float dt);
    void select(PageOfCard* face);
    void dropSelection();
    void faceTouched(engine::Object* sender, bool equipment, bool gem);
    void updateGemDesc(const Json::Value& gem);
    void updateItemDesc(const Json::Value& item);
    void validateCount(const std::string& typed, bool& accept);
    void showGains(const Json::Value& list, int kind, const char* idKey, const char* countKey, const char* extraKey);
    void useOneOfIndex();
    void registerMessages();
    void unregisterMessages();
    void listenToBagChanges(bool on);

    // The tab to show and its selection, with the draw left to the first frame shown.
    void chooseTab(int tag);

    bool redrawAsked_ = false;
    // A tab chosen whose draw waits for the bag's next frame on screen.
    bool tabOwed_ = false;
    // A whole-tab redraw asked while the bag was hidden under another screen.
    bool drawOwed_ = false;
    // The owed draw follows a sale, which left nothing selected.
    bool saleOwed_ = false;
    void redrawAfterSale();
    void drawTabOrOwe();
    // The item tab's entries as drawn, and the height its rows stand in.
    std::vector<Json::Value> shownItems_;
    // A print of each entry of each star group as drawn (its whole content), by kind: a
    // redraw tells a changed entry by it without keeping a copy.
    using Prints = std::vector<std::vector<uint64_t>>;
    Prints keltoPrints_, equipPrints_, gemPrints_;
    Prints& printsOf(int kind) { return kind == 2 ? keltoPrints_ : kind == 9 ? gemPrints_ : equipPrints_; }
    // The record's stamp of each kind's list when its prints were taken: a list not
    // written since holds what was drawn.
    uint64_t keltoStamp_ = 0, equipStamp_ = 0, gemStamp_ = 0;
    uint64_t& stampOf(int kind) { return kind == 2 ? keltoStamp_ : kind == 9 ? gemStamp_ : equipStamp_; }
    // Item rows standing empty below the view, to be filled on the next frames.
    std::vector<bool> rowsOwed_;
    float itemViewHeight_ = 0;
    float panelRestY_ = 0;
    std::vector<engine::RefPtr<BagCell>> ownedCells_;
    // The frame whose draw left cells waiting for their faces.
    uint64_t facesFrom_ = 0;
    // What a redraw replaced (the list, the groups, the items as drawn): freed after the next
    // frame, not in the one that draws (a tap's draw comes before its frame's release).
    template <class T>
    static void retire(T&& old) {
        engine::Director::shared()->releaseAfterNextFrame(std::forward<T>(old));
    }
};
