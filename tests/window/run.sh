#!/usr/bin/env bash
# Window tests: the real fangzhen binary in a window, driven by its --script facility, under the
# display scripts/run-tests provides (a private Xvfb when there is none; started here too when
# this script runs on its own). Screenshots and logs go to BUILD_DIR/window-tests.
#
# usage: tests/window/run.sh FANGZHEN BUILD_DIR
set -uo pipefail

bin=$(realpath "${1:?usage: run.sh FANGZHEN BUILD_DIR}")
build=$(realpath "${2:?usage: run.sh FANGZHEN BUILD_DIR}")
here=$(cd "$(dirname "$0")" && pwd)
out=$build/window-tests

# Targets of the window checks.
FRAME_P99_MAX_MS=16.7
STARTUP_MAX_MS=300
RESIDENT_MAX_MB=100
RUN_TIMEOUT=600

# A sanitizer build is several times slower and bigger: its figures are printed, not checked.
sanitized=""
grep -q '^FANGZHEN_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null && sanitized=1

if [ -z "${DISPLAY:-}" ]; then
  if [ -z "${FANGZHEN_WINDOW_TESTS_XVFB:-}" ]; then
    exec env FANGZHEN_WINDOW_TESTS_XVFB=1 bash "$here/../../scripts/with-display" bash "$0" "$@"
  fi
  echo "window tests: no display and no Xvfb to make one (install the xvfb package)" >&2
  exit 1
fi
for tool in convert; do
  command -v "$tool" >/dev/null || { echo "window tests need $tool (ImageMagick)" >&2; exit 1; }
done

rm -rf "$out"
mkdir -p "$out"
cd "$out" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok:   $*"; }

# --- helpers -----------------------------------------------------------------------------------

# run NAME ARGS...: the game with a fresh data folder (data-NAME, or data-$DATA when set);
# stdout to NAME.out, stderr to NAME.err, the exit status to NAME.rc.
run() {
  local name=$1
  shift
  timeout "$RUN_TIMEOUT" "$bin" --data-dir "$out/data-${DATA:-$name}" "$@" >"$name.out" \
    2>"$name.err"
  echo $? >"$name.rc"
}
rc_of() { cat "$1.rc"; }
# field FILE PREFIX KEY: the value of KEY=... on the last line of FILE starting with PREFIX.
field() { grep "^$2" "$1" | tail -n 1 | tr ' ' '\n' | sed -n "s/^$3=//p" | sed 's/ms$//'; }
# section LOG IMAGE: the lines a script printed before it took the screenshot IMAGE (since the
# screenshot before), which say where things were on that picture.
section() {
  awk -v image="$2" '/^screenshot: / { if ($2 == image) { found = 1; exit } buffer = ""; next }
    { buffer = buffer $0 "\n" } END { if (found) printf "%s", buffer }' "$1"
}
# rect_of FILE NAME: "x,y,w,h" printed by the script's print-rect.
rect_of() { grep "^rect: $2 " "$1" | tail -n 1 | awk '{print $3}'; }
# cell_rect FILE KEY: the rectangle of a cell printed by print-state (last=, selected=, ...).
cell_rect() { field "$1" "state:" "$2" | tr ';' '\n' | head -n 1 | sed 's/^[^@]*@//'; }
# A rectangle "x,y,w,h" as ImageMagick geometry.
geometry() { echo "$1" | awk -F, '{printf "%dx%d+%d+%d", $3, $4, $1, $2}'; }
# region IMAGE RECT FX: an fx expression over the cropped rectangle.
region() { convert "$1" -crop "$(geometry "$2")" +repage -format "%[fx:$3]" info: 2>/dev/null; }
# gray_stat IMAGE RECT FX: the same on the grey picture.
gray_stat() {
  convert "$1" -crop "$(geometry "$2")" +repage -colorspace gray -format "%[fx:$3]" info: \
    2>/dev/null
}
# share IMAGE RECT CONDITION: the fraction of the rectangle's pixels meeting a per-pixel condition.
share() {
  convert "$1" -crop "$(geometry "$2")" +repage -fx "($3)?1:0" -format '%[fx:mean]' info: \
    2>/dev/null
}
# at_least VALUE MIN / at_most VALUE MAX (decimal numbers).
at_least() { awk -v v="$1" -v m="$2" 'BEGIN { exit !(v != "" && v + 0 >= m + 0) }'; }
at_most() { awk -v v="$1" -v m="$2" 'BEGIN { exit !(v != "" && v + 0 <= m + 0) }'; }

