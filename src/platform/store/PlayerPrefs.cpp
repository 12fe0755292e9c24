#include "platform/store/PlayerPrefs.h"

#include "platform/device/Clock.h"
#include "platform/device/DebugLog.h"

#include <sqlite3.h>

#include <unistd.h>

#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <type_traits>
#include <variant>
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
// How long a write waits for another process's lock. A frame has 16 ms; a write that finds the
// store locked keeps its value in memory and the disk is tried again later instead.
constexpr int kBusyMillis = 2;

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

    void Swap(Store& other) {
        std::swap(db, other.db);
        std::swap(upsert, other.upsert);
        std::swap(select, other.select);
        std::swap(remove, other.remove);
        std::swap(removeAll, other.removeAll);
        std::swap(file, other.file);
    }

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

struct Row {
    std::string type;
    int storage = SQLITE_NULL;  // SQLite's own type of the stored value
    int64_t integer = 0;
    double real = 0.0;
    std::string text;
};

// One write: a key set to a value, a key deleted (no value), or every key deleted.
struct Change {
    std::string key;
    std::optional<Row> value;
    bool all = false;
};

// Values the game wrote that the disk has not taken yet (read-only, locked or full). Reads see
// them first, so the game never reads back an older value than it wrote; RetryUnsaved writes
// them all in one transaction.
struct Unsaved {
    std::map<std::string, std::optional<Row>, std::less<>> values;  // nullopt: deleted
    bool clearedAll = false;  // DeleteAll ran: nothing on disk counts any more
    bool empty() const { return values.empty() && !clearedAll; }
    void Clear() {
        values.clear();
        clearedAll = false;
    }
    void Remember(const Change& change) {
        if (change.all) {
            values.clear();
            clearedAll = true;
        } else {
            values.insert_or_assign(change.key, change.value);
        }
    }
    // Everything, as the changes that bring the disk up to date.
    std::vector<Change> Changes() const {
        std::vector<Change> out;
        if (clearedAll) out.push_back({{}, std::nullopt, true});
        for (const auto& [key, value] : values) out.push_back({key, value, false});
        return out;
    }
};

struct OpenOutcome {
    enum class Kind { Opened, Corrupt, Failed };
    Kind kind = Kind::Failed;
    std::string reason;
};

