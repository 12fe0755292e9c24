/*
 * Gives the local date and time, from the system or from a fixed value that the whole process
 * shares under one mutex, and does calendar arithmetic on it. The arithmetic turns the fields into
 * seconds since 1970-01-01 00:00 without a zone, then splits the sum into fields again; that round
 * trip is what rolls fields over and derives dayOfWeek. ShortDateString and SecondsSinceMidnight
 * read through Now, so they follow a fixed clock too.
 */
#include "platform/device/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <optional>

namespace Quorrel::Platform {

namespace {

using namespace std::chrono;

struct FixedClock {
    std::mutex mutex;
    std::optional<LocalDateTime> value;
};

// Built on first use, so code that runs during static initialisation can use the clock as well.
FixedClock& TheFixedClock() {
    static FixedClock clock;
    return clock;
}

// Plain division rounds towards zero, which is wrong for dates before 1970: -1 / 86400 is 0, while
// the floor is -1, the day before.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// The civil date and time as a count of seconds on a timeline with no zone, so rolling over
// fields is plain addition.
int64_t ToCivilSeconds(const LocalDateTime& v) {
    // Counting months from year 0 lets any month roll over. Month 13 of 2026 gives 24324, so year
    // 2027 and month 1; month 0 gives 24311, so year 2025 and month 12.
    const int64_t months = int64_t{v.year} * 12 + (v.month - 1);
    const int64_t y = FloorDiv(months, 12);
    const auto m = static_cast<unsigned>(months - y * 12 + 1);
    const sys_days firstOfMonth = year{static_cast<int>(y)} / month{m} / 1;
    // The day is an offset from the first of the month, so it need not exist in that month: 30
    // February 2026 becomes 2 March, and day 0 is the last day of the month before.
    const int64_t days = firstOfMonth.time_since_epoch().count() + (v.day - 1);
    return days * 86400 + int64_t{v.hour} * 3600 + int64_t{v.minute} * 60 + v.second;
}

LocalDateTime FromCivilSeconds(int64_t seconds) {
    const int64_t days = FloorDiv(seconds, 86400);
    // Because days is floored, rest is within 0 to 86399 for negative input too: -1 gives day -1
    // and rest 86399, which is 1969-12-31 23:59:59.
    const int64_t rest = seconds - days * 86400;
    const sys_days date{std::chrono::days{days}};
    const year_month_day ymd{date};
    LocalDateTime v;
    v.year = static_cast<int>(ymd.year());
    v.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    v.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    v.hour = static_cast<int>(rest / 3600);
    v.minute = static_cast<int>((rest % 3600) / 60);
    v.second = static_cast<int>(rest % 60);
    v.dayOfWeek = static_cast<int>(weekday{date}.c_encoding());
    return v;
}

LocalDateTime SystemNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own struct, so threads reading the time do not overwrite each
    // other's result.
    localtime_r(&now, &local);
    LocalDateTime v;
    // tm_year counts from 1900 and tm_mon from 0.
    v.year = local.tm_year + 1900;
    v.month = local.tm_mon + 1;
    v.day = local.tm_mday;
    v.hour = local.tm_hour;
    v.minute = local.tm_min;
    // A leap second reads as 60; fold it so the fields stay in their documented ranges.
    v.second = local.tm_sec > 59 ? 59 : local.tm_sec;
    v.dayOfWeek = local.tm_wday;
    return v;
}

// Pads with zeros but never shortens: 5 with two digits is "05", 2026 with one digit is "2026".
// The sign goes before the zeros and is not counted as a digit.
void AppendNumber(std::string& out, int value, int minDigits) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) out.push_back('-');
    for (int i = static_cast<int>(digits.size()); i < minDigits; ++i) out.push_back('0');
    out += digits;
}

}  // namespace

LocalDateTime Clock::Normalized(const LocalDateTime& value) {
    return FromCivilSeconds(ToCivilSeconds(value));
}

// Adding 1 to 2026-12-31 23:59:59 gives 2027-01-01 00:00:00.
LocalDateTime Clock::Plus(const LocalDateTime& value, int64_t seconds) {
    return FromCivilSeconds(ToCivilSeconds(value) + seconds);
}

LocalDateTime Clock::Now() {
    {
        auto& fixed = TheFixedClock();
        std::lock_guard lock(fixed.mutex);
        if (fixed.value) return *fixed.value;
    }
    return SystemNow();
}

void Clock::SetFixed(const LocalDateTime& value) {
    // Normalising before storing means Now can return the fixed value as it is, with its fields in
    // range.
    const LocalDateTime normalized = Normalized(value);
    auto& fixed = TheFixedClock();
    std::lock_guard lock(fixed.mutex);
    fixed.value = normalized;
}

void Clock::ClearFixed() {
    auto& fixed = TheFixedClock();
    std::lock_guard lock(fixed.mutex);
    fixed.value.reset();
}

bool Clock::IsFixed() {
    auto& fixed = TheFixedClock();
    std::lock_guard lock(fixed.mutex);
    return fixed.value.has_value();
}

void Clock::AddSeconds(int64_t seconds) {
    auto& fixed = TheFixedClock();
    std::lock_guard lock(fixed.mutex);
    // Now would lock the same mutex again and deadlock, so the choice between fixed and system
    // time is repeated here. One lock covers reading and storing, so concurrent steps are not
    // lost.
    const LocalDateTime start = fixed.value ? *fixed.value : SystemNow();
    fixed.value = Plus(start, seconds);
}

std::string Clock::ShortDateString() {
    return Format(Now(), "M/d/yyyy");
}

// At each position the first token that fits is taken, so "MMM" in December reads as MM then M and
// gives "1212". Token letters inside ordinary words are replaced too, and the fields are printed
// without being normalised.
std::string Clock::Format(const LocalDateTime& value, std::string_view pattern) {
    struct Token {
        std::string_view text;
        int LocalDateTime::*field;
        int digits;
    };
    // Longer tokens first so "MM" is not read as two "M".
    static constexpr Token tokens[] = {
        {"yyyy", &LocalDateTime::year, 4}, {"MM", &LocalDateTime::month, 2},
        {"M", &LocalDateTime::month, 1},   {"dd", &LocalDateTime::day, 2},
        {"d", &LocalDateTime::day, 1},     {"HH", &LocalDateTime::hour, 2},
        {"mm", &LocalDateTime::minute, 2}, {"ss", &LocalDateTime::second, 2},
    };
    std::string out;
    out.reserve(pattern.size() + 8);
    size_t i = 0;
    while (i < pattern.size()) {
        const std::string_view rest = pattern.substr(i);
        const Token* match = nullptr;
        for (const Token& token : tokens) {
            if (rest.starts_with(token.text)) {
                match = &token;
                break;
            }
        }
        if (match) {
            AppendNumber(out, value.*(match->field), match->digits);
            i += match->text.size();
        } else {
            out.push_back(pattern[i]);
            ++i;
        }
    }
    return out;
}

int64_t Clock::SecondsSinceMidnight() {
    // One reading supplies all three fields, so they belong to the same moment. The result is
    // clock time, not elapsed time: 01:02:03 gives 3723 even on a day when the clocks changed.
    const LocalDateTime now = Now();
    return int64_t{now.hour} * 3600 + int64_t{now.minute} * 60 + now.second;
}

}  // namespace Quorrel::Platform
