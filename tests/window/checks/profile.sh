# The profile screen, the avatar picker and the picture chooser (sourced by run.sh).

echo "== profile: two matches, the picker, avatar 3, a photo from the chooser, a cancel, a name"

# text_of LOG NAME: the text print-text printed for NAME.
text_of() { grep "^text: $2 " "$1" | tail -n 1 | cut -d' ' -f3-; }
# inner RECT: the middle half of the rectangle (avatars are round: their corners show what lies
# below).
inner() { echo "$1" | awk -F, '{ printf "%d,%d,%d,%d", $1 + $3 / 4, $2 + $4 / 4, $3 / 2, $4 / 2 }'; }
# same_picture IMAGE_A RECT_A IMAGE_B RECT_B: the middles of the two regions, brought to one size,
# differ by an RMSE of at most 0.15 of the full range (different avatars differ by 0.3 and more).
same_picture() {
  local difference
  difference=$(convert \( "$1" -crop "$(geometry "$(inner "$2")")" +repage -resize 32x32! \) \
    \( "$3" -crop "$(geometry "$(inner "$4")")" +repage -resize 32x32! \) -compose difference -composite \
    -colorspace gray -format '%[fx:sqrt(mean*mean+standard_deviation*standard_deviation)]' info:)
  at_most "$difference" 0.15
}
# inside_window RECT: the rectangle lies within the 540 x 960 window.
inside_window() {
  echo "$1" | awk -F, '{ exit !($1 >= 0 && $2 >= 0 && $1 + $3 <= 540 && $2 + $4 <= 960) }'
}

run profile_matches --seed 5 --script "$here/profile_matches.script"
if check_status profile_matches 0; then
  log=profile_matches.out
  image=profile_two_matches.png
  check_picture "$image" && pass "$image written and not blank"
  wins=$(text_of $log winsText)
  rate=$(text_of $log winRateText)
  if { [ "$wins" = "胜利场次：1" ] && [ "$rate" = "胜率：50%" ]; } ||
    { [ "$wins" = "胜利场次：0" ] && [ "$rate" = "胜率：0%" ]; }; then
    pass "$image: $wins, $rate, $(text_of $log coinText), title $(text_of $log titleText) at $(text_of $log titleProgressText)"
  else
    fail "$image: wins '$wins' and win rate '$rate' do not agree with two matches"
  fi
  for name in nameInputField titleText titleProgressText coinText winsText winRateText; do
    check_text "$image" $log "$name"
  done
  # The progress bar: its track drawn across the card, the fill in gold as far as the score goes.
  track_rect=$(section $log $image | rect_of /dev/stdin TitleProgressTrack)
  if [ -n "$track_rect" ] && at_least "$(share "$image" "$track_rect" 'r<0.85&&r>b')" 0.9; then
    pass "$image: the title progress bar at $track_rect"
  else
    fail "$image: no title progress bar at ${track_rect:-none}"
  fi
  avatar_rect=$(section $log $image | rect_of /dev/stdin currentAvatarImage)
  if at_least "$(gray_stat "$image" "$avatar_rect" standard_deviation)" 0.08; then
    pass "$image: the avatar drawn at $avatar_rect"
  else
    fail "$image: no avatar picture at $avatar_rect"
  fi
  echo "info: longest frame while the profile opens: $(section $log $image | field /dev/stdin frame-times: max) ms"

  image=profile_picker.png
  check_picture "$image" && pass "$image written and not blank"
  outside=""
  for name in AvatarButton_0 AvatarButton_7 AvatarButton_8 AvatarButton_15 AvatarButton_16 \
    AvatarButton_17 GalleryButton; do
    rect=$(section $log $image | rect_of /dev/stdin "$name")
    { [ -n "$rect" ] && inside_window "$rect"; } || outside="$outside $name@${rect:-none}"
  done
  if [ -z "$outside" ]; then
    pass "$image: the 18 avatars in rows of 8 and the gallery cell inside the window"
  else
    fail "$image: cells outside the window:$outside"
  fi
  gallery_rect=$(section $log $image | rect_of /dev/stdin GalleryButton)
  if at_least "$(gray_stat "$image" "$gallery_rect" standard_deviation)" 0.1; then
    pass "$image: the camera icon drawn in the gallery cell at $gallery_rect"
  else
    fail "$image: no camera icon at $gallery_rect"
  fi

  a3=$(section $log profile_avatar3.png | rect_of /dev/stdin currentAvatarImage)
  chip=$(section $log profile_chip.png | rect_of /dev/stdin profileButton/Avatar)
  if [ -n "$a3" ] && same_picture profile_avatar3.png "$a3" profile_chip.png "$chip" &&
    ! same_picture profile_avatar3.png "$a3" profile_two_matches.png "$avatar_rect"; then
    pass "avatar 3 chosen: the profile and the menu chip ($chip) show it"
  else
    fail "avatar 3 is not what the profile ($a3) and the chip ($chip) show"
  fi
