/*
 * Checks the device layer through its static functions: logging, the clock, random numbers, UUIDs
 * and device settings. Those functions keep state that outlives a test, so order matters: a test
 * sets the state, acts, reads the result back, and then restores what later tests could trip over,
 * either in its own last lines or in a fixture's TearDown. Log tests observe output through a
 * listener or captured stderr. Random tests reseed before drawing, which makes even the
 * statistical checks repeatable.
 */
#include "platform/device/Clock.h"
#include "platform/device/DebugLog.h"
#include "platform/device/Device.h"
#include "platform/device/Random.h"
#include "platform/device/Uuid.h"

#include "support/ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <atomic>
#include <climits>
#include <ctime>
#include <set>
#include <thread>
#include <vector>

namespace Quorrel::Platform {
namespace {

using Testing::LogCapture;
using Testing::TempFolder;

// ---- Debug -------------------------------------------------------------------------------

TEST(DebugLog, EachLevelReachesListenersWithItsType) {
    LogCapture capture;
    Debug::Log("a");
    Debug::LogWarning("b");
    Debug::LogError("c");
    Debug::LogAssert("d");
    Debug::LogException("e");

    const auto lines = capture.Lines();
    // Must be an ASSERT: the loop below uses the index of a captured line to read expected, which
    // has five entries, so a sixth line would read past its end.
    ASSERT_EQ(lines.size(), 5u);
    const struct {
        LogType type;
        const char* text;
        const char* name;
    } expected[] = {
        {LogType::Log, "a", "Log"},         {LogType::Warning, "b", "Warning"},
        {LogType::Error, "c", "Error"},     {LogType::Assert, "d", "Assert"},
        {LogType::Exception, "e", "Exception"},
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].type, expected[i].type);
        EXPECT_EQ(lines[i].text, expected[i].text);
        EXPECT_EQ(LogTypeName(expected[i].type), expected[i].name);
    }
}

TEST(DebugLog, WritesOnePrefixedLineToStderrUnlessQuiet) {
    // Sets the flag outright instead of relying on what an earlier test left behind; with quiet
    // on, nothing would reach the captured stderr.
    Debug::SetQuiet(false);
    ::testing::internal::CaptureStderr();
    Debug::Log("hello");
    Debug::LogWarning("careful");
    Debug::LogError("broken");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "[info] hello\n[warning] careful\n[error] broken\n");

    int heard = 0;
    const int id = Debug::AddLogListener([&](const std::string&, const std::string&, LogType) { ++heard; });
    // Quiet silences stderr but not listeners: the same LogError call must leave the capture empty
    // and still raise heard to 1.
    Debug::SetQuiet(true);
    ::testing::internal::CaptureStderr();
    Debug::LogError("silent");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(heard, 1);
    // The listener holds a reference to the local heard, so it has to be gone before this test
    // returns; a later log call would otherwise write to a dead stack variable.
    Debug::RemoveLogListener(id);
    Debug::SetQuiet(false);
}

TEST(DebugLog, RemovedListenerHearsNothingMore) {
    Debug::SetQuiet(true);
    int heard = 0;
    const int id = Debug::AddLogListener([&](const std::string&, const std::string&, LogType) { ++heard; });
    Debug::Log("one");
    Debug::RemoveLogListener(id);
    Debug::Log("two");
    EXPECT_EQ(heard, 1);
    Debug::SetQuiet(false);
}

TEST(DebugLog, ListenerMayLogAndUnsubscribeItselfWhileBeingCalled) {
    LogCapture capture;
    // Declared before the listener because the lambda captures it by reference. The lambda runs
    // only at the first Log below, when AddLogListener has already returned and id holds the real
    // value.
    int id = 0;
    int calls = 0;
    id = Debug::AddLogListener([&](const std::string&, const std::string&, LogType) {
        ++calls;
        // Removal comes before the nested Log. Were the listener still registered, "inner" would
        // call it again, and that call would log again, without end.
        Debug::RemoveLogListener(id);
        Debug::Log("inner");
    });
    Debug::Log("outer");
    Debug::Log("after");
    EXPECT_EQ(calls, 1);
    const auto lines = capture.Lines();
    // Three lines, in this order: capture was created first and hears "outer" before the second
    // listener logs "inner" from within that same call. By "after" the second listener is gone, so
    // calls stays at 1.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "outer");
    EXPECT_EQ(lines[1].text, "inner");
    EXPECT_EQ(lines[2].text, "after");
}

