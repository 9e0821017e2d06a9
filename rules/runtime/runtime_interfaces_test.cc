/*
 * Checks the objects through which rules read input, report results and write logs. Values go into
 * a data store under an identifier and are read back by lookup, iterator or display path. Findings
 * pass through an optional filter into a collecting facade that counts them by category. Loggers
 * either discard, forward or write to stderr, and the validation logger adds rule messages and
 * timings on top. A recording logger captures the lines, so the tests can compare level and text
 * exactly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "rules/runtime/daten_impl.h"
#include "rules/runtime/ergebnis_facade.h"
#include "rules/runtime/logger_impl.h"
#include "rules/runtime/testing/runtime_fakes.h"
#include "rules/runtime/validation_logger.h"

namespace velkarrules_46_0 {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using testing::RecordingLogger;

// Stands in for the three identifier sets that each report call takes; these tests don't look at
// them.
const IdentifierSet kKeine;

TEST(DatenImplTest, StoresLooksUpAndIteratesInKeyOrder) {
  DatenImpl daten;
  EXPECT_FALSE(daten.createIterator()->hasNext());
  daten.addWert(RtExternalIdentifier("b", {1}, 1), "B");
  daten.addWert(RtExternalIdentifier("a", {2}, -2), "A2");
  daten.addWert(RtExternalIdentifier("a", {1}, -2), "A1");
  // A second value under an existing key is ignored and the first one stays, so "A1" is still
  // found below. An unknown key gives an empty text rather than an error.
  daten.addWert(RtExternalIdentifier("a", {1}, -2), "A1neu");
  EXPECT_EQ(daten.getWert(RtExternalIdentifier("a", {1}, -2)), "A1");
  EXPECT_EQ(daten.getWert(RtExternalIdentifier("a", {1}, 1)), "");

  std::vector<std::string> seen;
  for (auto it = daten.createIterator(); it->hasNext(); it->next()) {
    seen.push_back(it->getIdentifier().getName() + "=" + it->getWert());
  }
  // The order comes from the key, not from insertion: first the name, then the index list, so "b"
  // comes last although it was added first.
  EXPECT_THAT(seen, ElementsAre("a=A1", "a=A2", "b=B"));
}

TEST(DatenImplTest, DisplayPath) {
  DatenImpl daten;
  // The last identifier argument goes into the leading brackets, and the indices are spread over
  // the path segments: {1, 2} on "/A/F" gives A[1]/F[2]. A plain name takes all indices itself,
  // and -2 prints as empty brackets.
  EXPECT_EQ(daten.getPfad(RtExternalIdentifier("/A/F", {1, 2}, 3)),
            "/[3]/A[1]/F[2]");
  EXPECT_EQ(daten.getPfad(RtExternalIdentifier("F", {4}, -2)), "/[]/F[4]");
  EXPECT_EQ(daten.getPfad(RtExternalIdentifier("F", {1, 2}, 1)),
            "/[1]/F[1][2]");
  EXPECT_EQ(daten.getPfad(RtExternalIdentifier("/A/F", {}, 1)), "/[1]/A/F");
}

TEST(DatenImplTest, DefaultAddWertChangesNothing) {
  testing::TestDaten daten;
  daten.addWert(RtExternalIdentifier("F", {1}, 1), "x");
  EXPECT_EQ(daten.getWert(RtExternalIdentifier("F", {1}, 1)), "");
}

TEST(ErgebnisFacadeTest, RecordsEntriesAndCountsByCategory) {
  ErgebnisFacade ergebnis;
  const RtExternalIdentifier feld("F", {1, 2}, 3);
  ergebnis.addFehler("R1", "E1", feld, "text1", 1, kKeine, kKeine, kKeine);
  ergebnis.addFehler("R2", "E2", feld, "text2", 1, kKeine, kKeine, kKeine);
  ergebnis.addHinweis("R3", "H1", feld, "text3", 0, kKeine, kKeine, kKeine);
  ergebnis.addInfo("R4", "I1", feld, "text4", 2, kKeine, kKeine, kKeine);
  // Counting goes by the category number passed in, not by the method called: the hint was added
  // with 0 and is counted there.
  EXPECT_EQ(ergebnis.getAnzahl(1), 2);
  EXPECT_EQ(ergebnis.getAnzahl(0), 1);
  EXPECT_EQ(ergebnis.getAnzahl("egal", 2), 1);
  const auto entries = ergebnis.getEintraege();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].hinweis, 0);
  // Hints and infos both carry 1 here, so this field only separates them from errors.
  EXPECT_EQ(entries[2].hinweis, 1);
  EXPECT_EQ(entries[3].hinweis, 1);
  EXPECT_EQ(entries[0].regel, "R1");
  EXPECT_EQ(entries[0].fehlerId, "E1");
  EXPECT_EQ(entries[0].text, "text1");
  EXPECT_TRUE(entries[0].instanz == RtInternalIdentifier("F", {1, 2}, 3));
}

TEST(DelegatingErgebnisImplTest, DropsOnlyTestIdNummer) {
  ErgebnisFacade target;
  // Only a pointer to the target is passed, so the target must outlive the filter.
  DelegatingErgebnisImpl delegierend(&target);
  const RtExternalIdentifier feld("F", {1}, 1);
  delegierend.addFehler("R", "testIDNummer", feld, "t", 1, kKeine, kKeine,
                        kKeine);
  delegierend.addHinweis("R", "testIDNummer", feld, "t", 1, kKeine, kKeine,
                         kKeine);
  // The filter needs an exact match; an id that merely begins with the filtered text gets through.
  delegierend.addFehler("R", "testIDNummerX", feld, "t", 1, kKeine, kKeine,
                        kKeine);
  delegierend.addInfo("R", "E", feld, "t", 0, kKeine, kKeine, kKeine);
  ASSERT_EQ(target.getEintraege().size(), 2u);
  EXPECT_EQ(target.getEintraege()[0].fehlerId, "testIDNummerX");
  EXPECT_EQ(delegierend.getAnzahl(1), 1);
  // Without a target, reports vanish silently and the count is 0.
  DelegatingErgebnisImpl withoutTarget(nullptr);
  withoutTarget.addFehler("R", "E", feld, "t", 1, kKeine, kKeine, kKeine);
  EXPECT_EQ(withoutTarget.getAnzahl(1), 0);
}

TEST(LoggerImplTest, LogsNothing) {
  LoggerImpl logger;
  logger.error("x");
  EXPECT_FALSE(logger.isDebugEnabled() || logger.isInfoEnabled() ||
               logger.isTraceEnabled() || logger.isWarnEnabled() ||
               logger.isErrorEnabled() || logger.isFatalEnabled());
}

TEST(DelegatingLoggerImplTest, WithoutDelegateWritesWarnButNotDebug) {
  DelegatingLoggerImpl logger;
  ::testing::internal::CaptureStderr();
  // With no delegate, debug is dropped, while warn and fatal go to stderr with their level in
  // front.
  logger.debug("d");
  logger.warn("w");
  logger.fatal("f");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "WARN::w\nFATAL::f\n");
  EXPECT_FALSE(logger.isInfoEnabled());
  EXPECT_TRUE(logger.isErrorEnabled());
}

TEST(DelegatingLoggerImplTest, ForwardsAndCopiesSwitchesOnce) {
  RecordingLogger target(false);
  target.enabled[RecordingLogger::kDebug] = true;
  DelegatingLoggerImpl logger(&target);
  // The switches were copied when the logger was built, so changing the target afterwards has no
  // effect on what it reports.
  target.enabled[RecordingLogger::kDebug] = false;
  target.enabled[RecordingLogger::kWarn] = true;
  EXPECT_TRUE(logger.isDebugEnabled());
  EXPECT_FALSE(logger.isWarnEnabled());
  logger.info("i");
  EXPECT_THAT(target.lines, ElementsAre(Pair("info", "i")));
}

TEST(ValidationLoggerTest, RuleLinesOnlyWithTrace) {
  RecordingLogger target(true);
  ValidationLogger logger(&target);
  DatenImpl daten;
  const RtExternalIdentifier feld("F", {2}, 1);
  logger.logRegelNichtAusgewertet("R1", "Grund");
  logger.logRegelFeuert("R2", feld, &daten);
  logger.logRegelGeprueft("R3");
  // The first two lines are written at info level, yet they too depend on the trace switch, as the
  // second half of the test shows.
  EXPECT_THAT(
      target.lines,
      ElementsAre(Pair("info", "Regel <R1> wird nicht ausgewertet. Grund"),
                  Pair("info", "Regel 'R2' feuert fuer '/[1]/F[2]'"),
                  Pair("trace", "Regel 'R3' wird geprueft.")));

  target.lines.clear();
  // Takes effect on the existing logger, because it follows the target's current switch instead of
  // a copy. Plain messages such as debug() are still forwarded.
  target.enabled[RecordingLogger::kTrace] = false;
  logger.logRegelNichtAusgewertet("R1", "Grund");
  logger.logRegelGeprueft("R3");
  logger.logDauer("T", logger.jetzt());
  EXPECT_TRUE(target.lines.empty());
  // With trace off the start time is just the default value, so it must not be used to measure
  // anything.
  EXPECT_EQ(logger.jetzt(), ValidationLogger::TimePoint());
  logger.debug("d");
  EXPECT_THAT(target.lines, ElementsAre(Pair("debug", "d")));
  EXPECT_EQ(logger.getLogger(), &target);
}

TEST(ValidationLoggerTest, DurationsInWholeMicroseconds) {
  RecordingLogger target(true);
  ValidationLogger logger(&target);
  const auto jetzt = std::chrono::steady_clock::now();
  logger.logRegelDauer("R", 1, jetzt - std::chrono::microseconds(12));
  // The number appears in the text only when it isn't 1: "R" above, "R(3)" here.
  logger.logRegelDauer("R", 3, jetzt - std::chrono::microseconds(12));
  logger.logDauer("T", jetzt - std::chrono::nanoseconds(999));
  ASSERT_EQ(target.lines.size(), 3u);
  // The clock moves on between the two readings, so only the form and a
  // lower bound are fixed.
  EXPECT_THAT(target.lines[0].second,
              ::testing::MatchesRegex("R: [0-9]+ microsec"));
  EXPECT_THAT(target.lines[1].second,
              ::testing::MatchesRegex("R\\(3\\): [0-9]+ microsec"));
  // Skips the three characters of "R: " to read the number. The start lies 12 microseconds back,
  // so the measured time can't be less.
  EXPECT_GE(std::stoi(target.lines[0].second.substr(3)), 12);
  EXPECT_THAT(target.lines[2].second,
              ::testing::MatchesRegex("T: [0-9]+ microsec"));
  EXPECT_EQ(target.lines[2].first, "trace");
}

}  // namespace
}  // namespace velkarrules_46_0
