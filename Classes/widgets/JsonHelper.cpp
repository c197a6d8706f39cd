/*
 * Takes the first element of a given size out of the leading part of a JSON array, in place, by
 * shifting its followers down.
 */
#include "Classes/widgets/JsonHelper.h"

#include "Classes/data/KTJson.h"

void JsonHelper::subJsonWithSize(Json::Value& array, int n, int k) {
    if (!array.isArray() || n <= 0) return;
    if (n > static_cast<int>(array.size())) n = static_cast<int>(array.size());
    int found = -1;
    for (int i = 0; i < n && found < 0; ++i) {
        if (kt::json::size(array[i]) == k) found = i;
    }
    if (found < 0) return;
    for (int j = found; j < n - 1; ++j) array[j] = array[j + 1];
    // The vacated slot keeps its kind: an array becomes [], an object {}, anything else null.
    Json::Value& last = array[n - 1];
    if (last.isArray()) {
        last = Json::Value(Json::arrayValue);
    } else if (last.isObject()) {
        last = Json::Value(Json::objectValue);
    } else {
        last = Json::Value();
    }
}