# A screenshot that exists, has the window's size and is not blank.
check_picture() {
  local image=$1
  if [ ! -s "$image" ]; then
    fail "$image was not written"
    return 1
  fi
  local size deviation
  size=$(identify -format '%wx%h' "$image" 2>/dev/null)
  deviation=$(convert "$image" -colorspace gray -format '%[fx:standard_deviation]' info:)
  if [ "$size" != "540x960" ]; then
    fail "$image is $size, not the 540x960 window"
    return 1
  fi
  if ! at_least "$deviation" 0.05; then
    fail "$image is blank (grey deviation $deviation)"
    return 1
  fi
  return 0
}

# Text drawn inside a named widget's rectangle: ink of a clear contrast, not a flat background.
check_text() {
  local image=$1 log=$2 name=$3 rect deviation range
  rect=$(section "$log" "$image" | rect_of /dev/stdin "$name")
  if [ -z "$rect" ]; then
    fail "$image: no rectangle printed for $name"
    return
  fi
  deviation=$(gray_stat "$image" "$rect" standard_deviation)
  range=$(gray_stat "$image" "$rect" "maxima-minima")
  if at_least "$deviation" 0.06 && at_least "$range" 0.35; then
    pass "$image: text of $name drawn at $rect"
  else
    fail "$image: no text in $name at $rect (deviation $deviation, range $range)"
  fi
}

# The board where the scene put it: a wooden square (warm, with the grid drawn on it).
check_board() {
  local image=$1 log=$2 board=${3:-Board8x8} rect warmth deviation
  rect=$(section "$log" "$image" | rect_of /dev/stdin "$board")
  if [ -z "$rect" ]; then
    fail "$image: no board rectangle printed"
    return
  fi
  warmth=$(region "$image" "$rect" "mean.r-mean.b")
  deviation=$(gray_stat "$image" "$rect" standard_deviation)
  if at_least "$warmth" 0.15 && at_least "$deviation" 0.04; then
    pass "$image: wooden board at $rect"
  else
    fail "$image: no board at $rect (warmth $warmth, deviation $deviation)"
  fi
}

# A highlight drawn on a cell: enough pixels of its colour.
ORANGE='r-b>0.5&&g<0.7'          # last placed: orange corners and tint
GOLD='r-b>0.45&&g>0.6'           # selected: gold ring
GREEN='g-r>0.08&&g>b'            # destinations: green rings
check_cell() {
  local image=$1 log=$2 key=$3 colour=$4 what=$5 rect amount
  rect=$(section "$log" "$image" | cell_rect /dev/stdin "$key")
  if [ -z "$rect" ] || [ "$rect" = none ]; then
    fail "$image: no $key cell printed"
    return
  fi
  amount=$(share "$image" "$rect" "$colour")
  if at_least "$amount" 0.12; then
    pass "$image: $what at $rect (${amount} of the cell)"
  else
    fail "$image: no $what at $rect (${amount} of the cell)"
  fi
}

