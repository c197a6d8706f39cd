// The mailbox model: normal and fight messages, and the reward-bundle reader several
// replies share. Made on first use, kept for the run.
//
#pragma once

#include <json/json.h>

#include "Classes/data/KTLaterFrees.h"
#include "framework/KTShared.h"

class TMInputStream;

class ReturnMessageData : public KTShared<ReturnMessageData> {
public:
    virtual ~ReturnMessageData() = default;
    virtual bool init() {
        countryWarAnswer = 0;
        return true;
    }
    void clearForLogin() {
        kt::frees::moveOut(normalMessages, fightMessages);
        readAllType = selectedIndex = 0;
        init();
    }

    // The mailbox ("ml"): refills both lists. False, with both lists as they were, when the
    // reply is cut short.
    bool returnMessageData(TMInputStream* stream);
    // The new-mail push ("m0"): only the badge count rises.
    void receiveNewMessage(TMInputStream* stream);
    int getFightMessageUnreadCnt() const;
    int getNormalMessageUnreadCnt() const;
    // "ms": every message of a box read; the badge keeps the other box's unread count.
    void readAllFightMessage();
    void readAllNormalMessage();
    // "md": the normal message at the selected index leaves the list.
    void removeMessage();
    // A friend action from a fight message agreed: the sender became an enemy, or a friend
    // request went to an enemy, who is no longer one.
    void addEnemyFromMessage();
    void onSendRequest(int userId);
    // "mi": the selected normal message's attachment was taken.
    void markAttachmentTaken();

    // Reads the rest of a reply as a reward bundle and adds it to the player: the silver
    // and gold totals, toasts of what was gained, the cards, items and gems with the
    // reward display. It touches no mail.
    void onFetchAttachments(TMInputStream* stream);
    // Hands the player record the reader of the attachments its replies end with.
    static void installRecordReader();
    // The bundle itself, shared with the copies other models keep; false, with nothing
    // changed, when it is cut anywhere.
    static bool readRewardBundle(TMInputStream* stream, bool reportFreeGold);

    // After a fight: the fight messages from that player (or the one message) say whether
    // the player may fight again ("is_can_fight").
    void onEnemyRevenge(int userId);
    void onFriendFight(int userId);
    void onSplitRevenge(int messageId, int value);

    // Messages of every type but 0, 100 and 102, and the fight reports of those types.
    Json::Value normalMessages;
    Json::Value fightMessages;
    // The box the last "ms" marks read (0 fight, 1 normal).
    int readAllType = 0;
    // The message the last "md", "mi" or "mr" concerns: an index into the normal list for
    // "md" and "mi", into the fight list for "mr".
    int selectedIndex = 0;
    // 1 while an agreeing answer to a country-war alliance proposal is on its way.
    int countryWarAnswer = 0;

private:
    friend class KTShared<ReturnMessageData>;
    ReturnMessageData() = default;
};
