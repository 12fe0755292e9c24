#include "platform/store/PlayerPrefs.h"

#include "platform/device/Clock.h"
#include "platform/device/DebugLog.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace Quorrel::Platform {

namespace {

namespace fs = std::filesystem;

// The value column has no declared type, so SQLite keeps each value exactly as bound (a typed
// column would turn the text "007" into the integer 7). The tag says which Get may read it.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL,"
    " value"
    ") WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kSelect = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

constexpr const char* kIntTag = "int";
constexpr const char* kFloatTag = "float";
constexpr const char* kStringTag = "string";

constexpr size_t kMaxBoundBytes = size_t{1} << 30;

bool IsCorruptCode(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Quoted(std::string_view key) { return "'" + std::string(key) + "'"; }

struct Store {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    fs::path file;  // empty for an in-memory store

    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store() { Close(); }

    bool IsOpen() const { return db != nullptr; }

    void Close() {
        for (sqlite3_stmt** statement : {&upsert, &select, &remove, &removeAll}) {
            sqlite3_finalize(*statement);
            *statement = nullptr;
        }
        if (db) sqlite3_close(db);
        db = nullptr;
        file.clear();
    }

    std::string LastError() const { return db ? sqlite3_errmsg(db) : "out of memory"; }
};

struct OpenOutcome {
    enum class Kind { Opened, Corrupt, Failed };
    Kind kind = Kind::Failed;
    std::string reason;
};

struct State {
    std::mutex mutex;
    Store store;
    std::vector<std::pair<LogType, std::string>> logs;  // written under the lock, sent after it
};

State& TheState() {
    static State state;
    return state;
}

// Holds the store's lock for one public call, then sends the log lines it gathered once the
// lock is released.
class Session {
public:
    Session() : state_(TheState()), lock_(state_.mutex) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session() {
        auto logs = std::move(state_.logs);
        state_.logs.clear();
        lock_.unlock();
        for (const auto& [type, message] : logs) {
            if (type == LogType::Warning) {
                Debug::LogWarning(message);
            } else {
                Debug::LogError(message);
            }
        }
    }

    Store& store() { return state_.store; }
    void Warn(std::string message) { state_.logs.emplace_back(LogType::Warning, std::move(message)); }
    void Error(std::string message) { state_.logs.emplace_back(LogType::Error, std::move(message)); }

private:
    State& state_;
    std::unique_lock<std::mutex> lock_;
};

// Runs one statement and keeps the first column of its first row.
int ExecFirstValue(sqlite3* db, const char* sql, std::string* firstValue) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (first && firstValue) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            *firstValue = text ? text : "";
        }
        first = false;
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

OpenOutcome Classify(int rc, const Store& store, std::string_view step) {
    OpenOutcome outcome;
    outcome.kind = IsCorruptCode(rc) ? OpenOutcome::Kind::Corrupt : OpenOutcome::Kind::Failed;
    outcome.reason = std::string(step) + ": " + store.LastError();
    return outcome;
}

// Opens file (empty: memory) into store, checks it is a usable store and prepares the
// statements. On any outcome but Opened the caller closes the store.
OpenOutcome OpenConnection(Store& store, const fs::path& file) {
    const bool inMemory = file.empty();
    const std::string name = inMemory ? std::string(":memory:") : file.string();
    int rc = sqlite3_open_v2(name.c_str(), &store.db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return Classify(rc, store, "open");
    store.file = file;
    sqlite3_extended_result_codes(store.db, 1);
    // Another process with the same data folder may hold the write lock for a moment.
    sqlite3_busy_timeout(store.db, 2000);

    // The read-only checks come first, so a file that turns out not to be ours is moved aside
    // exactly as it was found.
    if (!inMemory) {
        std::string check;
        rc = ExecFirstValue(store.db, "PRAGMA quick_check", &check);
        if (rc != SQLITE_OK) return Classify(rc, store, "quick_check");
        if (check != "ok") return {OpenOutcome::Kind::Corrupt, "quick_check: " + check};
    }

    rc = ExecFirstValue(store.db, kSchema, nullptr);
    if (rc != SQLITE_OK) return Classify(rc, store, "create table");

    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {kUpsert, &store.upsert},
        {kSelect, &store.select},
        {kDelete, &store.remove},
        {kDeleteAll, &store.removeAll},
    };
    for (const auto& [sql, slot] : statements) {
        rc = sqlite3_prepare_v3(store.db, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr);
        if (rc != SQLITE_OK) {
            // A prefs table of another shape belongs to something else: not our store.
            OpenOutcome outcome = Classify(rc, store, "prepare");
            if ((rc & 0xFF) == SQLITE_ERROR) outcome.kind = OpenOutcome::Kind::Corrupt;
            return outcome;
        }
    }

    if (!inMemory) {
        rc = ExecFirstValue(store.db, "PRAGMA journal_mode=WAL", nullptr);
        if (rc != SQLITE_OK) return Classify(rc, store, "journal_mode");
        // A file system without WAL support keeps the rollback journal; either way a commit
        // under NORMAL survives a killed process. Only a power cut can take back the last few,
        // and FULL would put an fsync on every Set.
        rc = ExecFirstValue(store.db, "PRAGMA synchronous=NORMAL", nullptr);
        if (rc != SQLITE_OK) return Classify(rc, store, "synchronous");
    }
    return {OpenOutcome::Kind::Opened, {}};
}

// Renames file and its -wal and -shm to "<file>.corrupt-<stamp>[-n]", so the three stay a set
// SQLite could open again. Returns the new main file name, or an error.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
    const std::string stamp = Clock::Format(Clock::Now(), "yyyyMMdd-HHmmss");
    fs::path target = file.string() + ".corrupt-" + stamp;
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec) || fs::exists(target.string() + "-wal", ec); ++n) {
        target = file.string() + ".corrupt-" + stamp + "-" + std::to_string(n);
    }
    fs::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path side = file.string() + suffix;
        if (fs::exists(side, ec)) {
            fs::rename(side, target.string() + suffix, ec);
            if (ec) {
                // A stale side file next to a fresh store would be replayed into it.
                fs::remove(side, ec);
            }
        }
    }
    return target;
}

