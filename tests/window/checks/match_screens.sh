# The screens around a match (sourced by run.sh): double taps, confirmations, script output.

echo "== match screens: double taps, confirmations, script output as it goes"

run match_screens --script "$here/match_screens.script" &
screens_pid=$!
# Script output reaches the file line by line, while the game still runs (tail -f works).
for _ in $(seq 1 200); do
  grep -q "^rect: aiModeButton" match_screens.out 2>/dev/null && break
  sleep 0.1
done
if kill -0 "$screens_pid" 2>/dev/null && grep -q "^rect: aiModeButton" match_screens.out; then
  pass "script output is in the file before the game ends"
else
  fail "script output was not in match_screens.out while the game ran"
fi
wait "$screens_pid"

if check_status match_screens 0; then
  pass "double taps on 开始游戏, 认输, 返回主菜单 and 保存并返回 never act on the next screen"
  for image in confirm_resign.png confirm_resign_later.png confirm_exit.png; do
    check_picture "$image" && pass "$image written and not blank"
  done
  check_text confirm_resign.png match_screens.out confirmMessageText
  check_text confirm_resign.png match_screens.out confirmButton
  check_text confirm_resign.png match_screens.out cancelButton
  check_text confirm_exit.png match_screens.out confirmMessageText
  # The clock stands still while the question is open: the same pixels two seconds later.
  clock=$(section match_screens.out confirm_resign.png | rect_of /dev/stdin totalGameTimeText)
  if [ -n "$clock" ]; then
    before=$(convert confirm_resign.png -crop "$(geometry "$clock")" +repage -format '%#' info:)
    after=$(convert confirm_resign_later.png -crop "$(geometry "$clock")" +repage -format '%#' \
      info:)
    if [ "$before" = "$after" ]; then
      pass "the match clock stands still behind the question"
    else
      fail "the match clock moved while the question was open"
    fi
  else
    fail "confirm_resign.png: no rectangle printed for totalGameTimeText"
  fi
fi
check_glyphs match_screens

echo "== match screens: the turn line, fresh screens after a match, the badge, the open list"
run match_screens_turns --seed 7 --script "$here/match_screens_turns.script"
if check_status match_screens_turns 0; then
  pass "the turn line read right in placing, the computer's turn, marking and moving"
  for image in turn_placing.png turn_computer.png turn_marking.png turn_moving.png; do
    check_picture "$image" && check_text "$image" match_screens_turns.out turnStatusText
  done
  # No stone of the last match on a new match screen (after 返回主菜单 and after 再来一局).
  for image in fresh_after_menu.png fresh_after_again.png; do
    rect=$(section match_screens_turns.out "$image" | rect_of /dev/stdin Board8x8)
    dark=$(share "$image" "$rect" 'r<0.25&&g<0.25&&b<0.25')
    light=$(share "$image" "$rect" 'r>0.82&&g>0.82&&b>0.8')
    if at_most "$dark" 0.005 && at_most "$light" 0.02; then
      pass "$image: an empty board ($dark dark, $light light)"
    else
      fail "$image: stones left on the new match screen ($dark dark, $light light)"
    fi
  done
  # The badge's text stays on one line inside its pill: nothing light right below it.
  check_text casual_badge.png match_screens_turns.out mainMenuCasualIcon3
  badge=$(section match_screens_turns.out casual_badge.png | rect_of /dev/stdin mainMenuCasualIcon3)
  below=$(echo "$badge" | awk -F, '{printf "%d,%d,%d,%d", $1 + 10, $2 + $4 + 2, $3 - 20, 14}')
  spill=$(share casual_badge.png "$below" 'r>0.95&&g>0.93&&b>0.86')
  if at_most "$spill" 0.02; then
    pass "casual_badge.png: 休闲模式已开启 on one line inside its pill at $badge"
  else
    fail "casual_badge.png: text spills below the pill at $badge ($spill)"
  fi
  # The open list is opaque over the description below the control, and framed.
  control=$(section match_screens_turns.out difficulty_open.png | rect_of /dev/stdin aiDifficultyDropdown)
  list=$(echo "$control" | awk -F, '{printf "%d,%d,%d,%d", $1 + 6, $2 + $4 + 6, $3 - 12, $4 * 2 - 12}')
  ivory=$(share difficulty_open.png "$list" 'r>0.85&&g>0.7')
  edge=$(echo "$control" | awk -F, '{printf "%d,%d,%d,%d", $1 + 10, $2 + 3 * $4, $3 - 20, 2}')
  ink=$(share difficulty_open.png "$edge" 'r<0.55&&g<0.45')
  if at_least "$ivory" 0.6 && at_least "$ink" 0.6; then
    pass "difficulty_open.png: the open list covers what lies below it, with an edge"
  else
    fail "difficulty_open.png: the list at $list is not opaque ($ivory) or has no edge ($ink)"
  fi
fi
check_glyphs match_screens_turns

echo "== match screens: Escape on every overlay, the side choice's way out"
run match_screens_keys --script "$here/match_screens_keys.script"
if check_status match_screens_keys 0; then
  pass "Escape closes the side choice, the policies, the settings, the tutorial, a coming-soon panel and a question; on the match screen it goes back or asks to resign; on the menu it asks to leave"
  check_picture side_choice.png && check_text side_choice.png match_screens_keys.out cancelSideSelectionButton
fi

# The names scripts can tap, listed without a display.
env -u DISPLAY "$bin" --list-widgets >widgets.out 2>widgets.err
if [ $? = 0 ] && grep -q "^resignButton  button  GamePanel$" widgets.out &&
  grep -q "^confirmButton  button  ConfirmDialog$" widgets.out && ! grep -q "^Cell" widgets.out; then
  pass "--list-widgets lists the screens and their controls ($(grep -vc '^#' widgets.out) lines)"
else
  fail "--list-widgets: $(head -n 3 widgets.out widgets.err)"
fi

# A real double click through the display on 开始游戏: the match starts and nothing else happens
# (认输 takes its place at once).
if command -v xdotool >/dev/null; then
  printf '%s\n' 'wait-until-shown MainMenuPanel 3' 'tap localModeButton' 'wait 0.5' \
    'print-rect ingameStartButton' 'wait-until-state PlacingPieces 20' 'wait 1' \
    'expect-state PlacingPieces' 'expect-hidden ConfirmDialog' quit >doubleclick.script
  run doubleclick --script doubleclick.script &
  doubleclick_pid=$!
  for _ in $(seq 1 100); do
    grep -q "^rect: ingameStartButton" doubleclick.out 2>/dev/null && break
    sleep 0.1
  done
  window=$(xdotool search --class fangzhen 2>/dev/null | tail -n 1)
  centre=$(rect_of doubleclick.out ingameStartButton | awk -F, '{printf "%d %d", $1 + $3 / 2, $2 + $4 / 2}')
  if [ -n "$window" ] && [ -n "$centre" ]; then
    # shellcheck disable=SC2086
    xdotool mousemove --window "$window" $centre click --repeat 2 --delay 90 1
  fi
  wait "$doubleclick_pid"
  if [ "$(rc_of doubleclick)" = 0 ]; then
    pass "a real double click on 开始游戏 (at $centre) starts the match and does not reach 认输"
  else
    fail "a real double click on 开始游戏: $(tail -n 2 doubleclick.err)"
  fi
fi