TEST(DebugLog, ListenersRunOnTheLoggingThreadAndLoseNothing) {
    LogCapture capture;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([] {
            for (int i = 0; i < 200; ++i) Debug::Log("worker");
        });
    }
    // Joining first means no worker is still logging when the lines are read, so 4 threads times
    // 200 messages must give exactly 800.
    for (auto& worker : workers) worker.join();
    const auto lines = capture.Lines();
    EXPECT_EQ(lines.size(), 800u);
    // The main thread is still alive, so its id cannot have been reused by a worker; a match would
    // mean that the listener ran here and not on the thread that logged.
    for (const auto& line : lines) EXPECT_NE(line.thread, std::this_thread::get_id());
}

// ---- Clock -------------------------------------------------------------------------------

class ClockTest : public ::testing::Test {
protected:
    // A fixed time would otherwise stay in force for whichever test runs next.
    void TearDown() override { Clock::ClearFixed(); }
};

TEST_F(ClockTest, FixedValuesRollOverAndGetTheirWeekday) {
    // The fields run from year to second, then the weekday with 0 for Sunday. The weekday passed
    // in is ignored: the first case gives 0 and gets 4, Thursday. In the second, 75 seconds at
    // 23:59 carry one minute into the next day and leave 15. The last case lands one second before
    // the epoch, which in UTC is the time value -1, the same value mktime returns for failure.
    const struct {
        LocalDateTime in;
        LocalDateTime out;
    } cases[] = {
        {{2026, 3, 12, 10, 15, 0, 0}, {2026, 3, 12, 10, 15, 0, 4}},
        {{2026, 3, 12, 23, 59, 75, 0}, {2026, 3, 13, 0, 0, 15, 5}},
        {{2026, 13, 1, 0, 0, 0, 0}, {2027, 1, 1, 0, 0, 0, 5}},
        {{2024, 2, 29, 12, 0, 0, 0}, {2024, 2, 29, 12, 0, 0, 4}},
        {{2025, 2, 29, 12, 0, 0, 0}, {2025, 3, 1, 12, 0, 0, 6}},
        {{1970, 1, 1, 0, 0, -1, 0}, {1969, 12, 31, 23, 59, 59, 3}},
    };
    for (const auto& c : cases) {
        Clock::SetFixed(c.in);
        const LocalDateTime now = Clock::Now();
        // Comparing formatted text makes a failure readable as a date. The pattern does not
        // contain the weekday, hence the separate check after it.
        EXPECT_EQ(Clock::Format(now, "yyyy-MM-dd HH:mm:ss"), Clock::Format(c.out, "yyyy-MM-dd HH:mm:ss"));
        EXPECT_EQ(now.dayOfWeek, c.out.dayOfWeek) << Clock::Format(c.out, "yyyy-MM-dd");
    }
}

TEST_F(ClockTest, FormatTokens) {
    // Month, day and time fields are single digits and differ from one another, so a lost leading
    // zero or a mix-up of MM (03) with mm (08) shows in the text.
    const LocalDateTime when{2026, 3, 5, 7, 8, 9, 4};
    const struct {
        const char* pattern;
        const char* text;
    } cases[] = {
        {"MM_dd_HH_mm_ss", "03_05_07_08_09"},
        {"M/d/yyyy", "3/5/2026"},
        {"yyyyMMdd-HHmmss", "20260305-070809"},
        {"level y: dd!", "level y: 05!"},
        {"", ""},
    };
    // In "level y: dd!" only dd is replaced: a lone y is no token and is copied through like the
    // other letters and the punctuation.
    for (const auto& c : cases) EXPECT_EQ(Clock::Format(when, c.pattern), c.text) << c.pattern;
}

TEST_F(ClockTest, ShortDateAndSecondsSinceMidnightFollowTheFixedClock) {
    Clock::SetFixed({2026, 12, 3, 23, 59, 58});
    EXPECT_EQ(Clock::ShortDateString(), "12/3/2026");
    EXPECT_EQ(Clock::SecondsSinceMidnight(), 23 * 3600 + 59 * 60 + 58);

    // Two seconds after 23:59:58 is midnight, so the date moves to 4 December and the seconds
    // count restarts at 0 from 86398.
    Clock::AddSeconds(2);
    EXPECT_EQ(Clock::ShortDateString(), "12/4/2026");
    EXPECT_EQ(Clock::SecondsSinceMidnight(), 0);

    // 28 whole days from 4 December cross both the month and the year end: 27 days reach 31
    // December, one more gives 1 January 2027, a Friday.
    Clock::AddSeconds(28 * 86400);
    EXPECT_EQ(Clock::ShortDateString(), "1/1/2027");
    EXPECT_EQ(Clock::Now().dayOfWeek, 5);
}

