# Rewarded ads in the window (sourced by run.sh): the main menu's slot button, the cover while
# the simulated ad plays, the reward panel and the cooldown counting down; in the store, an ad
# item obtained (its ad panel, the cover, the reward panel, the item in use under 我的) and the
# daily coin button's count and the balance after a watch. The seed makes every ad a success;
# frame times are taken while the ad panels and the cover are shown.

# check_cover IMAGE: the cover hides every screen below it (the picture is dark all over).
check_cover() {
  local cover
  cover=$(convert "$1" -colorspace gray -format '%[fx:mean]' info: 2>/dev/null)
  if at_most "$cover" 0.2; then
    pass "$1: the cover hides every screen (mean grey $cover)"
  else
    fail "$1: the screen below shows through (mean grey $cover)"
  fi
}
# seconds_of "MM:SS": the seconds it stands for.
seconds_of() { echo "$1" | awk -F: 'NF == 2 { print $1 * 60 + $2 }'; }

echo "== ads: the menu's slot button, the ad's cover, the reward panel, the cooldown"
run ads --seed 3 --script "$here/ads.script"
if check_status ads 0; then
  pass "an ad watched from the main menu pays 20 coins and starts its cooldown"
  for image in ads_menu.png ads_playing.png ads_reward.png ads_cooldown.png; do
    check_picture "$image" && pass "$image written and not blank"
  done
  check_text ads_menu.png ads.out adRewardSlotButton
  check_text ads_playing.png ads.out AdTitleText
  check_text ads_playing.png ads.out AdCountdownText
  check_text ads_reward.png ads.out adRewardAmountText
  check_text ads_cooldown.png ads.out adRewardStatusText
  check_cover ads_playing.png
  first=$(grep '^text: adRewardStatusText ' ads.out | head -n 1 | awk '{print $3}')
  later=$(grep '^text: adRewardStatusText ' ads.out | tail -n 1 | awk '{print $3}')
  first_s=$(seconds_of "$first")
  later_s=$(seconds_of "$later")
  if [ -n "$first_s" ] && [ -n "$later_s" ] && [ "$later_s" -lt "$first_s" ] &&
    [ "$first_s" -le 300 ]; then
    pass "the slot button counts its cooldown down: $first, two seconds later $later"
  else
    fail "the slot button's cooldown does not count down: '$first', then '$later'"
  fi
  check_figure "frame time p99 with the ad's cover and the reward panel (menu)" \
    "$(field ads.out frame-times: p99)" "$FRAME_P99_MAX_MS" ms
  check_figure "resident memory after an ad watched from the menu" \
    "$(field ads.out memory: peak_mb)" "$RESIDENT_MAX_MB" MB
fi
check_glyphs ads

echo "== ads in the store: an ad item obtained, the daily coin button"
run ads_store --seed 3 --script "$here/ads_store.script"
if check_status ads_store 0; then
  pass "an ad item watched for in the store is in use under 我的; the coin button paid 20 (1/5)"
  for image in ads_store_panel.png ads_store_playing.png ads_store_reward.png ads_store_my.png \
    ads_coins_before.png ads_coins_playing.png ads_coins_after.png; do
    check_picture "$image" && pass "$image written and not blank"
  done
  check_text ads_store_panel.png ads_store.out adPanelTitleText
  check_text ads_store_panel.png ads_store.out adPanelDescriptionText
  check_text ads_store_panel.png ads_store.out adPanelWatchButton
  check_text ads_store_playing.png ads_store.out AdSlotNameText
  check_text ads_store_playing.png ads_store.out AdCountdownText
  check_cover ads_store_playing.png
  check_cover ads_coins_playing.png
  check_text ads_store_reward.png ads_store.out adRewardTitleText
  check_text ads_store_reward.png ads_store.out adRewardAmountText
  check_text ads_store_my.png ads_store.out pageMy/Viewport/Content/StoreItemView_board_bamboo/title
  check_text ads_store_my.png ads_store.out \
    pageMy/Viewport/Content/StoreItemView_board_bamboo/actionButton
  for image in ads_coins_before.png ads_coins_after.png; do
    check_text "$image" ads_store.out storeAdCoinsCount
    check_text "$image" ads_store.out coinAmount
  done
  # The first figure: the item's ad panel and its cover up to the answer; the second: the coin
  # button's whole watch (cover, coins paid, reward panel).
  panel_p99=$(grep '^frame-times:' ads_store.out | head -n 1 | field /dev/stdin frame-times: p99)
  check_figure "frame time p99 with the ad panel and the cover over the store" "$panel_p99" \
    "$FRAME_P99_MAX_MS" ms
  check_figure "frame time p99 over the coin button's watch (cover, reward panel)" \
    "$(field ads_store.out frame-times: p99)" "$FRAME_P99_MAX_MS" ms
  check_figure "resident memory after two ads watched in the store" \
    "$(field ads_store.out memory: peak_mb)" "$RESIDENT_MAX_MB" MB
fi
check_glyphs ads_store
