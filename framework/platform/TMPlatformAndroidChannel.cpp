/*
 * Serves many distribution channels with one class, whose behaviour is chosen by a table row and
 * not by subclasses. A row gives the name mark, the source and prefix of the user id, the version
 * parameter, the way to start and to buy, and flags for the exceptions. The methods read the row,
 * send a bridge command where it allows one and report to the delegate if there is one. To change
 * one channel, change its row; an edit in a method touches every channel that shares the path.
 */
#include "framework/platform/TMPlatformAndroidChannel.h"

#include <algorithm>

#include "engine/Log.h"
#include "framework/TMUtils.h"
#include "framework/platform/TMJavaBridge.h"
#include "framework/platform/TMPlatformGame.h"
#include "framework/platform/TMStatistic.h"

namespace {

using Start = TMChannelStart;
using Buy = TMChannelPurchase;
// Stored: getUserID answers with the prefixed account id from the last setUserId, and is empty
// before it.
constexpr TMChannelUserId S = TMChannelUserId::Stored;
// Device: getUserID builds the id from the prefix and the device id at each call, whatever
// setUserId was given.
constexpr TMChannelUserId D = TMChannelUserId::Device;

// One row a channel, by type. Channels 21 and 22 share their user prefix.
constexpr TMChannelRow kRows[] = {
    {13, "C13", S, "ANDC13_", "C13LatestVersion", Start::WaitForJava, Buy::SendAndReport,
     kChannelForegroundCommand | kChannelFeedbackWithoutText},
    {14, "C14", D, "ANDC14_", "C14LatestVersion", Start::ReportOnly, Buy::SendAndReport,
     kChannelForegroundCommand | kChannelFeedbackWithoutText | kChannelMessengerPay},
    {15, "C15", S, "ANDC15_", "C15LatestVersion", Start::SendAndReport, Buy::SendOnly, kChannelRoleInfoSevenFields},
    {16, "C16", S, "ANDC16_", "C16LatestVersion", Start::WaitForJava, Buy::SendAndReport, 0},
    {17, "C17", S, "ANDC17_", "C17LatestVersion", Start::WaitForJava, Buy::SendAndReport, 0},
    {18, "C18", S, "ANDC18_", "C18LatestVersion", Start::AsQX, Buy::SendOnly, 0},
    {19, "C19", S, "ANDC19_", "C19LatestVersion", Start::AsQX, Buy::SendAndReport, 0},
    {20, "C20", S, "ANDC20_", "C20LatestVersion", Start::WaitForJava, Buy::SendAndReport, 0},
    {21, "C21", D, "ANDC21_", "C21LatestVersion", Start::AsQX, Buy::SendAndReport, kChannelKeepsAccountId},
    {22, "C22", S, "ANDC21_", "C22LatestVersion", Start::AsQX, Buy::SendAndReport, kChannelSdkId},
    {23, "C23", S, "ANDC23_", "C23LatestVersion", Start::AsQX, Buy::SendAndReport, kChannelRoleInfoFourFields},
    {24, "C24", D, "ANDC24_", nullptr, Start::AsQX, Buy::SendAndReport,
     kChannelMessengerPay | kChannelWalletPay | kChannelNoSocial | kChannelLogsUserId},
    {25, "C25", S, "ANDC25_", "C25LatestVersion", Start::SendAndReport, Buy::SendAndReport,
     kChannelRoleInfoSevenFields},
    {26, "C26", S, "ANDC26_", "C26LatestVersion", Start::WaitForJava, Buy::SendAndReport, 0},
    {27, "C27", D, "ANDC27_", "C27LatestVersion", Start::ReportOnly, Buy::SendAndReport, kChannelMessengerPay},
    {28, "C28", S, "ANDC28_", "C28LatestVersion", Start::SendAndReport, Buy::SendAndReport, 0},
    {29, "C29", S, "ANDC29_", "C29LatestVersion", Start::AsQX, Buy::SendAndReport, 0},
    {30, "C30", S, "ANDC30_", "C30LatestVersion", Start::WaitForJava, Buy::SendAndReport, 0},
    {31, "C31", S, "ANDC31_", "C31LatestVersion", Start::SendAndReport, Buy::SendAndReport,
     kChannelLoginOnUserId | kChannelRoleInfoFourFields},
    {32, "C32", S, "ANDC32_", "C32LatestVersion", Start::SendAndReport, Buy::SendAndReport, 0},
    {33, "C33", S, "ANDC33_", "C33LatestVersion", Start::SendAndReport, Buy::SendOnly, 0},
    {34, "C34", S, "ANDC34_", "C34LatestVersion", Start::SendAndReport, Buy::SendAndReport, 0},
    {35, "C35", S, "ANDC35_", "C35LatestVersion", Start::AsQX, Buy::SendOnly, 0},
    {36, "C36", S, "ANDC36_", "C36LatestVersion", Start::AsQX, Buy::SendOnly, kChannelRoleInfoFourFields},
    {37, "C37", S, "ANDC37_", "C37LatestVersion", Start::AsQX, Buy::SendOnly, 0},
    {38, "C38", S, "ANDC38_", "C38LatestVersion", Start::AsQX, Buy::SendOnly, 0},
    {39, "C39", D, "ANDC39_", "C39LatestVersion", Start::AsQX, Buy::SendAndReport,
     kChannelMessengerPay | kChannelLogsUserId},
    {40, "C40", S, "ANDC40_", "C40LatestVersion", Start::SendAndReport, Buy::SendAndReport, 0},
    {41, "C41", S, "ANDC41_", "C41LatestVersion", Start::WaitForJava, Buy::SendAndReport, 0},
    {42, "C42", S, "ANDC42_", "C42LatestVersion", Start::WaitForJava, Buy::None, kChannelElevenFieldPurchase},
};

}  // namespace

