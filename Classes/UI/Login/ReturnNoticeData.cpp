/*
 * Decodes the server's notice list from a stream into JSON and swaps it in only when the whole
 * list could be read.
 */
#include "Classes/UI/Login/ReturnNoticeData.h"

#include "engine/Log.h"
#include "framework/TMStream.h"

namespace {

// The fewest bytes a notice and a link take on the wire: their ints and empty strings.
constexpr unsigned kNoticeBytes = 6 * 4;
// A link is an int, its type and two strings, 4 * 4 = 16 bytes at least; a notice has four ints,
// counting its link count, and two strings, 24.
constexpr unsigned kLinkBytes = 4 * 4;

}  // namespace

bool ReturnNoticeData::returnNoitceData(TMInputStream* s) {
    if (!s) return false;
    Json::Value list(Json::arrayValue);
    const unsigned count = s->readCount(kNoticeBytes);
    for (unsigned i = 0; i < count && !s->isOverrun(); ++i) {
        Json::Value notice(Json::objectValue);
        s->readInt();  // the server's own number: the position serves as the id
        notice["id"] = i;
        notice["start"] = s->readInt();
        notice["end"] = s->readInt();
        notice["title"] = s->readString();
        notice["content"] = s->readString();
        Json::Value links(Json::arrayValue);
        const unsigned linkCount = s->readCount(kLinkBytes);
        for (unsigned k = 0; k < linkCount && !s->isOverrun(); ++k) {
            Json::Value link(Json::objectValue);
            // Unused, but it must be read to bring the stream to the name.
            s->readInt();
            link["name"] = s->readString();
            link["type"] = s->readInt();
            link["addr"] = s->readString();
            links.append(link);
        }
        notice["links"] = links;
        list.append(notice);
    }
    // Also catches an overrun within the last notice. A count of 0 is no failure: it replaces the
    // old list with an empty one.
    if (s->isOverrun()) {
        engine::log("notice: the list was cut short, the previous one stays");
        return false;
    }
    notices_ = list;
    engine::log("notice: %s", notices_.toStyledString().c_str());
    return true;
}
