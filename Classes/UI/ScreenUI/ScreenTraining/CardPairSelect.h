// The pickers of the two screens that move growth from one hero card (the source) to
// another (the target): opened for one side (kind 0 source, 1 target), they list the owned
// hero cards of at least config "inherit" "trainstar" hero stars from level 60 on, never
// the card chosen for the other side, grouped by hero stars plus star steps (highest
// first), 12 faces a page. Choose stores the card in that side's id of the growth model
// and posts the screen's message. The body-art picker also leaves out, as a target, every
// card whose body art is at its cap.
#pragma once

#include <json/json.h>

#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/CardPickerLayer.h"
#include "Classes/UI/ScreenUI/Squads/PagedCardGrid.h"
#include "Classes/data/KTDisplayOrder.h"

class BodyArtInheritSelect;
class PotentialGraftSelect;

// The cell of both pickers: a star header with the first card's stars and star-step badge.
class CardPairSelectCell : public PagedCardCell {
public:
    static constexpr int kTutorialTag = 100011;
    static PagedCardStyle style();
    const char* typeName() const override { return "CardPairSelectCell"; }

    CardPickerLayer* picker = nullptr;  // not retained: it owns the cell

protected:
    bool initPairCell(int groupIndex, CardPickerLayer* owner);
};

class BodyArtInheritSelectCell : public CardPairSelectCell {
public:
    virtual bool initCell(int groupIndex, BodyArtInheritSelect* owner);
    const char* typeName() const override { return "BodyArtInheritSelectCell"; }
};

class PotentialGraftSelectCell : public CardPairSelectCell {
public:
    virtual bool initCell(int groupIndex, PotentialGraftSelect* owner);
    const char* typeName() const override { return "PotentialGraftSelectCell"; }
};

// Where a pair picker's choice goes, and what it lists besides the common rule.
struct CardPairSide {
    int* sourceId;
    int* targetId;
    int chosenMessage;
    int emptyTipId;
    // A target must also have room in its body art.
    bool targetBelowBodyCap;
};

template <class Self, class Cell>
class CardPairSelect : public CardPickerOf<Self, Cell> {
public:
    static Self* create() { return engine::createAutoreleased<Self>(); }
    bool init() override {
        if (!TMLayer::init()) return false;
        this->cells.clear();
        return true;
    }
    // Builds the list and the grid for the source (0) or the target (1).
    void initScreen(int kind);
    // The ids of the owned cards a picker of the kind lists, in the record's order.
    static std::vector<int> eligible(int kind);
    void handOver(int cardId) override;
    bool listsNothing() const override { return eligibleIds.empty(); }
    GroupRecords groupAt(int group) const override { return cardGroups[static_cast<size_t>(group)]; }

    int pickerKind = 0;
    // What the picker lists, in the record's order, and its groups, read in place.
    std::vector<int> eligibleIds;
    kt::grid::RecordGroups cardGroups{2, "card_id"};
};

// The body-art caps of a whole list read once: the two cap lists and the experience table
// summed, so that a card's cap takes no look-up in the tables.
class BodyArtCaps {
public:
    BodyArtCaps();
    // The experience at which body art is at its cap: rebirths first, then star steps (past
    // the end of a list, its last cap), else the hero's own cap.
    int capExp(int heroIndex, int starStep, int renewals) const;
    bool isFull(const Json::Value& card) const;

private:
    std::vector<int> stepCaps_;
    std::vector<int> rebirthCaps_;
    std::vector<long long> summed_;  // summed_[i]: the experience of levels 0 to i
};

class BodyArtInheritSelect : public CardPairSelect<BodyArtInheritSelect, BodyArtInheritSelectCell> {
public:
    static CardPairSide side();
    // The card's body-art experience has reached its cap.
    static bool bodyIsFull(const Json::Value& card);
    const char* typeName() const override { return "BodyArtInheritSelect"; }
};

class PotentialGraftSelect : public CardPairSelect<PotentialGraftSelect, PotentialGraftSelectCell> {
public:
    static CardPairSide side();
    const char* typeName() const override { return "PotentialGraftSelect"; }
};

namespace kt::cardpair {
// The common rule: hero stars at least "inherit" "trainstar", level 60 or more, and not the
// card chosen for the other side. Each card's keys are read once, in the record's order.
std::vector<kt::display::Keyed> listed(const CardPairSide& side, int kind);
}  // namespace kt::cardpair
