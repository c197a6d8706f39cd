/*
 * Turns the server's last built "cl" answer into Listed entries and gathers the rows and hero
 * faces that the scene shows, so that expectRows can set the two side by side by position. Hero
 * ids become comma-joined text on both sides, so a different order counts as a difference.
 */
#include "host/services/walks/RivalSteps.h"

#include "Classes/UI/ScreenUI/Raids/KeltoOpponentCells.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"

namespace kt::walks {

std::vector<Listed> builtList(Walker& w) {
    Built b = w.built("cl");
    b.i32();  // no_fresh
    const int32_t n = b.i32();
    std::vector<Listed> out;
    for (int32_t i = 0; i < n && b.ok(); ++i) {
        Listed r;
        // Skipped values must still be passed over, or each later read would take its neighbour.
        b.skip(1);
        r.id = b.i32();
        r.name = b.str();
        b.skip(1);  // vip
        r.level = b.i32();
        r.rank = b.i32();
        b.skip(1);  // silver
        const int32_t heroes = b.i32();
        for (int32_t h = 0; h < heroes && b.ok(); ++h) r.heroes.push_back(b.i32());
        b.skip(1);  // challenges
        out.push_back(r);
    }
    return out;
}

std::vector<int32_t> facesOf(engine::Node* row) {
    std::vector<int32_t> ids;
    for (engine::Node* c : row->getChildren())
        if (auto* face = dynamic_cast<PageOfCard*>(c)) ids.push_back(face->shownTypeId);
    return ids;
}

std::string joined(const std::vector<int32_t>& ids) {
    std::string out;
    // 3, 7 and 12 give "3,7,12"; no ids give an empty text.
    for (int32_t id : ids) out += (out.empty() ? "" : ",") + std::to_string(id);
    return out;
}

std::vector<KeltoFightCell*> rivalRows(KeltoWarsLayer* wars) {
    std::vector<KeltoFightCell*> rows;
    if (wars && wars->list)
        for (engine::Node* c : wars->list->getContainer()->getChildren())
            if (auto* cell = dynamic_cast<KeltoFightCell*>(c)) rows.push_back(cell);
    return rows;
}

}  // namespace kt::walks
