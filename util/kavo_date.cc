#include "util/kavo_date.h"

#include <boost/numeric/conversion/cast.hpp>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "util/number_text.h"
#include "util/string_utils.h"

namespace kavo::util {
namespace {

constexpr int64_t kMillisecondsPerDay = 86400000;
constexpr int32_t kDaysPerMonth[12] = {31, 28, 31, 30, 31, 30,
                                       31, 31, 30, 31, 30, 31};

std::string padded(int32_t value, std::size_t width) {
  return zeroPad(kavo::util::toString(value), width);
}

int64_t floorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

int32_t daysInMonth(int64_t year, int32_t month) {
  if (month == 2 && year >= 1 && year <= INT32_MAX &&
      SimpleDate::isLeapYear(static_cast<int32_t>(year))) {
    return 29;
  }
  return kDaysPerMonth[month - 1];
}

int64_t dayNumber(int64_t year, int32_t month, int64_t day) {
  int64_t before = 0;
  for (int32_t m = 1; m < month && m <= 12; ++m) before += daysInMonth(year, m);
  return day + before + 365 * year + (year - 1) / 400 + (year - 1) / 4 -
         (year - 1) / 100 - 365;
}

struct LocalClock {
  std::tm calendar{};
  int32_t millisecond = 0;
};

LocalClock readLocalClock() {
  const auto now = std::chrono::system_clock::now();
  const auto sinceEpoch = now.time_since_epoch();
  const std::time_t seconds =
      std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count();
  LocalClock clock;
  localtime_r(&seconds, &clock.calendar);
  clock.millisecond = static_cast<int32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch)
          .count() %
      1000);
  return clock;
}

}  // namespace

// ---------------------------------------------------------------- SimpleTime

SimpleTime::SimpleTime() {
  const LocalClock clock = readLocalClock();
  hour_ = clock.calendar.tm_hour;
  minute_ = clock.calendar.tm_min;
  second_ = clock.calendar.tm_sec;
  millisecond_ = clock.millisecond;
}

SimpleTime::SimpleTime(int32_t hour, int32_t minute, int32_t second,
                       int32_t millisecond)
    : millisecond_(millisecond),
      second_(second),
      minute_(minute),
      hour_(hour) {}

SimpleTime::SimpleTime(std::string_view text) {
  std::string rest(text);
  second_ = toInt(popLastToken(rest, ":"));
  minute_ = toInt(popLastToken(rest, ":"));
  hour_ = toInt(takeRight(rest, 2));
}

SimpleTime::~SimpleTime() = default;

std::string SimpleTime::getHourString() const { return padded(hour_, 2); }

std::string SimpleTime::getHour12String() const {
  int32_t hour = hour_;
  if (hour == 0) {
    hour = 12;
  } else if (hour >= 13 && hour <= 23) {
    hour -= 12;
  }
  return padded(hour, 2);
}

std::string SimpleTime::getMinuteString() const { return padded(minute_, 2); }

std::string SimpleTime::getAmPmString() const {
  return hour_ >= 1 && hour_ <= 12 ? "am" : "pm";
}

std::string SimpleTime::getTime12String() const {
  return getHour12String() + ":" + getMinuteString() + ":" + getSecondString() +
         " " + getAmPmString();
}

std::string SimpleTime::getHourMinuteString() const {
  return getHourString() + ":" + getMinuteString();
}

std::string SimpleTime::getSecondString() const { return padded(second_, 2); }

std::string SimpleTime::getTimeString() const {
  return getHourString() + ":" + getMinuteString() + ":" + getSecondString();
}

std::string SimpleTime::getMillisecondString() const {
  return padded(millisecond_, 3);
}

