#ifndef KAVO_RULES_RUNTIME_GERMAN_TIME_H_
#define KAVO_RULES_RUNTIME_GERMAN_TIME_H_

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

// German local time by the fixed rule
// "CET+01CEST+01,M3.5.0/02:00,M10.5.0/03:00", whatever the machine's time zone.
// Callable from any thread.
namespace velkarrules_46_0 {

// German local time (no zone attached) of a UTC instant; a special value
// (not-a-date-time, infinities) is returned as it is.
boost::posix_time::ptime inDeutscheZeit(const boost::posix_time::ptime& utc);
// The current UTC time of the system clock in whole seconds, as German local
// time.
boost::posix_time::ptime deutscheZeitJetzt();
// The date part of deutscheZeitJetzt.
boost::gregorian::date aktuellesDatum();
// The German local date of a UTC instant.
boost::gregorian::date deutschesDatum(const boost::posix_time::ptime& utc);

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_GERMAN_TIME_H_
