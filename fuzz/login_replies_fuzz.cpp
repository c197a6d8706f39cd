// The login services' replies as HTTP hands them over: every token check's reply read
// with its error member and the members its check stores, and the account service's
// number. An accepted reply always carries its error member as 0.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Classes/UI/Login/LoginReplies.h"
#include "fuzz/FuzzKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body = kt::fuzz::text(data, size);
    static const char* const kErrorMembers[] = {"error_code", "ecode", "code"};
    static const char* const kMembers[] = {"id",       "guid",         "ucid",   "uid",   "accountId",  "sdkuserid",
                                           "username", "access_token", "userid", "sdkid", "refer_type", "refer_name"};
    for (const char* error : kErrorMembers) {
        Json::Value reply;
        if (kt::login::verificationAccepted(body.data(), body.size(), error, reply)) {
            int64_t code = -1;
            if (!reply.isMember(error) || !kt::login::intMember(reply, error, code) || code != 0) std::abort();
        }
        static const Json::Value kNone;
        const Json::Value& read = reply;
        const Json::Value& data = read.isObject() ? read["data"] : kNone;
        for (const Json::Value* object : {&read, &data}) {
            for (const char* name : kMembers) {
                std::string text;
                int64_t number = 0;
                kt::login::textMember(*object, name, text);
                kt::login::intMember(*object, name, number);
            }
        }
    }
    const int answer = kt::login::accountAnswer(body.data(), body.size());
    if (answer < -1 || answer > 999999999) std::abort();
    return 0;
}
