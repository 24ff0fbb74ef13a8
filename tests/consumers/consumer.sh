#!/usr/bin/env bash
# Builds and runs the consumer projects of winlib out of tree, the way another
# project would use it, and checks what they show. One step per call:
#   consumer.sh fresh SRC WORK          a newcomer's build of SRC without GoogleTest
#                                       and Google Benchmark, installed and packaged
#   consumer.sh shared SRC WORK         a shared-library build, installed
#   consumer.sh prereq SRC WORK         make test and make bench there name the packages
#   consumer.sh subdir SRC WORK         the add_subdirectory consumer
#   consumer.sh findpkg SRC PREFIX WORK the find_package consumer against PREFIX
#   consumer.sh pkgconfig SRC PREFIX WORK  cc $(pkg-config ...) against PREFIX
#   consumer.sh conly PREFIX WORK       a project of C only, through find_package
#   consumer.sh deb SRC WORK            the package's contents, and the pkg-config
#                                       consumer against it unpacked
#   consumer.sh lintian WORK            lintian on the static package and the shared
#                                       build's two, and what each of the two holds
# CC, CXX, GENERATOR and VERSION come from the environment.
set -euo pipefail
unset MAKEFLAGS MFLAGS MAKELEVEL
JOBS=4

fail() { echo "FAIL: $*" >&2; exit 1; }

# cmake_build SRC BUILD ARGS...: configure and build with the suite's compilers.
cmake_build() {
    local src=$1 build=$2; shift 2
    rm -rf "$build"
    cmake -S "$src" -B "$build" -G "$GENERATOR" -DCMAKE_C_COMPILER="$CC" \
          -DCMAKE_CXX_COMPILER="$CXX" -DCMAKE_BUILD_TYPE=Release "$@" >"$build.log" 2>&1 ||
        { cat "$build.log"; fail "configure of $src"; }
    cmake --build "$build" -j "$JOBS" >>"$build.log" 2>&1 || { cat "$build.log"; fail "build of $src"; }
}

# The compile and link commands of the consumer's own programs carry none of
# winlib's warning or sanitizer flags.
check_plain() {
    local build=$1 consumer_src=$2
    [ -f "$build/compile_commands.json" ] || fail "no compile_commands.json in $build"
    local own
    own=$(grep '"command"' "$build/compile_commands.json" | grep -F "$consumer_src/app/" || true)
    [ -n "$own" ] || fail "the consumer's sources are not in compile_commands.json"
    if grep -E -- '-Wextra|-Werror|-fsanitize' <<<"$own"; then fail "winlib's flags reached the consumer"; fi
    local link
    for link in "$build"/CMakeFiles/consumer_*.dir/link.txt; do
        if grep -E -- '-fsanitize' "$link"; then fail "sanitizer flags in $link"; fi
    done
}

# run_program EXE LABEL: headless with a key script; its dump shows the window with
# the version, then the code of the key typed, in the window's colours.
run_program() {
    local exe=$1 label=$2 dir
    dir=$(mktemp -d "${TMPDIR:-/tmp}/winlib-run.XXXXXX")
    printf '"x" Enter\n' >"$dir/keys"
    WINLIB_DISPLAY=headless WINLIB_KEYS="$dir/keys" WINLIB_DUMP="$dir/dump" WINLIB_DUMP_ATTRS=1 \
        "$exe" || fail "$exe exited with $?"
    check_dump "$dir/dump" "$label"
    rm -rf "$dir"
}

# screen_line DUMP N LINE [attributes]: line LINE (0-based) of the Nth screen.
screen_line() {
    awk -v n="$2" -v line="$3" -v part="${4:-text}" '
        /^=== / { screen++; row = -1; attrs = 0; next }
        /^--- attributes/ { row = -1; attrs = 1; next }
        screen == n { row++; if ((part == "attributes") == attrs && row == line) print }' "$1"
}

