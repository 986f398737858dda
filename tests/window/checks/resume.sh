# Continuing an unfinished match (sourced by run.sh): the prompt, a resumed marking-phase and
# moving-phase match, and the kill loop.

echo "== resume: the prompt over the main menu, resumed matches, the kill loop"

# digest_of FILE N: the match digest on the Nth print-state line of a script's output.
digest_of() { grep '^state: ' "$1" | sed -n "${2}p" | sed 's/.*digest=//'; }

for phase in marking moving; do
  DATA=resume_$phase run resume_${phase}_a --script "$here/resume_$phase.script"
  check_status resume_${phase}_a 0 || continue
  DATA=resume_$phase run resume_${phase}_b --script "$here/resume_continue.script"
  check_status resume_${phase}_b 0 || continue
  before=$(digest_of resume_${phase}_a.out 1)
  after=$(digest_of resume_${phase}_b.out 1)
  if [ -n "$before" ] && [ "$before" != none ] && [ "$before" = "$after" ]; then
    pass "the $phase-phase match continues where it stood (digest $after)"
  else
    fail "the $phase-phase match: digest $before before closing, $after after 继续上局"
  fi
  if grep -q '^state: state=GameOver' resume_${phase}_b.out; then
    pass "the continued $phase-phase match was played to its end"
  else
    fail "the continued $phase-phase match did not end"
  fi
  check_text resume_prompt.png resume_${phase}_b.out resumeDetailText
  check_text resume_prompt.png resume_${phase}_b.out resumeContinueButton
  mv resume_prompt.png resume_prompt_$phase.png
  mv resume_after.png resume_${phase}_after.png
  for image in resume_${phase}_before.png resume_prompt_$phase.png resume_${phase}_after.png; do
    check_picture "$image" && pass "$image written and not blank"
  done
done

# The kill loop: a short one here, so the whole test run stays within its time; `make kill-loop`
# runs 1,000 kills.
if [ -z "$sanitized" ]; then
  bash "$here/killloop.sh" "$bin" "$out/killloop" "${KILLLOOP_KILLS:-40}" \
    "${KILLLOOP_LANES:-4}" >killloop.out 2>&1
  summary=$(tail -n 1 killloop.out)
  kills=$(sed -n 's/.*kills=\([0-9]*\).*/\1/p' <<<"$summary")
  if [ "${kills:-0}" -ge "${KILLLOOP_KILLS:-40}" ] &&
    grep -q 'matches=[1-9][0-9]* losses=0 crashes=0 hangs=0' <<<"$summary"; then
    pass "kill loop: $summary"
  else
    fail "kill loop: $summary"
    head -n 20 killloop.out | sed 's/^/    /'
  fi
fi
