#!/usr/bin/env bash
# talvekLemon as Lemon calls a special judge: the exact bytes of the score
# file, the message file and standard error, the exit status, and the
# command lines it refuses.
# usage: lemonConvention.sh talvekLemon fixtures
source "$(dirname "$0")/common.sh"
lemon=$1 fixtures=$2
cd "$work"
cp "$fixtures"/* .

# A score file is truncated, so each run starts from an older, longer one;
# a judge error (score "none") leaves none behind. The message file never
# shows a byte of the output (hostile.out), nor does the output's byte
# order mark pass for a blank (twoCases.bom).
# answer       output          score message
table="
twoCases.ans   twoCases.ok     10    accepted: 2 cases
twoCases.ans   twoCases.wrong  0     case 2: 2 incorrects
twoCases.ans   twoCases.short  0     case 2: premature end of output
twoCases.ans   twoCases.more   0     text after case 2, the last case
twoCases.ans   twoCases.bom    0     case 1: premature end of output
twoCases.ans   missing.out     0     case 1: premature end of output
twoCases.ans   hostile.out     0     case 1: 1 incorrects
invalid.ans    twoCases.ok     none  invalid correct file invalid.ans: case 2 holds a token that is not a pair
missing.ans    twoCases.ok     none  cannot open correct file missing.ans
"
while read -r answer output score message; do
  [[ -n "$answer" ]] || continue
  row="$answer against $output"
  rm -f score message
  [[ $score == none ]] || printf 'an older score, 1000\n' > score
  status=0
  "$lemon" in "$output" "$answer" 10 score message > out 2> err || status=$?
  [[ -s out ]] && fail "$row: wrote to standard output"
  if [[ $score == none ]]; then
    expectEqual "exit, $row" 1 "$status"
    expectFileText "standard error, $row" err "talvekLemon: $message"$'\n'
    [[ -e score || -e message ]] && fail "$row: a judge error wrote a score or a message"
  else
    expectEqual "exit, $row" 0 "$status"
    expectFileText "score, $row" score "$score"$'\n'
    expectFileText "message, $row" message "$message"
    [[ -s err ]] && fail "$row: wrote to standard error: $(head -c 300 err)"
  fi
done <<< "$table"

# full_score as Lemon prints an int; EMPTY stands for an empty argument.
# full_score     score
table="
0                0
007              7
2147483647       2147483647
EMPTY            refused
-1               refused
+5               refused
' 5'             refused
1.0              refused
0x10             refused
2147483648       refused
99999999999999999999 refused
"
while read -r words; do
  [[ -n "$words" ]] || continue
  eval "set -- $words"
  fullScore=${1/#EMPTY/} score=$2
  rm -f score message
  status=0
  "$lemon" in twoCases.ok twoCases.ans "$fullScore" score message 2> err || status=$?
  if [[ $score == refused ]]; then
    expectEqual "exit, full_score [$fullScore]" 1 "$status"
    expectFileText "standard error, full_score [$fullScore]" err \
      "talvekLemon: full_score is not a whole number from 0 to 2147483647: \"$fullScore\""$'\n'
    [[ -e score ]] && fail "full_score [$fullScore]: a score was written"
  else
    expectEqual "exit, full_score [$fullScore]" 0 "$status"
    expectFileText "score, full_score [$fullScore]" score "$score"$'\n'
  fi
done <<< "$table"

usage=$'talvekLemon: usage: talvekLemon input_file user_output answer_file full_score score_file message_file\n'
for args in "in twoCases.ok twoCases.ans 10 score" "in twoCases.ok twoCases.ans 10 score message extra"; do
  rm -f score message
  status=0
  read -r -a words <<< "$args"
  "$lemon" "${words[@]}" 2> err || status=$?
  expectEqual "exit of [$args]" 1 "$status"
  expectFileText "usage of [$args]" err "$usage"
  [[ -e score ]] && fail "[$args]: a score was written"
done

# A file that cannot be written fails the run; the score is written last,
# so that it never stands without its message.
rm -f score message
status=0
"$lemon" in twoCases.ok twoCases.ans 10 no/such/score message 2> err || status=$?
expectEqual "exit when the score file cannot be written" 1 "$status"
expectFileText "unwritable score file" err $'talvekLemon: cannot write score file no/such/score\n'
status=0
"$lemon" in twoCases.ok twoCases.ans 10 score no/such/message 2> err || status=$?
expectEqual "exit when the message file cannot be written" 1 "$status"
expectFileText "unwritable message file" err $'talvekLemon: cannot write message file no/such/message\n'
[[ -e score ]] && fail "a score was written without its message"
finish
