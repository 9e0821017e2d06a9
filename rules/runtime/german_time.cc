#include "rules/runtime/german_time.h"

#include <boost/date_time/local_time/local_time.hpp>
#include <boost/date_time/posix_time/conversion.hpp>
#include <ctime>

namespace velkarrules_46_0 {

namespace {

const boost::local_time::time_zone_ptr& utcZone() {
  static const boost::local_time::time_zone_ptr zone(
      new boost::local_time::posix_time_zone("UTC"));
  return zone;
}

const boost::local_time::time_zone_ptr& germanZone() {
  static const boost::local_time::time_zone_ptr zone(
      new boost::local_time::posix_time_zone(
          "CET+01CEST+01,M3.5.0/02:00,M10.5.0/03:00"));
  return zone;
}

}  // namespace

boost::posix_time::ptime inDeutscheZeit(const boost::posix_time::ptime& utc) {
  if (utc.is_special()) return utc;
  const boost::local_time::local_date_time inUtc(utc, utcZone());
  return inUtc.local_time_in(germanZone()).local_time();
}

boost::posix_time::ptime deutscheZeitJetzt() {
  const std::time_t jetzt = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&jetzt, &parts);
  return inDeutscheZeit(boost::posix_time::ptime_from_tm(parts));
}

boost::gregorian::date aktuellesDatum() { return deutscheZeitJetzt().date(); }

boost::gregorian::date deutschesDatum(const boost::posix_time::ptime& utc) {
  return inDeutscheZeit(utc).date();
}

}  // namespace velkarrules_46_0
