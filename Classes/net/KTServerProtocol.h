// Request builders: one static function per request, each writing the request's fields
// into a fresh payload and sending it under its code.
//
// The common form (KTRequest): the user id first (GameLayer::getUserID at the moment of
// the call; the account login "ua" writes 0 in its place), then the fields in order:
//   int      4 bytes, big-endian
//   string   int byte length, then the bytes (UTF-8 as given), no terminator
//   id list  int count, then that many ints
// and last KTServer::sendData(code, payload, wait). A builder of a feature reads
//
//   void KTServerProtocol::sendProtocol_bg(int position, int action) {
//       KTRequest("bg").putInt(position).putInt(action).send();
//   }
//
// Builders validate nothing and keep nothing: the screens check costs and confirmations
// first, and context a reply needs is recorded in the feature's model before the call to
// send. String parameters may be null (sent as the empty string). Main thread only.
#pragma once

#include <json/json.h>

#include <set>
#include <string>

#include "engine/Object.h"

class TMOutputStream;

class KTRequest {
public:
    // The payload begins with the logged-in user id.
    explicit KTRequest(const char* code);
    // The payload begins with `first` instead of the user id ("ua" sends 0).
    KTRequest(const char* code, int first);
    KTRequest(const KTRequest&) = delete;
    KTRequest& operator=(const KTRequest&) = delete;

    KTRequest& putInt(int value);
    KTRequest& putString(const char* text);
    KTRequest& putString(const std::string& text);
    // The non-zero elements of a JSON array, in order (KTStatic::finalJson): count, ints.
    KTRequest& putNonZeroIds(const Json::Value& array);
    // Every element of a JSON array, zeros included: count, ints.
    KTRequest& putAllIds(const Json::Value& array);
    // A set of ints: count, then the elements in ascending order.
    KTRequest& putIdSet(const std::set<int>& ids);

    TMOutputStream* payload() const { return payload_.get(); }
    const std::string& code() const { return code_; }

    // KTServer::sendData(code, payload, wait). Sends once; later calls do nothing.
    void send(bool wait = true);

private:
    std::string code_;
    engine::RefPtr<TMOutputStream> payload_;
    bool sent_ = false;
};

class KTServerProtocol {
public:
    KTServerProtocol() = delete;

    // ---- heartbeat and login ---------------------------------------------------------
    // "hb": the user id alone; never waits (KTServer ignores the flag for "hb").
    static void sendProtocol_heartBeat();
    // "ul": merge flag (1 for a role of a merged server), channel user id (or the merged
    // role's "deviceCode"), the device id.
    static void sendProtocol_ul(int mergeFlag, const char* channelUser);
    // "ua": 0, merge flag, the merged role's "deviceCode" (empty when none), account name,
    // password, the device id. The password travels in clear because the game server
    // expects it so; it is never logged.
    static void login(int mergeFlag, const char* mergedRoleCode, const char* accountName, const char* password);
    // "ud": account name, password, the "deviceCode" of the device-login role to bind.
    static void sendProtocol_ud(const char* accountName, const char* password, const char* roleCode);
    // "ui": the initial hero, then the name (the parameters come the other way round);
    // the player record keeps the name for the reply.
    static void sendProtocol_createRole(const char* roleName, int initialHero);
    // "u0": the new name.
    static void sendResetName_u0(const char* name);

    // ---- shell and home hub ----------------------------------------------------------
    // "gc": the gift code.
    static void sendProtocol_useCdkey(const char* giftCode);
    static void sendProtocol_kt();
    static void sendCellsCultureData_ap();
    static void sendProtocol_av();
    // The code given ("ib"), then the static id of the recovery item to buy.
    static void sendProtocol_ib(const char* code, int itemId);
    static void sendProtocol_ew();
    // "bu" whatever the code given: building position, paid flag, building type (0 when
    // upgrading the building at that position).
    static void sendProtocol_bu(const char* code, int position, int paid, int buildingType);
    // "bg": building position, action.
    static void sendProtocol_bg(int position, int action);
    static void sendProtocol_fl();
    static void sendProtocol_ml();
    // "ma": an empty string.
    static void sendProtocol_getNotice();
    static void sendProtocol_xa();
    // "al" (its reply is followed by "da").
    static void sendProtocol_activityStatus();
    // "aa".
    static void sendProtocol_recruitingFestivalStatus();
    static void sendProtocol_ah();
    static void sendProtocol_da();
    // "ln": the coalition id.
    static void sendProtocol_ln(int coalitionId);
    static void sendProtocol_rd();
    static void sendProtocol_rn();
    static void sendProtocol_xo();
    static void sendProtocol_ze();
    static void sendProtocol_an();
    static void sendProtocol_ug();
    static void sendProtocol_xp();
};
