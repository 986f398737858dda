# Statistics, titles and coins across matches and starts (sourced by run.sh).

echo "== progress: statistics, titles and coins across starts"

# pref DATA KEY: a stored value of a data folder's preference store.
pref() { sqlite3 "$out/data-$1/prefs.sqlite3" "SELECT value FROM prefs WHERE key = '$2'" 2>/dev/null; }

# A folder whose player has won 4 matches, on the 6x6 board.
mkdir -p "$out/data-progress_title"
sqlite3 "$out/data-progress_title/prefs.sqlite3" \
  "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value);
   INSERT OR REPLACE INTO prefs VALUES ('GameStats_v2',
     '{\"totalGames\":4,\"wins\":4,\"losses\":0,\"currentStreak\":4,\"bestWinStreak\":4}');
   INSERT OR REPLACE INTO prefs VALUES ('BoardSize', 0);"
# The long match runs while the two short ones follow each other.
run progress_title --seed 1 --script "$here/progress_title.script" &
title_job=$!
run progress_first --seed 9 --script "$here/progress_first.script"
first_coins=$(pref progress_first CoinsBalance)
first_player=$(pref progress_first MainPlayer)
DATA=progress_first run progress_next --seed 9 --script "$here/progress_next.script"
wait "$title_job"

check_status progress_first 0
if check_picture progress_first.png; then
  for name in playerTitleText titleProgressText totalWinsValueText totalLossesValueText \
    winRateValueText bestStreakValueText coinRewardText; do
    check_text progress_first.png progress_first.out "$name"
  done
fi
if [ "$first_coins" = 1 ] && [ -n "$first_player" ]; then
  pass "the first match is stored: 1 coin and the main player"
else
  fail "after the first match: CoinsBalance '$first_coins', MainPlayer '$first_player'"
fi

check_status progress_next 0
if check_picture progress_cards.png; then
  for card in BlackPlayerCard WhitePlayerCard; do
    rect=$(section progress_next.out progress_cards.png | rect_of /dev/stdin "$card/Avatar")
    deviation=$(region progress_cards.png "$rect" standard_deviation)
    if [ -n "$rect" ] && at_least "$deviation" 0.08; then
      pass "progress_cards.png: $card shows an avatar at $rect"
    else
      fail "progress_cards.png: no avatar on $card at ${rect:-?} (deviation $deviation)"
    fi
  done
fi
check_picture progress_next.png &&
  check_text progress_next.png progress_next.out totalLossesValueText
if [ "$(pref progress_first CoinsBalance)" = 2 ] && [ "$(pref progress_first GameHistoryCount)" = 2 ]; then
  pass "the next start carried the totals over: 2 records, 2 coins"
else
  fail "after the second start: CoinsBalance '$(pref progress_first CoinsBalance)', records '$(pref progress_first GameHistoryCount)'"
fi

check_status progress_title 0
if check_picture progress_title.png; then
  rect=$(section progress_title.out progress_title.png | rect_of /dev/stdin playerTitleText)
  # The title's colour (1, 0.584, 0): orange ink in the row.
  orange=$(share progress_title.png "$rect" "r > 0.85 && g > 0.45 && g < 0.7 && b < 0.25")
  if at_least "$orange" 0.01; then
    pass "progress_title.png: \"弟子\" drawn in its colour (orange share $orange at $rect)"
  else
    fail "progress_title.png: no orange title ink at ${rect:-?} (share $orange)"
  fi
fi
if [ "$(pref progress_title CoinsBalance)" = 15 ] &&
  [ "$(pref progress_title RewardedTitles)" = "弟子" ]; then
  pass "the first title paid 10 coins and the win 5: 15 in the store"
else
  fail "after the title match: CoinsBalance '$(pref progress_title CoinsBalance)', RewardedTitles '$(pref progress_title RewardedTitles)'"
fi