fi
check_glyphs profile_matches

# A stand-in chooser first on the search path answers with a generated photo: a red-to-gold
# gradient with a blue disc.
chooser=$out/chooser-photo
mkdir -p "$chooser"
convert -size 4000x3000 gradient:'#c0392b-#f1c40f' -fill '#1e6fd9' \
  -draw 'circle 2000,1500 2000,650' -quality 90 "$out/photo.jpg"
printf '#!/bin/sh\nprintf "%%s\\n" "%s"\n' "$out/photo.jpg" >"$chooser/zenity"
chmod +x "$chooser/zenity"
PATH="$chooser:$PATH" DATA=photo run profile_photo --script "$here/profile_photo.script"
# photo_colours IMAGE RECT: the photo shows when its red and its blue both take a fair share.
photo_colours() {
  at_least "$(share "$1" "$2" 'r>0.6&&b<0.35')" 0.1 && at_least "$(share "$1" "$2" 'b>0.6&&r<0.35')" 0.1
}
if check_status profile_photo 0; then
  log=profile_photo.out
  message=$(text_of $log messageText)
  profile=$(section $log photo_profile.png | rect_of /dev/stdin currentAvatarImage)
  chip=$(section $log photo_chip.png | rect_of /dev/stdin profileButton/Avatar)
  if [ "$message" = "头像已更换" ] && photo_colours photo_profile.png "$profile" &&
    photo_colours photo_chip.png "$chip"; then
    pass "the chooser's 4000x3000 photo is the avatar ('$message'): profile and chip"
  else
    fail "the chosen photo does not show (message '$message'; profile $profile, chip $chip)"
  fi
  stored=$(ls "$out/data-photo/CustomAvatars/"*.png 2>/dev/null | head -n 1)
  size=$(identify -format '%wx%h' "$stored" 2>/dev/null)
  if [ "$size" = "512x384" ]; then
    pass "the photo is stored scaled to fit 512 x 512: $(basename "$stored") $size"
  else
    fail "stored avatar ${stored:-missing} is ${size:-unreadable}, not 512x384"
  fi
  check_figure "resident memory after opening the profile and picking a photo" \
    "$(field $log memory: resident_mb)" "$RESIDENT_MAX_MB" MB
  DATA=photo run profile_restart --script "$here/profile_restart.script"
  if check_status profile_restart 0; then
    profile=$(section profile_restart.out restart_profile.png | rect_of /dev/stdin currentAvatarImage)
    chip=$(section profile_restart.out restart_chip.png | rect_of /dev/stdin profileButton/Avatar)
    if photo_colours restart_profile.png "$profile" && photo_colours restart_chip.png "$chip"; then
      pass "after a restart the profile and the chip show the photo"
    else
      fail "after a restart the photo is gone (profile $profile, chip $chip)"
    fi
  fi
fi

# A chooser that answers nothing (a cancel), then a name typed with a digit: the avatar stays.
cancel=$out/chooser-cancel
mkdir -p "$cancel"
printf '#!/bin/sh\nexit 1\n' >"$cancel/zenity"
chmod +x "$cancel/zenity"
PATH="$cancel:$PATH" run profile_unchanged --script "$here/profile_unchanged.script"
if check_status profile_unchanged 0; then
  log=profile_unchanged.out
  avatar=$(section $log unchanged_before.png | rect_of /dev/stdin currentAvatarImage)
  if same_picture unchanged_before.png "$avatar" unchanged_cancel.png "$avatar"; then
    pass "a chooser answering nothing changes nothing"
  else
    fail "the avatar changed after a cancelled pick"
  fi
  names=$(grep "^text: nameInputField " $log | cut -d' ' -f3- | tr '\n' ' ')
  if [ "$names" = "棋手2 棋手2 " ] && same_picture unchanged_before.png "$avatar" unchanged_name.png "$avatar" &&
    same_picture unchanged_before.png "$avatar" unchanged_reopened.png "$avatar"; then
    pass "the name 棋手2 typed (its 2 a digit key) is kept and the avatar stays"
  else
    fail "typing 棋手2: names '$names', or the avatar changed"
  fi
fi
check_glyphs profile_unchanged
