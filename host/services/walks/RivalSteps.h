// The wars hub's rival lists ("cl") as the battle and wars walks read them: each row against
// the list the embedded server built.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/data/KTJson.h"
#include "framework/TMUtils.h"
#include "host/services/walks/Walker.h"

class KeltoFightCell;
class KeltoWarsLayer;

namespace kt::walks {

// A rival of the last "cl" list as the embedded server built it.
struct Listed {
    int32_t id = 0;
    std::string name;
    int32_t level = 0;
    int32_t rank = 0;
    std::vector<int32_t> heroes;
};

std::vector<Listed> builtList(Walker& w);

// The hero faces of a list row, in the order they stand.
std::vector<int32_t> facesOf(engine::Node* row);
std::string joined(const std::vector<int32_t>& ids);

// Every row of the list against the last "cl" the server built: the player it fights, its
// name, level, rank line and hero faces.
template <class Cell>
void expectRows(Walker& w, const std::vector<Cell*>& rows, const std::string& what, const char* rankFormat) {
    const std::vector<Listed> listed = builtList(w);
    w.expect(what + ": the rows", static_cast<int64_t>(rows.size()), static_cast<int64_t>(listed.size()));
    for (size_t i = 0; i < rows.size() && i < listed.size(); ++i) {
        const std::string row = what + " row " + std::to_string(i + 1);
        // The player a challenge from the row fights.
        w.expect(row + "'s player", rows[i]->record.id, listed[i].id);
        w.expectShows(Walker::byName(rows[i], "name"), row + "'s name", listed[i].name);
        w.expectShows(Walker::byName(rows[i], "level"), row + "'s level", TMFormat("Lv: %i", listed[i].level));
        w.expectShows(Walker::byName(rows[i], "rank"), row + "'s rank", TMFormat(rankFormat, listed[i].rank));
        w.expect(row + "'s heroes", joined(facesOf(rows[i])), joined(listed[i].heroes));
        w.expect(row + "'s player, whom its challenge fights", rows[i]->record.id, listed[i].id);
    }
}

// The rows of the hub's rival list, in list order.
std::vector<KeltoFightCell*> rivalRows(KeltoWarsLayer* wars);

}  // namespace kt::walks
