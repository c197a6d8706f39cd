// The pair pickers: their lists, groups, cells and where a choice goes.
#include "Classes/UI/ScreenUI/ScreenTraining/CardPairSelect.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "Classes/UI/ScreenUI/ScreenTraining/CardGrowthKit.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

namespace {

using kt::json::intAt;
using kt::json::member;

}  // namespace

// ---- the cells ---------------------------------------------------------------------------------

PagedCardStyle CardPairSelectCell::style() {
    // Shared by the cells of both pickers, so a change here shows in body-art inheritance and
    // potential graft alike.
    PagedCardStyle s;
    s.facesPerPage = 12;
    s.tutorialRule = PagedCardStyle::TutorialRule::FirstCardOfFiveStars;
    s.tutorialTag = kTutorialTag;
    return s;
}

bool CardPairSelectCell::initPairCell(int group, CardPickerLayer* owner) {
    // Set before the owner fills the cell, so the cell already knows its picker while initCellOf
    // runs.
    picker = owner;
    return owner->initCellOf(this, style(), group);
}

bool BodyArtInheritSelectCell::initCell(int group, BodyArtInheritSelect* owner) { return initPairCell(group, owner); }

bool PotentialGraftSelectCell::initCell(int group, PotentialGraftSelect* owner) { return initPairCell(group, owner); }

// ---- the lists ---------------------------------------------------------------------------------

namespace {

// Anything but an array gives an empty list, which orLast then reads as 0.
std::vector<int> numbers(const Json::Value& list) {
    std::vector<int> out;
    if (!list.isArray()) return out;
    out.reserve(list.size());
    for (const Json::Value& v : list) out.push_back(kt::json::toInt(v));
    return out;
}

int orLast(const std::vector<int>& list, int at) {
    if (list.empty() || at < 0) return 0;
    // In a list of 10, 20, 30, position 5 reads 30: steps beyond the configured ones keep the last
    // cap.
    return list[std::min(static_cast<size_t>(at), list.size() - 1)];
}

// A hero's static star and body-art cap, looked up once a hero: a bag holds hundreds of cards
// of a few dozen heroes.
struct HeroStatics {
    int star, toughMax;
};

class HeroTable {
public:
    // Looks a hero up on first request and answers from the map afterwards. The returned reference
    // stays good while more heroes are added, since an unordered_map does not move its elements
    // when it grows.
    const HeroStatics& of(int index) {
        auto found = known_.find(index);
        if (found == known_.end()) {
            KTStatic* statics = KTStatic::shared();
            found = known_
                        .emplace(index, HeroStatics{statics->getCardJsonByInt(2, index, "star"),
                                                    statics->getCardJsonByInt(2, index, "toughMax")})
                        .first;
        }
        return found->second;
    }

private:
    std::unordered_map<int, HeroStatics> known_;
};

}  // namespace

BodyArtCaps::BodyArtCaps()
    : stepCaps_(numbers(member(KTStatic::shared()->getConfigJson("bodySkill"), "starStepBodySkillMax"))),
      rebirthCaps_(numbers(member(KTStatic::shared()->getConfigJson("rebirth"), "rebirthStarStepBodySkillMax"))) {
    const Json::Value& rows = KTStatic::shared()->table(KTTable::Bodyskill);
    // summed_ holds running totals: rows with exp 100, 200 and 300 give 100, 300 and 600. Entry n
    // - 1 is thus the whole experience needed for level n. The sum is kept wide and narrowed only
    // in capExp.
    long long sum = 0;
    if (rows.isArray()) {
        summed_.reserve(rows.size());
        for (const Json::Value& row : rows) summed_.push_back(sum += intAt(row, "exp"));
    }
}

int BodyArtCaps::capExp(int heroCap, int starStep, int renewals) const {
    // Rebirths win over star steps, and star steps over the hero's own cap. Both lists count from
    // the first step, so a card reborn twice reads rebirthCaps_[1]. With the totals 100, 300, 600,
    // a cap of 3 gives 600.
    const int cap = renewals >= 1   ? orLast(rebirthCaps_, renewals - 1)
                    : starStep >= 1 ? orLast(stepCaps_, starStep - 1)
                                    : heroCap;
    // A cap of 0 gives 0 experience, and as the callers compare with >=, a card with no cap counts
    // as full.
    if (cap < 1 || summed_.empty()) return 0;
    // A cap above the table's last level uses the last total.
    const long long exp = summed_[std::min(static_cast<size_t>(cap - 1), summed_.size() - 1)];
    return static_cast<int>(std::clamp<long long>(exp, INT32_MIN, INT32_MAX));
}

bool BodyArtCaps::isFull(const Json::Value& card) const {
    const int heroCap = KTStatic::shared()->getCardJsonByInt(2, intAt(card, "card_index"), "toughMax");
    // The same comparison as in listed, here for one card with its own hero lookup. The two must
    // agree on what full means.
    return intAt(card, "toughExp") >= capExp(heroCap, intAt(card, "starStep"), intAt(card, "renewal_times"));
}

