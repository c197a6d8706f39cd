/*
 * Reads a server broadcast by a per-type list of fields and turns it into one line for the
 * marquee. returnPushMessageData stores the type and the fields in message, and mixPushMessage
 * then reads the fields back from there, so the storing must come first. Types 0 and 11 carry
 * their text ready made; types 1 to 9 fill a template.
 */
#include "Classes/UI/ScreenUI/Chat/ReturnPushMessage.h"

#include <vector>

#include "Classes/UI/ScreenUI/Chat/PushMessageLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/net/ReturnCommandData.h"
#include "framework/TMStream.h"
#include "framework/TMTextBound.h"
#include "framework/TMUtils.h"

namespace {

constexpr const char* kBroadcastError = "Server broadcast error";

// The fields of each type after the dropped int: 's' a string, 'i' an int. Types 10 and
// those without a row have no template.
const char* fieldsOf(int type) {
    // Each letter causes one read, in order: "sii" for type 5 takes a string and then two ints. A
    // type without a row reads no further fields.
    switch (type) {
    case 0:
    case 11: return "s";
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
    case 8:
    case 9: return "si";
    case 5: return "sii";
    case 7: return "ssi";
    case 10: return "ssss";
    default: return "";
    }
}

// Template arguments are all text, so a number is written out in decimal while a string passes
// unchanged.
std::string text(const Json::Value& v) { return v.isString() ? v.asString() : TMFormat("%i", kt::json::toInt(v)); }

}  // namespace

bool ReturnPushMessage::returnPushMessageData(TMInputStream* s) {
    if (!s) return false;
    const int type = s->readInt();
    s->readInt();
    Json::Value data(Json::arrayValue);
    for (const char* f = fieldsOf(type); *f; ++f) {
        if (*f == 's') data.append(kt::text::bounded(s->readString()));
        else data.append(s->readInt());
    }
    // Checked before message is replaced, so a broadcast that was cut short leaves the previous
    // one in place.
    if (s->isOverrun()) return false;
    message = Json::Value(Json::objectValue);
    message["type"] = type;
    message["data"] = data;
    const std::string line = mixPushMessage(type);
    // For a templated type an empty line means nothing could be composed, so the error toast is
    // shown. Types 0 and 11 are exempt, because their own text may be empty.
    if (line.empty() && type != 0 && type != 11) {
        ReturnCommandData::toastText(kBroadcastError);
        return true;
    }
    PushMessageLayer* marquee = PushMessageLayer::existing();
    // The line is handed over only to a marquee that exists and has a parent; otherwise it is
    // dropped, though message keeps its fields.
    if (marquee && marquee->getParent()) marquee->serverPushMessage(line.c_str(), type);
    return true;
}

std::string ReturnPushMessage::mixPushMessage(int type) const {
    const Json::Value& data = kt::json::member(message, "data");
    if (type == 0 || type == 11) return text(kt::json::element(data, 0));
    if (type < 1 || type > 9) return std::string();
    const Json::Value templates = PushMessageLayer::getRadioJson(1);
    // The template array counts from 0 while types count from 1: type 1 uses row 0 and type 9 row
    // 8.
    const Json::Value& templ = kt::json::element(templates, type - 1);
    if (!templ.isString()) return std::string();
    const std::string format = templ.asString();
    // Every argument goes in as text; the template comes from a data file, so only the
    // safe formatter reads it.
    std::vector<TMFormatArg> args;
    args.emplace_back(text(kt::json::element(data, 0)));
    const int id = kt::json::toInt(kt::json::element(data, 1));
    KTStatic* st = KTStatic::shared();
    switch (type) {
    case 3:
    case 4: {
        // Types 3 and 4 send only an id, so the star and the name are looked up under the matching
        // kind. The template gets three arguments: the sent string, the star and the name.
        const int kind = type == 3 ? 2 : 4;
        args.emplace_back(TMFormat("%i", st->getCardJsonByInt(kind, id, "star")));
        args.emplace_back(st->getCardJsonByString(kind, id, "name"));
        break;
    }
    case 5:
        args.emplace_back(KTStatic::getBoxTypeStr(id));
        args.emplace_back(text(kt::json::element(data, 2)));
        break;
    case 7:
        args.emplace_back(text(kt::json::element(data, 1)));
        args.emplace_back(text(kt::json::element(data, 2)));
        break;
    // Types 1, 2, 6, 8 and 9 end here with two arguments, the string and the number as read.
    default: args.emplace_back(text(kt::json::element(data, 1))); break;
    }
    return TMSafeFormat(format, args);
}
