// menu_fixture.h: what the menu tests share: a fresh PC per test, keys typed
// ahead of a menu call, screen snapshots and cell checks, writable pulldown tables.
#pragma once

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pc_fixture.h"
#include "winlib/menu.h"
#include "winlib/window.h"

class MenuTest : public PcTest {
  protected:
    // Types a key script (WINLIB_KEYS syntax) into the keyboard buffer.
    static void type(std::string_view keys) { ASSERT_TRUE(pc::test::push_keys(keys)) << keys; }

    // Takes every far block DOS will give, so raising a covered window fails;
    // returns the blocks' segments for release_far_memory.
    static std::vector<uint16_t> hog_far_memory() {
        std::vector<uint16_t> segs;
        for (unsigned bytes = 60000; bytes >= 16;) {
            uint16_t seg, off, ok;
            if (wns_dosalloc(bytes, &seg, &off, &ok) && ok)
                segs.push_back(seg);
            else
                bytes /= 2;
        }
        return segs;
    }
    static void release_far_memory(const std::vector<uint16_t> &segs) {
        for (uint16_t seg : segs)
            wns_dosfree(seg, 0);
    }

    // The n characters at a screen position.
    static std::string chars(int row, int col, int n) {
        std::string s;
        for (int k = 0; k < n; ++k)
            s += static_cast<char>(pc::test::chr(row, col + k));
        return s;
    }

    // Checks a run of cells: the text and, for every cell, the attribute.
    static void expect_run(int row, int col, std::string_view text, int atrib) {
        SCOPED_TRACE(::testing::Message() << "run at " << row << "," << col);
        EXPECT_EQ(chars(row, col, static_cast<int>(text.size())), text);
        for (size_t k = 0; k < text.size(); ++k)
            EXPECT_EQ(pc::test::attr(row, col + static_cast<int>(k)), atrib) << "cell " << k;
    }
};

// One pulldown entry as a test writes it; the table copies the text into
// writable storage of its own.
struct Entry {
    int row, col;
    const char *text;
    char hot;
    int active;
    char type;
    int value;
};

class PullTable {
  public:
    PullTable(int first, int last, std::initializer_list<Entry> entries) : menu_{} {
        menu_.first = static_cast<int16_t>(first);
        menu_.last = static_cast<int16_t>(last);
        int i = 0;
        for (const Entry &e : entries) {
            const std::string_view t(e.text);
            texts_.push_back(std::make_unique<char[]>(t.size() + 1));
            t.copy(texts_.back().get(), t.size());
            menu_.items[i++] = {static_cast<int16_t>(e.row),
                                static_cast<int16_t>(e.col),
                                texts_.back().get(),
                                e.hot,
                                static_cast<int16_t>(e.active),
                                e.type,
                                static_cast<int16_t>(e.value)};
        }
        menu_.items[i].row = MENU_ENDROW;
    }
    PullTable(const PullTable &) = delete;
    PullTable &operator=(const PullTable &) = delete;

    PULLMENU *operator->() { return &menu_; }
    PULLMENU *get() { return &menu_; }
    const char *text(int i) const { return menu_.items[i].text; }

  private:
    PULLMENU menu_;
    std::vector<std::unique_ptr<char[]>> texts_;
};

constexpr char kCheck = static_cast<char>(MENU_CHECK);
