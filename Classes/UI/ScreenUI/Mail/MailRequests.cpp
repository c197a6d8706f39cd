// Request builders of the message box: each records the message it names, by its index in
// the mail model's lists, for the reply.
#include "Classes/UI/ScreenUI/Mail/ReturnMessageData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/net/KTServerProtocol.h"
#include "framework/TMStream.h"

namespace {

int normalMessageId(int index) {
    ReturnMessageData* mail = ReturnMessageData::shared();
    mail->selectedIndex = index;
    return kt::json::intAt(kt::json::element(mail->normalMessages, index), "id");
}

}  // namespace

void KTServerProtocol::sendProtocol_messageFightPlayBack(int messageIndex) {
    GameLayer::instance()->battleMode = 15;
    ReturnMessageData* mail = ReturnMessageData::shared();
    mail->selectedIndex = messageIndex;
    const int id = kt::json::intAt(kt::json::element(mail->fightMessages, messageIndex), "id");
    KTRequest("mr").putInt(id).send();
}

void KTServerProtocol::sendProtocol_ms(int box) {
    ReturnMessageData::shared()->readAllType = box;
    KTRequest("ms").putInt(box).send();
}

void KTServerProtocol::sendProtocol_md(int messageIndex) {
    KTRequest("md").putInt(normalMessageId(messageIndex)).send();
}

void KTServerProtocol::sendProtocol_messageFetchAttachment(int messageIndex) {
    KTRequest("mi").putInt(normalMessageId(messageIndex)).send();
}
