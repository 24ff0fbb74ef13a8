// show_keys.cpp: prints one of the show's key scripts (the ones its tests use),
// for the picture build: show_keys window_show | quick_help | sample_form | menushow_file.
#include <cstdio>
#include <cstring>
#include <string>

#include "showkeys.h"

int main(int argc, char **argv) {
    using namespace demo::keys;
    const struct {
        const char *name;
        std::string text;
    } kScripts[] = {
        {"window_show", window_show()},
        {"quick_help", window_show() + quick_help()},
        {"sample_form", window_show() + quick_help() + menushow_load_exit() + sample_form()},
        // menushow on its own: the menu, the File pulldown, across to View.
        {"menushow_file", "!\"/\" \"F\" Right Right Esc Esc !\"/\" \"F\" \"x\"\n"},
    };
    for (const auto &s : kScripts) {
        if (argc == 2 && std::strcmp(argv[1], s.name) == 0) {
            fputs(s.text.c_str(), stdout);
            return 0;
        }
    }
    fputs("usage: show_keys window_show|quick_help|sample_form|menushow_file\n", stderr);
    return 2;
}
