#!/usr/bin/env bash
# talvekSyzoj as SYZOJ calls a special judge, in a folder holding answer and
# user_out: the exact bytes of standard output and standard error, the exit
# status, and a call with arguments.
# usage: syzojConvention.sh talvekSyzoj fixtures
source "$(dirname "$0")/common.sh"
syzoj=$1 fixtures=$2
cd "$work"

# A judge error (exit 1) gives its reason on standard output, which the
# host takes for a score and fails. The message never shows a byte of the
# output (hostile.out), nor does the output's byte order mark pass for a
# blank (twoCases.bom).
# answer       user_out        exit stdout|stderr
table="
twoCases.ans   twoCases.ok     0    100|accepted: 2 cases
twoCases.ans   twoCases.wrong  0    0|case 2: 2 incorrects
twoCases.ans   twoCases.short  0    0|case 2: premature end of output
twoCases.ans   twoCases.more   0    0|text after case 2, the last case
twoCases.ans   twoCases.bom    0    0|case 1: premature end of output
twoCases.ans   missing         0    0|case 1: premature end of output
twoCases.ans   hostile.out     0    0|case 1: 1 incorrects
invalid.ans    twoCases.ok     1    talvekSyzoj: invalid correct file answer: case 2 holds a token that is not a pair|
missing        twoCases.ok     1    talvekSyzoj: cannot open correct file answer|
"
while read -r answer output want streams; do
  [[ -n "$answer" ]] || continue
  row="$answer against $output"
  rm -rf run && mkdir run
  [[ $answer == missing ]] || cp "$fixtures/$answer" run/answer
  [[ $output == missing ]] || cp "$fixtures/$output" run/user_out
  status=0
  (cd run && exec "$syzoj") > out 2> err || status=$?
  expectEqual "exit, $row" "$want" "$status"
  expectFileText "standard output, $row" out "${streams%%|*}"$'\n'
  message=${streams#*|}
  expectFileText "standard error, $row" err "${message:+$message$'\n'}"
done <<< "$table"

cp "$fixtures/twoCases.ans" run/answer
cp "$fixtures/twoCases.ok" run/user_out
status=0
(cd run && exec "$syzoj" input user_out answer) > out 2> err || status=$?
expectEqual "exit with arguments" 1 "$status"
expectFileText "standard output with arguments" out \
  $'talvekSyzoj: usage: talvekSyzoj, with no arguments, in a folder holding input, user_out and answer\n'
[[ -s err ]] && fail "a message with arguments: $(head -c 300 err)"
finish