check_dump() {
    local dump=$1 label=$2
    [ "$(grep -c '^=== ' "$dump")" = 3 ] || { cat "$dump"; fail "expected three screens"; }
    grep -q '^=== 3 exit' "$dump" || fail "the third screen is not the exit screen"
    local want row
    want=$(printf '%5s║%-30s║%43s' '' "$label: winlib $VERSION" '')
    row=$(screen_line "$dump" 1 4)
    [ "$row" = "$want" ] || fail "screen 1 row 4: '$row', expected '$want'"
    want=$(printf '%5s║%-30s║%43s' '' 'key 2D78' '')
    row=$(screen_line "$dump" 2 5)
    [ "$row" = "$want" ] || fail "screen 2 row 5: '$row', expected '$want'"
    # The interior in bright white on blue (1F), the frame brown on blue (16).
    row=$(screen_line "$dump" 2 5 attributes)
    [ "${row:10:2}" = 16 ] || fail "frame attribute ${row:10:2}, expected 16"
    [ "${row:12:60}" = "$(printf '1F%.0s' $(seq 30))" ] || fail "interior attributes: ${row:12:60}"
    row=$(screen_line "$dump" 3 4)
    [ -z "${row// /}" ] || fail "the exit screen still shows the window: '$row'"
}

run_both() {
    run_program "$1/consumer_c" C
    run_program "$1/consumer_cxx" C++
}

# pkgconfig_build PCDIR WORK: the two programs built with plain compiler calls.
pkgconfig_build() {
    local pcdir=$1 work=$2 src=$3 flags f
    rm -rf "$work" && mkdir -p "$work"
    # Compiler flags: winlib's include folders and the DOS runtime's -fno-builtin
    # flags only; no feature macro, no folder of the libraries winlib is built on.
    for pkg in winlib winlib-dos; do
        for f in $(PKG_CONFIG_PATH="$pcdir" pkg-config --cflags "$pkg"); do
            case $f in
            -I*/include | -I*/include/winlib/dos) ;;
            -fno-builtin-*) [ "$pkg" = winlib-dos ] || fail "pkg-config --cflags $pkg gives $f" ;;
            *) fail "pkg-config --cflags $pkg gives $f" ;;
            esac
        done
    done
    # Static or shared, --static gives every library the link needs.
    flags=$(PKG_CONFIG_PATH="$pcdir" pkg-config --static --cflags --libs winlib) || fail "pkg-config winlib"
    if grep -E -- '-Werror|-fsanitize' <<<"$flags"; then fail "pkg-config gives winlib's own flags"; fi
    # shellcheck disable=SC2086
    "$CC" -o "$work/consumer_c" "$src/app/consumer.c" $flags || fail "cc with pkg-config"
    # shellcheck disable=SC2086
    "$CXX" -o "$work/consumer_cxx" "$src/app/consumer.cpp" $flags || fail "c++ with pkg-config"
    # The DOS runtime: its own package, which brings winlib's.
    flags=$(PKG_CONFIG_PATH="$pcdir" pkg-config --static --cflags --libs winlib-dos) ||
        fail "pkg-config winlib-dos"
    # shellcheck disable=SC2086
    "$CC" -o "$work/consumer_dos" "$src/app/dos_consumer.c" $flags || fail "cc with winlib-dos"
    # A program's own getline, in strict C99.
    # shellcheck disable=SC2086
    "$CC" -std=c99 -pedantic-errors -o "$work/own_getline" "$src/app/own_getline.c" $flags ||
        fail "a program with its own getline does not build with winlib-dos"
}

