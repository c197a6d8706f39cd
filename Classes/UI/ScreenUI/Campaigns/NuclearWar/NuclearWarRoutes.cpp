// Reply branches of the nuclear-war campaign ("3a"-"3g") and of the comment sent from its
// bar ("qs"). The model's readers post the screens' messages; a campaign that has moved on
// (306 on a fight or a purchase of fights) sends the player home; every branch closes its
// own wait.
#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/ReturnNuclearWarData.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/net/ReturnCommandData.h"

namespace kt::routes {
namespace {

constexpr int kCampaignMovedOn = 306;
constexpr int kCampaignMovedOnTip = 51022;
constexpr int kCommentRefused = 400;
constexpr int kCommentRefusedTip = 50588;

ReturnNuclearWarData* model() { return ReturnNuclearWarData::shared(); }

void goHomeOn306(const KTReply& r) {
    if (r.status != kCampaignMovedOn) return;
    if (ScreenUI* hub = ScreenUI::existing()) hub->villageButtDown(false);
    ReturnCommandData::toastTip(kCampaignMovedOnTip);
}

void base(const KTReply& r) {
    if (r.status == 0) model()->returnNuclearWarBaseData(r.stream);
    ReturnCommandData::closeWait("3a");
}

void fight(const KTReply& r) {
    if (r.status == 0) model()->returnNuclearWarsData(r.stream);
    goHomeOn306(r);
    ReturnCommandData::closeWait("3b");
}

void buyFight(const KTReply& r) {
    if (r.status == 0) model()->returnBuyTimesData(r.stream);
    goHomeOn306(r);
    ReturnCommandData::closeWait("3c");
}

void buyItem(const KTReply& r) {
    if (r.status == 0) model()->returnBuyItemData(r.stream);
    ReturnCommandData::closeWait("3d");
}

void shop(const KTReply& r) {
    if (r.status == 0) model()->returnShopData(r.stream);
    ReturnCommandData::closeWait("3f");
}

void buyBack(const KTReply& r) {
    if (r.status == 0) model()->returnBuyLoseTimesData(r.stream);
    goHomeOn306(r);
    ReturnCommandData::closeWait("3g");
}

void comment(const KTReply& r) {
    if (r.status == kCommentRefused) ReturnCommandData::toastTip(kCommentRefusedTip);
    ReturnCommandData::closeWait("qs");
}

}  // namespace

void installNuclearWarRoutes() {
    ReturnCommandData::registerBranch("3a", base);
    ReturnCommandData::registerBranch("3b", fight);
    ReturnCommandData::registerBranch("3c", buyFight);
    ReturnCommandData::registerBranch("3d", buyItem);
    ReturnCommandData::registerBranch("3f", shop);
    ReturnCommandData::registerBranch("3g", buyBack);
    ReturnCommandData::registerBranch("qs", comment);
}

}  // namespace kt::routes