// The table has static storage, so the span and the row pointers from rowOf stay valid for the
// whole run.
std::span<const TMChannelRow> TMPlatformAndroidChannel::rows() { return kRows; }

// Null for a type without a row, such as 12 and 43, which belong to TMPlatformAndroid and
// TMPlatformAndroidQX.
const TMChannelRow* TMPlatformAndroidChannel::rowOf(TMPlatformType type) {
    const auto* it = std::find_if(std::begin(kRows), std::end(kRows), [&](const auto& r) { return r.type == type; });
    return it == std::end(kRows) ? nullptr : it;
}

// Null when the type has no row. The object is autoreleased, so a caller that wants to keep it
// must retain it.
TMPlatformAndroidChannel* TMPlatformAndroidChannel::create(TMPlatformType type) {
    const TMChannelRow* row = rowOf(type);
    if (!row) return nullptr;
    auto* p = new TMPlatformAndroidChannel(*row);
    p->init();
    p->autorelease();
    return p;
}

bool TMPlatformAndroidChannel::init() {
    // platformName is a plain pointer into name_, so the text has to live in the object and the
    // pointer must be taken again after any change to name_. Mark "C13" gives "AndroidC13".
    name_ = std::string("Android") + row_.mark;
    platformName = name_.c_str();
    setIsInited(false);
    versionChecked = false;
    userId_.clear();
    sdkId_.clear();
    return true;
}

// Channel 21 is a device channel that also keeps its account id in userId_, yet this still answers
// "ANDC21_" and the device id.
std::string TMPlatformAndroidChannel::getUserID() {
    if (row_.userId == TMChannelUserId::Stored) return userId_;
    const std::string id = row_.userPrefix + TMGetDeviceIDLegally();
    // The device id itself is never logged.
    if (has(kChannelLogsUserId)) engine::log("TMPlatformAndroid%s::getUserID = %s(device)", row_.mark, row_.userPrefix);
    return id;
}

// Whether the start is sent and whether the delegate hears at once both depend on the row. The
// delegate's onPlatformInited is what lets a caller go on, so each path either reports now or
// leaves the report to a later moment.
void TMPlatformAndroidChannel::setAppIdAndKey(const std::string& appId, const std::string& appKey) {
    TMPlatformDelegate* d = getPlatformDelegate();
    switch (row_.start) {
    // Both modes act alike here: the first call sends the start and reports nothing, and the flag
    // is left for the SDK's own success. Until it is set, a further call sends the start again.
    case TMChannelStart::WaitForJava:
    case TMChannelStart::AsQX:
        if (getIsInited()) {
            if (d) d->onPlatformInited();
        } else {
            cpCallJavaSimple("PlatformSetAppIdAndKey", TMBridgeJoin({appId, appKey}));
        }
        return;
    // The start is sent once and the flag is set without waiting for the outcome; a second call
    // skips the command and only reports.
    case TMChannelStart::SendAndReport:
        if (!getIsInited()) {
            cpCallJavaSimple("PlatformSetAppIdAndKey", TMBridgeJoin({appId, appKey}));
            setIsInited(true);
        }
        break;
    // No start is sent and the flag is left alone; the delegate hears at once.
    case TMChannelStart::ReportOnly: break;
    }
    if (d) d->onPlatformInited();
}

// Channel 13 compares with its own parameter "C13LatestVersion". Channel 24 has none and falls
// back to "curVersion", as the QX channel does.
void TMPlatformAndroidChannel::updateVersion() {
    reportVersionAgainst(row_.versionParameter
                             ? std::string(TMStatistic::shared()->getConfigParam(row_.versionParameter))
                             : TMPlatformGame::current()->onlineConfigText("curVersion"));
}

