#!/usr/bin/env bash
# The kill loop: the real game under a display, a script playing as a person would, killed with
# SIGKILL at random moments and a random fraction of a second after reaching a phase; each
# restart taps 继续上局 and plays on until the match ends. After every kill the continued match
# must be the last save the game announced (under --verbose, before its commit) or the one
# before it. Matches cycle through 8x8 and 6x6, the easy and the hard computer and two players.
#
# usage: killloop.sh FANGZHEN OUT_DIR KILLS [LANES]
# Without a display it starts a private Xvfb (scripts/with-display). The last line is the
# summary, also written to OUT_DIR/summary.txt:
# kills=… matches=… losses=… crashes=… hangs=… per_phase=State:n,… reached=Phase:n,… seconds=…
# per_phase counts kills by the state of the last save before the kill; reached counts the kills
# made a fraction of a second after the phase waited for came. The exit status is 0 when every
# kill was made and no run lost its match, crashed or hung.
set -uo pipefail
if [ -z "${DISPLAY:-}" ] && [ -z "${FANGZHEN_KILLLOOP_XVFB:-}" ]; then
  exec env FANGZHEN_KILLLOOP_XVFB=1 bash "$(dirname "$0")/../../scripts/with-display" bash "$0" "$@"
fi

bin=$(realpath "${1:?usage: killloop.sh FANGZHEN OUT_DIR KILLS [LANES]}")
out=${2:?usage: killloop.sh FANGZHEN OUT_DIR KILLS [LANES]}
kills_wanted=${3:?usage: killloop.sh FANGZHEN OUT_DIR KILLS [LANES]}
lanes=${4:-2}
# A run whose match makes no save for this long has hung (long matches are fine).
QUIET_LIMIT=${KILLLOOP_QUIET_LIMIT:-90}
# The run after a lane's last kill plays its match on; two computer-played sides can move for
# ever on a small board, so after this long (a match takes about a minute) it is stopped and
# counted as played out.
PLAY_LIMIT=${KILLLOOP_PLAY_LIMIT:-240}
mkdir -p "$out"
out=$(realpath "$out")

configs=("8 easy ai" "6 hard ai" "8 easy local" "6 easy ai" "8 hard ai" "6 easy local")
# A phase kill waits for one of the phases the match can still reach (by the state of its last
# save), at most PHASE_WAIT seconds: a phase that does not come on our move (no line made, say)
# turns it into a kill at that moment instead of playing the whole match out.
PHASE_WAIT=${KILLLOOP_PHASE_WAIT:-20}
phases_ahead() {
  case "$1" in
    TransitionPhase) echo TransitionPhase MovingPieces RemovingAfterMove ;;
    MovingPieces | RemovingAfterMove) echo MovingPieces RemovingAfterMove ;;
    *) echo PlacingPieces Marking TransitionPhase MovingPieces RemovingAfterMove ;;
  esac
}

# new_match_script SIZE DIFFICULTY MODE: from the main menu to a started match.
new_match_script() {
  local size=$1 difficulty=$2 mode=$3
  local toggle=size9x9Toggle item=0
  [ "$size" = 6 ] && toggle=size6x6Toggle
  [ "$difficulty" = hard ] && item=1
  cat <<EOF
wait-until-shown MainMenuPanel 8
wait 0.2
expect-hidden resumePrompt
tap settingsButton
wait 0.3
tap $toggle
wait 0.2
tap aiDifficultyDropdown
wait 0.3
tap "aiDifficultyDropdown/Item $item"
wait 0.3
tap settingsCloseButton
wait 0.3
EOF
  if [ "$mode" = ai ]; then
    printf 'tap aiModeButton\nwait 0.3\ntap selectWhiteButton\nwait 0.3\n'
  else
    printf 'tap localModeButton\nwait 0.5\n'
  fi
  printf 'tap ingameStartButton\nwait-until-state PlacingPieces 3\n'
}

resume_script() {
  printf 'wait-until-shown resumePrompt 8\ntap resumeContinueButton\nwait 0.2\n'
}

# The rest of a run: a marker line (print-state) where the kill clock starts, the match played
# to its end, and the end marked.
play_script() {
  local phase=$1
  printf 'print-state\n'
  if [ -n "$phase" ]; then
    printf 'play-human hard until=%s timeout=3600\nprint-state\n' "$phase"
  fi
  printf 'play-human hard timeout=3600\nwait-until-shown GameOverPanel 20\nprint-state\nquit\n'
}