# Stones on the board: dark and light round pictures take a fair part of it.
check_stones() {
  local image=$1 log=$2 rect dark light
  rect=$(section "$log" "$image" | rect_of /dev/stdin Board8x8)
  dark=$(share "$image" "$rect" 'r<0.25&&g<0.25&&b<0.25')
  light=$(share "$image" "$rect" 'r>0.82&&g>0.82&&b>0.8')
  if at_least "$dark" 0.08 && at_least "$light" 0.08; then
    pass "$image: black and white stones on the board (${dark} dark, ${light} light)"
  else
    fail "$image: stones missing on the board (${dark} dark, ${light} light)"
  fi
}

# Every Chinese text rendered: the platform logs a character the font lacks once.
check_glyphs() {
  local name=$1
  if grep -q "has no glyph" "$name.err"; then
    fail "$name: characters missing from the font: $(grep -o "U+[0-9A-F]* '[^']*'" "$name.err" |
      sort -u | tr '\n' ' ')"
  else
    pass "$name: no missing glyphs"
  fi
}

# A run that ended by itself (no signal, no timeout) with the expected status.
check_status() {
  local name=$1 expected=$2 status
  status=$(rc_of "$name")
  if [ "$status" = "$expected" ]; then
    pass "$name: exit status $status"
    return 0
  fi
  fail "$name: exit status $status, expected $expected"
  sed 's/^/    /' "$name.err" | tail -n 15
  return 1
}

check_figure() {
  local what=$1 value=$2 limit=$3 unit=$4
  if [ -n "$sanitized" ]; then
    echo "info: $what ${value:-missing} ${unit} (not checked in a sanitizer build)"
  elif at_most "$value" "$limit"; then
    pass "$what ${value} ${unit} (target <= ${limit} ${unit})"
  else
    fail "$what ${value:-missing} ${unit}, target <= ${limit} ${unit}"
  fi
}

# check_refused "ARGS" ...: each command line is refused with status 2 and a "fangzhen: " message.
check_refused() {
  local bad status
  for bad in "$@"; do
    # shellcheck disable=SC2086
    "$bin" $bad >bad.out 2>bad.err
    status=$?
    if [ "$status" = 2 ] && grep -q "^fangzhen: " bad.err; then
      pass "'$bad' is refused with status 2: $(head -n 1 bad.err)"
    else
      fail "'$bad' gave status $status: $(head -n 1 bad.err)"
    fi
  done
}

# --- the command line ----------------------------------------------------------------------------

echo "== command line"
"$bin" --help >help.out 2>&1
help_rc=$?
missing=""
for flag in --help --data-dir --window --font --safe-area --seed --selfplay --bench --script \
  --screenshot --verbose; do
  grep -q -- "$flag" help.out || missing="$missing $flag"
done
if [ "$help_rc" = 0 ] && [ -z "$missing" ]; then
  pass "--help lists every flag"
else
  fail "--help (status $help_rc) does not list:$missing"
fi
check_refused "--bogus" "--window 12" "--window" "--safe-area 1,2,3" "--seed -4" \
  "--script a --screenshot b"

env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" --data-dir "$out/data-nodisplay" \
  >nodisplay.out 2>nodisplay.err
status=$?
if [ "$status" = 1 ] && grep -q "xvfb-run" nodisplay.err && grep -q -- "--selfplay" nodisplay.err; then
  pass "without a display: status 1, says how to get one and that --selfplay needs none"
else
  fail "without a display: status $status: $(head -n 2 nodisplay.err)"
fi

run nofont --font "$out/no-such-font.ttf" --screenshot nofont.png
status=$(rc_of nofont)
if [ "$status" = 1 ] && grep -q -- "--font" nofont.err && [ ! -e nofont.png ]; then
  pass "a missing font: status 1 and a message naming --font: $(head -n 1 nofont.err | cut -c1-90)…"
else
  fail "a missing font: status $status: $(head -n 2 nofont.err)"
fi

touch "$out/not-a-folder"
"$bin" --data-dir "$out/not-a-folder" --screenshot datadir.png >datadir.out 2>datadir.err
status=$?
if [ "$status" = 1 ] && grep -q -- "--data-dir" datadir.err && [ ! -e datadir.png ]; then
  pass "an unusable --data-dir: status 1 and a message naming --data-dir"