std::string SimpleTime::format(std::string_view pattern) const {
  std::string text(pattern);
  text = replaceAll(text, "%H", getHourString());
  text = replaceAll(text, "%I", getHour12String());
  text = replaceAll(text, "%M", getMinuteString());
  text = replaceAll(text, "%p", getAmPmString());
  text = replaceAll(text, "%r", getTime12String());
  text = replaceAll(text, "%R", getHourMinuteString());
  text = replaceAll(text, "%S", getSecondString());
  text = replaceAll(text, "%T", getTimeString());
  text = replaceAll(text, "%X", getMillisecondString());
  return text;
}

std::string SimpleTime::toString() const { return getTimeString(); }

int64_t SimpleTime::millisecondOfDay() const {
  const int64_t second = second_ >= 0 && second_ < 60 ? second_ : 0;
  const int64_t minute = minute_ >= 0 && minute_ < 60 ? minute_ : 0;
  const int64_t hour = hour_ >= 0 && hour_ < 24 ? hour_ : 0;
  return millisecond_ + 1000 * (second + 60 * minute + 3600 * hour);
}

void SimpleTime::setFromMillisecondOfDay(int64_t milliseconds) {
  millisecond_ = static_cast<int32_t>(milliseconds % 1000);
  second_ = static_cast<int32_t>(milliseconds / 1000 % 60);
  minute_ = static_cast<int32_t>(milliseconds / 60000 % 60);
  hour_ = static_cast<int32_t>(milliseconds / 3600000);
}

int32_t SimpleTime::add(int32_t hours, int32_t minutes, int32_t seconds,
                        int32_t milliseconds) {
  const int64_t sum = millisecondOfDay() + int64_t{hours} * 3600000 +
                      int64_t{minutes} * 60000 + int64_t{seconds} * 1000 +
                      milliseconds;
  const int64_t days = floorDiv(sum, kMillisecondsPerDay);
  setFromMillisecondOfDay(sum - days * kMillisecondsPerDay);
  return static_cast<int32_t>(days);
}

int32_t SimpleTime::add(const SimpleTime& amount) {
  return add(amount.hour_, amount.minute_, amount.second_, amount.millisecond_);
}

bool SimpleTime::operator==(const SimpleTime& other) const {
  return millisecondOfDay() == other.millisecondOfDay();
}

bool SimpleTime::operator<(const SimpleTime& other) const {
  return millisecondOfDay() < other.millisecondOfDay();
}

// ---------------------------------------------------------------- SimpleDate

SimpleDate::SimpleDate() {
  const LocalClock clock = readLocalClock();
  year_ = clock.calendar.tm_year + 1900;
  month_ = clock.calendar.tm_mon + 1;
  day_ = clock.calendar.tm_mday;
}

SimpleDate::SimpleDate(int32_t year, int32_t month, int32_t day)
    : year_(year), month_(month), day_(day) {}

SimpleDate::SimpleDate(std::string_view text) {
  std::string rest(text);
  day_ = toInt(nextToken(rest, "."));
  month_ = toInt(nextToken(rest, "."));
  year_ = toInt(rest);
}

SimpleDate::~SimpleDate() = default;

std::string SimpleDate::getCenturyString() const {
  return padded(year_ / 100, 2);
}

std::string SimpleDate::getDayString() const { return padded(day_, 2); }

std::string SimpleDate::getShortDateString() const {
  return getDayString() + "." + getMonthString() + "." + getShortYearString();
}

std::string SimpleDate::getMonthNumberString() const {
  return kavo::util::toString(month_);
}

std::string SimpleDate::getDateString() const {
  return getDayString() + "." + getMonthString() + "." + getYearString();
}

std::string SimpleDate::getMonthString() const { return padded(month_, 2); }

std::string SimpleDate::getShortYearString() const {
  return padded(year_ % 100, 2);
}

std::string SimpleDate::getYearString() const { return padded(year_, 4); }

