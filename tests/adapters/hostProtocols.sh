#!/usr/bin/env bash
# The bytes SIO2's checker executor and HUSTOJ's judge_client read from
# talvekOioioi and talvekHustoj: standard output, standard error and the
# exit status, for each kind of verdict and for the judge errors, which
# must never come out as a verdict on the contestant.
# usage: hostProtocols.sh talvekOioioi talvekHustoj fixtures
source "$(dirname "$0")/common.sh"
oioioi=$1 hustoj=$2 fixtures=$3
cd "$work"
cp "$fixtures"/* .
mkdir answerFolder
# A vertical tab after the last case: text to testlib, a blank to the format.
{ cat twoCases.ok; printf '\v\n'; } > twoCases.verticalTab

# SIO2 runs `chk in out hint` and reads standard output; a status from 2 up
# is a checker failure. HUSTOJ runs `spj in answer output` and reads the
# status; standard error goes to diff.out. | stands for a line end. SIO2's
# checkers skip a byte order mark as testlib does, while HUSTOJ's own
# comparison reads it as text. SIO2's checkers count only testlib's four
# blanks after the last case. A missing output is an empty one.
# answer ; output ; oioioi exit ; oioioi standard output ; hustoj exit ; hustoj standard error
table='
twoCases.ans ; twoCases.ok    ; 0 ; OK|2 cases|100|                          ; 0 ; accepted: 2 cases|
twoCases.ans ; twoCases.wrong ; 0 ; WRONG|case 2: 2 incorrects|              ; 1 ; case 2: 2 incorrects|
twoCases.ans ; twoCases.short ; 0 ; WRONG|case 2: premature end of output|   ; 1 ; case 2: premature end of output|
twoCases.ans ; twoCases.more  ; 0 ; WRONG|text after case 2, the last case|  ; 1 ; text after case 2, the last case|
twoCases.ans ; twoCases.bom   ; 0 ; OK|2 cases|100|                          ; 1 ; case 1: premature end of output|
twoCases.ans ; twoCases.verticalTab ; 0 ; WRONG|text after case 2, the last case| ; 0 ; accepted: 2 cases|
twoCases.ans ; missing.out    ; 0 ; WRONG|case 1: premature end of output|   ; 1 ; case 1: premature end of output|
'
trim() { sed 's/^ *//; s/ *$//' <<< "$1"; }
while IFS=';' read -r answer output oioioiStatus oioioiOut hustojStatus hustojErr; do
  answer=$(trim "$answer")
  [[ -n $answer ]] || continue
  output=$(trim "$output") oioioiStatus=$(trim "$oioioiStatus") oioioiOut=$(trim "$oioioiOut")
  hustojStatus=$(trim "$hustojStatus") hustojErr=$(trim "$hustojErr")
  row="$answer against $output"
  status=0
  "$oioioi" in "$output" "$answer" > out 2> err || status=$?
  expectEqual "oioioi exit, $row" "$oioioiStatus" "$status"
  expectFileText "oioioi standard output, $row" out "${oioioiOut//|/$'\n'}"
  [[ -s err ]] && fail "oioioi, $row: wrote to standard error: $(head -c 300 err)"
  status=0
  "$hustoj" in "$answer" "$output" > out 2> err || status=$?
  expectEqual "hustoj exit, $row" "$hustojStatus" "$status"
  expectFileText "hustoj standard error, $row" err "${hustojErr//|/$'\n'}"
  [[ -s out ]] && fail "hustoj, $row: wrote to standard output: $(head -c 300 out)"
done <<< "$table"

# Judge errors: exit 3, the message on standard error with the program's
# name, and nothing on SIO2's standard output. A folder stands for a file
# that opens but cannot be read.
# answer          output          message
table='
invalid.ans       twoCases.ok     invalid correct file invalid.ans: case 2 holds a token that is not a pair
notACount.ans     twoCases.ok     invalid correct file notACount.ans: it does not start with a count
missing.ans       twoCases.ok     cannot open correct file missing.ans
answerFolder      twoCases.ok     cannot open correct file answerFolder
twoCases.ans      answerFolder    cannot read judged output
'
while read -r answer output message; do
  [[ -n $answer ]] || continue
  row="$answer against $output"
  status=0
  "$oioioi" in "$output" "$answer" > out 2> err || status=$?
  expectEqual "oioioi exit, $row" 3 "$status"
  expectFileText "oioioi standard error, $row" err "talvekOioioi: $message"$'\n'
  [[ -s out ]] && fail "oioioi, $row: a verdict for a judge error: $(head -c 300 out)"
  status=0
  "$hustoj" in "$answer" "$output" > out 2> err || status=$?
  expectEqual "hustoj exit, $row" 3 "$status"
  expectFileText "hustoj standard error, $row" err "talvekHustoj: $message"$'\n'
done <<< "$table"

# The hosts always pass three arguments; anything else is the judge's
# fault, not the contestant's.
for arguments in "in twoCases.ok" "in twoCases.ok twoCases.ans extra"; do
  status=0
  "$oioioi" $arguments > out 2> err || status=$?
  expectEqual "oioioi exit with arguments [$arguments]" 3 "$status"
  expectFileText "oioioi usage" err $'talvekOioioi: usage: talvekOioioi in out hint\n'
  [[ -s out ]] && fail "oioioi gave a verdict with arguments [$arguments]"
  status=0
  "$hustoj" $arguments > out 2> err || status=$?
  expectEqual "hustoj exit with arguments [$arguments]" 3 "$status"
  expectFileText "hustoj usage" err $'talvekHustoj: usage: talvekHustoj in answer output\n'
done

# Control bytes and bytes that are not UTF-8, in the output and in a path,
# never reach a message raw: OIOIOI shows the comment on a web page, HUSTOJ
# diff.out.
hostilePath=$'bad\033[31m\377\001name'
"$oioioi" in hostile.out twoCases.ans > out 2> err || true
expectPrintable "oioioi, hostile output" out
"$hustoj" in twoCases.ans hostile.out > out 2> err || true
expectPrintable "hustoj, hostile output" err
"$oioioi" in twoCases.ok "$hostilePath" > out 2> err || true
expectFileText "oioioi, hostile path" err $'talvekOioioi: cannot open correct file bad?[31m??name\n'
"$hustoj" in "$hostilePath" twoCases.ok > out 2> err || true
expectFileText "hustoj, hostile path" err $'talvekHustoj: cannot open correct file bad?[31m??name\n'
finish
