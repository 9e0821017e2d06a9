#ifndef KAVO_UTIL_KAVO_DATE_H_
#define KAVO_UTIL_KAVO_DATE_H_

// Calendar values of the proleptic Gregorian calendar without time zones:
// SimpleDate (a date), SimpleTime (a time of day with milliseconds) and
// KavoDate (both). Fields are stored as given and never normalised or
// validated; formatting goes through placeholder patterns ("%d.%m.%Y").
// Text constructors raise boost::bad_lexical_cast for a number part that is
// not strict decimal text.

#include <cstdint>
#include <string>
#include <string_view>

namespace kavo::util {

// The Gregorian leap-year rule on a year number of any sign: divisible by 4
// and not by 100, or divisible by 400 (year 0 is a leap year).
bool isGregorianLeapYear(int64_t year);

class SimpleTime {
 public:
  // Reads the local clock.
  SimpleTime();
  SimpleTime(int32_t hour, int32_t minute, int32_t second, int32_t millisecond);
  // "hour:minute:second": second and minute are the parts after the last
  // ':' in turn, hour the last two characters of the rest; millisecond 0.
  explicit SimpleTime(std::string_view text);
  SimpleTime(const SimpleTime&) = default;
  SimpleTime& operator=(const SimpleTime&) = default;
  virtual ~SimpleTime();

  int32_t getHour() const { return hour_; }
  int32_t getMinute() const { return minute_; }
  int32_t getSecond() const { return second_; }
  int32_t getMillisecond() const { return millisecond_; }
  void setHour(int32_t hour) { hour_ = hour; }
  void setMinute(int32_t minute) { minute_ = minute; }
  void setSecond(int32_t second) { second_ = second; }
  void setMillisecond(int32_t millisecond) { millisecond_ = millisecond; }

  std::string getHourString() const;         // %H
  std::string getHour12String() const;       // %I
  std::string getMinuteString() const;       // %M
  std::string getAmPmString() const;         // %p
  std::string getTime12String() const;       // %r
  std::string getHourMinuteString() const;   // %R
  std::string getSecondString() const;       // %S
  std::string getTimeString() const;         // %T
  std::string getMillisecondString() const;  // %X

  // Every time placeholder replaced; other text kept.
  std::string format(std::string_view pattern) const;
  // The %T text.
  std::string toString() const;

  // Millisecond + 1000 x (second, 60 x minute, 3600 x hour), where a part
  // outside its range counts 0.
  int64_t millisecondOfDay() const;

  // Adds the amount, keeps the sum modulo one day and returns the number of
  // whole days carried (negative when the sum went below midnight).
  int32_t add(int32_t hours, int32_t minutes, int32_t seconds,
              int32_t milliseconds);
  int32_t add(const SimpleTime& amount);

  bool operator==(const SimpleTime& other) const;
  bool operator<(const SimpleTime& other) const;
  bool operator!=(const SimpleTime& other) const { return !(*this == other); }
  bool operator<=(const SimpleTime& other) const { return !(other < *this); }
  bool operator>(const SimpleTime& other) const { return other < *this; }
  bool operator>=(const SimpleTime& other) const { return !(*this < other); }

 protected:
  void setFromMillisecondOfDay(int64_t milliseconds);

 private:
  int32_t millisecond_ = 0;
  int32_t second_ = 0;
  int32_t minute_ = 0;
  int32_t hour_ = 0;
};

class SimpleDate {
 public:
  // Today's local date.
  SimpleDate();
  SimpleDate(int32_t year, int32_t month, int32_t day);
  // "day.month.year".
  explicit SimpleDate(std::string_view text);
  SimpleDate(const SimpleDate&) = default;
  SimpleDate& operator=(const SimpleDate&) = default;
  virtual ~SimpleDate();

  int32_t getYear() const { return year_; }
  int32_t getMonth() const { return month_; }
  int32_t getDay() const { return day_; }
  void setYear(int32_t year) { year_ = year; }
  void setMonth(int32_t month) { month_ = month; }
  void setDay(int32_t day) { day_ = day; }

  std::string getCenturyString() const;      // %C
  std::string getDayString() const;          // %d
  std::string getShortDateString() const;    // %D
  std::string getMonthNumberString() const;  // %e
  std::string getDateString() const;         // %F
  std::string getMonthString() const;        // %m
  std::string getShortYearString() const;    // %y
  std::string getYearString() const;         // %Y

