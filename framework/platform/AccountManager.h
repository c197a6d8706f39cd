// The last account of the game's own account service on this device: the name in the user
// defaults, the password in the platform's protected store, never in the plain defaults.
// Empty values mean none was saved. A singleton with no state of its own. Main thread only.
#pragma once

#include <string>

#include "engine/Object.h"

class AccountManager : public engine::Object {
public:
    static constexpr const char* kNameKey = "vnafglwccbypuvg";
    static constexpr const char* kPasswordEntry = "LELHWVQQKVYAXGNM";

    static AccountManager* shared();
    virtual bool init() { return true; }

    // After a sign-up, a binding or a password change (with the new password).
    void signupSuccess(const std::string& name, const std::string& password);
    // After a sign-in, with the texts of the form.
    void signinSuccess(const std::string& name, const std::string& password);
    std::string getUsername() const;
    std::string getPassword() const;

private:
    AccountManager() = default;
    void save(const std::string& name, const std::string& password);
};
