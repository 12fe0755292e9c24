/*
 * Checks the key-value store behind PlayerPrefs against real SQLite files as well as in memory.
 * The store is reached through static calls, so the fixture opens an empty in-memory one before
 * each of its tests and closes it afterwards; a test that needs a file opens one over it.
 * Persistence is checked by closing and reopening the same path, and trouble is brought in from
 * outside by damaged bytes, a killed process or a second SQLite connection. The captured log is
 * part of the contract: many tests count its lines as well as the values.
 */
#include "platform/store/PlayerPrefs.h"

#include "platform/device/Clock.h"

#include "support/ServiceTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <optional>
#include <cmath>
#include <limits>

namespace Quorrel::Platform {
namespace {

using Testing::LogCapture;
using Testing::TempFolder;

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::OpenInMemory(); }
    // Runs before the members are destroyed, so the store lets go of its file while the temporary
    // folder still exists. The fixed clock outlives a test and has to be cleared here.
    void TearDown() override {
        PlayerPrefs::Close();
        Clock::ClearFixed();
    }

    // Gives the same path on each call within a test, which is what lets a second OpenFile reach
    // the earlier data.
    std::filesystem::path File() const { return temp / "prefs.sqlite3"; }

    TempFolder temp;
    LogCapture log;
};

TEST_F(PlayerPrefsTest, EachTypeRoundTripsAndMissingKeysGiveTheDefault) {
    EXPECT_TRUE(PlayerPrefs::SetInt("coins", 250));
    EXPECT_TRUE(PlayerPrefs::SetFloat("volume", 0.35f));
    EXPECT_TRUE(PlayerPrefs::SetString("name", "Ada"));

    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 250);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.35f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada");

    EXPECT_EQ(PlayerPrefs::GetInt("nope"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("nope", -4), -4);
    EXPECT_EQ(PlayerPrefs::GetFloat("nope", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("nope"), "");
    EXPECT_EQ(PlayerPrefs::GetString("nope", "fallback"), "fallback");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PlayerPrefsTest, ReadingAsAnotherTypeGivesTheDefault) {
    // Text that would parse as the number 7, so a store that converted between types would show up
    // below.
    PlayerPrefs::SetString("code", "007");
    PlayerPrefs::SetInt("level", 12);
    PlayerPrefs::SetFloat("ratio", 1.5f);

    EXPECT_EQ(PlayerPrefs::GetInt("code", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("code", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("code"), "007");
    EXPECT_EQ(PlayerPrefs::GetString("level", "x"), "x");
    // Even an int read as a float gives the default; there is no widening.
    EXPECT_EQ(PlayerPrefs::GetFloat("level", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("ratio", -1), -1);

    // A Set of another type replaces the value and its type.
    PlayerPrefs::SetInt("code", 7);
    EXPECT_EQ(PlayerPrefs::GetInt("code"), 7);
    EXPECT_EQ(PlayerPrefs::GetString("code", "gone"), "gone");
}

TEST_F(PlayerPrefsTest, HasKeyDeleteKeyDeleteAll) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "");
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));

    PlayerPrefs::DeleteKey("a");
    // Deleting a key that was never set does nothing and logs nothing, as the empty log at the end
    // confirms.
    PlayerPrefs::DeleteKey("never-set");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PlayerPrefsTest, AwkwardKeysAndValuesSurviveAReopen) {
    ASSERT_TRUE(PlayerPrefs::OpenFile(File()));
    // Would break out of a quoted SQL literal if keys or values were pasted into the statement
    // text; it has to come back unchanged as plain data.
    const std::string injection = "x'); DROP TABLE prefs; --";
    // The explicit length keeps all three bytes; built from the literal alone, the string would
    // end at the NUL and be just "a".
    const std::string withNul("a\0b", 3);
    PlayerPrefs::SetString(injection, injection);
    PlayerPrefs::SetString("unicode", "Größe 🫧");
    PlayerPrefs::SetString(withNul, withNul);
    PlayerPrefs::SetString("", "empty key");
    PlayerPrefs::SetString("code", "007");
    PlayerPrefs::SetInt("min", INT_MIN);
    PlayerPrefs::SetInt("max", INT_MAX);
    // The smallest positive float, lost if the value is rounded or flushed to zero on its way to
    // disk.
    PlayerPrefs::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    PlayerPrefs::SetFloat("negative", -1234.5678f);
    PlayerPrefs::SetFloat("inf", std::numeric_limits<float>::infinity());
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::Close();

    ASSERT_TRUE(PlayerPrefs::OpenFile(File()));
    EXPECT_EQ(PlayerPrefs::GetString(injection), injection);
    EXPECT_EQ(PlayerPrefs::GetString("unicode"), "Größe 🫧");
    EXPECT_EQ(PlayerPrefs::GetString(withNul), withNul);
    // A key cut at its NUL would have been stored as "a".
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetString(""), "empty key");
    EXPECT_EQ(PlayerPrefs::GetString("code"), "007");
    EXPECT_EQ(PlayerPrefs::GetInt("code", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("min"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("max"), INT_MAX);
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(PlayerPrefs::GetFloat("negative"), -1234.5678f);
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), std::numeric_limits<float>::infinity());
    // NaN is unequal to itself, so EXPECT_EQ cannot check it. SQLite turns a NaN bound as a double
    // into NULL, and a plain read of that would give 0 instead.
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PlayerPrefsTest, FileIsAWalStoreWithAnUntypedValueColumn) {
    ASSERT_TRUE(PlayerPrefs::OpenFile(File()));
    PlayerPrefs::SetString("code", "007");
    // Has to be checked while the store is open, since SQLite removes the WAL file when the last
    // connection closes cleanly.
    EXPECT_TRUE(std::filesystem::exists(File().string() + "-wal"));

    // Read the file as another process would while the store is still open.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // In a column with integer or numeric affinity SQLite would turn '007' into the integer 7;
    // typeof shows that the text was kept as text.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT typeof(value), value FROM prefs WHERE key = 'code'",
                                 -1, &statement, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "text");
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)), "007");
    // The statement goes first: sqlite3_close refuses to close a connection that still has
    // unfinalized statements.
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// A plain TEST without the fixture, so no store is opened in the parent before the child has
// written the file and died.
TEST(PlayerPrefsDeathTest, KilledProcessKeepsEverySetBeforeTheKill) {
    // The child runs this test again from the start in a fresh process, so it learns the
    // parent's file through the environment rather than making a folder of its own.
    constexpr const char* kFileVariable = "QUORREL_TEST_KILLED_PREFS_FILE";
    // Filled only in the parent; the child leaves it empty and works on the path it was given.
    std::optional<TempFolder> folder;
    std::filesystem::path file;
    if (const char* inherited = std::getenv(kFileVariable)) {
        file = inherited;
    } else {
        folder.emplace();
        file = *folder / "prefs.sqlite3";
        setenv(kFileVariable, file.c_str(), 1);
    }
    // This style starts the test binary again for the child instead of only forking, which is why
    // the path has to travel in the environment.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // SIGKILL cannot be caught, so neither Close nor a destructor runs in the child. What the
    // parent reads back was therefore already handed over to the file when each Set returned.
    EXPECT_EXIT(
        {
            Debug::SetQuiet(true);
            PlayerPrefs::OpenFile(file);
            PlayerPrefs::SetInt("a", 1);
            PlayerPrefs::SetString("b", "two");
            kill(getpid(), SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    // Left set, it would make a repeated run in this process take the child's branch and reuse
    // this run's path.
    unsetenv(kFileVariable);

    // Captured from here on to show that opening a store whose owner was killed is ordinary
    // recovery, with no warning.
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::OpenFile(file));
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("b"), "two");
    EXPECT_TRUE(log.Lines().empty());
    PlayerPrefs::Close();
}

// A store found damaged is set aside, never overwritten, and the game carries on.
struct CorruptCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    // Called with the store closed; it must leave the damaged file at the given path.
    void (*damage)(const std::filesystem::path& file);
};

