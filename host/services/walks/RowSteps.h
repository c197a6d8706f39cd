// A list the client keeps, row by row against the rows of an answer as the server built it.
#pragma once

#include <json/json.h>

#include <initializer_list>
#include <string>

#include "host/services/walks/Walker.h"

namespace kt::walks {

// One field of a row: the key the client keeps it under, and whether it is a text.
struct RowField {
    const char* key;
    bool text = false;
};

// `b` read at a count, then each row: `spare` ints the client passes over, then the fields in
// order. `held`: the client's rows (an array of objects). Each compared through the one check.
void expectRowsAsBuilt(Walker& w, const std::string& what, const Json::Value& held, Built& b, int spare,
                       std::initializer_list<RowField> fields);

}  // namespace kt::walks
