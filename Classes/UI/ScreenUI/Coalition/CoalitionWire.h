// The list shapes of the coalition and country-war replies: a list is an int count, then
// its entries; an entry of records starts with an int that nothing reads (its marker),
// a list of plain ids has none. Counts are capped by the bytes left (each entry at least
// minBytes, the marker included); a cap marks the stream overrun, so the reader that
// keeps replies whole refuses it.
#pragma once

#include <json/json.h>

#include <utility>

#include "framework/TMStream.h"

namespace kt::coalition {

// Ints without markers ("heros", "applyFactionId", "cardIndex").
inline Json::Value readIds(TMInputStream* s) {
    Json::Value ids(Json::arrayValue);
    const unsigned n = s->readCount(4);
    for (unsigned i = 0; i < n && !s->isOverrun(); ++i) ids.append(s->readInt());
    return ids;
}

// Records, each read by read(entry, stream) after its marker.
template <class Read>
Json::Value readRecords(TMInputStream* s, unsigned minBytes, Read&& read) {
    Json::Value list(Json::arrayValue);
    const unsigned n = s->readCount(minBytes);
    for (unsigned i = 0; i < n && !s->isOverrun(); ++i) {
        s->readInt();
        Json::Value entry(Json::objectValue);
        read(entry, s);
        list.append(std::move(entry));
    }
    return list;
}

}  // namespace kt::coalition
