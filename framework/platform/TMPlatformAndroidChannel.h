// The distribution channels of the Android build other than QX. They differ only in a few
// choices (how the user id is made, which online value the version check reads, how the
// SDK start is answered, what a purchase does, and a handful of extras), so each channel
// is one row of a table and one class plays every row. The build never constructs them:
// TMPlatform::shared makes the QX channel.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "framework/platform/TMPlatformAndroid.h"

// How the channel's user id is made.
enum class TMChannelUserId {
    Stored,  // the prefix and the account id given to setUserId
    Device,  // the prefix and the device id, asked at every call; setUserId keeps nothing
};

// What setAppIdAndKey does.
enum class TMChannelStart {
    WaitForJava,    // started: report at once; else send, the Java side's "PlatformInited" sets the flag
    AsQX,           // as the QX channel (a failed start is sent again, never reported as done)
    SendAndReport,  // send once and set the flag; report at once in both cases
    ReportOnly,     // no SDK start: report at once
};

// What buyGood does.
enum class TMChannelPurchase {
    SendAndReport,  // sends the ten fields, then reports success at once
    SendOnly,
    None,
};

// Extras a few channels have, as bits.
enum TMChannelExtra : uint32_t {
    kChannelForegroundCommand = 1u << 0,  // onEnterForeground sends "PlatformEnterForeground"
    kChannelFeedbackWithoutText = 1u << 1,
    kChannelMessengerPay = 1u << 2,
    kChannelWalletPay = 1u << 3,
    kChannelRoleInfoFourFields = 1u << 4,
    kChannelRoleInfoSevenFields = 1u << 5,
    kChannelKeepsAccountId = 1u << 6,  // a device-id channel that also keeps the account id
    kChannelSdkId = 1u << 7,           // setUserId keeps the bare account id as the SDK id
    kChannelLoginOnUserId = 1u << 8,   // setUserId completes the channel login
    kChannelNoSocial = 1u << 9,
    kChannelElevenFieldPurchase = 1u << 10,
    kChannelLogsUserId = 1u << 11,
};

struct TMChannelRow {
    TMPlatformType type;
    const char* mark;  // the platform name is "Android" followed by it
    TMChannelUserId userId;
    const char* userPrefix;
    // The online parameter holding the channel's latest version; null: "curVersion" of the
    // online configuration, as QX.
    const char* versionParameter;
    TMChannelStart start;
    TMChannelPurchase purchase;
    uint32_t extras;
};

class TMPlatformAndroidChannel : public TMPlatformAndroid {
public:
    // Every row, by type (13-42).
    static std::span<const TMChannelRow> rows();
    // Null for a type without a row.
    static const TMChannelRow* rowOf(TMPlatformType type);
    // Autoreleased; null for a type without a row.
    static TMPlatformAndroidChannel* create(TMPlatformType type);

    const TMChannelRow& row() const { return row_; }

    bool init() override;
    TMPlatformType getPlatformType() override { return row_.type; }
    std::string getUserID() override;
    void setAppIdAndKey(const std::string& appId, const std::string& appKey) override;
    void updateVersion() override;
    void feedback(const std::string& text) override;
    void social() override;
    void buyGood(const std::string& name, const std::string& id, const std::string& info, unsigned int count,
                 unsigned int price, const std::string& a, const std::string& b, const std::string& c,
                 const std::string& d, const std::string& e) override;
    // Sends fields 5, 6, 7 and 8, then reports success at once.
    void buyGoodWithMessengerPay(const std::string&, const std::string&, unsigned int, unsigned int,
                                 const std::string& fifth, const std::string& sixth, int seventh,
                                 const std::string& eighth) override;
    void buyGoodWithWalletPay(const std::string& order) override;
    void buyGoodWithElevenFields(const std::array<std::string, 11>& fields) override;
    void onEnterForeground() override;
    void setUserId(const std::string& accountId) override;
    std::string getSDKId() override { return sdkId_; }
    void setRoleInfo(const std::string& a, const std::string& b, const std::string& c, const std::string& d, int e,
                     int f, int g) override;

private:
    explicit TMPlatformAndroidChannel(const TMChannelRow& row) : row_(row) {}
    bool has(uint32_t extra) const { return (row_.extras & extra) != 0; }
    void reportPurchase();

    const TMChannelRow& row_;
    std::string name_;
    std::string userId_;
    std::string sdkId_;
};
