// The pair pickers: their lists, groups, cells and where a choice goes.
#include "Classes/UI/ScreenUI/ScreenTraining/CardPairSelect.h"

#include "Classes/UI/ScreenUI/ScreenTraining/BodyArtInheritLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CardGrowthKit.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
#include "Classes/data/KTJson.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

namespace {

using kt::json::intAt;

}  // namespace

// ---- the cells ---------------------------------------------------------------------------------

PagedCardStyle CardPairSelectCell::style() {
    PagedCardStyle s;
    s.facesPerPage = 12;
    s.tutorialRule = PagedCardStyle::TutorialRule::FirstCardOfFiveStars;
    s.tutorialTag = kTutorialTag;
    return s;
}

bool CardPairSelectCell::initPairCell(int group, CardPickerLayer* owner) {
    picker = owner;
    return owner->initCellOf(this, style(), group);
}

bool BodyArtInheritSelectCell::initCell(int group, BodyArtInheritSelect* owner) { return initPairCell(group, owner); }

bool PotentialGraftSelectCell::initCell(int group, PotentialGraftSelect* owner) { return initPairCell(group, owner); }

// ---- the lists ---------------------------------------------------------------------------------

namespace kt::cardpair {

bool admits(const Json::Value& card, int otherSide) {
    return kt::cardgrowth::heroStar(card) >= kt::cardgrowth::configInt("inherit", "trainstar") &&
           intAt(card, "card_level") >= 60 && intAt(card, "card_id") != otherSide;
}

Json::Value eligible(const CardPairSide& side, int kind) {
    Json::Value out(Json::arrayValue);
    const int other = kind == 0 ? *side.targetId : *side.sourceId;
    const Json::Value& cards = kt::json::member(kt::cardgrowth::baseRecord(), "cardListJson");
    if (!cards.isObject()) return out;
    for (const Json::Value& card : cards) {
        if (!card.isObject() || !admits(card, other)) continue;
        if (kind == 1 && side.targetAdmits && !side.targetAdmits(card)) continue;
        out.append(card);
    }
    return out;
}

}  // namespace kt::cardpair

// ---- the pickers -------------------------------------------------------------------------------

template <class Self, class Cell>
Json::Value CardPairSelect<Self, Cell>::eligible(int kind) {
    return kt::cardpair::eligible(Self::side(), kind);
}

template <class Self, class Cell>
void CardPairSelect<Self, Cell>::initScreen(int kind) {
    this->startScreen();
    pickerKind = kind;
    this->eligibleCards = eligible(kind);
    this->cardGroups = kt::grid::groupByStarTotal(this->eligibleCards, 2, "card_index");
    this->groupCount = static_cast<int>(this->cardGroups.size());
    this->buildFrame("renwuxuanze.png", Self::side().emptyTipId, [this] { this->addCells(); });
}

template <class Self, class Cell>
void CardPairSelect<Self, Cell>::handOver(int cardId) {
    const CardPairSide side = Self::side();
    *(pickerKind == 1 ? side.targetId : side.sourceId) = cardId;
    TMMessageManager::shared()->postMessage(side.chosenMessage);
}

template class CardPairSelect<BodyArtInheritSelect, BodyArtInheritSelectCell>;
template class CardPairSelect<PotentialGraftSelect, PotentialGraftSelectCell>;

CardPairSide BodyArtInheritSelect::side() {
    ReturnTrainingData* model = ReturnTrainingData::shared();
    // A target at its cap could take nothing.
    return {&model->inheritSourceId, &model->inheritTargetId, kt::msg::kInheritCardChosen, 50881,
            [](const Json::Value& card) { return !bodyIsFull(card); }};
}

bool BodyArtInheritSelect::bodyIsFull(const Json::Value& card) {
    return intAt(card, "toughExp") >= BodyArtInheritLayer::capExpOf(card);
}

CardPairSide PotentialGraftSelect::side() {
    ReturnTrainingData* model = ReturnTrainingData::shared();
    return {&model->graftSourceId, &model->graftTargetId, kt::msg::kGraftCardChosen, 50880, nullptr};
}