else
  fail "an unusable --data-dir: status $status: $(tail -n 1 datadir.err)"
fi

# The glyph check below must see a missing character: a font without Chinese shows it does.
latin_font=$(comm -23 <(fc-list ':lang=en' file 2>/dev/null | sed 's/: *$//' | sort) \
  <(fc-list ':lang=zh-cn' file 2>/dev/null | sed 's/: *$//' | sort) | grep -E '\.(ttf|otf)$' |
  head -n 1)
if [ -n "$latin_font" ]; then
  run latinfont --font "$latin_font" --screenshot latinfont.png
  if [ "$(rc_of latinfont)" = 0 ] && grep -q "has no glyph" latinfont.err; then
    pass "a font without Chinese ($(basename "$latin_font")) is reported: $(grep -m 1 "has no glyph" latinfont.err)"
  else
    fail "a font without Chinese ($latin_font) was not reported (status $(rc_of latinfont))"
  fi
else
  echo "skip: no font without Chinese installed to show the glyph check at work"
fi

"$bin" --selfplay 2 --size 6 --seed 3 >selfplay.out 2>selfplay.err
if [ $? = 0 ] && grep -q "^matches=2 " selfplay.out; then
  pass "--selfplay: $(tail -n 1 selfplay.out)"
else
  fail "--selfplay: $(tail -n 2 selfplay.out selfplay.err)"
fi

"$bin" --bench >bench.out 2>bench.err
bench_rc=$?
bench_line=$(tail -n 1 bench.out)
if [ "$bench_rc" = 0 ] && echo "$bench_line" |
  grep -Eq '^nodes=[0-9]+ pruning=[0-9]+ positions=20 ms=[0-9.]+ nps=[0-9]+$'; then
  pass "--bench: $bench_line"
else
  fail "--bench: '$bench_line' $(head -n 2 bench.err)"
fi

# --- scripts: errors --------------------------------------------------------------------------

echo "== script errors"
printf 'wait 0.1\nwait-until-state NoSuchState\n' >malformed.script
run malformed --script malformed.script
if [ "$(rc_of malformed)" = 2 ] && grep -q "malformed.script:2: unknown game state" malformed.err; then
  pass "a malformed script is refused before the game starts: $(head -n 1 malformed.err)"
else
  fail "malformed script: status $(rc_of malformed): $(head -n 2 malformed.err)"
fi
printf 'wait-until-shown MainMenuPanel 3\nexpect-text aiModeButton 不对\nquit\n' >failing.script
run failing --script failing.script
if [ "$(rc_of failing)" = 1 ] && grep -q 'failing.script:2: .*the text is "人机对战"' failing.err; then
  pass "a failing step stops the game with status 1: $(grep failing.script failing.err)"
else
  fail "failing script: status $(rc_of failing): $(head -n 3 failing.err)"
fi

# --- the first frames ----------------------------------------------------------------------------

echo "== --screenshot"
run first --screenshot first.png
check_status first 0 && check_picture first.png && pass "first.png: the start-up page"

# --- menus ---------------------------------------------------------------------------------------

echo "== menus: start-up page, main menu after 2 s, settings, policies, tutorial, store"
run menus --script "$here/menus.script"
if check_status menus 0; then
  pass "menus: the start-up page first, the main menu after 2 s, every screen reached"
  for image in startup.png main_menu.png settings.png privacy_policy.png tutorial_simple.png \
    tutorial_detailed.png store_menu.png; do
    check_picture "$image" && pass "$image written and not blank"
  done
  check_text startup.png menus.out StartupPage/Title
  for name in MainMenuPanel/Title aiModeButton localModeButton settingsButton exitButton; do
    check_text main_menu.png menus.out "$name"
  done
  for name in SettingsPanel/Title BoardSizeLabel DifficultyLabel settingsCloseButton; do
    check_text settings.png menus.out "$name"
  done
  check_text store_menu.png menus.out StoreItemView_stone_contrast/title
  check_figure "resident memory (menus)" "$(field menus.out memory: peak_mb)" "$RESIDENT_MAX_MB" MB