namespace kt::cardpair {

std::vector<kt::display::Keyed> listed(const CardPairSide& side, int kind) {
    std::vector<kt::display::Keyed> out;
    // Kind 0 picks the source and leaves out the chosen target; any other kind picks the target
    // and leaves out the source. One card can't be both.
    const int other = kind == 0 ? *side.targetId : *side.sourceId;
    const Json::Value& cards = kt::json::member(kt::cardgrowth::baseRecord(), "cardListJson");
    if (!cards.isObject()) return out;
    const int trainStar = kt::cardgrowth::configInt("inherit", "trainstar");
    const bool belowCap = kind == 1 && side.targetBelowBodyCap;
    // Built only when the cap matters, because the constructor walks the whole body-art table, and
    // built once for all the cards.
    std::optional<BodyArtCaps> caps;
    if (belowCap) caps.emplace();
    HeroTable heroes;
    out.reserve(cards.size());
    for (const Json::Value& card : cards) {
        if (!card.isObject()) continue;
        const int index = intAt(card, "card_index");
        const int id = intAt(card, "card_id");
        const HeroStatics& hero = heroes.of(index);
        // A card needs a hero star of at least trainstar, without its star steps, and level 60 or
        // more. With a trainstar of 4, a three-star hero with two steps stays out although its
        // total is 5.
        if (hero.star < trainStar || intAt(card, "card_level") < 60 || id == other) continue;
        const int step = intAt(card, "starStep");
        // belowCap has to be tested first: caps is empty when it is false.
        if (belowCap && intAt(card, "toughExp") >= caps->capExp(hero.toughMax, step, intAt(card, "renewal_times")))
            continue;
        // Grouping goes by star plus step, added with clamping so that it cannot overflow. The
        // entry points into the player record, so the list must be used before the record is
        // written again.
        out.push_back({kt::clamped::add(hero.star, step), index, id, &card});
    }
    return out;
}

}  // namespace kt::cardpair

// ---- the pickers -------------------------------------------------------------------------------

template <class Self, class Cell>
std::vector<int> CardPairSelect<Self, Cell>::eligible(int kind) {
    // Uses the same listing as initScreen, so for an unchanged record and choice both give the
    // same cards.
    std::vector<int> ids;
    for (const kt::display::Keyed& k : kt::cardpair::listed(Self::side(), kind)) ids.push_back(k.tie);
    return ids;
}

template <class Self, class Cell>
void CardPairSelect<Self, Cell>::initScreen(int kind) {
    this->startScreen();
    pickerKind = kind;
    // Listed once for both the ids and the groups, so the two always cover the same cards.
    const std::vector<kt::display::Keyed> listed = kt::cardpair::listed(Self::side(), kind);
    eligibleIds.clear();
    eligibleIds.reserve(listed.size());
    for (const kt::display::Keyed& k : listed) eligibleIds.push_back(k.tie);
    cardGroups = kt::grid::RecordGroups(2, "card_id");
    for (std::vector<const Json::Value*>& g : kt::display::groupKeyedInDisplayOrder(listed, true))
        cardGroups.add(std::move(g));
    // Set before buildFrame, which is handed the callback that adds the cells.
    this->groupCount = static_cast<int>(cardGroups.size());
    this->buildFrame("renwuxuanze.png", Self::side().emptyTipId, [this] { this->addCells(); });
}

template <class Self, class Cell>
void CardPairSelect<Self, Cell>::handOver(int cardId) {
    // The side holds pointers into the shared training model, so the choice is written straight
    // there. It is stored before the message goes out, so that a listener finds the new id.
    const CardPairSide side = Self::side();
    *(pickerKind == 1 ? side.targetId : side.sourceId) = cardId;
    TMMessageManager::shared()->postMessage(side.chosenMessage);
}

// The template's bodies are in a .cpp, so each picker has to be instantiated here; a new picker
// without such a line would fail to link.
template class CardPairSelect<BodyArtInheritSelect, BodyArtInheritSelectCell>;
template class CardPairSelect<PotentialGraftSelect, PotentialGraftSelectCell>;

CardPairSide BodyArtInheritSelect::side() {
    ReturnTrainingData* model = ReturnTrainingData::shared();
    // A target at its cap could take nothing.
    return {&model->inheritSourceId, &model->inheritTargetId, kt::msg::kInheritCardChosen, 50881, true};
}

// Builds the caps anew on each call, walking the table every time. For many cards, keep one
// BodyArtCaps and ask it, as listed does.
bool BodyArtInheritSelect::bodyIsFull(const Json::Value& card) { return BodyArtCaps().isFull(card); }

CardPairSide PotentialGraftSelect::side() {
    ReturnTrainingData* model = ReturnTrainingData::shared();
    // The last value turns the body-art cap test off, so cards with full body art stay on offer as
    // graft targets.
    return {&model->graftSourceId, &model->graftTargetId, kt::msg::kGraftCardChosen, 50880, false};
}
