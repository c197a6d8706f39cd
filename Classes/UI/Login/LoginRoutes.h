// Reply branches of the login and start-up codes, the player-record pushes and the
// platform codes ("ul"/"ua", "uk", "ud", "ui", "u0", "up", "ub", "rs", "c0", "a8", "i0",
// "ig", "5z", "ib", "ew", "ap", "av", "gc", "kt"), and of the activity and small event
// codes whose readers live in the player record and the activity model ("al", "aa",
// "ab", "da", "rn", "aq", "es"): the statuses they name (the message ids they post are in
// framework/KTMessages.h). Their installers are declared in Classes/UI/AllRoutes.h.
#pragma once

namespace kt::routes {

// Statuses of the login answer ("ul", "ua") with a branch of their own; every other
// non-zero status is a failed login, posted with kt::msg::kSigninFailed.
enum LoginStatus {
    kLoginMergedServerRoles = 888,  // the account has roles on merged servers: pick one
    kLoginDeviceRoles = 889,        // roles found for this device: pick one
    kLoginDeviceNoRole = 444,       // no role for this device
    kLoginRefusedWithAlert = 7481,  // refused with an alert of its own (tip 50863)
};

// The one status of "uk" that keeps the player in the game (a toast only).
constexpr int kKickedStayInGame = 998;

}  // namespace kt::routes
