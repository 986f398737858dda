# Continuing an unfinished match (sourced by run.sh): the prompt and resumed matches in the
# marking and the moving phase. The kill loop is a test of its own (window_kill_loop).

echo "== resume: the prompt over the main menu, resumed matches"

# digest_of FILE N: the match digest on the Nth print-state line of a script's output.
digest_of() { grep '^state: ' "$1" | sed -n "${2}p" | sed 's/.*digest=//'; }

# The seeded marking-phase match reaches a second marking of ours within its placing phase.
for phase in marking moving; do
  seed=()
  [ "$phase" = marking ] && seed=(--seed 1)
  DATA=resume_$phase run resume_${phase}_a "${seed[@]}" --script "$here/resume_$phase.script"
  check_status resume_${phase}_a 0 || continue
  DATA=resume_$phase run resume_${phase}_b --script "$here/resume_continue.script"
  check_status resume_${phase}_b 0 || continue
  before=$(digest_of resume_${phase}_a.out 1)
  after=$(digest_of resume_${phase}_b.out 1)
  state=$(field resume_${phase}_a.out "state:" state)
  if [ "$(field resume_${phase}_b.out "state:" state)" = "$state" ]; then
    pass "the $phase-phase match is in $state before closing and after 继续上局"
  else
    fail "the $phase-phase match: $state before closing, $(field resume_${phase}_b.out "state:" state) after 继续上局"
  fi
  if [ -n "$before" ] && [ "$before" != none ] && [ "$before" = "$after" ]; then
    pass "the $phase-phase match continues where it stood (digest $after)"
  else
    fail "the $phase-phase match: digest $before before closing, $after after 继续上局"
  fi
  check_text resume_prompt.png resume_${phase}_b.out resumeDetailText
  check_text resume_prompt.png resume_${phase}_b.out resumeContinueButton
  mv resume_prompt.png resume_prompt_$phase.png
  mv resume_after.png resume_${phase}_after.png
  for image in resume_${phase}_before.png resume_prompt_$phase.png resume_${phase}_after.png; do
    check_picture "$image" && pass "$image written and not blank"
  done
done
