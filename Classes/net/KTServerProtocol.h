// Request builders: one static function per request, each writing the request's fields
// into a fresh payload and sending it under its code.
//
// The common form (KTRequest): the user id first (the root layer's, through KTNetShell, at
// the moment of the call; the account login "ua" writes 0 in its place), then the fields in
// order:
//   int      4 bytes, big-endian
//   string   int byte length, then the bytes (UTF-8 as given), no terminator
//   id list  int count, then that many ints
// and last KTServer::sendData(code, payload, wait). A builder of a feature reads
//
//   void KTServerProtocol::sendProtocol_bg(int position, int action) {
//       KTRequest("bg").putInt(position).putInt(action).send();
//   }
//
// Builders validate nothing: the screens check costs and confirmations first. A builder
// that records context its reply needs in a feature's model is defined in that feature's
// folder (<Feature>Requests.cpp, e.g. ScreenTraining/TrainingRequests.cpp); the builders
// defined here reach only the layers below. String parameters may be null (sent as the
// empty string). Main thread only.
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
    // wait false: a background refresh, without the wait overlay.
    static void sendProtocol_ln(int coalitionId, bool wait = true);
    static void sendProtocol_rd();
    static void sendProtocol_rn();
    static void sendProtocol_xo();
    static void sendProtocol_ze();
    static void sendProtocol_an();
    static void sendProtocol_ug();
    static void sendProtocol_xp();

    // Builders that take the code as their first argument: the ones marked "code
    // ignored" always send their own code; the others send the code they are given.
    // Parameters come in the order of the fields unless a comment says otherwise.

    // ---- battle playback (KTServerProtocolBattle.cpp) ---------------------------------
    // "tl": replay flag (1 spends a free challenge of a phase completed before), phase,
    // mode. The task model keeps the phase, the flag and whether the phase was completed.
    static void sendProtocol_tl(int replay, int phaseId, int mode);
    // "mr": the "id" of the fight message at the index. Battle mode 15; the mail model
    // keeps the index.
    static void sendProtocol_messageFightPlayBack(int messageIndex);
    // "cx": trial-tower door (0-2), tower mode.
    static void sendProtocol_cx(int door, int towerMode);
    // "lz": the attacked soldier.
    static void sendProtocol_lz(int soldier);

    // ---- squads and card views ----------------------------------------------------------
    // "hp" (code ignored): card, slot, squad group (0: the current group).
    static void sendProtocol_hp(const char* code, int cardId, int slot, int squadGroup);
    // "ip" (code ignored): equipment, thing kind (0, 1, 33), slot (0 takes it off), squad
    // group (0: the current group).
    static void sendProtocol_ip(const char* code, int equipId, int kind, int slot, int squadGroup);
    // "ct" (code ignored): the other player, a second int (0 from every caller).
    static void sendProtocol_ct(const char* code, int playerId, int second);
    // "hr": card, skill slot (1-based).
    static void sendProtocol_hr(int cardId, int skillSlot);
    static void sendProtocol_hv(int cardId);
    static void sendProtocol_hk(int cardId);
    // "1i": card, magic slot.
    static void sendProtocol_1i(int cardId, int magicSlot);
    static void sendProtocol_1j(int cardId);
    // "tt" (code ignored): chapter, mode (0 normal, 1 hero).
    static void sendProtocol_tt(const char* code, int chapterId, int mode);
    // "hs": the squad group; the player record keeps it as the pending squad.
    static void sendProtocol_changeSquad(int squadGroup);
    // "he": the squad group to open.
    static void sendProtocol_he(int squadGroup);
    // "ra": the love-room seat, the room.
    static void sendUnlockLoveRoom(int seat, int room);
    // "rb": card, seat, room.
    static void sendChoiceHero(int cardId, int seat, int room);

    // ---- hero-card growth ---------------------------------------------------------------
    // "gl" (code ignored).
    static void sendProtocol_gl(const char* code);
    // The code given ("ht"): card, training kind, times.
    static void sendProtocol_ht(const char* code, int cardId, int kind, int times);
    // "hh": card, kind (0 normal, 1 elite).
    static void sendProtocol_hh(int cardId, int kind);
    static void sendProtocol_hn(int cardId);
    // "hq": card, a second int (0 from every caller).
    static void sendProtocol_hq(int cardId, int second);
    // "hd".
    static void sendProtocol_changeAtt(int cardId);
    // "hc": recipe, card, every material card of the array (zeros included).
    static void sendProtocol_combineAtt(int recipe, int cardId, const Json::Value& materials);
    // "3e": card, the owned item.
    static void sendProtocol_3e(int cardId, int itemId);
    // "hx": source card, target card.
    static void sendProtocol_hx(int sourceCardId, int targetCardId);
    // "hz": card, cell kind, then the non-zero ids of the hero-card, equipment, gem and
    // item material arrays.
    static void sendProtocol_hz(int cardId, int cellKind, const Json::Value& heroes, const Json::Value& equipment,
                                const Json::Value& gems, const Json::Value& items);
    static void sendProtocol_hi(int cardId);

    // ---- equipment and potential growth -------------------------------------------------
    // "hu" (code ignored): card, non-zero material cards; the player record keeps the card.
    static void sendProtocol_hu(const char* code, int cardId, const Json::Value& materials);
    // "iu" (code ignored): thing kind, equipment, non-zero materials; the player record
    // keeps the equipment.
    static void sendProtocol_iu(const char* code, int kind, int equipId, const Json::Value& materials);
    static void sendProtocol_in(int equipId);
    // "iq": equipment, a second int (0 from every caller).
    static void sendProtocol_iq(int equipId, int second);
    // "eq": kind (2 hero cards, 1 the others), star level.
    static void sendProtocol_eq(int kind, int star);
    static void sendProtocol_1h(int cardId);
    // "hw": source card, target card, potential kind (0 attack, 1 defence).
    static void sendProtocol_hw(int sourceCardId, int targetCardId, int kind);
    // "hj": the kind first, then the card, then the non-zero consumed cards.
    static void sendProtocol_hj(int cardId, const Json::Value& consumed, int kind);
    // "hy": potential kind, card.
    static void sendProtocol_hy(int kind, int cardId);
    static void sendProtocol_hf(int cardId);
    static void sendProtocol_if(int equipId);
    static void sendProtocol_ii(int equipId);
    static void sendProtocol_ik(int equipId);
    // "ij": equipment, a second int (1 from every caller).
    static void sendProtocol_ij(int equipId, int second);

    // ---- inventory, shop and top-up (KTServerProtocolShop.cpp) -----------------------
    // "hm", "im", "om" (code ignored): the non-zero ids, each also logged.
    static void sendProtocol_hm(const char* code, const Json::Value& cardIds);
    static void sendProtocol_im(const char* code, const Json::Value& itemIds);
    static void sendProtocol_om(const char* code, const Json::Value& gemIds);
    // "ho" / "io": the ids ascending; the training / equipment model keeps them.
    static void sendProtocol_ho(const std::set<int>& cardIds);
    static void sendProtocol_io(const std::set<int>& equipIds);
    // "ic": the box kind (+ 3 when the key item is -1, paid with gold), the count; the
    // key item is not sent. The player record keeps the kind, the key and the box state.
    static void sendProtocol_openBox(int boxKind, int keyItemId, int count);
    // "ie": the owned item ("props_id"), the count.
    static void sendProtocol_useItem(int itemId, int count);
    // "xl".
    static void sendProtocol_getShopData();
    // "xb": the good; the shop model keeps it.
    static void sendProtocol_buyShopItem(int goodId);
    // "uv": the VIP package.
    static void sendProtocol_buyShopVipItem(int packageId);
    static void sendProtocol_2a();
    static void sendProtocol_2b();
    // "2c": the VIP shop row.
    static void sendProtocol_2c(int row);
    static void sendProtocol_gs();
    static void sendProtocol_uc();
    // "rc".
    static void sendUnlockPos();
    // "ro": the reward taken (1-based).
    static void sendProtocol_ro(int reward);
    static void sendProtocol_ar();

    // ---- recruiting and pets ------------------------------------------------------------
    // "hg" (code ignored): the tier, then 1 while the recruiting tutorial runs.
    static void sendProtocol_hg(const char* code, int tier);
    static void sendProtocol_ha(int tier);
    // "ab": draw kind (2 free, 0 and 1 paid).
    static void sendProtocol_recruitingFestivalChouQu(int drawKind);
    // The code given ("po" or "pu"): the pet, then 1 at tutorial step 62.
    static void sendProtocol_po(const char* code, int petId);
    static void sendProtocol_pc(int petId);
    // "pp" (code ignored): pet, pet slot, squad group.
    static void sendProtocol_pp(const char* code, int petId, int petSlot, int squadGroup);
    // The code given ("pb").
    static void sendProtocol_pb(const char* code);

    // ---- PvE campaigns ------------------------------------------------------------------
    // "te" / "tb": phase, mode; the task model keeps the phase.
    static void sendProtocol_te(int phaseId, int mode);
    static void sendProtocol_buyFreeTimes(int phaseId, int mode);
    static void sendProtocol_1a();
    static void sendProtocol_1b(int level);
    static void sendProtocol_1d(int task);
    static void sendProtocol_1e();
    static void sendProtocol_1f();
    static void sendProtocol_1g(int row);
    static void sendProtocol_3b(int levelId);
    static void sendProtocol_3c();
    static void sendProtocol_3f();
    static void sendProtocol_3g();
    // Trial tower: the tower mode last.
    static void sendProtocol_cp(int towerMode);
    static void sendProtocol_cc(int choice, int towerMode);
    static void sendProtocol_cf(int choice, int towerMode);
    static void sendProtocol_cz(int towerMode);
    static void sendProtocol_cy(int towerMode);
    // "cr".
    static void sendProtocol_hardTrainingLeaderBoard(int towerMode);
    // "qs": channel, text.
    static void sendProtocol_qs(int channel, const char* text);
    // Coalition boss. "vb" waits only when asked to (the boss screen's silent refresh
    // does not).
    static void sendGetUnionBossRank_va();
    static void sendGetUnionBossInfo_vb(bool wait);
    static void sendFightUnionBoss_vc();
    static void sendReviveUnionBoss_vd();
    // "ve": 1 inspire with diamonds, 0 with gold.
    static void sendInspiringUnionBoss_ve(int currency);

    // ---- PvP raids, rankings and arenas (KTServerProtocolRaids.cpp) --------------------
    // "cl" (code ignored): opponent list, second and third ints; the list is kept for the
    // reply (the wars hub's RaidsRequests.cpp).
    static void sendProtocol_cl(const char* code, int list, int second, int third);
    // "sc" (code ignored).
    static void sendProtocol_sc(const char* code);
    // "gr" (code ignored): the rank-reward tier; the rank-battle model's claimed cell is
    // kept for the reply.
    static void sendProtocol_gr(const char* code, int tier);
    // "sr" (code ignored): the leaderboard.
    static void sendProtocol_sr(const char* code, int leaderboard);
    static void sendProtocol_yi();
    static void sendProtocol_xx();
    // "xe": the exchange row's "id"; the exchange model's row is kept for the reply.
    static void sendProtocol_xe(int rowId);
    // "ca": opponent, pet, fragment.
    static void sendProtocol_ca(int opponentId, int petId, int fragment);
    static void sendProtocol_cd(int opponentId);
    static void sendProtocol_4a();
    static void sendProtocol_yo();
    static void sendProtocol_ya(const char* teamName);
    static void sendProtocol_yb(int playerId);
    // "yc": the searched name (empty from the list-type button).
    static void sendProtocol_yc(const char* name);
    static void sendProtocol_yt();
    static void sendProtocol_yd();
    static void sendProtocol_yf();
    static void sendProtocol_ye(int playerId);
    // "yn": member, position.
    static void sendProtocol_yn(int member, int position);
    // "ym": team, its server.
    static void sendProtocol_ym(int teamId, const char* serverName);
    static void sendProtocol_yg();
    // "yh": team, paid flag, then server, zone and team names.
    static void sendProtocol_yh(int teamId, int paid, const char* serverName, const char* zoneName,
                                const char* teamName);
    static void sendProtocol_yr();
    static void sendProtocol_yk(int item);
    // "ys": row (the button tag / 10), slot (its last digit, + 2 above 1).
    static void sendProtocol_ys(int row, int slot);
    static void sendProtocol_4b();
    static void sendProtocol_4c();
    static void sendProtocol_4d(int cardId);
    static void sendProtocol_4e();
    static void sendProtocol_3d(int item);

    // ---- coalition (KTServerProtocolCoalition.cpp) ------------------------------------
    static void sendProtocol_lc(const char* name);
    // "ll": list kind, count, first entry, name; clears the model's search flag first.
    static void sendProtocol_ll(int kind, int count, int first, const char* name);
    static void sendProtocol_ls();
    // "le": the coalition; the coalition model keeps it for the reply.
    static void sendProtocol_le(int coalitionId);
    static void sendProtocol_lu();
    static void sendProtocol_lq();
    static void sendProtocol_ly();
    static void sendProtocol_lr(int member);
    // "ld": member, duty slot, position, as the appointment screen works them out.
    static void sendProtocol_ld(int member, int dutySlot, int position);
    // "lm": "allocatedRes" of the elements 5, 4, 3, 2, 1 (element 0 is not sent).
    static void sendProtocol_lm(Json::Value& allocation);
    // "lo".
    static void getCoalitionNotice_lo();
    // "lb".
    static void sendCoalitionNotice_lb(const char* notice);
    // "jm".
    static void sendProtocal_jm();
    static void sendProtocol_jl();
    // "je": task group, task.
    static void sendProtocol_je(int group, int task);
    static void sendProtocol_ja();
    static void sendProtocol_jr();
    // "lx": the board's current refresh count.
    static void sendProtocol_lx(int refreshCount);
    // "xm" / "xn" (the shop row).
    static void getUnionShopData();
    static void unionShopExchange(int row);
    // No caller; part of the protocol.
    static void sendProtocol_l8();

    // ---- coalition battles --------------------------------------------------------------
    // "jd".
    static void getUnionDefList();
    // "lp": position, member.
    static void setUnionDefPos(int position, int member);
    static void sendProtocol_lf(const char* name);
    // "lk": coalition, its server.
    static void sendProtocol_lk(int coalitionId, const char* serverId);
    // "l#".
    static void sendProtocol_fightTimes();
    // "lj": officer flag, text.
    static void sendProtocol_lj(int officer, const char* text);
    static void sendProtocol_lh();

    // ---- country war --------------------------------------------------------------------
    static void sendProtocol_5a();
    static void sendProtocol_5b(int nation);
    static void sendProtocol_5i();
    static void sendProtocol_5j();
    static void sendProtocol_5c(int nation);
    static void sendProtocol_5l(int nation);
    static void sendProtocol_5o(int nation);
    static void sendProtocol_5m();
    // "5n": nation, answer (1 agree, 0 refuse).
    static void sendProtocol_5n(int nation, int answer);
    static void sendProtocol_5d(int nation);
    // "5s": nation, normal-war target.
    static void sendProtocol_5s(int nation, int target);
    // "5e": nation, stronghold.
    static void sendProtocol_5e(int nation, int stronghold);
    // "5t": nation, position, normal-war target.
    static void sendProtocol_5t(int nation, int position, int target);
    static void sendProtocol_5h(int nation);
    static void sendProtocol_5f();
    // "5g": position, member.
    static void sendProtocol_5g(int position, int member);
    static void sendProtocol_5p();
    static void sendProtocol_5q();
    // "5r": position, defender, the defender's server.
    static void sendProtocol_5r(int position, int defender, const char* serverId);
    static void sendProtocol_5k(int nation);

    // ---- social, chat and mail (KTServerProtocolSocial.cpp) ---------------------------
    // "fc": sub-command, the other player. Each but cancelDefriend keeps the friend
    // action in the friends model (the screen keeps it for an unblocking).
    static void sendProtocol_fc_sendRequest(int playerId);
    static void sendProtocol_fc_addEnemy(int playerId);
    static void sendProtocol_fc_acceptRequest(int playerId);
    static void sendProtocol_fc_declineRequest(int playerId);
    // No caller; part of the protocol.
    static void sendProtocol_fc_deleteRequest(int playerId);
    static void sendProtocol_fc_deleteFriend(int playerId);
    static void sendProtocol_fc_deleteEnemy(int playerId);
    static void sendProtocol_fc_defriend(int playerId);
    static void sendProtocol_fc_cancelDefriend(int playerId);
    static void sendProtocol_fs();
    // "ff": search kind (0 recommended, 1 by name), name.
    static void sendProtocol_ff(int kind, const char* name);
    // "fm": the friend, the text.
    static void sendProtocol_fm(int playerId, const char* text);
    static void sendProtocol_rk(int friendId);
    static void sendProtocol_rl(int friendId);
    static void sendProtocol_rp();
    static void sendProtocol_rq();
    // "cb" (code ignored): battle mode, target, three extra ints. The root layer keeps the
    // mode and the target, the player record the rank before the fight.
    static void sendProtocol_cb(const char* code, int mode, int target, int extra1, int extra2, int extra3);
    // "ms": the box (0 fight, 1 normal); the mail model keeps it.
    static void sendProtocol_ms(int box);
    // "md" / "mi": the "id" of the normal message at the index; the mail model keeps the
    // index.
    static void sendProtocol_md(int messageIndex);
    static void sendProtocol_messageFetchAttachment(int messageIndex);
    // "l3", "lv", "lt" and "lw" (the application).
    static void sendBatchRefuse_l3();
    static void getUnionMemberApplications();
    static void agreeMemberJoinUnion(int applicant);
    static void refuseMemberJoinUnion(int applicant);
    static void sendProtocol_yj();
    // "yp" / "yl": the inviting team.
    static void sendProtocol_yp(int invitation);
    static void sendProtocol_yl(int invitation);

    // ---- event activities ---------------------------------------------------------------
    // "af": 1 ten spins, 0 one.
    static void sendProtocol_af(int spins);
    static void sendProtocol_ag();
    static void sendProtocol_ao();
    // No caller ("a3" arrives as a push); part of the protocol.
    static void sendProtocol_a3();
    // "ac" / "ad": the room, kept for its reply; "ae": room, card (-1 none chosen), guess.
    static void sendProtocol_cckStatus(int room);
    static void sendProtocol_cckRefresh(int room);
    static void sendProtocol_cckGuess(int room, int cardId, int guess);
    // "eg".
    static void sendProtocol_GGK();
    // "es".
    static void sendProtocol_eatLamian();
    static void sendProtocol_ks();
    // "aq": the culture's "indexId", kept for its reply.
    static void sendCellsCulture_aq(const char* indexId);
    static void sendProtocol_as(int draws);
    static void sendProtocol_at(int reward);
    static void sendProtocol_re();

    // ---- daily rewards, achievements and quiz -------------------------------------------
    // The code given ("un").
    static void sendProtocol_un(const char* code);
    // "ur": the level of the gift.
    static void sendProtocol_getLevelupRewards(int level);
    static void sendProtocol_uf();
    static void sendProtocol_xc();
    static void sendProtocol_xd(int row);
    static void sendProtocol_db(int day);
    static void sendProtocol_wa();
    static void sendProtocol_wc();
    static void sendProtocol_we();
    static void sendProtocol_wb(int task);
    // "wd": series, task.
    static void sendProtocol_wd(int series, int task);
    static void sendProtocol_wf(int task);
    static void sendProtocol_wg(int box);
    static void sendProtocol_3a();
    static void sendProtocol_za();
    // "zb": the answer (0 after a quiz item).
    static void sendProtocol_zb(int answer);
    static void sendProtocol_zc();
    // "zd": help kind, question.
    static void sendProtocol_zd(int kind, int question);
    static void sendProtocol_zf();
};