// Fixed bytes, the same on each run: 11, 48, 85 and so on, wrapping at 256. They do not begin with
// SQLite's header, so the file is no database at all.
void WriteGarbage(const std::filesystem::path& file) {
    std::string bytes;
    for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>((i * 37 + 11) & 0xFF));
    std::ofstream(file, std::ios::binary) << bytes;
}

// Leaves the first page and its header intact, so the file still looks like a database and the
// damage lies deeper.
void DamageATablePage(const std::filesystem::path& file) {
    ASSERT_TRUE(PlayerPrefs::OpenFile(file));
    for (int i = 0; i < 200; ++i) {
        // 200 values of 200 bytes are about 40 kB, enough to make sure the bytes overwritten below
        // lie inside the file.
        PlayerPrefs::SetString("key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
    }
    PlayerPrefs::Close();  // the last connection checkpoints the WAL into the file
    // Opened for reading and writing so the contents stay; an output stream alone would empty the
    // file.
    std::fstream stream(file, std::ios::binary | std::ios::in | std::ios::out);
    // With SQLite's default page size of 4096 this is 16 bytes into the second page; the junk
    // covers bytes 4112 to 4623.
    stream.seekp(4096 + 16);
    const std::string junk(512, '\x5A');
    stream.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

// A sound SQLite file whose prefs table has other columns, so neither a header check nor an
// integrity check would find it unusable.
void WriteForeignDatabase(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, data BLOB)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

class PlayerPrefsCorruptTest : public PlayerPrefsTest,
                               public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(PlayerPrefsCorruptTest, IsMovedAsideWithOneWarningAndAFreshStoreStarts) {
    // The fixture's in-memory store goes first, because a damage function may open and close a
    // store of its own.
    PlayerPrefs::Close();
    GetParam().damage(File());
    // Read after the damage and before the store sees the file, to compare byte for byte with the
    // copy set aside.
    const std::string damagedBytes = Testing::ReadFile(File());
    // The moved file's name carries the time, so the clock is fixed: this one gives
    // 20260312-101500.
    Clock::SetFixed({2026, 3, 12, 10, 15, 0});
    log.Clear();

    ASSERT_TRUE(PlayerPrefs::OpenFile(File()));

    const auto moved = temp / "prefs.sqlite3.corrupt-20260312-101500";
    ASSERT_TRUE(std::filesystem::exists(moved));
    EXPECT_EQ(Testing::ReadFile(moved), damagedBytes);
    const auto warnings = log.Of(LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].text.find(moved.string()), std::string::npos) << warnings[0].text;
    EXPECT_EQ(log.Lines().size(), 1u);

    // The damaged-page case did write key1, yet nothing is salvaged into the fresh store.
    EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
    EXPECT_TRUE(PlayerPrefs::SetInt("fresh", 3));
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::OpenFile(File()));
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 3);
    // Still the one line from before, so the fresh store reopens without complaint.
    EXPECT_EQ(log.Lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damage, PlayerPrefsCorruptTest,
                         ::testing::Values(CorruptCase{"Garbage", &WriteGarbage},
                                           CorruptCase{"DamagedPage", &DamageATablePage},
                                           CorruptCase{"ForeignTable", &WriteForeignDatabase}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the clock standing still both copies would get the same name; the second takes the suffix
// -1 instead of replacing the first.
TEST_F(PlayerPrefsTest, SecondCorruptionInTheSameSecondKeepsTheFirstCopy) {
    PlayerPrefs::Close();
    Clock::SetFixed({2026, 3, 12, 10, 15, 0});
    WriteGarbage(File());
    ASSERT_TRUE(PlayerPrefs::OpenFile(File()));
    PlayerPrefs::Close();
    WriteGarbage(File());
    ASSERT_TRUE(PlayerPrefs::OpenFile(File()));

    EXPECT_TRUE(std::filesystem::exists(temp / "prefs.sqlite3.corrupt-20260312-101500"));
    EXPECT_TRUE(std::filesystem::exists(temp / "prefs.sqlite3.corrupt-20260312-101500-1"));
    EXPECT_EQ(log.Of(LogType::Warning).size(), 2u);
}

TEST_F(PlayerPrefsTest, UnusableLocationFallsBackToMemoryWithAnError) {
    PlayerPrefs::Close();
    temp.Write("blocker", "a file where a folder should be");
    // "blocker" is a file, so no store can be opened beneath it. False reports that values will
    // not persist, but the store stays usable, in memory.
    EXPECT_FALSE(PlayerPrefs::OpenFile(temp / "blocker/prefs.sqlite3"));
    EXPECT_TRUE(PlayerPrefs::IsInMemory());
    EXPECT_EQ(log.Of(LogType::Error).size(), 1u);
    EXPECT_TRUE(PlayerPrefs::SetInt("still", 1));
    EXPECT_EQ(PlayerPrefs::GetInt("still"), 1);
    // The file in the way is not touched.
    EXPECT_EQ(Testing::ReadFile(temp / "blocker"), "a file where a folder should be");
}

TEST_F(PlayerPrefsTest, UseBeforeOpenFallsBackToMemoryOnce) {
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    // The first use after Close opens the in-memory store and logs the warning; the calls after it
    // find a store open and add no line.
    EXPECT_EQ(PlayerPrefs::GetInt("x", 9), 9);
    EXPECT_TRUE(PlayerPrefs::IsInMemory());
    PlayerPrefs::SetInt("x", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("x", 9), 1);
    EXPECT_EQ(log.Of(LogType::Warning).size(), 1u);
    EXPECT_EQ(log.Lines().size(), 1u);
}

// Another process's hold on the store file, or a statement run on it behind the store's back.
class OtherConnection {
public:
    // Opens without the create flag, so the store file must already exist. The check is an EXPECT
    // because an ASSERT returns from the function, which a constructor does not allow.
    explicit OtherConnection(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    }
    // A copy would close the same handle twice.
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;
    ~OtherConnection() { sqlite3_close(db_); }
    void Run(const char* sql) {
        char* error = nullptr;
        // SQLite allocates the message only on failure and leaves it null otherwise; freeing null
        // is harmless.
        EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, &error), SQLITE_OK) << sql << ": " << (error ? error : "");
        sqlite3_free(error);
    }

private:
    sqlite3* db_ = nullptr;
};

