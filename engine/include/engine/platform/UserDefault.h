#pragma once
// UserDefault: the durable key-value store for the player's saved state.
//
// Values live in an SQLite database ("UserDefault.sqlite" in the writable path) written in journalled
// transactions, so a process killed at any moment leaves every key with its old or its new value. A
// store file that cannot be opened or read is moved aside (renamed with a ".corrupt-<time>" suffix)
// with an error line in the log, and a fresh store is used. Missing keys read as the default given (0,
// false or "").

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class UserDefault {
public:
    static UserDefault& getInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setStringForKey(const std::string& key, const std::string& value);
    /// Sets every pair in one transaction: a process killed at any moment leaves all of them or none
    /// (each set above is its own transaction). On a failure nothing of the batch is kept.
    void setIntegersForKeys(const std::vector<std::pair<std::string, int>>& values);
    /// Every key that holds a value, in key order, with the value as getStringForKey reads it. Setting
    /// these back with setStringForKey gives a store that reads the same through every getter (a
    /// replay starts from a copy of the store its run started from).
    std::vector<std::pair<std::string, std::string>> getAllValues();
    /// Makes every value set so far durable now (each set is already durable on its own; flush is the
    /// explicit promise, kept for callers that ask for it).
    void flush();

    /// The store file now in use; empty when the store could not be opened on disk and lives in memory
    /// (values then last only until the process ends).
    std::string getFilePath() const;
    /// True when what is set now will still be there at the next launch.
    bool isPersistent() const { return !getFilePath().empty(); }

    /// How the open store commits, as SQLite reports it for its connection: the journal mode ("wal")
    /// and the synchronous level (2 is FULL). Every save relies on both; -1 and "" without a store.
    struct Durability {
        std::string journalMode;
        int synchronous = -1;
    };
    Durability getDurability() const;
    /// Closes the store; the next call opens it again from the writable path (tests, --save-dir).
    static void destroyInstance();

    ~UserDefault();

private:
    UserDefault();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
