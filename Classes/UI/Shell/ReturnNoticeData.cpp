#include "Classes/UI/Shell/ReturnNoticeData.h"

#include "engine/Log.h"
#include "framework/TMStream.h"
#include "framework/TMTextBound.h"

namespace {

// The fewest bytes a notice and a link take on the wire: their ints and empty strings.
constexpr unsigned kNoticeBytes = 6 * 4;
constexpr unsigned kLinkBytes = 4 * 4;
// A body is the operators' text with its markup, longer than any player's line but laid
// out the same way.
constexpr size_t kMaxBodyBytes = 16 * kt::text::kMaxShownBytes;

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
        notice["title"] = kt::text::bounded(s->readString());
        notice["content"] = kt::text::bounded(s->readString(), kMaxBodyBytes);
        Json::Value links(Json::arrayValue);
        const unsigned linkCount = s->readCount(kLinkBytes);
        for (unsigned k = 0; k < linkCount && !s->isOverrun(); ++k) {
            Json::Value link(Json::objectValue);
            s->readInt();
            link["name"] = kt::text::bounded(s->readString());
            link["type"] = s->readInt();
            link["addr"] = s->readString();
            links.append(link);
        }
        notice["links"] = links;
        list.append(notice);
    }
    if (s->isOverrun()) {
        engine::log("notice: the list was cut short, the previous one stays");
        return false;
    }
    notices_ = list;
    engine::log("notice: %s", notices_.toStyledString().c_str());
    return true;
}
