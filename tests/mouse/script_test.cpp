// script_test.cpp: mouse actions in key scripts: the tokens, their errors, a
// script with them bringing a mouse, their delivery at polls and before a key, and
// their pacing by the program's reset and reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/headless/key_script.h"
#include "mouse_fixture.h"
#include "winlib/screen.h"

namespace {

using pc::ScriptKind;

struct Parsed {
    ScriptKind kind;
    uint16_t code;
    bool operator==(const Parsed &) const = default;
};

std::vector<Parsed> parse(const std::string &text) {
    pc::KeyScript s = pc::parse_key_script(text);
    EXPECT_EQ(s.error, "") << text;
    std::vector<Parsed> out;
    for (const pc::ScriptKey &k : s.keys)
        out.push_back({k.kind, k.code});
    return out;
}

constexpr auto kKey = ScriptKind::key, kMove = ScriptKind::mouse_move,
               kDown = ScriptKind::mouse_press, kUp = ScriptKind::mouse_release;

TEST(MouseTokens, ParseIntoMovesPressesAndReleases) {
    EXPECT_EQ(parse("@5,10"), (std::vector<Parsed>{{kMove, 5 << 8 | 10}}));
    EXPECT_EQ(parse("LDown RUp MDown"), (std::vector<Parsed>{{kDown, 0}, {kUp, 1}, {kDown, 2}}));
    EXPECT_EQ(parse("LClick"), (std::vector<Parsed>{{kDown, 0}, {kUp, 0}}));
    EXPECT_EQ(parse("RClick@24,79"),
              (std::vector<Parsed>{{kMove, 24 << 8 | 79}, {kDown, 1}, {kUp, 1}}));
    EXPECT_EQ(parse("LDown@0,0 @3,4 LUp@3,5"),
              (std::vector<Parsed>{
                  {kMove, 0}, {kDown, 0}, {kMove, 3 << 8 | 4}, {kMove, 3 << 8 | 5}, {kUp, 0}}));
    // Keys beside them keep their meaning; "Left" and friends are still keys.
    auto mixed = parse("Left \"L\" !Esc LClick 0x4D00 C-l");
    ASSERT_EQ(mixed.size(), 7u);
    EXPECT_EQ(mixed[0], (Parsed{kKey, 0x4B00}));
    EXPECT_EQ(mixed[1], (Parsed{kKey, 0x264C}));
    EXPECT_EQ(mixed[2], (Parsed{kKey, 0x011B}));
    EXPECT_EQ(mixed[3], (Parsed{kDown, 0}));
    EXPECT_EQ(mixed[5], (Parsed{kKey, 0x4D00}));
    EXPECT_EQ(mixed[6], (Parsed{kKey, 0x260C}));
}

TEST(MouseTokens, MalformedOnesAreClearErrors) {
    for (const char *bad : {"@5", "@5,", "@,5", "@a,b", "@5,10,2", "@256,0", "@1234,1", "LClick@5",
                            "RDown@x,y", "LClickx", "XDown"}) {
        pc::KeyScript s = pc::parse_key_script(std::string("Enter\n") + bad);
        EXPECT_TRUE(s.keys.empty()) << bad;
        EXPECT_EQ(s.error.rfind("line 2: ", 0), 0u) << bad << ": " << s.error;
    }
    EXPECT_NE(pc::parse_key_script("@5").error.find("write @row,column"), std::string::npos);
}

class ScriptedMouse : public PcTest {};

TEST_F(ScriptedMouse, AScriptWithMouseActionsBringsAMouse) {
    EXPECT_FALSE(pc::test::mouse().attached);
    ASSERT_EQ(pc::test::set_script("Enter"), "");
    EXPECT_FALSE(pc::test::mouse().attached);
    ASSERT_EQ(pc::test::set_script("Enter @1,1"), "");
    EXPECT_TRUE(pc::test::mouse().attached);
}

class ScriptedMouseAtPowerUp : public PcTest {
  protected:
    pc::test::Options options() const override {
        pc::test::Options o;
        o.keys = "LClick@3,4 Esc";
        return o;
    }
};

TEST_F(ScriptedMouseAtPowerUp, HasAMouseFromTheStart) {
    EXPECT_TRUE(pc::test::mouse().attached);
}

TEST_F(MouseTest, ActionsArriveOneAtEachPoll) {
    ASSERT_EQ(pc::test::set_script("LDown@3,4 @6,7 LUp Enter"), "");
    int16_t state, count, row, col;
    mo_rcpos(h, &state, &row, &col); // the move
    EXPECT_EQ(row, 3);
    EXPECT_EQ(col, 4);
    EXPECT_EQ(state, 0);
    mo_rcpos(h, &state, &row, &col); // the press
    EXPECT_EQ(state, 1);
    mo_rcpos(h, &state, &row, &col);
    EXPECT_EQ(row, 6);
    EXPECT_EQ(col, 7);
    mo_release(h, MO_LEFT, &state, &count, &row, &col);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(row, 6);
    EXPECT_EQ(col, 7);
    mo_release(h, MO_LEFT, &state, &count, &row, &col);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(pc::test::script_remaining(), 1u); // the key waits for a blocking read
    EXPECT_EQ(pc::test::keys_waiting(), 0);
}

TEST_F(MouseTest, ABlockingReadTakesTheMouseActionsBeforeItsKey) {
    ASSERT_EQ(pc::test::set_script("RClick@20,60 F1"), "");
    EXPECT_EQ(wns_getkey(), 0x3B00);
    int16_t state, count, row, col;
    mo_press(h, MO_RIGHT, &state, &count, &row, &col);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(row, 20);
    EXPECT_EQ(col, 60);
}

TEST_F(MouseTest, GetkeyEndsOnAScriptedClick) {
    ASSERT_EQ(pc::test::set_script("@1,1 @2,2 LClick@9,9 !Enter"), "");
    EXPECT_EQ(mo_getkey(), 0);
    EXPECT_EQ(mo_getkey(), 0x1C0D);
}

TEST_F(MouseTest, PushKeysDoesItsMouseActionsAtOnce) {
    EXPECT_TRUE(pc::test::push_keys("LDown@5,6 \"ab\""));
    EXPECT_EQ(pc::test::keys_waiting(), 2);
    EXPECT_EQ(driver().buttons, 1);
    EXPECT_EQ(driver().x, 48);
    EXPECT_EQ(driver().y, 40);
}

// ---- Pacing: scripted actions reach the program as a user's hand would ----

TEST_F(ScriptedMouse, ActionsWaitForTheProgramsReset) {
    ASSERT_EQ(pc::test::set_script("LClick@10,30 Esc"), "");
    // Polls and even a raw read before the program resets the mouse take nothing.
    for (int i = 0; i < 20; ++i)
        pc::test::ticks();
    REGS r{};
    r.x.ax = 0x03;
    int86(0x33, &r, &r);
    EXPECT_EQ(pc::test::script_remaining(), 4u); // the move, press and release, and Esc
    MOUSE *h = mo_reset();
    ASSERT_NE(h, nullptr);
    int16_t state, count, row, col, presses = 0, at_row = -1, at_col = -1;
    for (int i = 0; i < 10; ++i) {
        mo_press(h, MO_LEFT, &state, &count, &row, &col);
        if (count > 0) presses = int16_t(presses + count), at_row = row, at_col = col;
    }
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(at_row, 10); // where the script clicked, not the centre the reset chose
    EXPECT_EQ(at_col, 30);
}

// A loop that reads the position and each button's presses, as a demonstration
// program does, with `other_polls` keyboard and clock polls between its reads.
struct Reactions {
    int left = 0, right = 0;
    std::vector<std::pair<int, int>> right_at;
};
Reactions press_loop(MOUSE *h, int other_polls, int loops) {
    Reactions seen;
    int16_t state, count, row, col;
    for (int i = 0; i < loops; ++i) {
        for (int p = 0; p < other_polls; ++p)
            p % 2 ? (void)pc::test::ticks() : (void)wns_keyhit();
        mo_rcpos(h, &state, &row, &col);
        mo_press(h, MO_LEFT, &state, &count, &row, &col);
        if (count > 0) ++seen.left;
        mo_press(h, MO_RIGHT, &state, &count, &row, &col);
        if (count > 0) ++seen.right, seen.right_at.emplace_back(row, col);
    }
    return seen;
}

TEST_F(MouseTest, ClicksOnConsecutivePollsAreEachSeen) {
    for (int other_polls : {0, 1, 3, 8}) {
        SCOPED_TRACE(other_polls);
        ASSERT_EQ(pc::test::set_script("RClick@15,15 RClick@15,16 LClick RClick"), "");
        Reactions seen = press_loop(h, other_polls, 40);
        EXPECT_EQ(seen.right, 3);
        EXPECT_EQ(seen.left, 1);
        EXPECT_EQ(seen.right_at, (std::vector<std::pair<int, int>>{{15, 15}, {15, 16}, {15, 16}}));
        EXPECT_EQ(pc::test::script_remaining(), 0u);
    }
}

std::vector<int> routine_events;
void record_events(int events, const REGS *) {
    routine_events.push_back(events);
}

TEST_F(MouseTest, TheUserRoutineHearsOfEveryPressAndReleaseApart) {
    routine_events.clear();
    mo_task(h, 0x7F, record_events);
    ASSERT_EQ(pc::test::set_script("RClick@5,5 RClick LDown LUp !Enter"), "");
    // A program that only waits on the clock: its routine paces the script.
    for (int i = 0; i < 40 && pc::test::keys_waiting() == 0; ++i)
        pc::test::ticks();
    EXPECT_EQ(pc::test::keys_waiting(), 1); // Enter came after the clicks
    const std::vector<int> expected = {0x01, 0x08, 0x10, 0x08, 0x10, 0x02, 0x04};
    EXPECT_EQ(routine_events, expected);
    mo_task(h, 0, nullptr);
}

TEST_F(MouseTest, AKeyTypedAfterAClickWaitsUntilTheProgramLookedAtIt) {
    ASSERT_EQ(pc::test::set_script("LClick !Enter"), "");
    for (int i = 0; i < 10; ++i) // keyboard polls alone take no mouse action
        wns_keyhit();
    EXPECT_EQ(pc::test::keys_waiting(), 0);
    EXPECT_EQ(pc::test::script_remaining(), 3u);
    int16_t state, row, col;
    mo_rcpos(h, &state, &row, &col); // the press
    EXPECT_EQ(state, 1);
    EXPECT_FALSE(wns_keyhit()); // the release comes first
    mo_rcpos(h, &state, &row, &col);
    EXPECT_EQ(state, 0);
    EXPECT_FALSE(wns_keyhit()); // not yet seen: the read that saw it brought it
    mo_rcpos(h, &state, &row, &col);
    EXPECT_TRUE(wns_keyhit());
    EXPECT_EQ(wns_getkey(), 0x1C0D);
}

} // namespace