fi
check_glyphs menus

printf '%s\n' 'wait-until-shown MainMenuPanel 3' 'tap exitButton' 'wait-until-shown ConfirmDialog 2' \
  'tap confirmButton' >exit.script
run exit --script exit.script
if [ "$(rc_of exit)" = 0 ]; then
  pass "the exit button ends the game (status 0)"
else
  fail "the exit button: status $(rc_of exit): $(tail -n 2 exit.err)"
fi

# --- a real click ------------------------------------------------------------------------------

echo "== a mouse click through the display (xdotool)"
if command -v xdotool >/dev/null; then
  printf '%s\n' 'wait-until-shown MainMenuPanel 3' 'print-rect settingsButton' \
    'wait-until-shown SettingsPanel 20' quit >click.script
  run click --script click.script &
  click_pid=$!
  for _ in $(seq 1 100); do
    grep -q "^rect: settingsButton" click.out 2>/dev/null && break
    sleep 0.1
  done
  window=$(xdotool search --class fangzhen 2>/dev/null | tail -n 1)
  centre=$(rect_of click.out settingsButton | awk -F, '{printf "%d %d", $1 + $3 / 2, $2 + $4 / 2}')
  if [ -n "$window" ] && [ -n "$centre" ]; then
    # shellcheck disable=SC2086
    xdotool mousemove --window "$window" $centre click 1
  fi
  wait "$click_pid"
  if [ "$(rc_of click)" = 0 ]; then
    pass "a click on the settings button (at $centre in window $window) opens the settings"
  else
    fail "a real click did not open the settings: $(tail -n 2 click.err)"
  fi
else
  echo "skip: xdotool is not installed"
fi

# --- whole matches -------------------------------------------------------------------------------

# Side by side when the machine has cores to spare; one after the other on a small machine, where
# three renderers at once would measure the contention instead of the game.
side_by_side=""
if [ "$(nproc 2>/dev/null || echo 2)" -ge 4 ]; then
  side_by_side=1
  echo "== whole matches: easy and hard computer on 8x8, two players on 6x6 (played side by side)"
  run match_easy --seed 7 --script "$here/match_easy.script" &
  easy_pid=$!
  # Start-up is checked on the runs above; these three start one after the other all the same.
  sleep 1
  run match_hard --seed 11 --script "$here/match_hard.script" &
  hard_pid=$!
  sleep 1
  run match_local --seed 5 --script "$here/match_local.script" &
  local_pid=$!
  wait "$easy_pid" "$hard_pid" "$local_pid"
else
  echo "== whole matches: easy and hard computer on 8x8, two players on 6x6 (one after the other)"
  run match_easy --seed 7 --script "$here/match_easy.script"
  run match_hard --seed 11 --script "$here/match_hard.script"
  run match_local --seed 5 --script "$here/match_local.script"
fi

if check_status match_easy 0; then
  pass "easy match played to its end by taps: $(grep '^match:' match_easy.out)"
  for image in placing.png moving.png game_over.png; do
    check_picture "$image" && pass "$image written and not blank"
  done
  section match_easy.out placing.png | grep -q "state=PlacingPieces" ||
    fail "placing.png: the match was not in the placing phase"
  section match_easy.out moving.png | grep -q "state=MovingPieces" ||
    fail "moving.png: the match was not in the moving phase"
  check_board placing.png match_easy.out
  check_cell placing.png match_easy.out last "$ORANGE" "the last-placed highlight"
  check_text placing.png match_easy.out pieceCountText
  check_board moving.png match_easy.out
  check_stones moving.png match_easy.out
  check_cell moving.png match_easy.out selected "$GOLD" "the selected stone's ring"
  check_cell moving.png match_easy.out destinations "$GREEN" "a destination marker"
  for name in winnerText matchWinnerText gameTimeText playAgainButton mainMenuButton; do
    check_text game_over.png match_easy.out "$name"
  done
  check_figure "frame time p99 over the easy match" \
    "$(field match_easy.out frame-times: p99)" "$FRAME_P99_MAX_MS" ms
  check_figure "resident memory after the easy match" "$(field match_easy.out memory: peak_mb)" \
    "$RESIDENT_MAX_MB" MB
