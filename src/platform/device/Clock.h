#pragma once
// Clock: the local calendar date and time, the only wall-clock reader in the game.
//
// Game timing never comes from here (routines and tweens use the engine's game time); this is
// for dates: the daily level, countdowns to midnight, file-name stamps. Tests and the headless
// runs fix the value with SetFixed so dates are reproducible. Safe to call from any thread.

#include <cstdint>
#include <string>
#include <string_view>

namespace Quorrel::Platform {

struct LocalDateTime {
    int year = 1970;
    int month = 1;      // 1–12
    int day = 1;        // 1–31
    int hour = 0;       // 0–23
    int minute = 0;
    int second = 0;
    int dayOfWeek = 4;  // 0 = Sunday … 6 = Saturday; Clock derives it from the date
};

class Clock {
public:
    // The local time now, or the fixed value when one is set.
    static LocalDateTime Now();

    // Fields out of range roll over (second 75 is 1:15 later, month 13 is January next year);
    // dayOfWeek is recomputed from the date, whatever the caller put in it.
    static void SetFixed(const LocalDateTime& value);
    static void ClearFixed();
    static bool IsFixed();

    // Moves the fixed clock on (or back, for negative seconds). With no fixed value it first
    // fixes the clock at Now(), so a test can start from the real date and step it.
    static void AddSeconds(int64_t seconds);

    // "M/d/yyyy", e.g. "12/3/2026".
    static std::string ShortDateString();

    // Tokens: yyyy, MM, M, dd, d, HH, mm, ss; every other character is copied as it is.
    static std::string Format(const LocalDateTime& value, std::string_view pattern);

    static int64_t SecondsSinceMidnight();

    // Same calendar arithmetic SetFixed uses, for callers that need to compare dates.
    static LocalDateTime Normalized(const LocalDateTime& value);
    static LocalDateTime Plus(const LocalDateTime& value, int64_t seconds);
};

}  // namespace Quorrel::Platform
