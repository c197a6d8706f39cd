// Reply branches of the mailbox ("ml", "m0", "ms", "md", "mi"; the replay "mr" is the
// battle player's). A branch reads only on status 0 and closes its code's wait on every
// status; a reply cut short changes nothing and posts nothing.
#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/Mail/KTMessageLayer.h"
#include "Classes/UI/ScreenUI/Mail/ReturnMessageData.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/net/ReturnCommandData.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"

namespace kt::routes {
namespace {

ReturnMessageData* mail() { return ReturnMessageData::shared(); }
void post(int id) { TMMessageManager::shared()->postMessage(id); }

bool boxOpen(ScreenUI* hub) {
    for (engine::Node* child : hub->getChildren())
        if (dynamic_cast<KTMessageLayer*>(child)) return true;
    return false;
}

void onSuccess(const char* code, void (*then)(const KTReply&)) {
    ReturnCommandData::registerBranch(code, [code, then](const KTReply& r) {
        if (r.status == 0) then(r);
        ReturnCommandData::closeWait(code);
    });
}

}  // namespace

void installMailRoutes() {
    onSuccess("ml", [](const KTReply& r) {
        if (!mail()->returnMessageData(r.stream)) return;
        // A mailbox opens the message box, unless one is open already; the arena tab's team
        // invitations follow.
        ScreenUI* hub = ScreenUI::existing();
        if (hub && boxOpen(hub)) return;
        if (hub) hub->addScreenUiChild(KTMessageLayer::create());
        KTServerProtocol::sendProtocol_yj();
    });
    onSuccess("m0", [](const KTReply& r) {
        mail()->receiveNewMessage(r.stream);
        post(kt::msg::kMailArrived);
    });
    onSuccess("ms", [](const KTReply&) {
        const int box = mail()->readAllType;
        if (box == 0 || box == 100 || box == 102) mail()->readAllFightMessage();
        else mail()->readAllNormalMessage();
        post(kt::msg::kMailRead);
    });
    onSuccess("md", [](const KTReply&) {
        mail()->removeMessage();
        post(kt::msg::kMailDeleted);
    });
    onSuccess("mi", [](const KTReply& r) {
        // A bundle cut anywhere takes nothing: the mail keeps its attachment for another try.
        if (!ReturnMessageData::readRewardBundle(r.stream, true)) return;
        mail()->markAttachmentTaken();
        post(kt::msg::kMailAttachmentTaken);
    });
}

}  // namespace kt::routes
