# The screens around a match (sourced by run.sh): double taps, confirmations, script output.

echo "== match screens: double taps, confirmations, script output as it goes"

run match_screens --script "$here/match_screens.script" &
screens_pid=$!
# Script output reaches the file line by line, while the game still runs (tail -f works).
for _ in $(seq 1 100); do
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
