# Daily sign-in, quick chat, safe-area fitting and the remote-model opponent (sourced by run.sh).

echo "== sign-in, chat, safe area, remote model"

# rect_inside RECT X0 Y0 X1 Y1: the screen rectangle "x,y,w,h" lies inside the box.
rect_inside() {
  echo "$1" | awk -F, -v x0="$2" -v y0="$3" -v x1="$4" -v y1="$5" \
    'BEGIN { ok = 0 } { ok = ($1 >= x0 - 0.5 && $2 >= y0 - 0.5 && $1 + $3 <= x1 + 0.5 && $2 + $4 <= y1 + 0.5) } END { exit !ok }'
}

# --- sign-in on a first start, then chat in a match ---------------------------------------------

run signin --now 2026-12-23T10:00:00 --script "$here/signin_chat_safearea_signin.script"
if check_status signin 0; then
  for image in signin_due.png signin_claimed.png signin_after.png chat_phrases.png \
    chat_phrase.png chat_emoji.png chat_nocoins.png; do
    check_picture "$image" && pass "$image written and not blank"
  done
  check_text signin_due.png signin.out SignInPanel/Content/Panel/Title
  check_text signin_due.png signin.out dayButton1
  check_text signin_claimed.png signin.out RewardPopup/Content/Panel/amountText
  seal=$(section signin.out signin_after.png | rect_of /dev/stdin dayButton1/dayCheckedBadge)
  red=$(share signin_after.png "$seal" 'r-g>0.3&&r>0.55')
  if at_least "$red" 0.3; then
    pass "signin_after.png: the red seal on day 1 at $seal (${red} red)"
  else
    fail "signin_after.png: no seal on day 1 at $seal (${red} red)"
  fi
  check_text chat_phrase.png signin.out chatMessageText
  bubble=$(section signin.out chat_phrase.png | rect_of /dev/stdin ChatBubble)
  card=$(section signin.out chat_phrase.png | rect_of /dev/stdin BlackPlayerCard)
  gap=$(awk -F, -v b="$bubble" 'BEGIN { split(b, r, ","); } { print $2 - (r[2] + r[4]) }' <<<"$card")
  if [ -n "$gap" ] && at_least "$gap" 0 && at_most "$gap" 100; then
    pass "chat_phrase.png: the chat bubble at $bubble, ${gap} px above Black's card at $card"
  else
    fail "chat_phrase.png: the chat bubble at $bubble is not by Black's card at $card"
  fi
  emoji=$(section signin.out chat_emoji.png | rect_of /dev/stdin chatEmojiImage)
  yellow=$(share chat_emoji.png "$emoji" 'r>0.8&&g>0.55&&b<0.5')
  if at_least "$yellow" 0.3; then
    pass "chat_emoji.png: the emoji drawn at $emoji (${yellow} of it the face's yellow)"
  else
    fail "chat_emoji.png: no emoji at $emoji (${yellow} yellow)"
  fi
  check_text chat_nocoins.png signin.out PopupMessage/Content/Panel/messageText
  check_glyphs signin
fi

# --- safe area ---------------------------------------------------------------------------------

run safearea --safe-area 0,60,540,840 --script "$here/signin_chat_safearea_safearea.script"
if check_status safearea 0; then
  # The safe area from the top-left corner: y from 960 - 900 = 60 to 900.
  outside=""
  count=0
  while read -r _ name rect _; do
    count=$((count + 1))
    rect_inside "$rect" 0 60 540 900 || outside="$outside $name@$rect"
  done < <(grep '^rect: ' safearea.out)
  if [ "$count" -ge 16 ] && [ -z "$outside" ]; then
    pass "--safe-area 0,60,540,840: all $count printed rectangles lie inside the safe area"
  else
    fail "--safe-area: $count rectangles, outside the safe area:${outside:- none}"
  fi
  for image in safearea_menu.png safearea_match.png; do
    check_picture "$image" || continue
    top=$(gray_stat "$image" 0,0,540,60 mean)
    bottom=$(gray_stat "$image" 0,900,540,60 mean)
    if at_least "$top" 0.45 && at_least "$bottom" 0.45; then
      pass "$image: the backdrop fills the notch and the home bar (grey $top, $bottom)"
    else
      fail "$image: the strips outside the safe area are not the backdrop (grey $top, $bottom)"
    fi
  done
fi

# --- the remote-model opponent -----------------------------------------------------------------

server_bin="$build/tests/inference_server"
# start_server NAME MODE: the test server on a free port of 127.0.0.1; sets server_url/server_pid.
start_server() {
  "$server_bin" --port 0 --mode "$2" >"$1.server" 2>&1 &
  server_pid=$!
  server_url=""
  for _ in $(seq 1 50); do
    server_url=$(sed -n 's/^inference_server: listening on \([^ ]*\).*/\1/p' "$1.server")
    [ -n "$server_url" ] && break
    sleep 0.1
  done
}
stop_server() {
  kill -TERM "$server_pid" 2>/dev/null
  wait "$server_pid" 2>/dev/null
}
# last_cells NAME: the computer's placements, the last-placed cell of each print-state.
last_cells() { grep '^state: ' "$1.out" | sed 's/.* last=\([0-9]*,[0-9]*\)@.*/\1/' | tr '\n' ' '; }

if [ ! -x "$server_bin" ]; then
  fail "no inference test server at $server_bin"
else
  start_server ramp ramp
  run remote_ramp --model-endpoint "$server_url" --script "$here/signin_chat_safearea_remote.script"
  stop_server
  if check_status remote_ramp 0; then
    cells=$(last_cells remote_ramp)
    served=$(sed -n 's/^inference_server: \([0-9]*\) requests, \([0-9]*\) refused/\1 \2/p' ramp.server)
    if [ "$cells" = "0,0 0,1 0,3 " ] && [ "$served" = "3 0" ]; then
      pass "--remote-model against the ramp server: the computer took $cells(3 requests, none refused)"
    else
      fail "--remote-model against the ramp server: placements '$cells', server '$served'"
    fi
    check_picture remote.png && pass "remote.png written and not blank"
  fi

  start_server slow slow=10
  run remote_slow --model-endpoint "$server_url" \
    --script "$here/signin_chat_safearea_remote_fallback.script"
  stop_server
  if check_status remote_slow 0; then
    white=$(field remote_slow.out "state: " white)
    if [ "$white" = 3 ] && grep -q "Remote inference request failed" remote_slow.err; then
      pass "against slow=10 the computer still placed on time (3 stones), the time-outs logged"
    else
      fail "against slow=10: $white white stones; $(grep -c 'request failed' remote_slow.err) failures logged"
    fi
    check_figure "frame time p99 against a slow model service" \
      "$(field remote_slow.out "frame-times:" p99)" "$FRAME_P99_MAX_MS" ms
  fi

  # No service at all: a port that was free a moment ago.
  start_server gone ramp
  gone_url=$server_url
  stop_server
  run remote_none --model-endpoint "$gone_url" \
    --script "$here/signin_chat_safearea_remote_fallback.script"
  if check_status remote_none 0; then
    white=$(field remote_none.out "state: " white)
    failures_logged=$(grep -c "Remote inference request failed" remote_none.err)
    if [ "$white" = 3 ] && [ "$failures_logged" -ge 3 ]; then
      pass "with no model service the match goes on (3 computer stones), $failures_logged failures logged"
    else
      fail "with no model service: $white white stones, $failures_logged failures logged"
    fi
  fi
fi
check_refused "--model-endpoint ftp://127.0.0.1/predict" "--model-endpoint" "--now 2026-02-30"
