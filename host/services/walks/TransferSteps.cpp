/*
 * Fills a two-card transfer screen by taps, one side per pickTransferCard call, then words the
 * preview from its panels. Both functions take the base CardTransferLayer, so a derived screen
 * such as the graft's can be passed.
 */
#include "host/services/walks/TransferSteps.h"

#include "Classes/UI/ScreenUI/ScreenTraining/CardPickerLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CardTransferLayer.h"
#include "Classes/data/KTJson.h"
#include "host/services/walks/ScreenSteps.h"

namespace kt::walks {

void pickTransferCard(Walker& w, CardTransferLayer* screen, const char* area, int cardId, const std::string& what) {
    w.tap(Walker::byName(screen, area));
    CardPickerLayer* picker = nullptr;
    w.until("the picker for " + what, [&] { return (picker = onTop<CardPickerLayer>()) && picker->isRunning(); });
    engine::Node* face = w.need("card " + std::to_string(cardId) + " in the picker", [&]() -> engine::Node* {
        for (PagedCardCell* cell : picker->pagedCells()) {
            for (size_t j = 0; j < cell->faceFrames.size(); ++j) {
                // The record is looked up through indexOfFrame, not by j, so the id compared
                // belongs to the face returned.
                const int index = cell->indexOfFrame(static_cast<int>(j));
                if (kt::json::intAt(cell->records[index], "card_id") == cardId) return cell->faceFrames[j];
            }
        }
        return nullptr;
    });
    w.tap(face);
    // The choose button is tapped only once the picker holds this card as chosen.
    w.until("card " + std::to_string(cardId) + " marked", [&] { return picker->chosenCardId == cardId; });
    w.tap(picker->chooseItem);
    // The same screen object must come back on top, since the caller goes on using its pointer.
    w.until("the screen again after " + what, [screen] { return onTop<CardTransferLayer>() == screen; });
}

// Call it after both sides are picked: the loss, gain and item count are label text, while the
// silver comes from silverCost.
std::string transferPreview(CardTransferLayer* screen, int source, int target, const std::string& item) {
    return Walker::textOf(Walker::byName(screen->leftPanel, "loss")) + " from card " + std::to_string(source) + ", " +
           Walker::textOf(Walker::byName(screen->rightPanel, "gain")) + " onto card " + std::to_string(target) +
           " for " + std::to_string(screen->silverCost) + " silver and " +
           Walker::textOf(Walker::byName(screen->rightPanel, "itemCount")) + " " + item;
}

}  // namespace kt::walks
