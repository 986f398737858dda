# Rewarded ads in the window (sourced by run.sh): the main menu's slot button, the cover while
# the simulated ad plays, the reward panel and the cooldown. The seed makes the ad a success.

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
  # The cover hides the menu: the picture is dark all over.
  cover=$(convert ads_playing.png -colorspace gray -format '%[fx:mean]' info: 2>/dev/null)
  if at_most "$cover" 0.2; then
    pass "ads_playing.png: the cover hides every screen (mean grey $cover)"
  else
    fail "ads_playing.png: the screen below shows through (mean grey $cover)"
  fi
fi
check_glyphs ads
