#pragma once
// PlayerPrefs: the player's saved progress, a process-wide key → value store on SQLite.
//
// The engine opens <data folder>/prefs.sqlite3 at start-up; tests open an in-memory store.
// Every Set is its own committed write (WAL journal), so a process killed at any moment keeps
// everything that was set before it; Save exists for callers that expect it and does nothing.
// A file that is not a valid store is moved aside as "<name>.corrupt-YYYYMMDD-HHMMSS" (with its
// -wal and -shm), one warning says so, and a fresh store takes its place. Using the store
// before opening one falls back to an in-memory store with one warning, so nothing crashes but
// nothing is kept either.
//
// A file the store cannot write to (read-only, locked by another process, a full disk) never
// makes it lie: a value the disk refuses stays readable from memory for the rest of the run,
// and so does every value written after it, which waits behind it. RetryUnsaved writes them all
// in one transaction; Close tries once more. A write waits at most a couple of milliseconds for
// another process's lock, and while values wait no write touches the disk at all, so a frame is
// never held up. One error line says when saving stops and one warning when it works again;
// TakeUnsavedNotice tells the game once that it should tell the player.
//
// Each key holds one value of one type. A Get of another type than the key holds returns the
// caller's default, the way the engine this API is modelled on behaves: "007" saved as a
// string is never read back as the number 7.
//
// Calls are serialised by a mutex and may come from any thread; the game calls from the main
// thread. Log lines are emitted after the lock is released, so a log listener may use the store.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Quorrel::Platform {

class PlayerPrefs {
public:
    // Opens (or creates) the store at file, closing any open store first. Returns false when
    // the file could not be used at all (a folder without write access, a lock held by another
    // process); the store then lives in memory for this run and the error is logged. A corrupt
    // file is not such a failure: it is moved aside and a fresh file store opens.
    static bool OpenFile(const std::filesystem::path& file);
    // A fresh, empty store that is gone when closed.
    static void OpenInMemory();
    static void Close();
    static bool IsOpen();
    static bool IsInMemory();
    // The open file, or empty for an in-memory store or none.
    static std::filesystem::path FilePath();

    // Each returns true when the value was committed; otherwise it is kept in memory (see above).
    static bool SetInt(std::string_view key, int32_t value);
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, std::string_view value);

    struct Entry {
        std::string key;
        std::variant<int32_t, float, std::string> value;
    };
    // Sets every entry in one transaction, in order: after a crash the disk holds all of them or
    // none, so a marker written last means everything before it is there.
    static bool SetAll(const std::vector<Entry>& entries);

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Values the game wrote are waiting in memory for the disk.
    static bool HasUnsavedValues();
    // Tries to write what waits, now; true when nothing waits any more. Cheap when nothing does.
    static bool RetryUnsaved();
    // True exactly once per open store, after it first could not save: the moment to tell the
    // player that progress is not being saved.
    static bool TakeUnsavedNotice();

    // Nothing to do: every Set has already been committed (or waits for RetryUnsaved).
    static void Save();
};

}  // namespace Quorrel::Platform
