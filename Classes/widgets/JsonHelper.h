// One operation on JSON arrays that screens holding lists of lists share.
#pragma once

#include <json/json.h>

class JsonHelper {
public:
    JsonHelper() = delete;

    // Among the first n elements, the first whose own size (elements or members) is k is
    // taken out: the later ones of the n move down one place and element n - 1 is left
    // empty, so the array keeps its length. No such element, n of 0 or less, or a value
    // that is no array: nothing changes. n beyond the array counts as its length.
    static void subJsonWithSize(Json::Value& array, int n, int k);
};
