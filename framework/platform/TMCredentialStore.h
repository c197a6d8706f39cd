// The platform's protected storage for credentials (a keystore-backed store on the
// device). Entries are named texts kept apart from the plain user defaults. The headless
// build keeps them in one file only the user may read ("credentials.json" in the writable
// directory), written atomically. Main thread only.
#pragma once

#include <string>

class TMCredentialStore {
public:
    virtual ~TMCredentialStore() = default;
    // The stored text, empty when there is none.
    virtual std::string get(const std::string& entry) = 0;
    // False when it could not be stored.
    virtual bool set(const std::string& entry, const std::string& value) = 0;

    // The installed store, else the file one.
    static TMCredentialStore* shared();
    // Installs a store (not owned) and returns the previous; null goes back to the file one.
    static TMCredentialStore* install(TMCredentialStore* store);
};
