// The paged card grids of the pickers and growth screens: one cell per group of owned
// cards (or items), a star header, then pages of faces in rows of four with Prev and Next
// when the group does not fit on one page. A screen stacks its cells in one vertical
// scroll view (each cell at the content's origin, stacked by its y values alone) and
// walks their face frames itself when a tap ends; every member keeps its own values in
// a PagedCardStyle.
//
// Tags inside a cell: face frame k (row by row) is k, its name plate k + 100; in the
// cell's pageLayer the face of record i of the group is 1000 + i.
//
// A cell reads its group where its screen keeps it (no copy): the screen keeps its list of
// groups as long as its cells, and drops the cells before it makes the list again.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

class MyScrollView;
class PageOfCard;

struct PagedCardStyle {
    enum class TutorialRule {
        None,
        FirstCardOfFiveStars,  // frame 0 of a cell whose first card has exactly 5 static stars
        FirstCellOnly,         // frame 0 of cell 0
        // Frames 0-2 of a cell whose first card has exactly 1 static star: tutorialTag,
        // tutorialTag + 1, tutorialTag + 2.
        FirstThreeOfOneStar,
    };
    // What the header counts: the first card's static stars (with its step badge), or its
    // rebirths from the player record ("renewalIcon.png"; no badge, the box hidden at 0).
    enum class Header { Stars, Rebirths };
    int facesPerPage = 12;  // 12 (three rows) or 8 (two rows)
    int kind = 2;
    const char* indexKey = "card_index";
    // One "magic_star.png" per magic level of the group's first card in the header.
    bool magicStars = false;
    // Which cells set the scroll extent: every cell, or only those after the first.
    bool everyCellSetsExtent = false;
    TutorialRule tutorialRule = TutorialRule::None;
    int tutorialTag = -1;
    // Where the name label sits on its plate.
    engine::Vec2 nameOffset{-4, 1};
    // A name wider than 0.9 of its plate is squeezed to it (x scale only).
    bool squeezeNames = true;
    // The faces' tenth argument: the in-squad mark reads the current squad only.
    bool faceCurrentSquadOnly = false;
    Header header = Header::Stars;
    // The star box at the right end of the bar (else the left).
    bool starBoxRight = false;
    // Cell 0's header this much lower than the top of the view.
    float firstBarDrop = 0;
    // Below each cell's bottom (its next header that much lower), and added to the extent.
    float bottomMargin = 0;
    float extentExtra = 0;
    // The steps the scroll extent is cut into (the extent is the same).
    int extentSteps = 5;
    // Each name plate moved by this from its place under the frame.
    engine::Vec2 plateOffset{0, 0};
    // The "kp_%d.png" badge of the first card's star step beside the stars.
    bool stepBadge = true;
    // A record whose hero has no name ends its page: its face, frame and plate are shown
    // without a label, the later ones are not drawn.
    bool namelessEndsPage = false;
    // Prev and Next act only for a press inside the scroll view's rectangle and the item's.
    bool controlsInsideView = false;
    // A hidden choice mark "publicMark.png" in the lower right corner of every frame.
    bool choiceMarks = false;
    // A choose-all item "publicAllMark.png" in the header, its mark beside it.
    bool chooseAll = false;
};

namespace kt::grid {
// The empty list a cell without a group reads.
const Json::Value& noRecords();
class RecordGroups;
}  // namespace kt::grid

// The records of one group, read in place: a JSON list its owner keeps, or one group of a
// kt::grid::RecordGroups (pointers into the player record).
class GroupRecords {
public:
    GroupRecords();
    explicit GroupRecords(const Json::Value& group);
    GroupRecords(const kt::grid::RecordGroups& groups, size_t group);
    // Null past either end (read only: the list never grows by a read).
    const Json::Value& operator[](int i) const;
    const Json::Value& operator[](Json::ArrayIndex i) const;
    Json::ArrayIndex size() const;
    bool empty() const { return size() == 0; }
    // A copy of the group as a JSON list.
    Json::Value list() const;