# run_dos EXE: the DOS program's text and colour on its screens.
run_dos() {
    local dir
    dir=$(mktemp -d "${TMPDIR:-/tmp}/winlib-run.XXXXXX")
    printf '"x" Enter\n' >"$dir/keys"
    WINLIB_DISPLAY=headless WINLIB_KEYS="$dir/keys" WINLIB_DUMP="$dir/dump" WINLIB_DUMP_ATTRS=1 \
        "$1" || fail "$1 exited with $?"
    local row
    row=$(screen_line "$dir/dump" 1 1)
    [ "${row:0:13}" = "  DOS runtime" ] || { cat "$dir/dump"; fail "DOS screen row 1: '$row'"; }
    row=$(screen_line "$dir/dump" 1 1 attributes)
    [ "${row:4:22}" = "$(printf '1E%.0s' $(seq 11))" ] || fail "DOS text attributes: ${row:4:22}"
    row=$(screen_line "$dir/dump" 2 2)
    [ "${row:0:7}" = "  key x" ] || { cat "$dir/dump"; fail "DOS screen row 2: '$row'"; }
    rm -rf "$dir"
}

pcdir_of() { dirname "$(find "$1" -name winlib.pc | head -n1)"; }

step=$1; shift
case $step in
fresh)
    src=$1 work=$2
    rm -rf "$work/fresh" "$work/prefix" && mkdir -p "$work"
    # The build needs no console fonts: where a private mount namespace can be had
    # (root), the font folders are hidden behind empty mounts while it runs.
    hide=()
    if [ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null; then
        hide=(unshare -m sh -c 'for d in /usr/share/consolefonts /usr/share/kbd/consolefonts; do
                [ -d "$d" ] && mount -t tmpfs none "$d"; done; exec "$@"' sh)
        echo "fresh: building with the console font folders hidden"
    fi
    "${hide[@]}" make -C "$src" build BUILD="$work/fresh" JOBS="$JOBS" CMAKE_FLAGS="-G '$GENERATOR' \
        -DCMAKE_C_COMPILER=$CC -DCMAKE_CXX_COMPILER=$CXX -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
        -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON" >"$work/fresh.log" 2>&1 ||
        { cat "$work/fresh.log"; fail "make build without GoogleTest and Google Benchmark"; }
    for want in libgtest-dev libbenchmark-dev; do
        grep -q "$want" "$work/fresh.log" || fail "configure does not name $want"
    done
    for want in show/winshow show/menushow show/corvhl.hlp; do
        [ -e "$work/fresh/$want" ] || fail "make run's $want was not built"
    done
    # A newcomer's build warns but never stops on a warning: -Werror is CI's switch.
    own=$(grep '"command"' "$work/fresh/compile_commands.json" | grep -F "$src/lib/" || true)
    grep -q -- '-Wextra' <<<"$own" || fail "winlib's own objects are built without -Wextra"
    if grep -q -- '-Werror' <<<"$own"; then fail "-Werror is on by default"; fi
    cmake --install "$work/fresh" --prefix "$work/prefix" >/dev/null
    (cd "$work/fresh" && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail cpack; }
    ;;
shared)
    src=$1 work=$2
    mkdir -p "$work"
    cmake_build "$src" "$work/shared" -DBUILD_SHARED_LIBS=ON -DWINLIB_BUILD_TESTS=OFF \
        -DWINLIB_BUILD_DEMOS=OFF -DWINLIB_BUILD_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr
    rm -rf "$work/prefix-shared"
    cmake --install "$work/shared" --prefix "$work/prefix-shared" >/dev/null
    (cd "$work/shared" && cpack -G DEB >"$work/cpack-shared.log" 2>&1) ||
        { cat "$work/cpack-shared.log"; fail "cpack of the shared build"; }
    lib=$(find "$work/prefix-shared" -name 'libwinlib.so.*.*' | head -n1)
    [ -n "$lib" ] || fail "no shared library installed"
    # Only C names of the public headers: no C++ symbol, none of the test API.
    symbols=$(nm -D --defined-only "$lib" | awk '{print $3}')
    if grep -E '^_Z|pctest' <<<"$symbols"; then
        fail "the shared library exports more than the public calls"
    fi
    for want in wn_open wn_close wns_getkey wn_popup wn_frmget wn_help mo_reset int86; do
        grep -qx "$want" <<<"$symbols" || fail "$want is not exported"
    done
    ;;
prereq)
    src=$1 work=$2
    out=$(make -C "$src" test BUILD="$work/fresh" 2>&1) && fail "make test passed without GoogleTest"
    grep -q 'libgtest-dev' <<<"$out" || { echo "$out"; fail "make test does not name libgtest-dev"; }
    out=$(make -C "$src" bench BUILD="$work/fresh" 2>&1) && fail "make bench passed without Google Benchmark"
    grep -q 'libbenchmark-dev' <<<"$out" || { echo "$out"; fail "make bench does not name libbenchmark-dev"; }
    ;;