TEST_F(PlayerPrefsTest, ALockedStoreNeverReadsBackAnOlderValueAndSavesOnceReleased) {
    ASSERT_TRUE(PlayerPrefs::OpenFile(File()));
    PlayerPrefs::SetInt("next_level", 2);
    PlayerPrefs::SetFloat("scrolled_height", 4.5f);
    PlayerPrefs::SetString("gone", "x");
    EXPECT_FALSE(PlayerPrefs::TakeUnsavedNotice());

    OtherConnection other(File());
    // IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for its first write.
    // In WAL mode others can still read, so an old value on disk could be read back by mistake.
    other.Run("BEGIN IMMEDIATE");  // holds the write lock, as another process would
    EXPECT_FALSE(PlayerPrefs::SetInt("next_level", 3));
    PlayerPrefs::SetFloat("scrolled_height", 0);
    PlayerPrefs::DeleteKey("gone");
    PlayerPrefs::SetInt("next_level", 4);
    // Every value reads back as written, never the one on disk.
    EXPECT_EQ(PlayerPrefs::GetInt("next_level"), 4);
    // The default of -1 tells a stored 0 from a missing key, and both from the 4.5 still on disk.
    EXPECT_EQ(PlayerPrefs::GetFloat("scrolled_height", -1), 0.0f);
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_TRUE(PlayerPrefs::HasUnsavedValues());
    // Taking the notice clears it, so the second call gives false although the values are still
    // unsaved.
    EXPECT_TRUE(PlayerPrefs::TakeUnsavedNotice());
    EXPECT_FALSE(PlayerPrefs::TakeUnsavedNotice()) << "the player is told once";
    // The lock is still held, so the retry fails; the values stay waiting and no second error is
    // logged.
    EXPECT_FALSE(PlayerPrefs::RetryUnsaved());
    EXPECT_EQ(log.Of(LogType::Error).size(), 1u) << "one line when saving stops, not one per write";

    other.Run("ROLLBACK");
    // Writes out what waited, the deletion included. For next_level that is the last value, 4, not
    // the refused 3.
    EXPECT_TRUE(PlayerPrefs::RetryUnsaved());
    EXPECT_FALSE(PlayerPrefs::HasUnsavedValues());
    EXPECT_TRUE(PlayerPrefs::SetInt("after", 1)) << "writes go straight to disk again";
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::OpenFile(File()));
    EXPECT_EQ(PlayerPrefs::GetInt("next_level"), 4);
    EXPECT_EQ(PlayerPrefs::GetFloat("scrolled_height", -1), 0.0f);
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
}

