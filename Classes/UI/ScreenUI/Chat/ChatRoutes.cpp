// Reply branches of the chat: the chat push "qr" and the server broadcast "bc". The sent
// line's own reply "qs" is the comment bar's branch (the same handling for both senders).
#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/Chat/ReturnChatData.h"
#include "Classes/UI/ScreenUI/Chat/ReturnPushMessage.h"
#include "Classes/net/ReturnCommandData.h"

namespace kt::routes {

void installChatRoutes() {
    ReturnCommandData::registerBranch("qr", [](const KTReply& r) {
        if (r.status == 0) ReturnChatData::shared()->returnServersPushSuccess(r.stream);
        ReturnCommandData::closeWait("qr");
    });
    // A broadcast closes no wait.
    ReturnCommandData::registerBranch("bc", [](const KTReply& r) {
        if (r.status == 0) ReturnPushMessage::shared()->returnPushMessageData(r.stream);
    });
}

}  // namespace kt::routes