subdir)
    src=$1 work=$2 here=$(cd "$(dirname "$0")" && pwd)
    cmake_build "$here/subdir" "$work/subdir" -DWINLIB_SOURCE="$src" -DWINLIB_WERROR=ON
    check_plain "$work/subdir" "$here"
    # The check sees flags where they are: winlib's own objects keep their warnings,
    # as errors when asked for.
    grep '"command"' "$work/subdir/compile_commands.json" | grep -F "$src/lib/" |
        grep -- '-Wextra.*-Werror' >/dev/null || fail "winlib's own objects are built without -Wextra -Werror"
    run_both "$work/subdir"
    # Installing the project installs nothing of winlib (it installs nothing of its own).
    rm -rf "$work/subdir-prefix"
    cmake --install "$work/subdir" --prefix "$work/subdir-prefix" >/dev/null || fail "install of the subproject"
    if [ -d "$work/subdir-prefix" ] && [ -n "$(find "$work/subdir-prefix" -type f)" ]; then
        find "$work/subdir-prefix" -type f | head; fail "winlib installed itself into its user's install tree"
    fi
    ;;
findpkg)
    prefix=$1 work=$2 here=$(cd "$(dirname "$0")" && pwd)
    cmake_build "$here/findpkg" "$work" -DCMAKE_PREFIX_PATH="$prefix"
    check_plain "$work" "$here"
    LD_LIBRARY_PATH="$(pcdir_of "$prefix")/.." run_both "$work"
    ;;
conly)
    prefix=$1 work=$2 here=$(cd "$(dirname "$0")" && pwd)
    cmake_build "$here/conly" "$work" -DCMAKE_PREFIX_PATH="$prefix"
    LD_LIBRARY_PATH="$(pcdir_of "$prefix")/.." run_program "$work/consumer_c" C
    ;;
pkgconfig)
    prefix=$1 work=$2 here=$(cd "$(dirname "$0")" && pwd)
    pkgconfig_build "$(pcdir_of "$prefix")" "$work" "$here"
    LD_LIBRARY_PATH="$(pcdir_of "$prefix")/.." run_both "$work"
    LD_LIBRARY_PATH="$(pcdir_of "$prefix")/.." run_dos "$work/consumer_dos"
    ;;