  // Every date placeholder replaced; other text kept.
  std::string format(std::string_view pattern) const;
  // The %F text.
  std::string toString() const;

  // The proleptic Gregorian ordinal: 0001-01-01 is day 1. A month outside
  // 1 to 12 counts the months of the year that exist before it.
  int64_t toDayNumber() const;
  // The date of a day number; throws boost::numeric::bad_numeric_cast when
  // its year does not fit 32 bits.
  static SimpleDate fromDayNumber(int64_t dayNumber);

  // isGregorianLeapYear for the years of 1 and above; years below 1 are
  // never leap years.
  static bool isLeapYear(int32_t year);

  SimpleDate& operator+=(int32_t days);
  SimpleDate& operator-=(int32_t days);
  SimpleDate operator+(int32_t days) const;
  SimpleDate operator-(int32_t days) const;

  bool operator==(const SimpleDate& other) const;
  bool operator<(const SimpleDate& other) const;
  bool operator!=(const SimpleDate& other) const { return !(*this == other); }
  bool operator<=(const SimpleDate& other) const { return !(other < *this); }
  bool operator>(const SimpleDate& other) const { return other < *this; }
  bool operator>=(const SimpleDate& other) const { return !(*this < other); }

 private:
  int32_t year_ = 0;
  int32_t month_ = 0;
  int32_t day_ = 0;
};

// The distance between two KavoDate values.
struct DateDifference {
  bool positive = true;  // false when the first value is the earlier one
  int32_t days = 0;
  int32_t hours = 0;
  int32_t minutes = 0;
  int32_t seconds = 0;
  int32_t milliseconds = 0;
};

class KavoDate : public SimpleDate, public SimpleTime {
 public:
  // The current local date and time, from one reading of the clock.
  KavoDate();
  KavoDate(int32_t year, int32_t month, int32_t day, int32_t hour,
           int32_t minute, int32_t second, int32_t millisecond);
  KavoDate(const SimpleDate& date, const SimpleTime& time);
  // "day.month.year hour:minute:second", cut at the first blank; a missing
  // time counts as "00:00:00".
  explicit KavoDate(std::string_view text);
  KavoDate(const KavoDate&) = default;
  KavoDate& operator=(const KavoDate&) = default;
  ~KavoDate() override;

  std::string getDateTimeString() const;  // %c

  // "%c" first, then the time placeholders, then the date placeholders.
  std::string format(std::string_view pattern) const;
  // The %c text.
  std::string toString() const;

  // Day number x 86400000 + millisecond of the day. Throws
  // boost::numeric::bad_numeric_cast when that does not fit 64 bits (years
  // beyond about 292 million).
  int64_t toMilliseconds() const;

  KavoDate addDays(int32_t days) const;
  KavoDate subtractDays(int32_t days) const;

  bool operator==(const KavoDate& other) const;
  bool operator<(const KavoDate& other) const;
  bool operator!=(const KavoDate& other) const { return !(*this == other); }
  bool operator<=(const KavoDate& other) const { return !(other < *this); }
  bool operator>(const KavoDate& other) const { return other < *this; }
  bool operator>=(const KavoDate& other) const { return !(*this < other); }
};

// Throws boost::numeric::bad_numeric_cast when the days or a remainder do
// not fit 32 bits.
DateDifference operator-(const KavoDate& first, const KavoDate& second);

// Reads "%4d%2d%2d%2d%2d%2d" (year, month, day, hour, minute, second) into
// `date`; parts not reached are 0, the millisecond is 0. False only for a
// text that is empty or blank.
bool parseTimestamp(std::string_view text, KavoDate& date);

// Seconds and microseconds since 1970-01-01 UTC.
struct TimeOfDay {
  int64_t seconds = 0;
  int32_t microseconds = 0;
};

// The local time-zone offset in minutes west of UTC and the daylight flag
// of the C run time (initialised once per process).
struct TimeZoneInfo {
  int32_t minutesWest = 0;
  int32_t daylight = 0;
};

// The current time; fills `zone` when it is not null.
TimeOfDay currentTimeOfDay(TimeZoneInfo* zone = nullptr);
// A file time (100-nanosecond units since 1601-01-01 UTC) converted.
TimeOfDay fileTimeToTimeOfDay(int64_t fileTime);

}  // namespace kavo::util

#endif  // KAVO_UTIL_KAVO_DATE_H_
