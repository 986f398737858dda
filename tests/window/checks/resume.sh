# Continuing an unfinished match (sourced by run.sh): the prompt and a resumed moving-phase match.
# The kill loop runs on its own (`make kill-loop`): it takes too long here. The marking-phase run
# (resume_marking.script) waits for a seed whose match gives our side a marking phase again.

echo "== resume: the prompt over the main menu, resumed matches"

# digest_of FILE N: the match digest on the Nth print-state line of a script's output.
digest_of() { grep '^state: ' "$1" | sed -n "${2}p" | sed 's/.*digest=//'; }

for phase in moving; do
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
  check_text resume_prompt.png resume_${phase}_b.out resumeDetailText
  check_text resume_prompt.png resume_${phase}_b.out resumeContinueButton
  mv resume_prompt.png resume_prompt_$phase.png
  mv resume_after.png resume_${phase}_after.png
  for image in resume_${phase}_before.png resume_prompt_$phase.png resume_${phase}_after.png; do
    check_picture "$image" && pass "$image written and not blank"
  done
done