fi
check_glyphs match_easy

if check_status match_hard 0; then
  pass "hard match played to its end by taps: $(grep '^match:' match_hard.out)"
  check_picture game_over_hard.png && pass "game_over_hard.png written and not blank"
  check_text game_over_hard.png match_hard.out winnerText
  check_figure "frame time p99 over the hard match" \
    "$(field match_hard.out frame-times: p99)" "$FRAME_P99_MAX_MS" ms
  check_figure "resident memory after the hard match" "$(field match_hard.out memory: peak_mb)" \
    "$RESIDENT_MAX_MB" MB
fi
check_glyphs match_hard

if check_status match_local 0; then
  pass "two-player match on 6x6 played to its end by taps: $(grep '^match:' match_local.out)"
  for image in placing_local.png game_over_local.png; do
    check_picture "$image" && pass "$image written and not blank"
  done
  check_board placing_local.png match_local.out Board6x6
  check_cell placing_local.png match_local.out last "$ORANGE" "the last-placed highlight"
  check_text game_over_local.png match_local.out winnerText
  check_text game_over_local.png match_local.out matchWinnerText
fi
check_glyphs match_local

# Start-up is timed on runs that started alone: the menus run, and the matches too when they ran one
# after the other. The median is checked: one start on a small, busy machine can be slow for
# reasons of its own.
startups=$(field menus.out startup: first_frame_ms)
if [ -z "$side_by_side" ]; then
  startups="$startups $(field match_easy.out startup: first_frame_ms)"
  startups="$startups $(field match_hard.out startup: first_frame_ms)"
fi
median=$(printf '%s\n' $startups | sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }')
check_figure "start-up to the first frame (median of ${startups:-none})" "$median" \
  "$STARTUP_MAX_MS" ms

# --- the preference store -----------------------------------------------------------------------

echo "== settings kept in the data folder"
printf 'wait-until-shown MainMenuPanel 3\ntap settingsButton\nwait 0.3\n%s\nquit\n' \
  'expect-text aiDifficultyDropdown/Label 困难' >kept.script
if [ -s "$out/data-match_hard/prefs.sqlite3" ]; then
  DATA=match_hard run kept --script kept.script
  if [ "$(rc_of kept)" = 0 ]; then
    pass "the hard difficulty chosen in the hard match's run is still chosen in the next run"
  else
    fail "settings not kept: $(head -n 2 kept.err)"
  fi
else
  fail "no preference store in $out/data-match_hard"
fi

# --- feature checks ----------------------------------------------------------------------------

# Each feature keeps its window checks in a file of its own under checks/; they use the helpers
# above and add to the same failure count.
for checks in "$here"/checks/*.sh; do
  [ -e "$checks" ] || continue
  # shellcheck source=/dev/null
  source "$checks"
done

# --- figures -------------------------------------------------------------------------------------

echo "== figures"
# Kept in a file too: the test runner prints it after its own output.
{
  for name in menus match_easy match_hard match_local ads ads_store; do
    grep -hE '^(startup|frame-times|memory|match):' "$name.out" 2>/dev/null | sed "s/^/  $name /"
  done
  echo "  screenshots in $out"
} | tee "$out/figures.txt"

if [ "$failures" -gt 0 ]; then
  echo "window tests: $failures check(s) failed"
  exit 1
fi
echo "window tests: all checks passed"