TEST_F(PlayerPrefsTest, AStoreLockedAtOpenIsFoundThenAndDeleteAllWaitsLikeAnyWrite) {
    ASSERT_TRUE(PlayerPrefs::OpenFile(File()));
    PlayerPrefs::SetInt("old", 1);
    PlayerPrefs::Close();
    OtherConnection other(File());
    other.Run("BEGIN IMMEDIATE");
    // Opening succeeds because the file can be read; only writing is blocked.
    ASSERT_TRUE(PlayerPrefs::OpenFile(File()));
    // True before anything was set in this run, so a caller learns at once that saving does not
    // work.
    EXPECT_TRUE(PlayerPrefs::HasUnsavedValues()) << "the lock is found at open";
    EXPECT_TRUE(PlayerPrefs::TakeUnsavedNotice());
    EXPECT_EQ(PlayerPrefs::GetInt("old"), 1) << "what is on disk still reads";
    // Waits like a Set and hides "old" at once. The order is kept: "new", set afterwards, survives
    // it both here and after the reopen.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("new", 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("old"));
    EXPECT_EQ(PlayerPrefs::GetInt("new"), 2);
    other.Run("ROLLBACK");
    // Close makes a last attempt.
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::OpenFile(File()));
    EXPECT_FALSE(PlayerPrefs::HasKey("old"));
    EXPECT_EQ(PlayerPrefs::GetInt("new"), 2);
}