# lane ID QUOTA: plays until QUOTA kills were made and the match after the last one ended.
lane() {
  local id=$1 quota=$2
  local dir=$out/lane$id
  rm -rf "$dir"
  mkdir -p "$dir"
  local data=$dir/data
  local kills=0 runs=0 matches=0 losses=0 crashes=0 hangs=0 config=$id
  # The last two records the store may hold: announced saves, "none" after a deletion.
  local last=none before=none last_state=""
  local phase_counts="" reached_counts=""
  while :; do
    runs=$((runs + 1))
    local base=$dir/run$runs
    local kill=0 phase="" marker="^state: "
    [ "$kills" -lt "$quota" ] && kill=1
    if [ "$kill" = 1 ] && [ $((RANDOM % 2)) = 0 ]; then
      local ahead
      read -ra ahead <<<"$(phases_ahead "$last_state")"
      phase=${ahead[RANDOM % ${#ahead[@]}]}
      marker="^state: state=$phase "
    fi
    local resuming=0
    if [ "$last" != none ]; then
      resuming=1
      resume_script >"$base.script"
    else
      # shellcheck disable=SC2086
      new_match_script ${configs[config % ${#configs[@]}]} >"$base.script"
      config=$((config + 1))
    fi
    play_script "$phase" >>"$base.script"

    local launched=$EPOCHREALTIME marked="" playing=""
    "$bin" --verbose --data-dir "$data" --seed "$RANDOM" --script "$base.script" \
      >"$base.out" 2>"$base.err" &
    local pid=$! killed=0 capped=0 status=0 quiet_since=$SECONDS saves=0 checked=$SECONDS
    local started=$SECONDS
    while kill -0 "$pid" 2>/dev/null; do
      if [ "$kill" = 0 ] && [ $((SECONDS - started)) -ge "$PLAY_LIMIT" ]; then
        kill -9 "$pid" 2>/dev/null && capped=1
        break
      fi
      if [ $((SECONDS - checked)) -ge 5 ]; then
        checked=$SECONDS
        local now
        now=$(grep -c '\[续局\] 保存 #' "$base.err" 2>/dev/null)
        if [ "${now:-0}" != "$saves" ]; then
          saves=${now:-0} quiet_since=$SECONDS
        elif [ $((SECONDS - quiet_since)) -gt "$QUIET_LIMIT" ]; then
          kill -9 "$pid" 2>/dev/null
          hangs=$((hangs + 1))
          echo "hang" >>"$dir/progress"
          echo "lane $id run $runs: no save for ${QUIET_LIMIT}s" >>"$dir/faults"
          break
        fi
      fi
      # Count the marker only once the match runs (the resumed or the new one).
      if [ -n "$phase" ] && [ -z "$playing" ] && grep -q '^state: ' "$base.out" 2>/dev/null; then
        playing=$SECONDS
      fi
      local late=0
      [ -n "$playing" ] && [ $((SECONDS - playing)) -ge "$PHASE_WAIT" ] && late=1
      if [ "$kill" = 1 ] && { [ "$late" = 1 ] || grep -qE "$marker" "$base.out" 2>/dev/null; }; then
        marked=$EPOCHREALTIME
        local fraction=$((RANDOM % 1000))
        [ -z "$phase" ] && fraction=$((200 + RANDOM % 3800))
        [ "$late" = 1 ] && phase="$phase(late)" fraction=0
        sleep "$((fraction / 1000)).$(printf '%03d' $((fraction % 1000)))"
        if kill -9 "$pid" 2>/dev/null; then killed=1; fi
        break
      fi
      sleep 0.05
    done
    wait "$pid" 2>/dev/null
    status=$?
    local ended=$EPOCHREALTIME
    timing() {
      awk -v a="$launched" -v m="${marked:-$ended}" -v e="$ended" -v r="$resuming" \
        'BEGIN { printf "resumed=%d to_marker=%.1f after=%.1f", r, m - a, e - m }'
    }

    # What the run continued, checked against what the store may hold.
    if [ "$resuming" = 1 ]; then
      local restored
      restored=$(grep -o '已恢复上局，摘要=[0-9a-f]*' "$base.err" | head -n 1 | sed 's/.*=//')
      if [ -n "$restored" ]; then
        if [ "$restored" != "$last" ] && [ "$restored" != "$before" ]; then
          losses=$((losses + 1))
          echo "lane $id run $runs: continued $restored, expected $last or $before" \
            >>"$dir/faults"
        fi
      elif [ "$killed" = 0 ]; then
        # No prompt: right only when the last save was announced but never committed after a
        # deletion.
        if [ "$before" != none ]; then
          losses=$((losses + 1))
          echo "lane $id run $runs: no record to continue (expected $last or $before)" \
            >>"$dir/faults"
        fi
        last=none before=none last_state=""
        rm -f "$base".*
        continue
      fi
    fi
    if grep -q '\[续局记录\]' "$base.err"; then
      losses=$((losses + 1))
      echo "lane $id run $runs: a record was set aside" >>"$dir/faults"
    fi
    while read -r line; do
      case "$line" in
        *"[续局] 删除记录"*) before=$last last=none last_state="" ;;
        *"[续局] 保存 #"*)
          before=$last
          last=$(sed 's/.*摘要=\([0-9a-f]*\).*/\1/' <<<"$line")
          last_state=$(sed 's/.*状态=//' <<<"$line")
          ;;
      esac
    done < <(grep -E '\[续局\] (保存 #|删除记录)' "$base.err")

    if [ "$killed" = 1 ]; then
      kills=$((kills + 1))
      local state
      state=$(grep -o '\[续局\] 保存 #[0-9]* 摘要=[0-9a-f]* 状态=[A-Za-z_]*' "$base.err" |
        tail -n 1 | sed 's/.*状态=//')
      phase_counts+="${state:-Menu} "
      case "$phase" in "" | *"(late)") ;; *) reached_counts+="$phase " ;; esac
      echo "kill ${state:-Menu} phase=${phase:-any} $(timing)" >>"$dir/progress"
    elif [ "$capped" = 1 ] || { [ "$status" = 0 ] && grep -q '^state: state=GameOver' "$base.out"; } ||
      { [ "$status" = 1 ] && grep -q 'the match ended first' "$base.err"; }; then
      # Over (the phase to wait for never came on our move, or it ended on its own).
      matches=$((matches + 1))
      echo "match phase=${phase:-any} $(timing)$([ "$capped" = 1 ] && echo ' (stopped at the limit)')" \
        >>"$dir/progress"
      last=none before=none last_state=""
      [ "$kills" -ge "$quota" ] && break
    elif [ "$status" -ne 137 ]; then
      if grep -qE 'Sanitizer|Segmentation|Aborted|terminate' "$base.err" || [ "$status" -gt 128 ]; then
        crashes=$((crashes + 1))
      else
        losses=$((losses + 1))
      fi
      echo "lane $id run $runs: status $status: $(grep -v '^\[debug\]' "$base.err" | tail -n 2)" \
        >>"$dir/faults"
      # A failed run starts the next one afresh.
      rm -rf "$data"
      last=none before=none last_state=""
      [ "$kills" -ge "$quota" ] && break
    fi
    # The logs of runs that went well are not kept.
    [ -s "$dir/faults" ] && grep -q "run $runs:" "$dir/faults" || rm -f "$base".*
  done
  echo "kills=$kills matches=$matches losses=$losses crashes=$crashes hangs=$hangs" \
    "phases=$phase_counts" "reached=$reached_counts" >"$dir/summary"
}

began=$SECONDS
for ((i = 0; i < lanes; i++)); do
  lane "$i" $(((kills_wanted + i) / lanes)) &
done
wait

total() { cat "$out"/lane*/summary | tr ' ' '\n' | sed -n "s/^$1=//p" | awk '{ n += $1 } END { print n + 0 }'; }
# counts FIELD: "Name:n,..." over the lanes' summaries.
counts() {
  sed -n "s/.*$1=\([^=]*\)\( [a-z_]*=.*\)\{0,1\}$/\1/p" "$out"/lane*/summary | tr ' ' '\n' |
    grep -v '^$' | sort | uniq -c | awk '{printf "%s%s:%s", (n++ ? "," : ""), $2, $1}'
}
cat "$out"/lane*/faults 2>/dev/null | head -n 20
echo "kills=$(total kills) matches=$(total matches) losses=$(total losses)" \
  "crashes=$(total crashes) hangs=$(total hangs) per_phase=$(counts phases)" \
  "reached=$(counts reached) seconds=$((SECONDS - began))" | tee "$out/summary.txt"
# Passes when every kill was made and no run lost, crashed or hung.
[ "$(total kills)" -ge "$kills_wanted" ] &&
  [ $(($(total losses) + $(total crashes) + $(total hangs))) = 0 ]
