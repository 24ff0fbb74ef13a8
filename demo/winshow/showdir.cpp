/* showdir.cpp: finding the show's files (the help files corvhl.ndx and corvhl.hlp,
 * and menushow): in the current folder, else beside the program itself. */
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "winshow.h"

namespace fs = std::filesystem;

namespace {

constexpr const char *help_files[] = {"corvhl.ndx", "corvhl.hlp"};
constexpr const char *menushow_file = "menushow";
constexpr int status_bad_setup = 2; // as for the library's other set-up errors
// Paths the PC reads from the environment, kept valid when the show changes folder.
constexpr const char *path_variables[] = {"WINLIB_KEYS", "WINLIB_DUMP"};

fs::path menushow; // where the pulldown demonstration was found; empty: nowhere

bool holds(const fs::path &dir, const char *name) {
    std::error_code ec;
    return fs::is_regular_file(dir / name, ec);
}

bool holds_help(const fs::path &dir) {
    for (const char *f : help_files)
        if (!holds(dir, f)) return false;
    return true;
}

// Relative paths given to the PC are made absolute before the folder changes.
void keep_paths_absolute() {
    for (const char *var : path_variables) {
        const char *v = getenv(var);
        if (v == nullptr || *v == '\0' || fs::path(v).is_absolute()) continue;
        std::error_code ec;
        const fs::path abs = fs::absolute(v, ec);
        if (!ec) setenv(var, abs.c_str(), 1);
    }
}

[[noreturn]] void missing_help(const fs::path &here, const fs::path &beside) {
    fprintf(stderr,
            "winlib: winshow needs its help files corvhl.ndx and corvhl.hlp, in the "
            "current folder (%s) or beside the program",
            here.c_str());
    if (!beside.empty()) fprintf(stderr, " (%s)", beside.c_str());
    fprintf(stderr, "; build them with 'make build' or run the show from build/show\n");
    exit(status_bad_setup);
}

} // namespace

void find_show_files(void) {
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    const fs::path beside = ec ? fs::path() : exe.parent_path();

    // The pulldown demonstration: here, else beside the program.
    if (holds(here, menushow_file))
        menushow = fs::path(".") / menushow_file;
    else if (!beside.empty() && holds(beside, menushow_file))
        menushow = beside / menushow_file;
    else
        fprintf(stderr,
                "winlib: winshow: menushow is neither in %s nor beside the program; "
                "the pulldown demonstration is left out\n",
                here.c_str());

    if (holds_help(here)) return;
    if (beside.empty() || !holds_help(beside)) missing_help(here, beside);
    // The help viewer opens its files by a short base name: work from their folder.
    keep_paths_absolute();
    if (menushow.is_relative()) menushow = here / menushow;
    if (chdir(beside.c_str()) != 0) missing_help(here, beside);
}

const char *show_menushow(void) {
    if (menushow.empty() || !fs::is_regular_file(menushow)) return nullptr;
    // One argument for the shell, whatever the folder's name holds.
    std::string quoted = "'";
    for (const char c : menushow.string())
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    quoted += "'";
    static std::string command;
    command = quoted;
    return command.c_str();
}
