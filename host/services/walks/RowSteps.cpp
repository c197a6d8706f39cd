/*
 * Reads a row count from the server's answer and then walks both lists together, comparing each
 * named field with the next value of the answer.
 */
#include "host/services/walks/RowSteps.h"

#include "Classes/data/KTJson.h"

namespace kt::walks {

void expectRowsAsBuilt(Walker& w, const std::string& what, const Json::Value& held, Built& b, int spare,
                       std::initializer_list<RowField> fields) {
    const int n = b.i32();
    w.expect(what + ": the rows", kt::json::size(held), n);
    for (int i = 0; i < n && i < kt::json::size(held) && b.ok(); ++i) {
        const Json::Value& row = kt::json::element(held, i);
        // The spare ints come before the fields of each row, so skipping them keeps each later
        // read on its own field.
        b.skip(spare);
        for (const RowField& f : fields) {
            const std::string which = what + ": row " + std::to_string(i + 1) + " " + f.key;
            if (f.text) {
                w.expect(which, kt::json::stringAt(row, f.key), b.str());
            } else {
                w.expect(which, kt::json::intAt(row, f.key), b.i32());
            }
        }
    }
}

}  // namespace kt::walks
