// The login services' replies as HTTP hands them over: every token check's answer through
// its own row (the error member, then the row's store of the user id and login state),
// the readers each row uses, and the account service's number. Nothing an answer holds
// may throw; an accepted reply always carries its error member as 0.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Classes/UI/Login/LoginReplies.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "fuzz/FuzzKit.h"
#include "host/JavaSide.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = kt::fuzz::setUpEngine();
    (void)ready;
    // The kyAuth row writes into the root layer.
    GameLayer::instance();
    const std::string body = kt::fuzz::text(data, size);
    for (int row = 0; row < kt::login::verificationCount(); ++row)
        kt::login::acceptVerification(row, body.data(), body.size());
    static const char* const kErrorMembers[] = {"error_code", "ecode", "code"};
    static const char* const kMembers[] = {"id",       "guid",         "ucid",   "uid",   "accountId",  "sdkuserid",
                                           "username", "access_token", "userid", "sdkid", "refer_type", "refer_name"};
    for (const char* error : kErrorMembers) {
        Json::Value reply;
        if (kt::login::verificationAccepted(body.data(), body.size(), error, reply)) {
            int64_t code = -1;
            if (!reply.isMember(error) || !kt::login::intMember(reply, error, code) || code != 0) std::abort();
        }
        const Json::Value& inner = kt::login::objectMember(reply, "data");
        const Json::Value& read = reply;
        for (const Json::Value* object : {&read, &inner}) {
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
    // The channel's calls are recorded; one input's must not pile up into the next.
    host::JavaSide::shared()->clearCalls();
    kt::fuzz::endInput();
    return 0;
}
