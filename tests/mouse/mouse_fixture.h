// mouse_fixture.h: a fresh headless PC with a mouse attached and reset through
// the library, and a hook that acts when the program polls the keyboard.
#ifndef WINLIB_TESTS_MOUSE_FIXTURE_H
#define WINLIB_TESTS_MOUSE_FIXTURE_H

#include <functional>
#include <utility>

#include "winlib/mouse.h"
#include "pc_fixture.h"

class MouseTest : public PcTest {
  protected:
    void SetUp() override {
        PcTest::SetUp();
        pc::test::attach_mouse();
        h = mo_reset();
        ASSERT_NE(h, nullptr);
    }
    const pc::MouseState &driver() const { return pc::test::mouse(); }

    // Runs `action(n)` after the nth call from now of interrupt `intno`, function
    // `function` (AH for int 16h, AX for int 33h), n counting from 1: the user
    // acting while the program polls.
    static void after_calls(int intno, int function, std::function<void(int)> action) {
        pc::test::machine().call_observer = [=, n = 0](int i, const REGS &in,
                                                       const REGS &) mutable {
            if (i == intno && (i == 0x16 ? in.h.ah : in.x.ax) == function) action(++n);
        };
    }
    static void at_key_polls(std::function<void(int)> action) {
        after_calls(0x16, 0x01, std::move(action));
    }

    MOUSE *h = nullptr;
};

#endif
