# Reliability of the command line and the files the game writes (sourced by run.sh).

echo "== reliability: screenshot paths, script files, flag values"

# A screenshot never replaces what is not a regular file, nor follows a link.
echo "keep me" >shot-target.txt
ln -sf shot-target.txt shot-link.png
run shotlink --screenshot shot-link.png
if [ "$(rc_of shotlink)" = 1 ] && [ -L shot-link.png ] && [ "$(cat shot-target.txt)" = "keep me" ] &&
  grep -q "not a regular file" shotlink.err; then
  pass "--screenshot onto a symlink: status 1, the link and its target untouched: $(head -n 1 shotlink.err)"
else
  fail "--screenshot onto a symlink: status $(rc_of shotlink), link $(stat -c %F shot-link.png): $(head -n 1 shotlink.err)"
fi
rm -f shot-fifo.png
mkfifo shot-fifo.png
printf '%s\n' 'wait-frames 2' 'screenshot shot-fifo.png' quit >shotfifo.script
run shotfifo --script shotfifo.script
if [ "$(rc_of shotfifo)" = 1 ] && [ -p shot-fifo.png ] &&
  grep -q 'shotfifo.script:2: .*not a regular file' shotfifo.err; then
  pass "a script's screenshot onto a FIFO fails the step, the FIFO stays: $(grep -m 1 shotfifo.script shotfifo.err)"
else
  fail "screenshot onto a FIFO: status $(rc_of shotfifo): $(head -n 2 shotfifo.err)"
fi
printf '%s\n' 'wait-frames 2' 'screenshot ""' quit >shotempty.script
run shotempty --script shotempty.script
if [ "$(rc_of shotempty)" = 1 ] && grep -q 'shotempty.script:2: .*empty' shotempty.err; then
  pass "a screenshot to an empty path fails the step: $(grep -m 1 shotempty.script shotempty.err)"
else
  fail "screenshot to an empty path: status $(rc_of shotempty): $(head -n 2 shotempty.err)"
fi

# A script must be a regular file.
mkdir -p script-folder
run scriptdir --script script-folder
if [ "$(rc_of scriptdir)" = 2 ] && grep -q "not a regular file" scriptdir.err; then
  pass "--script DIRECTORY is refused with status 2: $(head -n 1 scriptdir.err)"
else
  fail "--script DIRECTORY: status $(rc_of scriptdir): $(head -n 2 scriptdir.err)"
fi

check_refused "--safe-area 0,0,600,960" "--window 720x1280 --safe-area 700,0,40,10" "--seed +3" \
  "--seed 18446744073709551616" "--selfplay +2" "--selfplay 2 --seed 18446744073709551616"
"$bin" --selfplay 1 --size 6 --seed 18446744073709551615 >bigseed.out 2>bigseed.err
if [ $? = 0 ] && grep -q "^matches=1 " bigseed.out; then
  pass "--selfplay takes the same seed range as the game's --seed"
else
  fail "--selfplay --seed 18446744073709551615: $(head -n 1 bigseed.err)"
fi

# A window larger than the desktop is capped to it, with a warning.
run bigwindow --window 8192x8192 --screenshot bigwindow.png
size=$(identify -format '%wx%h' bigwindow.png 2>/dev/null)
desktop=$(xdpyinfo 2>/dev/null | awk '/dimensions:/ { print $2 }')
if [ "$(rc_of bigwindow)" = 0 ] && grep -q "does not fit the" bigwindow.err &&
  [ -n "$size" ] && [ "${size%x*}" -le 1280 ] && [ "${size#*x}" -le 1280 ]; then
  pass "--window 8192x8192 is capped to the desktop${desktop:+ ($desktop)}: $size, $(grep -m 1 'does not fit' bigwindow.err | cut -c1-100)"
else
  fail "--window 8192x8192: status $(rc_of bigwindow), picture ${size:-none}: $(head -n 2 bigwindow.err)"
fi