// Channels 13 and 14 send the command with an empty argument, so the player's text is dropped for
// them.
void TMPlatformAndroidChannel::feedback(const std::string& text) {
    cpCallJavaSimple("PlatformFeedback", has(kChannelFeedbackWithoutText) ? std::string() : text);
}

// Opens the account page, except on channel 24, where it does nothing.
void TMPlatformAndroidChannel::social() {
    if (!has(kChannelNoSocial)) accountManagement();
}

// The four purchase methods share this report. It follows the sending of the command and says
// nothing about payment.
void TMPlatformAndroidChannel::reportPurchase() {
    if (TMPlatformDelegate* d = getPlatformDelegate()) d->onPlatformBuyGoodSuccess("", "", "", nullptr);
}

void TMPlatformAndroidChannel::buyGood(const std::string& name, const std::string& id, const std::string& info,
                                       unsigned int count, unsigned int price, const std::string& a,
                                       const std::string& b, const std::string& c, const std::string& d,
                                       const std::string& e) {
    // Channel 42 stops here without a command or a report; its purchases go through
    // buyGoodWithElevenFields.
    if (row_.purchase == TMChannelPurchase::None) return;
    // Numbers travel as decimal text: count 2 and price 30 become the fields "2" and "30", fourth
    // and fifth of ten.
    cpCallJavaSimple("PlatformBuyGood",
                     TMBridgeJoin({name, id, info, std::to_string(count), std::to_string(price), a, b, c, d, e}));
    // For the send-only channels, such as 15 and 18, the delegate hears nothing from this call.
    if (row_.purchase == TMChannelPurchase::SendAndReport) reportPurchase();
}

// Works on channels 14, 24, 27 and 39 and is silent elsewhere. The first four parameters are not
// sent; the fifth to eighth become fields one to four.
void TMPlatformAndroidChannel::buyGoodWithMessengerPay(const std::string&, const std::string&, unsigned int,
                                                       unsigned int, const std::string& fifth, const std::string& sixth,
                                                       int seventh, const std::string& eighth) {
    if (!has(kChannelMessengerPay)) return;
    cpCallJavaSimple("PlatformBuyGoodWithMessengerPay", TMBridgeJoin({fifth, sixth, std::to_string(seventh), eighth}));
    reportPurchase();
}

// Only channel 24 has this. The order goes as the whole argument, not through TMBridgeJoin, so any
// "###" in it reaches Java unchanged.
void TMPlatformAndroidChannel::buyGoodWithWalletPay(const std::string& order) {
    if (!has(kChannelWalletPay)) return;
    cpCallJavaSimple("buyGoodWithWalletPay", order);
    reportPurchase();
}

// Uses the same command name as buyGood but with eleven fields, so the Java side of channel 42 has
// to expect that count. It reports although the row's purchase mode is None, because that mode
// governs buyGood alone.
void TMPlatformAndroidChannel::buyGoodWithElevenFields(const std::array<std::string, 11>& f) {
    if (!has(kChannelElevenFieldPurchase)) return;
    cpCallJavaSimple("PlatformBuyGood",
                     TMBridgeJoin({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10]}));
    reportPurchase();
}

void TMPlatformAndroidChannel::onEnterForeground() {
    if (has(kChannelForegroundCommand)) cpCallJavaSimple("PlatformEnterForeground", "");
}

// The ids are stored before the login report, so a delegate that asks for the user id inside
// onPlatformLoginSuccess gets the new one. On channel 22, account "42" gives the user id
// "ANDC21_42" and the SDK id "42". Channel 31 is the one that reports a login from here.
void TMPlatformAndroidChannel::setUserId(const std::string& accountId) {
    if (row_.userId == TMChannelUserId::Stored || has(kChannelKeepsAccountId)) userId_ = row_.userPrefix + accountId;
    if (has(kChannelSdkId)) sdkId_ = accountId;
    if (has(kChannelLoginOnUserId)) {
        if (TMPlatformDelegate* d = getPlatformDelegate()) d->onPlatformLoginSuccess(TMPlatformLoginResultSuccess);
    }
}

void TMPlatformAndroidChannel::setRoleInfo(const std::string& a, const std::string& b, const std::string& c,
                                           const std::string& d, int e, int f, int g) {
    // The four-field form, for channels 23, 31 and 36, leaves out the three numbers. Channels 15
    // and 25 send all seven, and the rest send nothing. A row with both flags would take the
    // four-field form.
    if (has(kChannelRoleInfoFourFields)) {
        cpCallJavaSimple("setRoleInfo", TMBridgeJoin({a, b, c, d}));
    } else if (has(kChannelRoleInfoSevenFields)) {
        cpCallJavaSimple("setRoleInfo",
                         TMBridgeJoin({a, b, c, d, std::to_string(e), std::to_string(f), std::to_string(g)}));
    }
}