TEST_F(PlayerPrefsTest, SetAllCommitsEveryEntryOrNone) {
    ASSERT_TRUE(PlayerPrefs::OpenFile(File()));
    {
        OtherConnection other(File());
        // A failing write at the third entry, as a full disk would fail it.
        other.Run("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'c' "
                  "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    }
    EXPECT_FALSE(PlayerPrefs::SetAll({{"a", 1}, {"b", 2.5f}, {"c", std::string("three")}, {"d", 4}}));
    // Readable in this run...
    EXPECT_EQ(PlayerPrefs::GetFloat("b"), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("c"), "three");
    // ...and none of it on disk.
    PlayerPrefs::OpenInMemory();
    {
        // The trigger is dropped only after the file store has been replaced; dropped sooner, a
        // late attempt to save the waiting entries could succeed and hide what this test looks
        // for.
        OtherConnection other(File());
        other.Run("DROP TRIGGER refuse");
    }
    ASSERT_TRUE(PlayerPrefs::OpenFile(File()));
    for (const char* key : {"a", "b", "c", "d"}) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_TRUE(PlayerPrefs::SetAll({{"a", 1}, {"b", 2.5f}, {"c", std::string("three")}, {"d", 4}}));
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::OpenFile(File()));
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("d"), 4);
}

// Opening in memory a second time discards the first store instead of returning to it.
TEST_F(PlayerPrefsTest, InMemoryStoresStartEmptyAndOpeningAFileReplacesThem) {
    PlayerPrefs::SetInt("temp", 1);
    PlayerPrefs::OpenInMemory();
    EXPECT_FALSE(PlayerPrefs::HasKey("temp"));

    ASSERT_TRUE(PlayerPrefs::OpenFile(File()));
    EXPECT_FALSE(PlayerPrefs::IsInMemory());
    EXPECT_EQ(PlayerPrefs::FilePath(), File());
}

}  // namespace
}  // namespace Quorrel::Platform
