# Sliced pictures (buttons, cards, panels) meet without gaps at window sizes that are no whole
# multiple of the reference resolution (sourced by run.sh).

# stray_lines IMAGE RECT: lines one pixel thick, lighter than the rows or columns on both sides,
# inside the button at x,y,w,h: in a band beside its centred label at each end, where the
# slices meet. Prints "column X" or "row Y" for each.
stray_lines() {
  local image=$1 x y w h
  IFS=, read -r x y w h <<<"$2"
  local top=$((y + h / 8)) height=$((h - h / 4))
  local width=$((w / 4))
  local band
  for band in $((x + h / 4)) $((x + w - h / 4 - width)); do
    # Each column of the band averaged over its height, then each row over its width.
    convert "$image" -crop "${width}x${height}+${band}+${top}" +repage -colorspace gray \
      -scale "${width}x1!" -depth 16 txt:- | awk -v what=column -v origin="$band" \
      -F'[(),]' 'NR > 1 { v[n++] = $4 / 65535 } END { for (i = 1; i < n - 1; i++)
        if (v[i] - (v[i - 1] + v[i + 1]) / 2 > 0.04) print what, origin + i }'
    convert "$image" -crop "${width}x${height}+${band}+${top}" +repage -colorspace gray \
      -scale "1x${height}!" -depth 16 txt:- | awk -v what=row -v origin="$top" \
      -F'[(),]' 'NR > 1 { v[n++] = $4 / 65535 } END { for (i = 1; i < n - 1; i++)
        if (v[i] - (v[i - 1] + v[i + 1]) / 2 > 0.04) print what, origin + i }'
  done | sort -u
}

echo "== seams: the main menu's buttons at 720x1280"
run seams --window 720x1280 --script "$here/seams.script"
if check_status seams 0; then
  size=$(identify -format '%wx%h' seams_menu.png 2>/dev/null)
  if grep -q "does not fit" seams.err; then
    echo "skip: seams: the display cannot hold a 720x1280 window ($(grep -m 1 'does not fit' seams.err | cut -c1-90))"
  elif [ "$size" != "720x1280" ]; then
    fail "seams_menu.png is ${size:-missing}, not 720x1280 (the display is too small?)"
  else
    for name in aiModeButton localModeButton settingsButton exitButton; do
      rect=$(rect_of seams.out "$name")
      lines=$(stray_lines seams_menu.png "$rect" | tr '\n' ' ')
      if [ -z "$rect" ]; then
        fail "seams: no rectangle printed for $name"
      elif [ -n "$lines" ]; then
        fail "seams: stray light lines across $name ($rect): $lines"
      else
        pass "seams: $name ($rect) free of stray light lines"
      fi
    done
  fi
fi
