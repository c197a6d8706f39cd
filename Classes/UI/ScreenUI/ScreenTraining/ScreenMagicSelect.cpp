// The sage-art picker: the cards it lists, its groups and where the choice goes.
#include "Classes/UI/ScreenUI/ScreenTraining/ScreenMagicSelect.h"

#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

namespace {

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

}  // namespace

// ---- the cell ----------------------------------------------------------------------------------

PagedCardStyle MagicSelectCell::style() {
    PagedCardStyle s;
    s.facesPerPage = 12;
    s.magicStars = true;
    s.tutorialRule = PagedCardStyle::TutorialRule::FirstCardOfFiveStars;
    s.tutorialTag = kTutorialTag;
    return s;
}

// The picker is set before the shared set-up runs, so it is available while the cell is being
// built. The owner is called directly and must not be null.
bool MagicSelectCell::initCell(int group, ScreenMagicSelect* owner) {
    picker = owner;
    return owner->initCellOf(this, style(), group);
}

// ---- the picker --------------------------------------------------------------------------------

ScreenMagicSelect* ScreenMagicSelect::create() {
    // The new picker is autoreleased and still empty: the caller has to hold it or add it to a
    // parent, and initScreen is what fills it.
    auto* s = new ScreenMagicSelect();
    s->init();
    s->autorelease();
    return s;
}

ScreenMagicSelect::~ScreenMagicSelect() = default;

bool ScreenMagicSelect::init() {
    if (!TMLayer::init()) return false;
    cells.clear();
    return true;
}

Json::Value ScreenMagicSelect::eligible() {
    Json::Value out(Json::arrayValue);
    const ReturnBaseData* r = ReturnBaseData::instance();
    const Json::Value& cards = member(r->getBaseDataJson(), "cardListJson");
    if (!cards.isObject()) return out;
    // The star threshold comes from the configuration and is the same for every card, so it is
    // read once before the loop.
    const int openStar = intAt(KTStatic::shared()->getConfigJson("skillStep"), "openStar");
    for (const Json::Value& card : cards) {
        const int style = intAt(card, "card_style");
        // All conditions must hold. Level 60 is the lowest that passes, and -99 at position 3
        // marks the fourth slot as empty. A card whose card_magic is not an array is left out
        // before that slot is read.
        if (intAt(card, "starStep") == 2 &&
            KTStatic::shared()->getCardJsonByInt(2, intAt(card, "card_index"), "star") >= openStar &&
            intAt(card, "card_level") > 59 && (style == -1 || style == -3) && member(card, "card_magic").isArray() &&
            kt::json::toInt(element(member(card, "card_magic"), 3)) == -99)
            out.append(card);
    }
    return out;
}

// The order matters: the groups come from the eligible cards, and groupCount must be right before
// buildFrame is given the callback that adds the cells.
void ScreenMagicSelect::initScreen() {
    startScreen();
    eligibleCards = eligible();
    cardGroups = kt::grid::groupByMagicLevel(eligibleCards);
    groupCount = static_cast<int>(cardGroups.size());
    buildFrame("renwuxuanze.png", 50844, [this] { addCells(); });
}

void ScreenMagicSelect::handOver(int cardId) {
    // The id is stored before the message is posted, so an observer that reads the model while
    // handling it finds the new choice.
    ReturnTrainingData::shared()->magicCardId = cardId;
    TMMessageManager::shared()->postMessage(kt::msg::kSageArtCardChosen);
}

void ScreenMagicSelect::magicWashSuccess(engine::Object*) {
    // Holds the picker alive until the rebuild ends. The cells go first, then the screen's
    // contents, and initScreen tests every card again, so one whose fourth slot has been filled
    // drops out.
    engine::RefPtr<ScreenMagicSelect> keep(this);
    cells.clear();
    clearScreen();
    initScreen();
}

// Observes only while on stage; onExit must unregister the same message and method, or the message
// could reach a picker that has gone.
void ScreenMagicSelect::onEnter() {
    TMLayer::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kMagicKept, this, &ScreenMagicSelect::magicWashSuccess);
}

void ScreenMagicSelect::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kMagicKept, this, &ScreenMagicSelect::magicWashSuccess);
    TMLayer::onExit();
}
