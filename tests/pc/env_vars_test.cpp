// Settings from the environment: each read one checked way, a bad value a
// "winlib: ..." message and status 2, never a silent default or a cut value.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "pc/env_vars.h"

namespace {

namespace env = pc::env;

// Checks the readers of pc::env through one variable, WINLIB_TEST_SETTING: a test stores a value
// with set() and asks a reader for it. Good values are compared in this process, while values that
// end the process run inside EXPECT_EXIT, which matches the exit status and the message. TearDown
// removes the variable, so no test leaves its value to the next.
class EnvVars : public ::testing::Test {
  protected:
    void TearDown() override { unsetenv("WINLIB_TEST_SETTING"); }
    static void set(const char *v) { setenv("WINLIB_TEST_SETTING", v, 1); }
};

TEST_F(EnvVars, UnsetAndEmptyMeanNotChosen) {
    unsetenv("WINLIB_TEST_SETTING");
    EXPECT_EQ(env::text("WINLIB_TEST_SETTING"), nullptr);
    // The fallback 7 is no index of the two-entry list, so it can only have come from the third
    // argument.
    EXPECT_EQ(env::choice("WINLIB_TEST_SETTING", {"a", "b"}, 7), 7);
    EXPECT_FALSE(env::flag("WINLIB_TEST_SETTING"));
    EXPECT_EQ(env::path("WINLIB_TEST_SETTING", 10), "");
    set("");
    EXPECT_EQ(env::text("WINLIB_TEST_SETTING"), nullptr);
    EXPECT_EQ(env::choice("WINLIB_TEST_SETTING", {"a", "b"}, 7), 7);
}

TEST_F(EnvVars, KnownValues) {
    set("b");
    EXPECT_EQ(env::choice("WINLIB_TEST_SETTING", {"a", "b", "c"}, -1), 1);
    set("1");
    EXPECT_TRUE(env::flag("WINLIB_TEST_SETTING"));
    set("0");
    EXPECT_FALSE(env::flag("WINLIB_TEST_SETTING"));
    // 1023 bytes is exactly the limit passed to path(); BadValuesEndWithStatusTwo tries 1024, one
    // more.
    std::string longest(1023, 'p');
    set(longest.c_str());
    EXPECT_EQ(env::path("WINLIB_TEST_SETTING", 1023), longest);
}

TEST_F(EnvVars, BadValuesEndWithStatusTwo) {
    // The comma expression runs in the death test's child process, so this set() leaves the
    // variable here as it was.
    EXPECT_EXIT((set("d"), env::choice("WINLIB_TEST_SETTING", {"a", "b", "c"}, 0)),
                ::testing::ExitedWithCode(2),
                "^winlib: unknown WINLIB_TEST_SETTING 'd' \\(choose a, b or c\\)\n$");
    EXPECT_EXIT((set("yes"), env::flag("WINLIB_TEST_SETTING")), ::testing::ExitedWithCode(2),
                "^winlib: unknown WINLIB_TEST_SETTING 'yes' \\(choose 0 or 1\\)\n$");
    std::string too_long(1024, 'p');
    EXPECT_EXIT((set(too_long.c_str()), env::path("WINLIB_TEST_SETTING", 1023)),
                ::testing::ExitedWithCode(2),
                "^winlib: WINLIB_TEST_SETTING is 1024 bytes long \\(at most 1023\\)\n$");
}

TEST_F(EnvVars, TimesOfDay) {
    struct {
        const char *text;
        int32_t seconds; // -2: refused
    } cases[] = {
        {"00:00", 0},        {"9:05", 9 * 3600 + 5 * 60},
        {"23:59:59", 86399}, {"12:30:7", 45007},
        {"24:00", -2},       {"12:60", -2},
        {"12:00:60", -2},    {"12", -2},
        {"12:", -2},         {"12:00:", -2},
        {"12:005", -2},      {"123:00", -2},
        {" 9:00", -2},       {"+9:00", -2},
        {"9: 5", -2},        {"12:00:00x", -2},
        {"noon", -2},        {":30", -2},
    };
    for (auto c : cases) {
        set(c.text);
        // A refused value is set in this process and the death test's child inherits it. The -2
        // only marks such rows, since the reader answers -1 for an unset variable. For a good row,
        // 12:30:7 gives 43200 + 1800 + 7 = 45007.
        if (c.seconds >= 0) {
            EXPECT_EQ(env::time_of_day("WINLIB_TEST_SETTING"), c.seconds) << c.text;
        } else {
            EXPECT_EXIT(env::time_of_day("WINLIB_TEST_SETTING"), ::testing::ExitedWithCode(2),
                        "^winlib: WINLIB_TEST_SETTING '.*' is not a time of day HH:MM\\[:SS\\]\n$")
                << c.text;
        }
    }
    unsetenv("WINLIB_TEST_SETTING");
    EXPECT_EQ(env::time_of_day("WINLIB_TEST_SETTING"), -1);
}

TEST_F(EnvVars, NumbersAreWholeAndInRange) {
    struct {
        const char *text;
        bool ok;
        long value;
    } cases[] = {
        {"7", true, 7},     {"0", true, 0},
        {"100", true, 100}, {"101", false, 0},
        {"-1", false, 0},   {"7x", false, 0},
        {" 7", false, 0},   {"", false, 0},
        {"+7", false, 0},   {"99999999999999999999", false, 0},
    };
    for (auto c : cases) {
        // -5 lies outside the range 0 to 100, so a success that stored no result would show.
        long v = -5;
        EXPECT_EQ(env::parse_int(c.text, 0, 100, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    long v = 0;
    EXPECT_FALSE(env::parse_int(nullptr, 0, 100, v));
}

} // namespace
