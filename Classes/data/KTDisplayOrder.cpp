/*
 * Groups list entries by class and puts each group in display order. Both public functions turn
 * their entries into plain rows and hand them to groupRows, which sorts once and cuts the result
 * where the class changes. The groups hold the caller's own pointers, so the entries must outlive
 * them.
 */
#include "Classes/data/KTDisplayOrder.h"

#include <algorithm>
#include <cstdint>

#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"

namespace kt::display {

// On false, key and tie are left as they were.
bool keysOf(int kind, const char*& key, const char*& tie) {
    switch (kind) {
    case 0:
    case 1:
    case 4:
    case 33:
    case 100:
        key = "props_index";
        tie = "props_id";
        return true;
    case 2:
        key = "card_index";
        tie = "card_id";
        return true;
    case 9:
        key = "gem_level";
        tie = "gem_index";
        return true;
    default: return false;
    }
}

namespace {

struct Row {
    int klass;
    uint64_t rank;
    int tie;
    const Json::Value* entry;
};

std::vector<std::vector<const Json::Value*>> groupRows(std::vector<Row>& rows, bool highFirst) {
    std::stable_sort(rows.begin(), rows.end(), [highFirst](const Row& a, const Row& b) {
        // highFirst turns round only the order of the classes; within a class the lower rank, then
        // the lower tie, still comes first.
        if (a.klass != b.klass) return highFirst ? a.klass > b.klass : a.klass < b.klass;
        return a.rank != b.rank ? a.rank < b.rank : a.tie < b.tie;
    });
    std::vector<std::vector<const Json::Value*>> groups;
    for (size_t at = 0; at < rows.size();) {
        std::vector<const Json::Value*>& g = groups.emplace_back();
        const int klass = rows[at].klass;
        // The first pass always matches, since klass was read from this row, so no group is empty
        // and the outer loop moves on. Sorted classes 5, 5, 3 give groups of two and one; no rows
        // give no groups.
        for (; at < rows.size() && rows[at].klass == klass; ++at) g.push_back(rows[at].entry);
    }
    return groups;
}

}  // namespace

std::vector<std::vector<const Json::Value*>> groupInDisplayOrder(int kind, const std::vector<Classed>& entries,
                                                                 bool highFirst) {
    const char* key = nullptr;
    const char* tie = nullptr;
    const bool ordered = keysOf(kind, key, tie);
    std::vector<Row> rows;
    rows.reserve(entries.size());
    for (const Classed& c : entries) {
        // For a kind that is not sorted, rank and tie stay 0, so only the class is compared and
        // the stable sort keeps the given order.
        Row& r = rows.emplace_back(Row{c.klass, 0, 0, c.entry});
        if (ordered) {
            r.rank = ReturnBaseData::displayRank(kt::json::intAt(*c.entry, key));
            r.tie = kt::json::intAt(*c.entry, tie);
        }
    }
    return groupRows(rows, highFirst);
}

std::vector<std::vector<const Json::Value*>> groupKeyedInDisplayOrder(const std::vector<Keyed>& entries,
                                                                      bool highFirst) {
    std::vector<Row> rows;
    rows.reserve(entries.size());
    for (const Keyed& k : entries) rows.push_back(Row{k.klass, ReturnBaseData::displayRank(k.key), k.tie, k.entry});
    return groupRows(rows, highFirst);
}

}  // namespace kt::display
