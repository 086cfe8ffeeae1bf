#!/usr/bin/env bash
# The verdict of each adapter on the same answer and output files: exit
# codes, the CMS outcome, and that judge errors never pass for a verdict.
# usage: verdicts.sh talvekValidator talvekTestlib talvekCms fixtures
source "$(dirname "$0")/common.sh"
validator=$1 testlib=$2 cms=$3 fixtures=$4
cd "$work"
cp "$fixtures"/* .
mkdir feedback answerFolder

# Output "absent": the validator runs with standard input closed, the others
# get a path that does not exist. testlib calls an output that ends early,
# or is missing, a presentation error. testlib alone skips a UTF-8 byte
# order mark at the start of the output (bom), and only a whole one (halfBom). An output that cannot be read (a
# folder) is a judge error. A correct file with no case, empty or blanks
# alone, takes any text in the output for text after its last case.
# answer          output          validator testlib cms
table="
twoCases.ans      twoCases.ok     42        0       1.0
twoCases.ans      twoCases.wrong  43        1       0.0
twoCases.ans      twoCases.short  43        2       0.0
twoCases.ans      twoCases.more   43        2       0.0
twoCases.ans      twoCases.bom    43        0       0.0
twoCases.ans      twoCases.halfBom 43       2       0.0
twoCases.ans      noCases.ans     43        2       0.0
twoCases.ans      absent          43        2       0.0
noCases.ans       twoCases.wrong  43        2       0.0
noCases.ans       absent          42        2       1.0
blanks.ans        twoCases.ok     43        2       0.0
blanks.ans        blanks.ans      42        0       1.0
invalid.ans       twoCases.ok     1         3       error
notACount.ans     twoCases.ok     1         3       error
notACount.ans     absent          1         3       error
missing.ans       twoCases.ok     1         3       error
answerFolder      twoCases.ok     1         3       error
twoCases.ans      answerFolder    1         3       error
"
while read -r answer output wantValidator wantTestlib wantCms; do
  [[ -n "$answer" ]] || continue
  row="$answer against $output"
  judgeError=0
  [[ $wantValidator == 1 ]] && judgeError=1

  status=0
  if [[ $output == absent ]]; then
    "$validator" in "$answer" feedback <&- > out 2> err || status=$?
  else
    "$validator" in "$answer" feedback < "$output" > out 2> err || status=$?
  fi
  expectEqual "validator, $row" "$wantValidator" "$status"
  [[ -s out ]] && fail "validator, $row: wrote to standard output"
  if ((judgeError)); then
    [[ -s err ]] || fail "validator, $row: judge error without a message"
  else
    [[ -s err ]] && fail "validator, $row: unexpected standard error: $(head -c 300 err)"
  fi

  status=0
  "$testlib" in "$output" "$answer" > out 2> err || status=$?
  expectEqual "testlib, $row" "$wantTestlib" "$status"
  [[ -s out ]] && fail "testlib, $row: wrote to standard output"
  [[ $(wc -l < err) == 1 ]] || fail "testlib, $row: message is not one line"

  status=0
  "$cms" in "$answer" "$output" > out 2> err || status=$?
  if [[ $wantCms == error ]]; then
    [[ $status -ne 0 ]] || fail "cms, $row: a broken correct output exited 0"
    [[ -s out ]] && fail "cms, $row: gave an outcome for a broken correct output"
    [[ -s err ]] || fail "cms, $row: evaluation failure without a message"
  else
    expectEqual "cms exit, $row" 0 "$status"
    expectFileText "cms outcome, $row" out "$wantCms"$'\n'
  fi
done <<< "$table"
finish
