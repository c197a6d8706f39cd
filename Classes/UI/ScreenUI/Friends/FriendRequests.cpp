// Request builders of the friends' actions ("fc"): the friends screen finishes an action
// from what the social model kept when the reply agrees.
#include "Classes/UI/ScreenUI/Friends/ReturnSocialData.h"
#include "Classes/net/KTServerProtocol.h"
#include "framework/TMStream.h"

namespace {

// Sub-commands of "fc".
enum FriendCommand {
    kSendRequest = 0,
    kAddEnemy = 1,
    kAcceptRequest = 2,
    kDeclineRequest = 3,
    kDeleteRequest = 4,
    kDeleteFriend = 5,
    kDeleteEnemy = 6,
    kDefriend = 7,
    kCancelDefriend = 8,
};

void sendFriendCommand(int command, int playerId) { KTRequest("fc").putInt(command).putInt(playerId).send(); }

// The friends screen finishes the action from what it finds here when the reply agrees.
void sendFriendAction(int command, int action, int playerId) {
    ReturnSocialData::shared()->actionType = action;
    sendFriendCommand(command, playerId);
}

}  // namespace

void KTServerProtocol::sendProtocol_fc_sendRequest(int playerId) {
    sendFriendAction(kSendRequest, ReturnSocialData::kRequestSent, playerId);
}

void KTServerProtocol::sendProtocol_fc_addEnemy(int playerId) {
    sendFriendAction(kAddEnemy, ReturnSocialData::kEnemyAdded, playerId);
}

void KTServerProtocol::sendProtocol_fc_acceptRequest(int playerId) {
    sendFriendAction(kAcceptRequest, ReturnSocialData::kRequestAccepted, playerId);
}

void KTServerProtocol::sendProtocol_fc_declineRequest(int playerId) {
    sendFriendAction(kDeclineRequest, ReturnSocialData::kRequestDeclined, playerId);
}

void KTServerProtocol::sendProtocol_fc_deleteRequest(int playerId) {
    sendFriendAction(kDeleteRequest, ReturnSocialData::kRequestDeleted, playerId);
}

void KTServerProtocol::sendProtocol_fc_deleteFriend(int playerId) {
    sendFriendAction(kDeleteFriend, ReturnSocialData::kFriendDeleted, playerId);
}

void KTServerProtocol::sendProtocol_fc_deleteEnemy(int playerId) {
    sendFriendAction(kDeleteEnemy, ReturnSocialData::kEnemyDeleted, playerId);
}

void KTServerProtocol::sendProtocol_fc_defriend(int playerId) {
    sendFriendAction(kDefriend, ReturnSocialData::kBlocked, playerId);
}

// The friends screen records the unblocking itself before it calls this.
void KTServerProtocol::sendProtocol_fc_cancelDefriend(int playerId) { sendFriendCommand(kCancelDefriend, playerId); }
