// terminal_test.cpp: pictures and recordings of terminal runs, in a real terminal
// (a tmux pane): the picture key saves a numbered picture the program never sees,
// WINLIB_SHOT is written at exit, and the recording holds what the renderer sent
// with real times. Skipped without tmux.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include "picture_support.h"
#include "showrun.h"

namespace {

using namespace pictest;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::string output_of(const std::string &cmd) {
    std::string out;
    FILE *p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;)
        out.append(buf, n);
    pclose(p);
    return out;
}

// A private tmux server with one 80 x 25 pane running a program of the show.
class Pane {
  public:
    explicit Pane(const std::string &env_and_program)
        : name_("winlib-pictures-" + std::to_string(getpid())), base_("tmux -L " + name_) {
        std::string cmd = "cd '" + demo::show_dir().string() + "' && " + env_and_program;
        started_ = std::system((base_ + " -f /dev/null new-session -d -x 80 -y 25 -s p \"" + cmd +
                                "\" 2>/dev/null")
                                   .c_str()) == 0;
    }
    ~Pane() {
        output_of(base_ + " kill-server 2>/dev/null");
        // tmux leaves the server's socket in its own folder when the server ends.
        const char *tmp = std::getenv("TMUX_TMPDIR");
        std::error_code ec;
        std::filesystem::remove(std::filesystem::path(tmp && *tmp ? tmp : "/tmp") /
                                    ("tmux-" + std::to_string(getuid())) / name_,
                                ec);
    }
    bool started() const { return started_; }
    void keys(const std::string &k) {
        output_of(base_ + " send-keys -t p " + k);
        std::this_thread::sleep_for(300ms);
    }
    bool shows(const std::string &text, std::chrono::seconds limit = 20s) {
        for (auto end = std::chrono::steady_clock::now() + limit;
             std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(50ms))
            if (output_of(base_ + " capture-pane -p -t p").find(text) != std::string::npos)
                return true;
        return false;
    }
    bool running() { return output_of(base_ + " list-sessions 2>/dev/null").find("p:") == 0; }

  private:
    std::string name_, base_;
    bool started_ = false;
};

bool have_tmux() {
    return std::system("command -v tmux >/dev/null 2>&1") == 0;
}

bool wait_file(const fs::path &p, std::chrono::seconds limit = 10s) {
    for (auto end = std::chrono::steady_clock::now() + limit;
         std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(50ms))
        if (fs::exists(p)) return true;
    return false;
}

TEST(TerminalPictures, KeySavesNumberedPicturesUnseenAndExitPictureAndCast) {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    demo::TempDir dir;
    fs::path shot = dir.path() / "menu.png", cast = dir.path() / "menu.cast";
    Pane pane("TERM=screen-256color WINLIB_SHOT_KEY=Esc WINLIB_SHOT='" + shot.string() +
              "' WINLIB_RECORD='" + cast.string() + "' ./menushow");
    ASSERT_TRUE(pane.started());
    ASSERT_TRUE(pane.shows("Slash Key"));
    pane.keys("/");
    ASSERT_TRUE(pane.shows("ESC Exits Menus"));
    pane.keys("Escape"); // would close the menu bar, were it the program's
    pane.keys("Escape");
    ASSERT_TRUE(wait_file(dir.path() / "menu-2.png"));
    EXPECT_TRUE(fs::exists(dir.path() / "menu-1.png"));
    EXPECT_FALSE(fs::exists(shot)) << "not before the end";
    // The menu bar is still up: the key did not reach the program.
    EXPECT_TRUE(pane.shows("ESC Exits Menus", 1s));
    Image img;
    ASSERT_TRUE(decode_png(dir.path() / "menu-1.png", img));
    EXPECT_EQ(img.width, 640);
    EXPECT_EQ(img.height, 400);
    pane.keys("F");
    ASSERT_TRUE(pane.shows("Load"));
    pane.keys("x");
    ASSERT_TRUE(wait_file(shot, 20s)) << "the picture at exit";
    ASSERT_TRUE(decode_png(shot, img));
    std::string text = read_file(cast);
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "{\"version\": 2, \"width\": 80, \"height\": 25, \"env\": {\"TERM\": "
              "\"screen-256color\"}, \"title\": \"menushow\"}");
    EXPECT_NE(text.find("File"), std::string::npos) << "the menu bar was recorded";
    EXPECT_NE(text.find("\n[0."), std::string::npos) << "frames from the start, real times";
}

} // namespace