    class Iterator {
    public:
        Iterator(const GroupRecords* g, int i) : g_(g), i_(i) {}
        const Json::Value& operator*() const { return (*g_)[i_]; }
        Iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator!=(const Iterator& o) const { return i_ != o.i_; }

    private:
        const GroupRecords* g_;
        int i_;
    };
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, static_cast<int>(size())); }

private:
    const Json::Value* json_;
    const kt::grid::RecordGroups* groups_ = nullptr;
    size_t group_ = 0;
};

namespace kt::grid {

// Groups of entries of one list of the player record ("cardListJson", "propsListJson"),
// each group in display order, kept as pointers into the record: nothing is copied. A
// write to that list (or to the whole record) may free what they point at, so the first
// read after one finds every entry again by its id; one that is gone reads as null until
// the screen lists again.
class RecordGroups {
public:
    RecordGroups() = default;
    // `kind` is the record query's kind of the list (2 cards, 9 gems, 0 equipment), `idKey`
    // the entries' id.
    RecordGroups(int kind, const char* idKey);
    // Groups of entries of a list their owner keeps, unchanged, as long as the groups.
    static RecordGroups inOwnedList(const char* idKey);
    void add(std::vector<const Json::Value*> group);
    size_t size() const { return groups_.size(); }
    bool empty() const { return groups_.empty(); }
    Json::ArrayIndex groupSize(size_t g) const;
    // Entry i of group g; null out of range.
    const Json::Value& at(size_t g, int i) const;
    GroupRecords operator[](size_t g) const { return GroupRecords(*this, g); }

    class Iterator {
    public:
        Iterator(const RecordGroups* o, size_t g) : o_(o), g_(g) {}
        GroupRecords operator*() const { return GroupRecords(*o_, g_); }
        Iterator& operator++() {
            ++g_;
            return *this;
        }
        bool operator!=(const Iterator& o) const { return g_ != o.g_; }

    private:
        const RecordGroups* o_;
        size_t g_;
    };
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, groups_.size()); }

private:
    uint64_t stampNow() const;
    void findAgain() const;

    bool followsRecord_ = true;
    int kind_ = 2;
    std::string list_ = "cardListJson";
    std::string idKey_ = "card_id";
    mutable std::vector<std::vector<const Json::Value*>> groups_;
    std::vector<std::vector<int>> ids_;
    mutable uint64_t stamp_ = 0;
};

}  // namespace kt::grid

class PagedCardCell : public engine::Layer {
public:
    static constexpr int kPerRow = 4;
    static constexpr int kPlateTagBase = 100;
    static constexpr int kFaceTagBase = 1000;
    static const engine::Color3B kGrey;
    static const engine::Color3B kWhite;

    ~PagedCardCell() override;
    // Called on every face as the page is drawn (a member's tint or badge).
    virtual void decorateFace(PageOfCard* face, const Json::Value& record);
    // The choose-all item was pressed (members with one act on it).
    virtual void allChoiceDown(engine::Object* sender = nullptr);
    // Builds the cell of group `groupIndex` (its records in display order) in the view;
    // `first` and `previous` are the cells built before (null for cell 0). The cell keeps a
    // reference to `group`: its owner keeps it, unchanged, while the cell lives.
    bool initPagedCell(const PagedCardStyle& style, int groupIndex, const Json::Value& group, MyScrollView* view,
                       const PagedCardCell* first, const PagedCardCell* previous);
    bool initPagedCell(const PagedCardStyle&, int, const Json::Value&&, MyScrollView*, const PagedCardCell*,
                       const PagedCardCell*) = delete;
    bool initPagedCell(const PagedCardStyle& style, int groupIndex, GroupRecords group, MyScrollView* view,
                       const PagedCardCell* first, const PagedCardCell* previous);
    // Draws the current page (a member may add to each page).
    virtual void updateCell();
    virtual void upButtDown(engine::Object* sender = nullptr);
    virtual void nextButtDown(engine::Object* sender = nullptr);
    // Hides every face frame that can hold a face, its name plate and its choice mark.
    virtual void closeCurrPageMark();
    void setButtEffect(const engine::Color3B& prev, const engine::Color3B& next);
    // Where the next cell's header bar goes.
    engine::Vec2 getNextBarPos() const;
    // From cell 0's header bar down to the bottom of this cell.
    float getAllPageHigh() const;

