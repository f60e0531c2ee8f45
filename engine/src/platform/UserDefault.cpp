#include "engine/platform/UserDefault.h"

#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <filesystem>
#include <mutex>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* kStoreFileName = "UserDefault.sqlite";
constexpr const char* kTag = "STORE";
// SQLite keeps a store's pending state in these files beside it; they belong to that store and move
// with it, or a fresh store would replay a damaged store's journal into itself.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

enum class OpenResult {
    Opened,
    Damaged,      ///< the file is there but is no readable store: move it aside
    Unavailable,  ///< the file is busy, read-only, on a failing disk, ...: leave it alone
};

/// Only these say the file itself is no readable store. Anything else (busy, read-only, disk errors,
/// a folder in its place, ...) may pass, and moving the file aside would hide the player's progress.
bool isDamage(int code) {
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return true;
        default:
            return false;
    }
}

bool exists(const std::string& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

/// "<path>.corrupt-<unix time>", with "-2", "-3", ... added when the store broke twice in one second.
std::string asideName(const std::string& path) {
    const std::string base = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string name = base;
    for (int attempt = 2; exists(name); ++attempt) name = base + "-" + std::to_string(attempt);
    return name;
}

/// Renames the store and its companions out of the way; the player's data stays on disk for repair.
/// Returns the new name, or an empty string when the store itself could not be moved.
std::string moveAside(const std::string& path) {
    const std::string aside = asideName(path);
    std::error_code error;
    fs::rename(path, aside, error);
    if (error) {
        log::error(kTag, "cannot move the damaged store \"%s\" aside: %s", path.c_str(), error.message().c_str());
        return {};
    }
    for (const char* suffix : kCompanionSuffixes) {
        if (!exists(path + suffix)) continue;
        fs::rename(path + suffix, aside + suffix, error);
        if (error) {
            // Left in place it would be taken for the fresh store's own journal: drop it.
            log::error(kTag, "cannot move \"%s%s\" aside (%s); removing it", path.c_str(), suffix, error.message().c_str());
            fs::remove(path + suffix, error);
        }
    }
    return aside;
}

}  // namespace

struct UserDefault::Impl {
    std::mutex mutex;
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    std::string filePath;  ///< empty while the store lives in memory only

    ~Impl() { close(); }

    void close() {
        sqlite3_finalize(select);
        sqlite3_finalize(upsert);
        sqlite3_close_v2(db);
        select = upsert = nullptr;
        db = nullptr;
    }

    /// Runs a statement that needs no parameters, stepping through any rows it returns.
    int run(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        while (code == SQLITE_OK || code == SQLITE_ROW) code = sqlite3_step(statement);
        sqlite3_finalize(statement);
        return code == SQLITE_DONE ? SQLITE_OK : code;
    }

    /// quick_check reads every page, so a store whose pages are damaged is caught at start-up rather
    /// than by the first read that lands on one.
    int quickCheck(std::string& why) {
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr);
        if (code == SQLITE_OK) code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            const unsigned char* verdict = sqlite3_column_text(statement, 0);
            std::string text = verdict ? reinterpret_cast<const char*>(verdict) : "";
            code = text == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
            if (code != SQLITE_OK) why = "integrity check: " + text;
        }
        sqlite3_finalize(statement);
        return code;
    }

    OpenResult open(const std::string& path, std::string& why) {
        close();
        int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (code == SQLITE_OK) {
            sqlite3_busy_timeout(db, 2000);
            code = quickCheck(why);
        }
        // WAL with a full sync on every commit: each set is one transaction that is on disk when it
        // returns, and a process killed mid-write leaves the previous commit intact.
        if (code == SQLITE_OK) code = run("PRAGMA journal_mode=WAL");
        if (code == SQLITE_OK) code = run("PRAGMA synchronous=FULL");
        if (code == SQLITE_OK) code = run("CREATE TABLE IF NOT EXISTS data (key TEXT PRIMARY KEY NOT NULL, value)");
        if (code == SQLITE_OK) {
            code = sqlite3_prepare_v2(db, "SELECT value FROM data WHERE key = ?1", -1, &select, nullptr);
        }
        if (code == SQLITE_OK) {
            code = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO data (key, value) VALUES (?1, ?2)", -1, &upsert, nullptr);
        }
        if (code == SQLITE_OK) {
            filePath = path == ":memory:" ? std::string() : path;
            return OpenResult::Opened;
        }
        if (why.empty()) why = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        close();
        return isDamage(code) && exists(path) ? OpenResult::Damaged : OpenResult::Unavailable;
    }

    void openStore(const std::string& path) {
        std::string why;
        OpenResult result = open(path, why);
        if (result == OpenResult::Damaged) {
            std::string aside = moveAside(path);
            if (!aside.empty()) {
                log::error(kTag, "the store \"%s\" cannot be read (%s); moved it to \"%s\" and started a fresh one",
                           path.c_str(), why.c_str(), aside.c_str());
                why.clear();
                result = open(path, why);
            }
        }
        if (result == OpenResult::Opened) return;
        // Playing on without saving beats not playing; the file on disk is left as it was.
        log::error(kTag, "cannot open the store \"%s\" (%s); nothing will be saved this session", path.c_str(),
                   why.c_str());
        std::string ignored;
        if (open(":memory:", ignored) != OpenResult::Opened) log::error(kTag, "cannot open a store in memory");
    }

    /// Looks the key up; on a hit, `read` gets the statement positioned on the value (not NULL).
    template <typename Read>
    bool find(const std::string& key, Read read) {
        if (!select) return false;
        bool found = false;
        sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        int code = sqlite3_step(select);
        if (code == SQLITE_ROW && sqlite3_column_type(select, 0) != SQLITE_NULL) {
            read(select);
            found = true;
        } else if (code != SQLITE_ROW && code != SQLITE_DONE) {
            log::error(kTag, "cannot read \"%s\": %s", key.c_str(), sqlite3_errmsg(db));
        }
        sqlite3_reset(select);
        sqlite3_clear_bindings(select);
        return found;
    }

    /// Stores the value bound by `bindValue` (to parameter 2) under the key, as one transaction unless
    /// a batch has one open. False, logged, when it could not be stored.
    template <typename Bind>
    bool store(const std::string& key, Bind bindValue) {
        if (!upsert) return false;
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        bindValue(upsert);
        const bool stored = sqlite3_step(upsert) == SQLITE_DONE;
        if (!stored) log::error(kTag, "cannot save \"%s\": %s", key.c_str(), sqlite3_errmsg(db));
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
        return stored;
    }
};

