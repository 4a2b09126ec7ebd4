/*
 * Checks how log lines are formatted and where they go, and how the two guards turn an exception
 * into an error line. Most tests read the lines back from a captured log; those about printed
 * output capture the standard streams instead.
 */
#include <stdexcept>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine/core/guarded.h"
#include "engine/core/invariant.h"
#include "tests/support/captured_log.h"

namespace kelsa {
namespace {

TEST(Log, DebugLinesAreFormattedOnlyWhileDebugging) {
  test::CapturedLog log;
  log.debug_log("hidden");
  log.is_debug = true;
  log.debug_log("%d frames", 3);
  // An argument is inserted as it is: the % signs inside it are not read as conversions.
  log.debug_log("%s %s", std::string("50% of %n"), true);
  log.debug_log_tag("net", "up");
  EXPECT_THAT(log.lines, testing::ElementsAre("3 frames", "50% of %n true", "---[net]---up"));
}

TEST(Log, ABadFormatPrintsTheFailureTextAndLogsNothing) {
  test::CapturedLog log;
  log.is_debug = true;
  // In turn: a percent sign with no conversion, one argument too few, and a text where a number is
  // wanted. The failure text goes to standard output and not to the log.
  for (const char* format : {"ready 50%", "%s and %s", "%d"}) {
    testing::internal::CaptureStdout();
    log.debug_log(format, "text");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "some error when print format string\n") << format;
  }
  EXPECT_THAT(log.lines, testing::IsEmpty());
}

TEST(Log, StandardErrorTellsWarningsAndErrorsApart) {
  Log log;
  testing::internal::CaptureStderr();
  log.LOG("ready");
  log.WARNING("slow");
  log.ERROR("gone");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "ready\nwarning: slow\nerror: gone\n");
}

TEST(Log, ABrokenInvariantIsLoggedByTheGuardWithItsPlaceAndSentence) {
  test::CapturedLog log;
  runGuarded(log, "Update", [] { invariant(true, "never seen"); });
  // The expected message holds the number of the line that breaks the invariant, so nothing may be
  // put between this line and the next.
  const int line = __LINE__ + 1;
  runGuarded(log, "Update", [] { invariant(false, "There is a next seat."); });
  EXPECT_THAT(log.errors,
              testing::ElementsAre(fmt::format(
                  "Update failed: tests/engine/core/log_test.cpp:{}: There is a next seat.", line)));
  EXPECT_EQ(log.caught(), 1);
}

TEST(Log, AGuardCountsWhatItCatchesAndARefusalIsLoggedAlikeButNotCounted) {
  test::CapturedLog log;
  // The result tells whether the body ran to its end without throwing.
  EXPECT_FALSE(runRefusing(log, "reading", [] { throw std::runtime_error("not a number"); }));
  EXPECT_TRUE(runRefusing(log, "reading", [] {}));
  runGuarded(log, "Update", [] {});
  // The refusal above has already logged an error, yet the count is still zero; only runGuarded
  // raises it.
  EXPECT_EQ(log.caught(), 0);
  runGuarded(log, "Update", [] { throw std::out_of_range("no seat"); });
  runGuarded(log, "Exit", [] { throw std::runtime_error("no board"); });
  EXPECT_THAT(log.errors, testing::ElementsAre("reading failed: not a number", "Update failed: no seat",
                                               "Exit failed: no board"));
  EXPECT_EQ(log.caught(), 2);
}

}  // namespace
}  // namespace kelsa
