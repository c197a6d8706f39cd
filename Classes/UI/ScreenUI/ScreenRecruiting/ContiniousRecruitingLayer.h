// The result of a continuous draw, a popup: a tile with the fragments drawn, one row per
// total star of four or more (hero star + star step), highest first, each row a grid of
// six card faces a page, then the silver spent and rebated and the counts of three-, two-
// and one-star cards.
//
// Rows index the totals from 10 down; a total above 10 joins the first row. The silver
// spent is the draw's price less the rebate. The list keeps the draw it shows (shared with
// the reply model, which replaces rather than changes it) and its rows point into the
// draw's records; it groups and sorts by the keys the draw keeps beside them, and its faces
// show the values kept there, reading no record: a draw runs to hundreds of cards.
#pragma once

#include <json/json.h>

#include <memory>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnHRData.h"
#include "Classes/widgets/KTLayer.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

class MyScrollView;
class ContiniousRecruitingLayer;

// One row of the result: a star bar and a paged grid of 3 x 2 faces.
class RecruitingCell : public engine::Layer {
public:
    static constexpr int kColumns = 3;
    static constexpr int kLines = 2;
    static constexpr int kPageSize = kColumns * kLines;

    static RecruitingCell* create();
    virtual bool initRecruitingCell(int row, ContiniousRecruitingLayer* list, float width);
    void updateCell();
    void closeCurrPageMark();
    void nextButtDown(engine::Object* sender = nullptr);
    void upButtDown(engine::Object* sender = nullptr);
    void setButtEffect(const engine::Color3B& previous, const engine::Color3B& next);
    engine::Vec2 getNextBarPos(int row) const;
    // The slot with that tag (0 to 5), or null.
    engine::Node* slotWithTag(int tag) const;

    const char* typeName() const override { return "RecruitingCell"; }

    engine::Sprite* starBar = nullptr;
    engine::Node* pageNode = nullptr;
    engine::MenuItemLabel* nextItem = nullptr;
    engine::MenuItemLabel* prevItem = nullptr;
    int currentPage = 1;
    int pageCount = 1;
    int row = 0;
    // This row's cards, as the list holds them (not copied: a row can hold hundreds).
    const std::vector<const Json::Value*>& group() const;
    std::vector<engine::RefPtr<engine::Node>> slots;

private:
    ContiniousRecruitingLayer* list_ = nullptr;
    std::vector<engine::Node*> allSlots_;
    std::vector<engine::Node*> nextParts_;
    std::vector<engine::Node*> prevParts_;
};

class ContiniousRecruitingLayer : public KTLayer {
public:
    static constexpr int kGroups = 7;  // totals 10 down to 4
    // A row's cards: records of the results the list keeps.
    using Row = std::vector<const Json::Value*>;

    static ContiniousRecruitingLayer* create();
    bool init() override { return KTLayer::init(); }

    virtual MyScrollView* getscrollView() const { return scrollView_; }
    // The groups as JSON: kGroups arrays of card records, the non-empty ones first.
    virtual Json::Value getkeltosData() const;
    // Group r without a copy (empty past the groups).
    const Row& group(int r) const;
    // The values the faces of group r show, one a card of group(r), kept by the results.
    const std::vector<const PageOfCard::RecordValues*>& groupFaces(int r) const;
    // The results the rows point into (null before the list is made).
    const std::shared_ptr<const ReturnHRData::Draw>& results() const { return results_; }
    virtual const std::vector<engine::RefPtr<RecruitingCell>>& getkeltoCells() const { return cells_; }
    virtual engine::Node* getspilit() const { return header_; }

    // The popup for the cards of a continuous draw of that kind (0 million, 1 ten million),
    // kept as long as the list; no results is none drawn.
    void initLayer(std::shared_ptr<const ReturnHRData::Draw> results, int continuousKind = 0);
    // The same over a copy of the records `results`.
    void initLayer(const Json::Value& results, int continuousKind = 0);
    void adjustKeltoData(std::shared_ptr<const ReturnHRData::Draw> results);
    void MakeContent();
    void receiveButtDown(engine::Object* sender = nullptr);

    const char* typeName() const override { return "ContiniousRecruitingLayer"; }

    int rows = 0;
    int threeStars = 0, twoStars = 0, oneStars = 0;
    engine::Node* rebateLine = nullptr;
    // The last cell's bar position helper needs the header.
    float headerHeight() const;

    // The pictures every row repeats, looked up once a list (kept while the rows are made).
    struct RowPictures {
        engine::RefPtr<engine::Texture2D> bar, box, star, slot, pageBackground, arrow;
        engine::RefPtr<engine::SpriteFrame> plate;
    };
    const RowPictures& rowPictures();

private:
    void onShare(engine::Object* button);

    MyScrollView* scrollView_ = nullptr;
    std::shared_ptr<const ReturnHRData::Draw> results_;
    Row groups_[kGroups];
    std::vector<const PageOfCard::RecordValues*> groupFaces_[kGroups];
    std::vector<engine::RefPtr<RecruitingCell>> cells_;
    engine::Node* header_ = nullptr;
    int continuousKind_ = 0;
    std::unique_ptr<RowPictures> rowPictures_;
};
