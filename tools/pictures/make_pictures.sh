#!/bin/sh
# make_pictures.sh BUILD_DIR OUT_DIR: the README's pictures from headless runs of
# the show with its key scripts (the clock fixed, so every build draws the same
# pictures): each is the first dumped screen that shows a given text.
set -eu
build=$1
out=$2
shot=$build/tools/winlib-shot/winlib-shot
keys=$build/tools/show_keys
show=$build/show
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# run PROGRAM SCRIPT: dumps the screens of PROGRAM driven by the named script into $work/SCRIPT.
run() {
  "$keys" "$2" >"$work/$2.keys"
  (cd "$show" && WINLIB_DISPLAY=headless WINLIB_TIME=09:30 WINLIB_KEYS="$work/$2.keys" \
     WINLIB_DUMP="$work/$2" WINLIB_DUMP_ATTRS=1 "./$1" </dev/null >/dev/null 2>&1) || true
}

# picture SCRIPT TEXT NAME: the first screen of the run that shows TEXT, as NAME.png.
picture() {
  n=$(awk -v t="$2" '/^=== /{n=$2; a=0; next} /^--- attributes$/{a=1; next}
                     !a && !found && index($0, t) {print n; found=1}' "$work/$1")
  if [ -z "$n" ]; then
    echo "make_pictures: no screen of '$1' shows '$2'" >&2
    exit 1
  fi
  "$shot" --screen "$n" "$work/$1" "$out/$3.png"
  echo "$out/$3.png: screen $n of $1"
}

run winshow window_show
picture window_show "watch TWO move" tiled-windows
picture window_show "9 Activated" hundred-windows
run winshow quick_help
picture quick_help "CORVANE  -  GENERAL INFORMATION" help-page
run winshow sample_form
picture sample_form "123-4567" sample-form
run menushow menushow_file
picture menushow_file " Load " menushow-pulldown

# The show's opening as an animated picture (APNG), from a PC-paced run: the title
# boxes sliding in, the note on pauses; Ctrl-C in the pause after it ends the run.
printf '%s\n' 'Space !C-c' >"$work/opening.keys"
(cd "$show" && WINLIB_DISPLAY=headless WINLIB_SPEED=pc WINLIB_TIME=09:30 \
   WINLIB_KEYS="$work/opening.keys" WINLIB_RECORD="$work/opening.png" ./winshow \
   </dev/null >/dev/null 2>&1) || true
[ -s "$work/opening.png" ] || { echo "make_pictures: no animated picture of the opening" >&2; exit 1; }
cp "$work/opening.png" "$out/winshow-opening.png"
echo "$out/winshow-opening.png: the opening, animated"

# The DOS runtime's card file (conio windows, saved screens, scanf): its standard
# streams are the DOS console only on a terminal, so it runs on a pseudo-terminal.
dos=$build/demo/dos/dosform
if [ -x "$dos" ] && command -v script >/dev/null; then
  printf '%s\n' 'Enter "Ada" Enter "36" Enter Down Enter "x"' >"$work/dosform.keys"
  (cd "$work" && WINLIB_DISPLAY=headless WINLIB_TIME=09:30 WINLIB_KEYS="$work/dosform.keys" \
     WINLIB_DUMP="$work/dosform" WINLIB_DUMP_ATTRS=1 script -qec "$dos" /dev/null \
     </dev/null >/dev/null 2>&1) || true
  picture dosform "Name: Ada" dos-cardfile
fi

# The DOS runtime's chart (graphics.h): the picture key typed ahead takes the
# graphics screen while the ball moves; Enter then ends the program.
draw=$build/demo/dos/dosdraw
if [ -x "$draw" ]; then
  printf '%s\n' '!F12 !Enter' >"$work/dosdraw.keys"
  (cd "$work" && WINLIB_DISPLAY=headless WINLIB_TIME=09:30 WINLIB_KEYS="$work/dosdraw.keys" \
     WINLIB_SHOT_KEY=F12 WINLIB_SHOT="$work/dosdraw.png" "$draw" </dev/null >/dev/null 2>&1) || true
  [ -f "$work/dosdraw-1.png" ] || { echo "make_pictures: dosdraw took no picture" >&2; exit 1; }
  cp "$work/dosdraw-1.png" "$out/dos-chart.png"
  echo "$out/dos-chart.png: dosdraw's graphics screen"
fi
