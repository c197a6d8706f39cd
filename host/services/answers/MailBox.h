// The embedded server's mailbox: two fight reports (a lost raid by an enemy the player may
// take revenge on, a won one over another enemy), a system gift with an item attached, a
// player's note and a top-up another player made for the player, and the arena teams that
// ask a player in no team to join them. The mail answers write it; the mail walk checks the
// rows against it.
#pragma once

#include <string>

namespace kt::services::letters {

constexpr int kRevengeReport = 7001;
constexpr int kWonReport = 7002;
constexpr int kGift = 7101;
constexpr int kNote = 7102;
constexpr int kToppedUp = 7103;

constexpr int kRaider = 9101;
constexpr const char* kRaiderName = "Vex";
constexpr int kRaiderLevel = 12;
constexpr int kRaiderSilver = 3000;
constexpr int kLoser = 9102;
constexpr const char* kLoserName = "Nia";
constexpr int kWriter = 9103;
constexpr const char* kWriterName = "Ida";
// Shown as written: braces and bars are no markup, "@1" and "%s" no markers.
constexpr const char* kNoteText = "Good luck {out|there} @1 %s";
constexpr const char* kGiftText = "Welcome pack";
// A player who topped up gold for the player; the player may top up for her in turn.
constexpr int kGiver = 9104;
constexpr const char* kGiverName = "Rue";
constexpr int kGiverGold = 60;

// The gift's attachment: the letter seal of the client's item table.
constexpr int kSealItem = 47194;
constexpr int kSealCount = 2;

// Two teams of this server ask the player to join once he has left a team; each has its
// captain and one more member, who fight with these heroes.
struct Inviter {
    int team;
    const char* name;
    int captain;
    const char* captainName;
    int captainLevel;
    int member;
    const char* memberName;
    int memberLevel;
};
constexpr Inviter kInviters[] = {{7311, "Owls", 9201, "Olwen", 29, 9202, "Orla", 24},
                                 {7312, "Lynxes", 9211, "Lark", 31, 9212, "Lia", 26}};
constexpr int kAttackHero = 10101;
constexpr int kDefenceHero = 10102;

constexpr int kFriendRelation = 1;
constexpr int kEnemyRelation = 2;

}  // namespace kt::services::letters
