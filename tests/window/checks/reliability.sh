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

echo "== reliability: a store that cannot be written, one copy per data folder"

# Root writes read-only files anyway: the permission checks apply again without these.
as_user=()
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
  as_user=(setpriv --bounding-set=-dac_override,-dac_read_search)
fi
printf '%s\n' 'wait-frames 3' 'quit' >readonly-seed.script
run readonly --script readonly-seed.script
store="$out/data-readonly/prefs.sqlite3"
if [ "$(id -u)" != 0 ] || [ ${#as_user[@]} -gt 0 ]; then
  chmod 0444 "$store"
  before=$(md5sum <"$store")
  printf '%s\n' 'wait-until-shown NoticeBanner 3' 'print-rect NoticeBanner/messageText' \
    'expect-text NoticeBanner/messageText 设置无法保存：存档文件是只读的' 'print-rect NoticeBanner/detailText' \
    'screenshot readonly_notice.png' 'tap noticeCloseButton' 'wait-frames 2' 'expect-hidden NoticeBanner' 'wait-until-shown MainMenuPanel 3' 'tap settingsButton' 'wait 0.3' 'tap size6x6Toggle' \
    'wait 0.2' quit >readonly.script
  "${as_user[@]}" "$bin" --data-dir "$out/data-readonly" --script readonly.script \
    >readonly.out 2>readonly.err
  echo $? >readonly.rc
  if check_status readonly 0 && [ "$(md5sum <"$store")" = "$before" ] &&
    ! grep -q '^\[error\]' readonly.err && [ "$(grep -c 'cannot be written' readonly.err)" = 1 ]; then
    pass "a read-only store: the notice on screen, one warning, no errors, the file untouched"
    check_text readonly_notice.png readonly.out NoticeBanner/messageText
    check_text readonly_notice.png readonly.out NoticeBanner/detailText
  else
    fail "a read-only store: $(grep -c . readonly.err) lines on stderr: $(head -n 3 readonly.err)"
  fi
  chmod 0644 "$store"
else
  echo "skip: running as root without setpriv, a read-only file cannot be shown"
fi

# A second copy on the same folder says so in one line and stops before opening a window.
printf '%s\n' 'wait 4' quit >holder.script
DATA=shared run holder --script holder.script &
holder_pid=$!
for _ in $(seq 1 50); do
  [ -e "$out/data-shared/fangzhen.lock" ] && break
  sleep 0.1
done
sleep 0.5
DATA=shared run second --screenshot second.png
wait "$holder_pid"
if [ "$(rc_of second)" = 1 ] && [ "$(grep -c . second.err)" = 1 ] &&
  grep -q "in use by another running copy" second.err && [ ! -e second.png ] &&
  [ "$(rc_of holder)" = 0 ]; then
  pass "a second copy on one data folder: status 1, one line: $(cat second.err)"
else
  fail "a second copy: status $(rc_of second), first $(rc_of holder): $(head -n 3 second.err)"
fi

# Two copies started together on a new folder: one runs, the other is told the folder is in use.
printf '%s\n' 'wait 1.5' quit >together.script
DATA=together run together_a --script together.script &
together_pid=$!
DATA=together run together_b --script together.script
wait "$together_pid"
statuses="$(rc_of together_a)$(rc_of together_b)"
if { [ "$statuses" = 01 ] || [ "$statuses" = 10 ]; } &&
  cat together_a.err together_b.err | grep -q "in use by another running copy"; then
  pass "two copies started together on a new folder: one plays, one is told the folder is in use"
else
  fail "two copies together: statuses $statuses: $(cat together_a.err together_b.err | head -n 4)"
fi

# A short kill loop of saves (the long one runs behind make soak).
bash "$here/../../scripts/kill-loop" "$bin" 6 "$out/killloop" >killloop.out 2>&1
if [ $? = 0 ]; then
  pass "kill loop: $(tail -n 1 killloop.out)"
else
  fail "kill loop: $(tail -n 4 killloop.out)"
fi
