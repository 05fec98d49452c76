// --timeout on the command line: a whole number of seconds above 0, given
// once, and only for a batch job.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/app/batch_options.h"

namespace wysk {
namespace {

// Runs parseCommandLine over lines with --timeout and checks either the seconds it stores or the
// exact message of the refusal. One table holds both outcomes, split by whether the expected
// seconds are 0. The order of --timeout and --batch makes no difference, but --batch must be
// there.
TEST(BatchTimeoutOption, TakesWholeSecondsAboveZero) {
    struct Case {
        std::vector<std::string> args;
        int seconds;       // 0: refused
        const char* error; // the usage error when refused
    };
    const Case cases[] = {
        {{"--batch", "--timeout", "30"}, 30, ""},
        {{"--timeout", "1", "--batch"}, 1, ""},
        {{"--batch", "--timeout", "0"},
         0,
         "--timeout must be a whole number of seconds above 0, not 0"},
        {{"--batch", "--timeout", "-5"},
         0,
         "--timeout must be a whole number of seconds above 0, not -5"},
        {{"--batch", "--timeout", "1.5"},
         0,
         "--timeout must be a whole number of seconds above 0, not 1.5"},
        {{"--batch", "--timeout"}, 0, "--timeout needs a value"},
        {{"--batch", "--timeout", "2", "--timeout", "3"}, 0, "--timeout is given twice"},
        {{"--timeout", "2"}, 0, "the options need --batch"},
    };
    for (const Case& c : cases) {
        // Labels a failure with the last argument, which is mostly the value under test.
        SCOPED_TRACE(c.args.back());
        const Result<BatchOptions> parsed = parseCommandLine(c.args);
        // 0 can stand for a refusal because no accepted line yields it: --timeout 0 is itself
        // refused.
        if (c.seconds == 0) {
            ASSERT_FALSE(parsed.ok());
            EXPECT_EQ(parsed.message(), c.error);
        } else {
            ASSERT_TRUE(parsed.ok()) << parsed.message();
            ASSERT_TRUE(parsed->timeoutSeconds.has_value());
            EXPECT_EQ(*parsed->timeoutSeconds, c.seconds);
        }
    }
    const Result<BatchOptions> without = parseCommandLine({"--batch"});
    ASSERT_TRUE(without.ok());
    // Without the option the value is unset rather than 0, so no number has to mean "no limit
    // given".
    EXPECT_FALSE(without->timeoutSeconds.has_value());
}

} // namespace
} // namespace wysk