std::string SimpleDate::format(std::string_view pattern) const {
  std::string text(pattern);
  text = replaceAll(text, "%C", getCenturyString());
  text = replaceAll(text, "%d", getDayString());
  text = replaceAll(text, "%D", getShortDateString());
  text = replaceAll(text, "%e", getMonthNumberString());
  text = replaceAll(text, "%F", getDateString());
  text = replaceAll(text, "%m", getMonthString());
  text = replaceAll(text, "%y", getShortYearString());
  text = replaceAll(text, "%Y", getYearString());
  return text;
}

std::string SimpleDate::toString() const { return getDateString(); }

bool isGregorianLeapYear(int64_t year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

bool SimpleDate::isLeapYear(int32_t year) {
  return year >= 1 && isGregorianLeapYear(year);
}

int64_t SimpleDate::toDayNumber() const {
  return dayNumber(year_, month_, day_);
}

SimpleDate SimpleDate::fromDayNumber(int64_t number) {
  // Beyond these bounds the year does not fit 32 bits.
  constexpr int64_t kLimit = int64_t{800} * 1000 * 1000 * 1000;
  if (number > kLimit) throw boost::numeric::positive_overflow();
  if (number < -kLimit) throw boost::numeric::negative_overflow();
  // Estimate the year, then correct it against the forward formula so that
  // the result is its exact inverse.
  int64_t year = floorDiv(number * 400, 146097) + 1;
  while (dayNumber(year, 1, 1) > number) --year;
  while (dayNumber(year + 1, 1, 1) <= number) ++year;
  int32_t month = 1;
  while (month < 12 && dayNumber(year, month + 1, 1) <= number) ++month;
  const int64_t day = number - dayNumber(year, month, 1) + 1;
  return SimpleDate(boost::numeric_cast<int32_t>(year), month,
                    static_cast<int32_t>(day));
}

SimpleDate& SimpleDate::operator+=(int32_t days) {
  *this = fromDayNumber(toDayNumber() + days);
  return *this;
}

SimpleDate& SimpleDate::operator-=(int32_t days) {
  *this = fromDayNumber(toDayNumber() - days);
  return *this;
}

SimpleDate SimpleDate::operator+(int32_t days) const {
  SimpleDate result(*this);
  result += days;
  return result;
}

SimpleDate SimpleDate::operator-(int32_t days) const {
  SimpleDate result(*this);
  result -= days;
  return result;
}

bool SimpleDate::operator==(const SimpleDate& other) const {
  return toDayNumber() == other.toDayNumber();
}

bool SimpleDate::operator<(const SimpleDate& other) const {
  return toDayNumber() < other.toDayNumber();
}

// ------------------------------------------------------------------ KavoDate

namespace {

KavoDate fromClock() {
  const LocalClock clock = readLocalClock();
  return KavoDate(clock.calendar.tm_year + 1900, clock.calendar.tm_mon + 1,
                  clock.calendar.tm_mday, clock.calendar.tm_hour,
                  clock.calendar.tm_min, clock.calendar.tm_sec,
                  clock.millisecond);
}

SimpleDate datePart(std::string_view text) {
  std::string date, time;
  splitAtFirst(" ", text, date, time);
  return SimpleDate(date);
}

SimpleTime timePart(std::string_view text) {
  std::string date, time;
  splitAtFirst(" ", text, date, time);
  return SimpleTime(time.empty() ? std::string_view("00:00:00")
                                 : std::string_view(time));
}

}  // namespace

KavoDate::KavoDate() : KavoDate(fromClock()) {}

KavoDate::KavoDate(int32_t year, int32_t month, int32_t day, int32_t hour,
                   int32_t minute, int32_t second, int32_t millisecond)
    : SimpleDate(year, month, day),
      SimpleTime(hour, minute, second, millisecond) {}

KavoDate::KavoDate(const SimpleDate& date, const SimpleTime& time)
    : SimpleDate(date), SimpleTime(time) {}

KavoDate::KavoDate(std::string_view text)
    : SimpleDate(datePart(text)), SimpleTime(timePart(text)) {}

KavoDate::~KavoDate() = default;

std::string KavoDate::getDateTimeString() const {
  return getTimeString() + " " + getDateString();
}

std::string KavoDate::format(std::string_view pattern) const {
  const std::string text = replaceAll(pattern, "%c", getDateTimeString());
  return SimpleDate::format(SimpleTime::format(text));
}

std::string KavoDate::toString() const { return getDateTimeString(); }

int64_t KavoDate::toMilliseconds() const {
  int64_t product = 0;
  int64_t sum = 0;
  if (__builtin_mul_overflow(toDayNumber(), kMillisecondsPerDay, &product) ||
      __builtin_add_overflow(product, millisecondOfDay(), &sum)) {
    if (toDayNumber() < 0) throw boost::numeric::negative_overflow();
    throw boost::numeric::positive_overflow();
  }
  return sum;
}

KavoDate KavoDate::addDays(int32_t days) const {
  return KavoDate(SimpleDate::operator+(days), *this);
}

KavoDate KavoDate::subtractDays(int32_t days) const {
  return KavoDate(SimpleDate::operator-(days), *this);
}

bool KavoDate::operator==(const KavoDate& other) const {
  return toMilliseconds() == other.toMilliseconds();
}

bool KavoDate::operator<(const KavoDate& other) const {
  return toMilliseconds() < other.toMilliseconds();
}

DateDifference operator-(const KavoDate& first, const KavoDate& second) {
  const int64_t a = first.toMilliseconds();
  const int64_t b = second.toMilliseconds();
  DateDifference difference;
  difference.positive = a >= b;
  const uint64_t distance =
      a >= b ? static_cast<uint64_t>(a) - b : static_cast<uint64_t>(b) - a;
  difference.days =
      boost::numeric_cast<int32_t>(distance / kMillisecondsPerDay);
  const uint64_t rest = distance % kMillisecondsPerDay;
  difference.hours = static_cast<int32_t>(rest / 3600000);
  difference.minutes = static_cast<int32_t>(rest / 60000 % 60);
  difference.seconds = static_cast<int32_t>(rest / 1000 % 60);
  difference.milliseconds = static_cast<int32_t>(rest % 1000);
  return difference;
}

bool parseTimestamp(std::string_view text, KavoDate& date) {
  const std::string input(text);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  const int scanned = std::sscanf(input.c_str(), "%4d%2d%2d%2d%2d%2d", &year,
                                  &month, &day, &hour, &minute, &second);
  date.setYear(year);
  date.setMonth(month);
  date.setDay(day);
  date.setHour(hour);
  date.setMinute(minute);
  date.setSecond(second);
  date.setMillisecond(0);
  return scanned != EOF;
}

namespace {

constexpr int64_t kFileTimeEpochOffset = 116444736000000000;

}  // namespace

TimeOfDay fileTimeToTimeOfDay(int64_t fileTime) {
  // (fileTime - offset) / 10, truncated toward zero, without overflow for
  // any file time: the offset is a multiple of 10.
  const int64_t quotient = fileTime / 10 - kFileTimeEpochOffset / 10;
  const int64_t microseconds =
      quotient < 0 && fileTime % 10 > 0 ? quotient + 1 : quotient;
  TimeOfDay result;
  result.seconds = microseconds / 1000000;
  result.microseconds = static_cast<int32_t>(microseconds % 1000000);
  return result;
}

TimeOfDay currentTimeOfDay(TimeZoneInfo* zone) {
  if (zone != nullptr) {
    static std::once_flag once;
    std::call_once(once, [] { tzset(); });
    zone->minutesWest = static_cast<int32_t>(timezone / 60);
    zone->daylight = daylight;
  }
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const int64_t hundredNanoseconds =
      std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
  return fileTimeToTimeOfDay(hundredNanoseconds + kFileTimeEpochOffset);
}

}  // namespace kavo::util