TEST_F(ClockTest, UnfixedClockReadsTheSystemDate) {
    Clock::ClearFixed();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const LocalDateTime read = Clock::Now();
    // The test could straddle midnight; the year and month are enough to show the source.
    EXPECT_EQ(read.year, local.tm_year + 1900);
    EXPECT_TRUE(read.dayOfWeek >= 0 && read.dayOfWeek <= 6);
    EXPECT_FALSE(Clock::IsFixed());

    // Advancing an unfixed clock pins it, even by zero seconds. Code that calls AddSeconds
    // therefore stops following the system time until ClearFixed.
    Clock::AddSeconds(0);
    EXPECT_TRUE(Clock::IsFixed());
}

// ---- Random ------------------------------------------------------------------------------

std::vector<int> Draws(uint64_t seed, int count) {
    // Seeding on each call makes the result depend on the arguments alone, not on draws made by
    // earlier tests or by the previous call.
    Random::Seed(seed);
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) draws.push_back(Random::Range(0, 1000));
    return draws;
}

TEST(RandomTest, SameSeedSameSequenceOtherSeedOther) {
    EXPECT_EQ(Draws(7, 50), Draws(7, 50));
    EXPECT_NE(Draws(7, 50), Draws(8, 50));
}

TEST(RandomTest, SequenceIsPinnedAcrossCompilersAndLibraries) {
    // Saved replays and the bot's reports depend on this exact sequence; if it changes, every
    // seeded result changes with it.
    Random::Seed(12345);
    uint64_t hash = 1469598103934665603ull;
    for (int i = 0; i < 1000; ++i) {
        // Adding 50 shifts the draw from -50..49 to 0..99, so the cast never sees a negative
        // number. Xor followed by multiplication depends on order, so swapped draws matter as well
        // as changed ones. The integer and float draws sit in separate statements to keep their
        // order fixed.
        hash = (hash ^ static_cast<uint64_t>(Random::Range(-50, 50) + 50)) * 1099511628211ull;
        hash = (hash ^ static_cast<uint64_t>(Random::Value() * 16777215.0f)) * 1099511628211ull;
    }
    EXPECT_EQ(hash, 0xc4473e5ce2968650ull);
}

TEST(RandomTest, IntRangeStaysInBoundsAndCoversThem) {
    Random::Seed(3);
    const struct {
        int min;
        int max;
    } ranges[] = {{0, 1}, {0, 7}, {-3, 3}, {INT_MIN, INT_MAX}, {INT_MAX - 2, INT_MAX}};
    // The upper bound is exclusive, so {0, 1} can yield only 0, and {INT_MAX - 2, INT_MAX} yields
    // two values without ever reaching INT_MAX.
    for (const auto& r : ranges) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int value = Random::Range(r.min, r.max);
            ASSERT_GE(value, r.min);
            ASSERT_LT(value, r.max);
            seen.insert(value);
        }
        // Widened to 64 bits before subtracting, since INT_MAX - INT_MIN overflows an int.
        // Coverage is checked only for spans up to 7, where 2000 draws are ample to hit each
        // value.
        const int64_t span = int64_t{r.max} - r.min;
        if (span <= 7) {
            EXPECT_EQ(seen.size(), static_cast<size_t>(span));
        }
    }
    // An empty or reversed range does not fail; it returns the first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(RandomTest, IntRangeIsEvenlySpread) {
    // A mapping that favours some results (say, reading the low bits of a short draw) shows
    // here; with a fixed seed the check is exact, not flaky.
    Random::Seed(99);
    constexpr int kBuckets = 6;
    constexpr int kDraws = 60000;
    int counts[kBuckets] = {};
    for (int i = 0; i < kDraws; ++i) ++counts[Random::Range(0, kBuckets)];
    double chiSquare = 0.0;
    const double expected = double{kDraws} / kBuckets;
    // Each bucket should hold 10000 draws. A bucket with 10100 adds 100 * 100 / 10000 = 1 to the
    // sum, so the limit leaves room for ordinary scatter but not for a steady bias.
    for (const int count : counts) chiSquare += (count - expected) * (count - expected) / expected;
    EXPECT_LT(chiSquare, 20.5);  // p = 0.001 for five degrees of freedom
}

