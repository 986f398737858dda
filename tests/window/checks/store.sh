# The store and its skins in the window (sourced by run.sh): the three tabs, a purchase of the
# free set and 我的 after it, skins switched over a running match from its skin button, the
# colour-blind set on both board sizes, and resident memory after every skin was in use.

echo "== store: tabs, a purchase, 我的, skins switched mid-match, colour-blind set, memory"

# seed_coins NAME COINS: a data folder whose wallet holds COINS.
seed_coins() {
  mkdir -p "$out/data-$1"
  sqlite3 "$out/data-$1/prefs.sqlite3" \
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value);
     INSERT OR REPLACE INTO prefs VALUES('CoinsBalance', $2);"
}
# mean_of IMAGE RECT CHANNEL: the mean of a colour channel (0..1) over a rectangle.
mean_of() { region "$1" "$2" "mean.$3"; }

run store --script "$here/store.script"
if check_status store 0; then
  pass "the free colour-blind set is bought without coins and listed under 我的 in use"
  for image in store_stone.png store_board.png store_my_empty.png store_bought.png store_my.png; do
    check_picture "$image" && pass "$image written and not blank"
  done
  check_text store_stone.png store.out StoreItemView_stone_contrast/title
  check_text store_stone.png store.out StoreItemView_stone_jade/remainingText
  check_text store_board.png store.out StoreItemView_board_slate/title
  check_text store_my_empty.png store.out pageMy/EmptyTip
  check_text store_my.png store.out pageMy/Viewport/Content/StoreItemView_stone_contrast/title
fi

seed_coins store_match 1000
run store_match --seed 5 --script "$here/store_match.script"
if check_status store_match 0; then
  pass "skins switched from the skin button in the middle of a match; the match goes on"
  for image in store_match_before.png store_match_store.png store_match_after.png \
    store_match_cb6.png; do
    check_picture "$image" && pass "$image written and not blank"
  done
  before=$(section store_match.out store_match_before.png | rect_of /dev/stdin Board6x6)
  after=$(section store_match.out store_match_after.png | rect_of /dev/stdin Board6x6)
  warm=$(region store_match_before.png "$before" "mean.r-mean.b")
  cool=$(region store_match_after.png "$after" "mean.r-mean.b")
  if at_least "$warm" 0.1 && at_most "$cool" 0.02; then
    pass "the wooden board (red-blue $warm) became the slate board (red-blue $cool)"
  else
    fail "board before/after the switch: red-blue $warm / $cool"
  fi
  check_figure "frame time p99 after the skin switch" \
    "$(field store_match.out frame-times: p99)" "$FRAME_P99_MAX_MS" ms
fi

DATA=store_match run store_cb8 --seed 6 --script "$here/store_cb8.script"
if check_status store_cb8 0; then
  check_picture store_cb8.png && pass "store_cb8.png: the colour-blind set on the 8x8 board"
fi

seed_coins store_cycle 5000
run store_cycle --seed 3 --script "$here/store_cycle.script"
if check_status store_cycle 0; then
  pass "every skin was put into use once (bought, or granted by a watched ad)"
  check_picture store_cycle.png && pass "store_cycle.png written and not blank"
  check_picture store_cycle_match.png && pass "store_cycle_match.png written and not blank"
  check_figure "resident memory after every skin was in use" \
    "$(field store_cycle.out memory: peak_mb)" "$RESIDENT_MAX_MB" MB
fi
