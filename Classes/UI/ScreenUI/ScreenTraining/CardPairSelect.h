// The pickers of the two screens that move growth from one hero card (the source) to
// another (the target): opened for one side (kind 0 source, 1 target), they list the owned
// hero cards of at least config "inherit" "trainstar" hero stars from level 60 on, never
// the card chosen for the other side, grouped by hero stars plus star steps (highest
// first), 12 faces a page. Choose stores the card in that side's id of the growth model
// and posts the screen's message. The body-art picker also leaves out, as a target, every
// card whose body art is at its cap.
#pragma once

#include <json/json.h>

#include "Classes/UI/ScreenUI/ScreenTraining/CardPickerLayer.h"
#include "Classes/UI/ScreenUI/Squads/PagedCardGrid.h"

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
    // A target must also pass this (null: every card may).
    bool (*targetAdmits)(const Json::Value& card);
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
    // The owned cards a picker of the kind lists, in the record's order.
    static Json::Value eligible(int kind);
    void handOver(int cardId) override;

    int pickerKind = 0;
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
// The common rule: hero stars at least "inherit" "trainstar", level 60 or more, and not
// `otherSide` (the card chosen for the other side).
bool admits(const Json::Value& card, int otherSide);
Json::Value eligible(const CardPairSide& side, int kind);
}  // namespace kt::cardpair
