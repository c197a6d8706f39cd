/*
 * Keeps one account's name and password in two separate stores. Sign-up and sign-in both go
 * through the same save, which replaces the earlier pair, and the getters read the stores at each
 * call, so no copy is held here.
 */
#include "framework/platform/AccountManager.h"

#include "engine/UserDefault.h"
#include "framework/platform/TMCredentialStore.h"

// Built and initialised once, on first use, and never deleted.
AccountManager* AccountManager::shared() {
    static AccountManager* instance = [] {
        auto* m = new AccountManager();
        m->init();
        return m;
    }();
    return instance;
}

void AccountManager::save(const std::string& name, const std::string& password) {
    engine::UserDefault* defaults = engine::UserDefault::shared();
    defaults->setStringForKey(kNameKey, name);
    TMCredentialStore::shared()->set(kPasswordEntry, password);
    defaults->flush();
}

void AccountManager::signupSuccess(const std::string& name, const std::string& password) { save(name, password); }

void AccountManager::signinSuccess(const std::string& name, const std::string& password) { save(name, password); }

std::string AccountManager::getUsername() const { return engine::UserDefault::shared()->getStringForKey(kNameKey); }

std::string AccountManager::getPassword() const { return TMCredentialStore::shared()->get(kPasswordEntry); }