bool OpenInMemoryLocked(Session& session) {
    Store& store = session.store();
    store.Close();
    const OpenOutcome outcome = OpenConnection(store, {});
    if (outcome.kind == OpenOutcome::Kind::Opened) return true;
    store.Close();
    session.Error("PlayerPrefs: cannot open an in-memory store: " + outcome.reason);
    return false;
}

// Replaces the corrupt file behind the open (or failed) store with a fresh one.
bool ReplaceCorruptFile(Session& session, const fs::path& file, const std::string& reason) {
    Store& store = session.store();
    store.Close();
    std::string moveError;
    const std::optional<fs::path> moved = MoveAside(file, moveError);
    if (!moved) {
        session.Error("PlayerPrefs: " + file.string() + " is not a valid store (" + reason +
                      ") and could not be moved aside (" + moveError +
                      "); keeping values in memory for this run");
        OpenInMemoryLocked(session);
        return false;
    }
    const OpenOutcome fresh = OpenConnection(store, file);
    if (fresh.kind != OpenOutcome::Kind::Opened) {
        store.Close();
        session.Error("PlayerPrefs: " + file.string() + " was not a valid store (" + reason +
                      ") and was moved to " + moved->string() +
                      ", but a fresh store could not be made (" + fresh.reason +
                      "); keeping values in memory for this run");
        OpenInMemoryLocked(session);
        return false;
    }
    session.Warn("PlayerPrefs: " + file.string() + " was not a valid store (" + reason +
                 "); moved it to " + moved->string() + " and started a fresh store");
    return true;
}