TEST(RandomTest, FloatRangeIncludesBothEndsInEitherOrder) {
    Random::Seed(5);
    for (int i = 0; i < 5000; ++i) {
        const float value = Random::Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        const float a = Random::Range(-2.5f, 4.0f);
        ASSERT_GE(a, -2.5f);
        ASSERT_LE(a, 4.0f);
        // Unlike the integer overload, the float one accepts its ends in either order and may
        // return both of them.
        const float b = Random::Range(4.0f, -2.5f);
        ASSERT_GE(b, -2.5f);
        ASSERT_LE(b, 4.0f);
    }
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

// ---- Uuid --------------------------------------------------------------------------------

TEST(UuidTest, NewNIsAVersion4UuidInLowercaseHexAndDoesNotRepeat) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string id = Uuid::NewN();
        // The length is asserted first because the checks below index into the string. With no
        // hyphens, the third group of a UUID starts at index 8 + 4 = 12 and holds the version
        // digit; the fourth starts at 16, where the variant bits 10xx allow only 8, 9, a or b.
        ASSERT_EQ(id.size(), 32u);
        ASSERT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
        EXPECT_EQ(id[12], '4') << id;
        EXPECT_NE(std::string("89ab").find(id[16]), std::string::npos) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(UuidTest, DoesNotDisturbTheSeededSequence) {
    Random::Seed(11);
    const int first = Random::Range(0, 1 << 30);
    // Same seed, but now a UUID is made before the draw. If NewN took anything from Random, the
    // draw would be the second of the sequence and differ from first.
    Random::Seed(11);
    Uuid::NewN();
    EXPECT_EQ(Random::Range(0, 1 << 30), first);
}

// ---- Device ------------------------------------------------------------------------------

class DeviceTest : public ::testing::Test {
protected:
    // Dropping the vibrate handler matters most: the one set below captures a local vector by
    // reference, which is gone once its test returns.
    void TearDown() override {
        Device::SetDataFolder({});
        Device::SetVibrateHandler({});
        Device::ClearInternetReachable();
    }
};

TEST_F(DeviceTest, DataFolderIsCreatedOnFirstUse) {
    TempFolder temp;
    const auto folder = temp / "nested/data";
    Device::SetDataFolder(folder);
    // Setting the folder only stores the path; the DataFolder call creates it, including the
    // missing parent "nested".
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(Device::DataFolder(), folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(DeviceTest, DefaultDataFolderFollowsXdgThenHome) {
    TempFolder temp;
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied because setenv may invalidate the pointers getenv returned. Afterwards the pointers
    // serve only to tell a variable that was unset from one that was empty.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const std::string savedHome = oldHome ? oldHome : "";

    setenv("XDG_DATA_HOME", (temp / "xdg").c_str(), 1);
    setenv("HOME", (temp / "home").c_str(), 1);
    Device::SetDataFolder({});
    EXPECT_EQ(Device::DataFolder(), temp / "xdg/quorrel");

    // A relative XDG_DATA_HOME is not valid and falls through to the home folder.
    setenv("XDG_DATA_HOME", "relative/xdg", 1);
    // Cleared again after the change of environment, so the next DataFolder call has to work out
    // the default afresh.
    Device::SetDataFolder({});
    EXPECT_EQ(Device::DataFolder(), temp / "home/.local/share/quorrel");
    EXPECT_TRUE(std::filesystem::is_directory(temp / "home/.local/share/quorrel"));

    // Reached even when a check above fails, because those are EXPECTs and do not return early. An
    // ASSERT there would leave HOME pointing into a deleted folder for later tests.
    if (oldXdg) {
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    if (oldHome) {
        setenv("HOME", savedHome.c_str(), 1);
    } else {
        unsetenv("HOME");
    }
}

TEST_F(DeviceTest, VibrateRecordsRequestsAndIgnoresEmptyOnes) {
    std::vector<int64_t> forwarded;
    Device::SetVibrateHandler([&](int64_t ms) { forwarded.push_back(ms); });
    // The count runs on across tests and TearDown does not reset it, so only the difference is
    // checked: 40 and 15 count, 0 and -5 are neither counted nor forwarded.
    const int before = Device::VibrateCount();
    Device::Vibrate(40);
    Device::Vibrate(0);
    Device::Vibrate(-5);
    Device::Vibrate(15);
    EXPECT_EQ(Device::VibrateCount(), before + 2);
    EXPECT_EQ(Device::LastVibrateMilliseconds(), 15);
    EXPECT_EQ(forwarded, (std::vector<int64_t>{40, 15}));
}

TEST_F(DeviceTest, ReachabilityAndApplicationIdAreWhatWasSet) {
    // Both values are set in turn, since one of them alone might just match the machine's real
    // state.
    Device::SetInternetReachable(true);
    EXPECT_TRUE(Device::InternetReachable());
    Device::SetInternetReachable(false);
    EXPECT_FALSE(Device::InternetReachable());
    Device::SetApplicationId("com.example.quorrel");
    EXPECT_EQ(Device::ApplicationId(), "com.example.quorrel");
}

}  // namespace
}  // namespace Quorrel::Platform