deb)
    work=$1 here=$(cd "$(dirname "$0")" && pwd)
    deb=$(ls "$work"/fresh/*.deb | head -n1)
    [ -f "$deb" ] || fail "cpack made no .deb"
    list=$(dpkg-deb -c "$deb")
    for want in '/libwinlib\.a$' '/usr/include/winlib/winlib\.h$' '/usr/include/winlib/winlib_version\.h$' \
                '/usr/include/winlib/window\.h$' '/cmake/winlib/winlibConfig\.cmake$' \
                '/cmake/winlib/winlibConfigVersion\.cmake$' '/cmake/winlib/winlibTargets\.cmake$' \
                '/pkgconfig/winlib\.pc$' '/usr/bin/winhelpc$' '/usr/share/man/man3/winlib\.3' \
                '/usr/share/man/man3/winlib_window\.3' '/usr/share/man/man1/winhelpc\.1' \
                '/libwinlib_dos\.a$' '/pkgconfig/winlib-dos\.pc$' '/usr/include/winlib/dos/conio\.h$'; do
        grep -Eq "$want" <<<"$list" || { echo "$list"; fail "the package lacks $want"; }
    done
    if grep -E 'pctest|/bin/winshow' <<<"$list"; then fail "the package holds files of the tree only"; fi
    depends=$(dpkg-deb -f "$deb" Depends)
    for want in libc6 libstdc++; do
        grep -q "$want" <<<"$depends" || fail "Depends '$depends' lacks $want"
    done
    [ "$(dpkg-deb -f "$deb" Version)" = "$VERSION" ] || fail "package version"
    rm -rf "$work/unpacked" && dpkg-deb -x "$deb" "$work/unpacked"
    pkgconfig_build "$(pcdir_of "$work/unpacked")" "$work/deb-consumer" "$here"
    run_both "$work/deb-consumer"
    run_dos "$work/deb-consumer/consumer_dos"
    ;;
lintian)
    work=$1
    command -v lintian >/dev/null || { echo "lintian is not installed (Debian package lintian): skipped"; exit 77; }
    run=$(ls "$work"/shared/libwinlib1_*.deb) dev=$(ls "$work"/shared/libwinlib-dev_*.deb) ||
        fail "the shared build made no libwinlib1 and libwinlib-dev"
    static=$(ls "$work"/fresh/libwinlib-dev_*.deb) || fail "the static build made no libwinlib-dev"
    # lintian leaves files of its own in TMPDIR: a folder of this step's, removed after.
    ltmp=$(mktemp -d "${TMPDIR:-/tmp}/winlib-lintian.XXXXXX")
    trap 'rm -rf "$ltmp"' EXIT
    for deb in "$static" "$run" "$dev"; do
        out=$(TMPDIR="$ltmp" lintian --tag-display-limit 0 "$deb" 2>&1 |
              grep -v 'running with root privileges' || true)
        # No error and no warning (a package without care shows no-copyright-file,
        # no-shlibs, unstripped-binary-or-object and the like).
        if grep -E '^[EW]: ' <<<"$out"; then
            fail "lintian on $(basename "$deb")"
        fi
        echo "lintian $(basename "$deb"): ${out:-clean}"
    done
    # The run-time package: the shared library only (and its documents); the
    # development package: the link to it, in the multiarch folder.
    arch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)
    files=$(dpkg-deb -c "$run" | awk '$1 !~ /^d/ {print $6}')
    grep -vE "^\./usr/lib/$arch/libwinlib\.so\.1(\.[0-9.]+)?$|^\./usr/share/doc/libwinlib1/(copyright|changelog\.gz)$|^\./usr/share/lintian/overrides/libwinlib1$" <<<"$files" &&
        fail "libwinlib1 holds more than the shared library"
    grep -q "/usr/lib/$arch/libwinlib\.so\.1 " <<<"$(dpkg-deb -c "$run" | awk '{print $6, $7}')" ||
        fail "libwinlib1 lacks the library in /usr/lib/$arch"
    dpkg-deb -I "$run" shlibs | grep -q '^libwinlib 1 libwinlib1' || fail "libwinlib1 has no shlibs"
    dpkg-deb -I "$run" triggers | grep -q 'activate-noawait ldconfig' || fail "libwinlib1 has no ldconfig trigger"
    list=$(dpkg-deb -c "$dev")
    for want in "/usr/lib/$arch/libwinlib\.so -> " '/usr/include/winlib/winlib\.h$' '/usr/bin/winlib-shot$' \
                '/usr/share/man/man3/wn_open\.3\.gz$' "/usr/lib/$arch/pkgconfig/winlib\.pc$"; do
        grep -Eq "$want" <<<"$list" || { echo "$list"; fail "libwinlib-dev lacks $want"; }
    done
    [ "$(dpkg-deb -f "$dev" Depends | cut -d, -f1)" = "libwinlib1 (= $VERSION)" ] ||
        fail "libwinlib-dev does not depend on libwinlib1 (= $VERSION)"
    ;;
*) fail "unknown step $step" ;;
esac
echo "ok: $step"