bool OpenFileLocked(Session& session, const fs::path& file) {
    Store& store = session.store();
    store.Close();

    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    OpenOutcome outcome;
    if (ec) {
        outcome = {OpenOutcome::Kind::Failed, "cannot create its folder: " + ec.message()};
    } else {
        outcome = OpenConnection(store, file);
    }
    if (outcome.kind == OpenOutcome::Kind::Opened) return true;
    store.Close();
    if (outcome.kind == OpenOutcome::Kind::Corrupt) {
        return ReplaceCorruptFile(session, file, outcome.reason);
    }
    session.Error("PlayerPrefs: cannot open " + file.string() + " (" + outcome.reason +
                  "); keeping values in memory for this run");
    OpenInMemoryLocked(session);
    return false;
}

bool EnsureOpen(Session& session) {
    if (session.store().IsOpen()) return true;
    session.Warn(
        "PlayerPrefs: used before a store was opened; keeping values in memory only "
        "(open the store at start-up)");
    return OpenInMemoryLocked(session);
}

// Resets a cached statement when the call that used it ends, dropping its bindings.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_;
};

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    if (text.size() > kMaxBoundBytes) return SQLITE_TOOBIG;
    // The text outlives the step: StatementUse clears the binding before the call returns.
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                             SQLITE_STATIC);
}

// Steps a statement once; on failure keeps SQLite's message before the reset clears it.
int Step(const StatementUse& use, std::string& error) {
    const int rc = sqlite3_step(use.get());
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) error = sqlite3_errmsg(sqlite3_db_handle(use.get()));
    return rc;
}

// Runs a write; a store found corrupt mid-run is replaced and the write tried once more.
template <typename Run>
bool Write(Session& session, const std::string& what, Run run) {
    if (!EnsureOpen(session)) return false;
    for (int attempt = 0;; ++attempt) {
        std::string error;
        const int rc = run(session.store(), error);
        if (rc == SQLITE_DONE) return true;
        if (error.empty()) error = sqlite3_errstr(rc);
        if (IsCorruptCode(rc) && attempt == 0 && !session.store().file.empty()) {
            const fs::path file = session.store().file;
            ReplaceCorruptFile(session, file, what + ": " + error);
            continue;
        }
        session.Error("PlayerPrefs: could not " + what + ": " + error);
        return false;
    }
}

template <typename BindValue>
bool SetValue(std::string_view key, const char* tag, BindValue bindValue) {
    Session session;
    return Write(session, "save key " + Quoted(key), [&](Store& store, std::string& error) {
        StatementUse use(store.upsert);
        int rc = BindText(use.get(), 1, key);
        if (rc == SQLITE_OK) rc = sqlite3_bind_text(use.get(), 2, tag, -1, SQLITE_STATIC);
        if (rc == SQLITE_OK) rc = bindValue(use.get(), 3);
        if (rc != SQLITE_OK) return rc;
        return Step(use, error);
    });
}

struct Row {
    std::string type;
    int storage = SQLITE_NULL;  // SQLite's own type of the stored value
    int64_t integer = 0;
    double real = 0.0;
    std::string text;
};

// Reads the key's row; the bool is false when the read failed (and was reported).
std::pair<bool, std::optional<Row>> ReadRow(Store& store, std::string_view key, int& rc,
                                            std::string& error) {
    StatementUse use(store.select);
    rc = BindText(use.get(), 1, key);
    if (rc == SQLITE_OK) rc = Step(use, error);
    if (rc == SQLITE_DONE) return {true, std::nullopt};
    if (rc != SQLITE_ROW) return {false, std::nullopt};
    Row row;
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 0));
    row.type = type ? type : "";
    row.storage = sqlite3_column_type(use.get(), 1);
    if (row.storage == SQLITE_INTEGER) row.integer = sqlite3_column_int64(use.get(), 1);
    if (row.storage == SQLITE_FLOAT) row.real = sqlite3_column_double(use.get(), 1);
    if (row.storage == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 1));
        const int bytes = sqlite3_column_bytes(use.get(), 1);
        if (text) row.text.assign(text, static_cast<size_t>(bytes));
    }
    return {true, std::move(row)};
}

