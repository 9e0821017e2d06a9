#include "rules/runtime/german_time.h"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>

namespace velkarrules_46_0 {
namespace {

using boost::posix_time::time_from_string;

struct ZeitCase {
  const char* name;
  const char* utc;
  const char* local;
};

class InDeutscheZeitTest : public testing::TestWithParam<ZeitCase> {};

TEST_P(InDeutscheZeitTest, Converts) {
  const ZeitCase& c = GetParam();
  EXPECT_EQ(inDeutscheZeit(time_from_string(c.utc)), time_from_string(c.local));
}

INSTANTIATE_TEST_SUITE_P(
    SwitchDays, InDeutscheZeitTest,
    testing::Values(
        ZeitCase{"BeforeSpringSwitch", "2018-03-25 00:59:59",
                 "2018-03-25 01:59:59"},
        ZeitCase{"AtSpringSwitch", "2018-03-25 01:00:00",
                 "2018-03-25 03:00:00"},
        ZeitCase{"BeforeAutumnSwitch", "2018-10-28 00:59:59",
                 "2018-10-28 02:59:59"},
        ZeitCase{"AtAutumnSwitch", "2018-10-28 01:00:00",
                 "2018-10-28 02:00:00"},
        ZeitCase{"Winter", "2018-01-15 12:00:00", "2018-01-15 13:00:00"},
        ZeitCase{"Summer", "2018-07-15 12:00:00", "2018-07-15 14:00:00"},
        ZeitCase{"SpringSwitch2019", "2019-03-31 01:00:00",
                 "2019-03-31 03:00:00"}),
    [](const testing::TestParamInfo<ZeitCase>& i) { return i.param.name; });

TEST(GermanTimeTest, DateChangesAtLocalMidnight) {
  EXPECT_EQ(deutschesDatum(time_from_string("2018-12-31 23:30:00")),
            boost::gregorian::date(2019, 1, 1));
  EXPECT_EQ(deutschesDatum(time_from_string("2018-06-30 21:59:59")),
            boost::gregorian::date(2018, 6, 30));
}

TEST(GermanTimeTest, NowHasWholeSecondsAndMatchesToday) {
  const boost::posix_time::ptime jetzt = deutscheZeitJetzt();
  EXPECT_EQ(jetzt.time_of_day().fractional_seconds(), 0);
  const boost::gregorian::date heute = aktuellesDatum();
  // The two calls may straddle midnight.
  EXPECT_LE((heute - jetzt.date()).days(), 1);
  EXPECT_GE((heute - jetzt.date()).days(), 0);
}

}  // namespace
}  // namespace velkarrules_46_0
