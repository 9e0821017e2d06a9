/*
 * Pins the rules of date, time and combined values through their text, day numbers and arithmetic,
 * then checks the clock and the file-time conversion. Tables drive the cases that differ only in
 * data, and a trace or message names the failing row. Several checks compare formatted text or
 * single fields, because equality of dates goes by day number and can treat different stored
 * fields as the same date.
 */
#include "util/kavo_date.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/numeric/conversion/cast.hpp>
#include <limits>
#include <typeinfo>

namespace kavo::util {
namespace {

TEST(KavoDateTest, FormatsPlaceholders) {
  // Distinct one-digit fields make a swapped placeholder or missing zero padding show up.
  const KavoDate date(2018, 3, 5, 7, 8, 9, 4);
  const struct {
    const char* pattern;
    const char* text;
  } cases[] = {
      {"%d.%m.%Y", "05.03.2018"},
      {"%H:%M:%S", "07:08:09"},
      {"%c", "07:08:09 05.03.2018"},
      {"%X", "004"},
      {"%e", "3"},
      {"%y", "18"},
      {"%C", "20"},
      {"%D", "05.03.18"},
      {"%F", "05.03.2018"},
      {"%T", "07:08:09"},
      {"%R", "07:08"},
      {"%r", "07:08:09 am"},
      {"x%Qy %%d", "x%Qy %05"},
      {"", ""},
  };
  // %Q is no placeholder and stays as it is. In "%%d" the first '%' stays too, and the "%d" behind
  // it becomes 05, which gives "%05".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(date.format(c.pattern), c.text);
  }
  EXPECT_EQ(date.toString(), "07:08:09 05.03.2018");
  // The casts reach the base toString methods, which KavoDate hides with its own and which give
  // just the date or just the time.
  EXPECT_EQ(static_cast<const SimpleDate&>(date).toString(), "05.03.2018");
  EXPECT_EQ(static_cast<const SimpleTime&>(date).toString(), "07:08:09");
}

TEST(KavoDateTest, TwelveHourDial) {
  const struct {
    int32_t hour;
    const char* dial;
    const char* half;
  } cases[] = {{0, "12", "pm"},
               {1, "01", "am"},
               {12, "12", "am"},
               {13, "01", "pm"},
               {23, "11", "pm"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hour);
    const SimpleTime time(c.hour, 0, 0, 0);
    EXPECT_EQ(time.format("%I"), c.dial);
    EXPECT_EQ(time.format("%p"), c.half);
  }
}

TEST(KavoDateTest, NegativeAndWideFieldsKeepTheirSign) {
  // The four digits don't count the sign, so -5 gives five characters.
  EXPECT_EQ(SimpleDate(-5, 1, 1).getYearString(), "-0005");
  EXPECT_EQ(SimpleTime(123, 0, 0, 0).getHourString(), "123");
}

TEST(KavoDateTest, ParseTimestamp) {
  const struct {
    const char* text;
    bool ok;
    KavoDate expected;
  } cases[] = {
      {"20180315101500", true, KavoDate(2018, 3, 15, 10, 15, 0, 0)},
      {"2018", true, KavoDate(2018, 0, 0, 0, 0, 0, 0)},
      {"abc", true, KavoDate(0, 0, 0, 0, 0, 0, 0)},
      {"", false, KavoDate(0, 0, 0, 0, 0, 0, 0)},
      {"   ", false, KavoDate(0, 0, 0, 0, 0, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Non-zero start values prove that the fields are overwritten, even when the result is false.
    KavoDate date(1, 2, 3, 4, 5, 6, 7);
    EXPECT_EQ(parseTimestamp(c.text, date), c.ok);
    // Text shows the stored fields as they are, including month 0 and day 0, which a comparison by
    // day number could not tell from another date.
    EXPECT_EQ(date.format("%Y-%m-%d %H:%M:%S.%X"),
              c.expected.format("%Y-%m-%d %H:%M:%S.%X"));
  }
}

TEST(KavoDateTest, TextConstructors) {
  const KavoDate date("5.3.2018 7:08:09");
  EXPECT_EQ(date.format("%F %T.%X"), "05.03.2018 07:08:09.000");
  EXPECT_EQ(KavoDate("24.12.2018").format("%F %T"), "24.12.2018 00:00:00");
  EXPECT_EQ(SimpleTime("1:2:3").toString(), "01:02:03");
  // boost::bad_lexical_cast derives from std::bad_cast, so the matcher accepts it.
  EXPECT_THAT([&] { SimpleDate("x.1.2018"); },
              ::testing::Throws<std::bad_cast>());
  EXPECT_THAT([&] { SimpleTime("10:xx:00"); },
              ::testing::Throws<std::bad_cast>());
}

TEST(KavoDateTest, DayNumberIsTheGregorianOrdinalAndInvertible) {
  EXPECT_EQ(SimpleDate(1, 1, 1).toDayNumber(), 1);
  // The 2017 full years before give 2017 x 365 + 489 leap days = 736694, and the 365 days of 2018
  // make 737059.
  EXPECT_EQ(SimpleDate(2018, 12, 31).toDayNumber(), 737059);
  for (int32_t year = 1; year <= 2500; ++year) {
    for (int32_t month = 1; month <= 12; ++month) {
      for (int32_t day : {1, 28}) {
        SCOPED_TRACE(day);
        const SimpleDate date(year, month, day);
        ASSERT_EQ(SimpleDate::fromDayNumber(date.toDayNumber()), date);
      }
    }
    const SimpleDate newYearsEve(year, 12, 31);
    const SimpleDate back =
        SimpleDate::fromDayNumber(newYearsEve.toDayNumber());
    // The fields are checked one by one, since == would also accept another month and day with the
    // same day number.
    ASSERT_EQ(back.getYear(), year);
    ASSERT_EQ(back.getMonth(), 12);
    ASSERT_EQ(back.getDay(), 31);
    const SimpleDate endOfFebruary = SimpleDate(year, 3, 1) - 1;
    ASSERT_EQ(endOfFebruary.getDay(), SimpleDate::isLeapYear(year) ? 29 : 28);
  }
  EXPECT_THAT([&] { SimpleDate::fromDayNumber(int64_t{1} << 60); },
              ::testing::Throws<boost::numeric::bad_numeric_cast>());
}

TEST(KavoDateTest, LeapYears) {
  const struct {
    int32_t year;
    bool gregorian;
    bool simpleDate;
  } cases[] = {
      {2018, false, false}, {2020, true, true},   {1900, false, false},
      {2000, true, true},   {2100, false, false}, {1, false, false},
      {4, true, true},      {0, true, false},     {-4, true, false},
      {-100, false, false},
  };
  // In this table the two rules differ just for years 0 and -4, which are Gregorian leap years but
  // not leap years for SimpleDate.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    EXPECT_EQ(isGregorianLeapYear(c.year), c.gregorian);
    EXPECT_EQ(SimpleDate::isLeapYear(c.year), c.simpleDate);
  }
}

TEST(KavoDateTest, MonthOutsideItsRangeIsBoundsChecked) {
  // Months 0 and -7 have no months before them and count like January. Month 13 has all twelve,
  // 365 days in 2018, and so lands on 1 January 2019.
  EXPECT_EQ(SimpleDate(2018, 0, 1).toDayNumber(),
            SimpleDate(2018, 1, 1).toDayNumber());
  EXPECT_EQ(SimpleDate(2018, 13, 1).toDayNumber(),
            SimpleDate(2019, 1, 1).toDayNumber());
  EXPECT_EQ(SimpleDate(2018, -7, 1).toDayNumber(),
            SimpleDate(2018, 1, 1).toDayNumber());
}

TEST(KavoDateTest, TimeArithmetic) {
  SimpleTime time(1, 0, 0, 0);
  // 1 h + 90000000 ms = 93600000 ms, which is one day of 86400000 ms plus 2 h.
  EXPECT_EQ(time.add(0, 0, 0, 90000000), 1);
  EXPECT_EQ(time.format("%T.%X"), "02:00:00.000");
  // 2 h - 3 h is one hour below midnight, so 23:00 is kept and the carry is -1.
  EXPECT_EQ(time.add(-3, 0, 0, 0), -1);
  EXPECT_EQ(time.format("%T"), "23:00:00");
  // Minute 75 is out of range and counts 0, which leaves 10 x 3600000.
  EXPECT_EQ(SimpleTime(10, 75, 0, 0).millisecondOfDay(), 36000000);
  EXPECT_EQ(SimpleTime(-1, 0, 61, 5).millisecondOfDay(), 5);
  EXPECT_TRUE(SimpleTime(10, 75, 0, 0) == SimpleTime(10, 0, 0, 0));
  EXPECT_TRUE(SimpleTime(9, 59, 59, 999) < SimpleTime(10, 0, 0, 0));
}

TEST(KavoDateTest, DateArithmeticAndComparison) {
  SimpleDate date(2018, 12, 31);
  date += 1;
  EXPECT_EQ(date.toString(), "01.01.2019");
  EXPECT_EQ((date - 366).toString(), "31.12.2017");
  // 2018 has no 29 February, so that date shares the day number of 1 March.
  EXPECT_TRUE(SimpleDate(2018, 2, 29) == SimpleDate(2018, 3, 1));

  const KavoDate start(2018, 2, 28, 23, 0, 0, 0);
  EXPECT_EQ(start.addDays(1).format("%F %T"), "01.03.2018 23:00:00");
  EXPECT_EQ(start.subtractDays(59).format("%F"), "31.12.2017");
  EXPECT_TRUE(start < KavoDate(2018, 2, 28, 23, 0, 0, 1));
  EXPECT_TRUE(start == KavoDate(2018, 2, 28, 23, 0, 0, 0));
}

TEST(KavoDateTest, Difference) {
  const KavoDate early(2018, 1, 1, 0, 0, 0, 0);
  const KavoDate late(2018, 1, 3, 4, 5, 6, 7);
  const DateDifference forward = late - early;
  EXPECT_TRUE(forward.positive);
  EXPECT_EQ(forward.days, 2);
  EXPECT_EQ(forward.hours, 4);
  EXPECT_EQ(forward.minutes, 5);
  EXPECT_EQ(forward.seconds, 6);
  EXPECT_EQ(forward.milliseconds, 7);
  const DateDifference backward = early - late;
  EXPECT_FALSE(backward.positive);
  EXPECT_EQ(backward.days, 2);
  // More days than 32 bits hold, though the milliseconds fit 64 bits.
  EXPECT_THAT([&] { KavoDate(10000000, 1, 1, 0, 0, 0, 0) - early; },
              ::testing::Throws<boost::numeric::bad_numeric_cast>());
  // Milliseconds beyond 64 bits.
  EXPECT_THAT([&] { KavoDate(-2000000000, 1, 1, 0, 0, 0, 0).toMilliseconds(); },
              ::testing::Throws<boost::numeric::bad_numeric_cast>());
  // These 200000 years are 73048500 days, which fit 32 bits although their milliseconds do not.
  const DateDifference wide =
      KavoDate(200001, 1, 1, 0, 0, 0, 0) - KavoDate(1, 1, 1, 0, 0, 0, 0);
  EXPECT_EQ(wide.days, SimpleDate(200001, 1, 1).toDayNumber() - 1);
}

TEST(KavoDateTest, ClockValuesAreInRange) {
  const KavoDate now;
  EXPECT_GE(now.getYear(), 2020);
  EXPECT_GE(now.getMonth(), 1);
  EXPECT_LE(now.getMonth(), 12);
  EXPECT_GE(now.getMillisecond(), 0);
  EXPECT_LT(now.getMillisecond(), 1000);
  TimeZoneInfo zone;
  const TimeOfDay current = currentTimeOfDay(&zone);
  EXPECT_GT(current.seconds, 1500000000);
  EXPECT_LT(current.microseconds, 1000000);
  // The constant is 1970-01-01 in file time. The 15 units are 1.5 microseconds, cut to 1.
  const TimeOfDay epoch = fileTimeToTimeOfDay(116444736000000000 + 15);
  EXPECT_EQ(epoch.seconds, 0);
  EXPECT_EQ(epoch.microseconds, 1);
}

TEST(KavoDateTest, FileTimeConversionCoversTheWholeRange) {
  constexpr int64_t kEpoch = 116444736000000000;
  const struct {
    int64_t fileTime;
    int64_t seconds;
    int32_t microseconds;
  } cases[] = {
      {kEpoch + 15, 0, 1},
      {kEpoch - 15, 0, -1},
      {0, -11644473600, 0},
      {15, -11644473599, -999998},
      {std::numeric_limits<int64_t>::max(), 910692730085, 477580},
      {std::numeric_limits<int64_t>::min(), -933981677285, -477580},
  };
  // Both parts are cut toward zero and share the sign: file time 15 lies 11644473599.9999985 s
  // before 1970, which gives -11644473599 and -999998. For the smallest file time, subtracting the
  // epoch directly in 64 bits would overflow.
  for (const auto& c : cases) {
    const TimeOfDay converted = fileTimeToTimeOfDay(c.fileTime);
    EXPECT_EQ(converted.seconds, c.seconds) << c.fileTime;
    EXPECT_EQ(converted.microseconds, c.microseconds) << c.fileTime;
  }
}

}  // namespace
}  // namespace kavo::util