    int size() const { return static_cast<int>(records.size()); }
    // Records of the page shown: [firstOnPage, endOfPage).
    int firstOnPage() const { return (currentPage - 1) * style.facesPerPage; }
    int endOfPage() const;
    // The list index of face frame j on the current page.
    int indexOfFrame(int j) const { return (currentPage - 1) * style.facesPerPage + j; }
    // The face of list index i in the page shown; null when it is not on it.
    PageOfCard* faceOf(int index) const;
    float barY() const;

    const char* typeName() const override { return "PagedCardCell"; }

    PagedCardStyle style;
    int groupIndex = 0;
    GroupRecords records;
    int currentPage = 1;
    int pageCount = 1;
    engine::Layer* pageLayer = nullptr;
    // The frames that can hold a face of this group, at most a page; the hit test walks it.
    std::vector<engine::Sprite*> faceFrames;
    int tagCounter = 0;
    engine::Sprite* starBar = nullptr;
    engine::Sprite* starBox = nullptr;
    engine::Sprite* lastStar = nullptr;
    engine::Sprite* prevPlate = nullptr;
    engine::Sprite* nextPlate = nullptr;
    engine::Sprite* prevArrow = nullptr;
    engine::Sprite* nextArrow = nullptr;
    engine::MenuItemLabel* prevItem = nullptr;
    engine::MenuItemLabel* nextItem = nullptr;
    engine::Menu* pageMenu = nullptr;
    engine::LabelTTF* pageLabel = nullptr;
    // The faces of the page shown, in frame order (a nameless record ends them).
    std::vector<PageOfCard*> faces;
    // One per frame, in frame order, when the style has choice marks (never shortened).
    std::vector<engine::Sprite*> marks;
    engine::Sprite* allMark = nullptr;
    engine::MenuItem* allItem = nullptr;
    engine::Menu* allMenu = nullptr;
    MyScrollView* scrollView = nullptr;  // not retained: the screen owns both

private:
    // Whether a page control's press counts (the style may limit it to the view).
    bool pressCounts(engine::Object* sender) const;
    float bottomY() const;
    // Set from cell 0 when it is built (its own bar for cell 0).
    float firstBarY_ = 0;
};

// What the members share besides the cell.
namespace kt::grid {

// Groups by 10 - (static star + "starStep"): the highest total first (a total above 10
// before all), empty groups left out, each group in display order.
// Over entries of the player record's list of `kind`, read in place.
RecordGroups starTotalGroups(const std::vector<const Json::Value*>& entries, int kind, const char* indexKey,
                             const char* idKey);
// The same over entries whose totals the caller has read already.
struct Totalled {
    int total;
    const Json::Value* entry;
};
RecordGroups starTotalGroups(const std::vector<Totalled>& entries, int kind, const char* idKey);
Json::Value groupByStarTotal(const Json::Value& records, int kind, const char* indexKey);
// The same over records picked out of the record, each copied once, into its group.
Json::Value groupByStarTotal(const std::vector<const Json::Value*>& records, int kind, const char* indexKey);
// Groups by 3 - magic level (level 3 first), empty groups left out, each in display order.
Json::Value groupByMagicLevel(const Json::Value& records);

// The tap rule of the grids: a touch is a tap unless one of its move events moved more
// than 2 points on either axis since the event before.
struct TapTracker {
    engine::Vec2 start;
    bool moved = false;
    void began(engine::Touch* touch);
    void movedBy(engine::Touch* touch);
};

// The hit test of the single-choice members: every frame of every cell in order; a hit
// shows that face's choice frame, a miss hides the mark of the face in that place. A hit
// on an empty place of a partly filled page stops the walk and chooses nothing.
struct GridHit {
    PagedCardCell* cell = nullptr;
    int index = -1;
    const Json::Value* record = nullptr;
};
GridHit walkSingleChoice(const std::vector<PagedCardCell*>& cells, const engine::Vec2& point);

}  // namespace kt::grid