std::optional<Row> Lookup(std::string_view key) {
    Session session;
    if (!EnsureOpen(session)) return std::nullopt;
    for (int attempt = 0;; ++attempt) {
        int rc = SQLITE_OK;
        std::string error;
        auto [ok, row] = ReadRow(session.store(), key, rc, error);
        if (ok) return std::move(row);
        if (error.empty()) error = sqlite3_errstr(rc);
        if (IsCorruptCode(rc) && attempt == 0 && !session.store().file.empty()) {
            const fs::path file = session.store().file;
            ReplaceCorruptFile(session, file, "read key " + Quoted(key) + ": " + error);
            continue;
        }
        session.Error("PlayerPrefs: could not read key " + Quoted(key) + ": " + error);
        return std::nullopt;
    }
}

}  // namespace

bool PlayerPrefs::OpenFile(const std::filesystem::path& file) {
    Session session;
    return OpenFileLocked(session, file);
}

void PlayerPrefs::OpenInMemory() {
    Session session;
    OpenInMemoryLocked(session);
}

void PlayerPrefs::Close() {
    Session session;
    session.store().Close();
}

bool PlayerPrefs::IsOpen() {
    Session session;
    return session.store().IsOpen();
}

bool PlayerPrefs::IsInMemory() {
    Session session;
    return session.store().IsOpen() && session.store().file.empty();
}

std::filesystem::path PlayerPrefs::FilePath() {
    Session session;
    return session.store().file;
}

bool PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    return SetValue(key, kIntTag, [value](sqlite3_stmt* statement, int index) {
        return sqlite3_bind_int64(statement, index, value);
    });
}

bool PlayerPrefs::SetFloat(std::string_view key, float value) {
    return SetValue(key, kFloatTag, [value](sqlite3_stmt* statement, int index) {
        // SQLite stores NaN as NULL; GetFloat reads a NULL float back as NaN.
        return sqlite3_bind_double(statement, index, static_cast<double>(value));
    });
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    return SetValue(key, kStringTag, [value](sqlite3_stmt* statement, int index) {
        return BindText(statement, index, value);
    });
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    const std::optional<Row> row = Lookup(key);
    if (!row || row->type != kIntTag || row->storage != SQLITE_INTEGER) return defaultValue;
    if (row->integer < std::numeric_limits<int32_t>::min() ||
        row->integer > std::numeric_limits<int32_t>::max()) {
        return defaultValue;
    }
    return static_cast<int32_t>(row->integer);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const std::optional<Row> row = Lookup(key);
    if (!row || row->type != kFloatTag) return defaultValue;
    if (row->storage == SQLITE_FLOAT) return static_cast<float>(row->real);
    if (row->storage == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
    return defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::optional<Row> row = Lookup(key);
    if (!row || row->type != kStringTag || row->storage != SQLITE_TEXT) {
        return std::string(defaultValue);
    }
    return row->text;
}

bool PlayerPrefs::HasKey(std::string_view key) { return Lookup(key).has_value(); }

void PlayerPrefs::DeleteKey(std::string_view key) {
    Session session;
    Write(session, "delete key " + Quoted(key), [&](Store& store, std::string& error) {
        StatementUse use(store.remove);
        const int rc = BindText(use.get(), 1, key);
        return rc == SQLITE_OK ? Step(use, error) : rc;
    });
}

void PlayerPrefs::DeleteAll() {
    Session session;
    Write(session, "delete all keys", [](Store& store, std::string& error) {
        StatementUse use(store.removeAll);
        return Step(use, error);
    });
}

void PlayerPrefs::Save() {}

}  // namespace Quorrel::Platform