namespace {

std::unique_ptr<UserDefault>& instanceSlot() {
    static std::unique_ptr<UserDefault> instance;
    return instance;
}

}  // namespace

UserDefault& UserDefault::getInstance() {
    std::unique_ptr<UserDefault>& instance = instanceSlot();
    if (!instance) instance.reset(new UserDefault());
    return *instance;
}

void UserDefault::destroyInstance() { instanceSlot().reset(); }

UserDefault::UserDefault() : m_impl(std::make_unique<Impl>()) {
    m_impl->openStore(FileUtils::getInstance().getWritablePath() + kStoreFileName);
}

UserDefault::~UserDefault() = default;

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    bool value = defaultValue;
    m_impl->find(key, [&](sqlite3_stmt* row) { value = sqlite3_column_int64(row, 0) != 0; });
    return value;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    int value = defaultValue;
    m_impl->find(key, [&](sqlite3_stmt* row) {
        sqlite3_int64 stored = sqlite3_column_int64(row, 0);
        if (stored >= INT_MIN && stored <= INT_MAX) value = static_cast<int>(stored);
    });
    return value;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    std::string value = defaultValue;
    m_impl->find(key, [&](sqlite3_stmt* row) {
        const unsigned char* text = sqlite3_column_text(row, 0);
        int size = sqlite3_column_bytes(row, 0);
        value = text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)) : std::string();
    });
    return value;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    m_impl->store(key, [&](sqlite3_stmt* statement) { sqlite3_bind_int(statement, 2, value ? 1 : 0); });
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    m_impl->store(key, [&](sqlite3_stmt* statement) { sqlite3_bind_int(statement, 2, value); });
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    m_impl->store(key, [&](sqlite3_stmt* statement) {
        sqlite3_bind_text(statement, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

void UserDefault::setIntegersForKeys(const std::vector<std::pair<std::string, int>>& values) {
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    if (!m_impl->upsert) return;
    if (m_impl->run("BEGIN IMMEDIATE") != SQLITE_OK) {
        log::error(kTag, "cannot begin saving %zu values: %s", values.size(), sqlite3_errmsg(m_impl->db));
        return;
    }
    for (const auto& [key, value] : values) {
        // Captured by copy under a name of its own: clang before 16 cannot capture a structured binding.
        if (!m_impl->store(key, [number = value](sqlite3_stmt* statement) { sqlite3_bind_int(statement, 2, number); })) {
            m_impl->run("ROLLBACK");
            return;
        }
    }
    if (m_impl->run("COMMIT") != SQLITE_OK) {
        log::error(kTag, "cannot save %zu values: %s", values.size(), sqlite3_errmsg(m_impl->db));
        m_impl->run("ROLLBACK");
    }
}

std::vector<std::pair<std::string, std::string>> UserDefault::getAllValues() {
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    std::vector<std::pair<std::string, std::string>> values;
    if (!m_impl->db) return values;
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(m_impl->db, "SELECT key, value FROM data WHERE value IS NOT NULL ORDER BY key", -1,
                                  &statement, nullptr);
    while (code == SQLITE_OK && (code = sqlite3_step(statement)) == SQLITE_ROW) {
        auto text = [statement](int column) {
            const unsigned char* bytes = sqlite3_column_text(statement, column);
            const int size = sqlite3_column_bytes(statement, column);
            return bytes ? std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size)) : std::string();
        };
        values.emplace_back(text(0), text(1));
        code = SQLITE_OK;
    }
    if (code != SQLITE_DONE) log::error(kTag, "cannot list the saved values: %s", sqlite3_errmsg(m_impl->db));
    sqlite3_finalize(statement);
    return values;
}

void UserDefault::flush() {
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    if (!m_impl->db || m_impl->filePath.empty()) return;
    // Every set is durable already; folding the log back into the store file keeps the log short.
    m_impl->run("PRAGMA wal_checkpoint(PASSIVE)");
}

std::string UserDefault::getFilePath() const {
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    return m_impl->filePath;
}

UserDefault::Durability UserDefault::getDurability() const {
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    Durability durability;
    if (!m_impl->db) return durability;
    auto ask = [&](const char* sql, auto read) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_impl->db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            read(statement);
        }
        sqlite3_finalize(statement);
    };
    ask("PRAGMA journal_mode", [&](sqlite3_stmt* row) {
        const unsigned char* mode = sqlite3_column_text(row, 0);
        durability.journalMode = mode ? reinterpret_cast<const char*>(mode) : "";
    });
    ask("PRAGMA synchronous", [&](sqlite3_stmt* row) { durability.synchronous = sqlite3_column_int(row, 0); });
    return durability;
}

}  // namespace engine