struct State {
    std::mutex mutex;
    Store store;
    Unsaved unsaved;          // of the open file store; cleared when another store opens
    bool writeBlocked = false;  // the file refused a write (or cannot take one): writes wait
    bool noticeDue = false;   // a write could not be saved and nobody has been told
    bool noticeTaken = false;  // TakeUnsavedNotice has said so once for this store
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
    State& state() { return state_; }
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
    sqlite3_busy_timeout(store.db, kBusyMillis);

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

// Why the open file store cannot take a write right now, or empty when it can. Cheap: a
// read-only flag, or a write lock tried for at most kBusyMillis and given back at once.
std::string WriteProblem(Store& store) {
    if (store.file.empty()) return {};
    if (sqlite3_db_readonly(store.db, "main") == 1) return "the file is read-only";
    std::string ignored;
    const int rc = ExecFirstValue(store.db, "BEGIN IMMEDIATE", &ignored);
    if (rc != SQLITE_OK) return store.LastError();
    ExecFirstValue(store.db, "ROLLBACK", &ignored);
    return {};
}

void ResetUnsaved(State& state) {
    state.unsaved.Clear();
    state.writeBlocked = false;
    state.noticeDue = false;
    state.noticeTaken = false;
}

void BlockWrites(Session& session, const std::string& why) {
    State& state = session.state();
    if (!state.writeBlocked) {
        session.Error("PlayerPrefs: cannot save to " + session.store().file.string() + " (" + why +
                      "); keeping what the game writes in memory and trying again later");
    }
    state.writeBlocked = true;
    state.noticeDue = true;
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
    if (outcome.kind == OpenOutcome::Kind::Opened) {
        // Found now rather than at the first write: the player is told before playing a level
        // whose result would be lost.
        if (const std::string problem = WriteProblem(store); !problem.empty()) BlockWrites(session, problem);
        return true;
    }
    store.Close();
    if (outcome.kind == OpenOutcome::Kind::Corrupt) {
        return ReplaceCorruptFile(session, file, outcome.reason);
    }
    session.Error("PlayerPrefs: cannot open " + file.string() + " (" + outcome.reason +
                  "); keeping values in memory for this run");
    session.state().noticeDue = true;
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

int BindValue(sqlite3_stmt* statement, int index, const Row& row) {
    switch (row.storage) {
        case SQLITE_INTEGER: return sqlite3_bind_int64(statement, index, row.integer);
        // SQLite stores NaN as NULL; GetFloat reads a NULL float back as NaN.
        case SQLITE_FLOAT: return sqlite3_bind_double(statement, index, row.real);
        case SQLITE_TEXT: return BindText(statement, index, row.text);
        default: return sqlite3_bind_null(statement, index);
    }
}

int RunChange(Store& store, const Change& change, std::string& error) {
    if (change.all) {
        StatementUse use(store.removeAll);
        return Step(use, error);
    }
    if (!change.value) {
        StatementUse use(store.remove);
        const int rc = BindText(use.get(), 1, change.key);
        return rc == SQLITE_OK ? Step(use, error) : rc;
    }
    StatementUse use(store.upsert);
    int rc = BindText(use.get(), 1, change.key);
    if (rc == SQLITE_OK) rc = BindText(use.get(), 2, change.value->type);
    if (rc == SQLITE_OK) rc = BindValue(use.get(), 3, *change.value);
    return rc == SQLITE_OK ? Step(use, error) : rc;
}

// Commits the changes in order as one transaction (a single change as its own statement):
// either all of them reach the disk or none does. SQLITE_DONE on success.
int Commit(Store& store, const std::vector<Change>& changes, std::string& error) {
    if (changes.size() == 1) return RunChange(store, changes[0], error);
    std::string ignored;
    int rc = ExecFirstValue(store.db, "BEGIN IMMEDIATE", &ignored);
    if (rc != SQLITE_OK) {
        error = store.LastError();
        return rc;
    }
    for (const Change& change : changes) {
        rc = RunChange(store, change, error);
        if (rc != SQLITE_DONE) break;
    }
    if (rc == SQLITE_DONE) {
        rc = ExecFirstValue(store.db, "COMMIT", &ignored);
        if (rc == SQLITE_OK) return SQLITE_DONE;
        error = store.LastError();
    }
    ExecFirstValue(store.db, "ROLLBACK", &ignored);
    return rc;
}

// Commits the changes, or keeps them readable in memory when the file store cannot take them.
// True when they were committed.
bool Apply(Session& session, const std::string& what, const std::vector<Change>& changes) {
    if (!EnsureOpen(session)) return false;
    State& state = session.state();
    const bool fileStore = !session.store().file.empty();
    // While earlier values wait, later ones wait behind them: the disk must never get a newer
    // value of one key and then an older one when the wait ends.
    if (fileStore && (state.writeBlocked || !state.unsaved.empty())) {
        for (const Change& change : changes) state.unsaved.Remember(change);
        return false;
    }
    for (int attempt = 0;; ++attempt) {
        std::string error;
        const int rc = Commit(session.store(), changes, error);
        if (rc == SQLITE_DONE) return true;
        if (error.empty()) error = sqlite3_errstr(rc);
        if (IsCorruptCode(rc) && attempt == 0 && fileStore) {
            const fs::path file = session.store().file;
            ReplaceCorruptFile(session, file, what + ": " + error);
            continue;
        }
        // A value too large is refused outright; every other failure is the disk's for now.
        if ((rc & 0xFF) == SQLITE_TOOBIG || !session.store().IsOpen() || session.store().file.empty()) {
            session.Error("PlayerPrefs: could not " + what + ": " + error);
            return false;
        }
        for (const Change& change : changes) state.unsaved.Remember(change);
        BlockWrites(session, what + ": " + error);
        return false;
    }
}

// Writes what waits in memory, reopening a read-only file that has become writable.
bool RetryLocked(Session& session) {
    State& state = session.state();
    Store& store = session.store();
    if (!state.writeBlocked && state.unsaved.empty()) return true;
    if (!store.IsOpen() || store.file.empty()) return false;
    if (sqlite3_db_readonly(store.db, "main") == 1) {
        // The connection stays read-only for good; only a new one can write. It replaces the
        // old one only once it has opened writable.
        if (access(store.file.c_str(), W_OK) != 0) return false;
        Store fresh;
        if (OpenConnection(fresh, store.file).kind != OpenOutcome::Kind::Opened ||
            sqlite3_db_readonly(fresh.db, "main") == 1) {
            return false;
        }
        store.Swap(fresh);
    }
    std::string error;
    const std::vector<Change> changes = state.unsaved.Changes();
    const int rc = changes.empty() ? (WriteProblem(store).empty() ? SQLITE_DONE : SQLITE_BUSY)
                                   : Commit(store, changes, error);
    if (rc != SQLITE_DONE) return false;
    session.Warn("PlayerPrefs: saving to " + store.file.string() + " again; " +
                 std::to_string(changes.size()) + " waiting values written");
    state.unsaved.Clear();
    state.writeBlocked = false;
    return true;
}

Row MakeRow(const char* tag, int storage) {
    Row row;
    row.type = tag;
    row.storage = storage;
    return row;
}

Row IntRow(int32_t value) {
    Row row = MakeRow(kIntTag, SQLITE_INTEGER);
    row.integer = value;
    return row;
}

Row FloatRow(float value) {
    // SQLite keeps NaN as NULL; so does the memory copy, so both read back the same.
    Row row = MakeRow(kFloatTag, std::isnan(value) ? SQLITE_NULL : SQLITE_FLOAT);
    row.real = static_cast<double>(value);
    return row;
}

Row StringRow(std::string_view value) {
    Row row = MakeRow(kStringTag, SQLITE_TEXT);
    row.text = std::string(value);
    return row;
}

bool SetRow(std::string_view key, Row row) {
    Session session;
    return Apply(session, "save key " + Quoted(key), {Change{std::string(key), std::move(row), false}});
}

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
    const Unsaved& unsaved = session.state().unsaved;
    if (auto it = unsaved.values.find(key); it != unsaved.values.end()) return it->second;
    if (unsaved.clearedAll) return std::nullopt;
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

// Before another store replaces the open one: a last try to save what waits.
void CloseLocked(Session& session) {
    if (!RetryLocked(session) && !session.state().unsaved.empty()) {
        session.Error("PlayerPrefs: " + std::to_string(session.state().unsaved.Changes().size()) +
                      " values could not be saved to " + session.store().file.string());
    }
    session.store().Close();
    ResetUnsaved(session.state());
}

}  // namespace

bool PlayerPrefs::OpenFile(const std::filesystem::path& file) {
    Session session;
    CloseLocked(session);
    return OpenFileLocked(session, file);
}

void PlayerPrefs::OpenInMemory() {
    Session session;
    CloseLocked(session);
    OpenInMemoryLocked(session);
}

void PlayerPrefs::Close() {
    Session session;
    CloseLocked(session);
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

bool PlayerPrefs::SetInt(std::string_view key, int32_t value) { return SetRow(key, IntRow(value)); }

bool PlayerPrefs::SetFloat(std::string_view key, float value) { return SetRow(key, FloatRow(value)); }

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) { return SetRow(key, StringRow(value)); }

bool PlayerPrefs::SetAll(const std::vector<Entry>& entries) {
    if (entries.empty()) return true;
    std::vector<Change> changes;
    changes.reserve(entries.size());
    for (const Entry& entry : entries) {
        Row row = std::visit(
            [](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, int32_t>) {
                    return IntRow(value);
                } else if constexpr (std::is_same_v<T, float>) {
                    return FloatRow(value);
                } else {
                    return StringRow(value);
                }
            },
            entry.value);
        changes.push_back({entry.key, std::move(row), false});
    }
    Session session;
    return Apply(session, "save " + std::to_string(changes.size()) + " keys from " + Quoted(entries.front().key) + " on",
                 changes);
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
    Apply(session, "delete key " + Quoted(key), {Change{std::string(key), std::nullopt, false}});
}

void PlayerPrefs::DeleteAll() {
    Session session;
    Apply(session, "delete all keys", {Change{{}, std::nullopt, true}});
}

bool PlayerPrefs::HasUnsavedValues() {
    Session session;
    return session.state().writeBlocked || !session.state().unsaved.empty();
}

bool PlayerPrefs::RetryUnsaved() {
    Session session;
    return RetryLocked(session);
}

bool PlayerPrefs::TakeUnsavedNotice() {
    Session session;
    State& state = session.state();
    if (!state.noticeDue || state.noticeTaken) return false;
    state.noticeTaken = true;
    return true;
}

void PlayerPrefs::Save() {}

}  // namespace Quorrel::Platform
