#!/usr/bin/env bash
# The exact messages of the testlib and CMS adapters, where they go, and
# that hostile bytes of the output or of a path never reach them raw.
# usage: messages.sh talvekTestlib talvekCms talvekValidator fixtures
source "$(dirname "$0")/common.sh"
testlib=$1 cms=$2 validator=$3 fixtures=$4
cd "$work"
cp "$fixtures"/* .

# The testlib message is its opening words, then | and the message alone,
# which is all that a plain report file holds, with no line end; standard
# error then says to look in the file, as testlib does.
# answer        output          testlib message
table='
twoCases.ans    twoCases.ok     ok |2 cases
noCases.ans     twoCases.ok     wrong output format |Extra information in the output file
noCases.ans     blanks.ans      ok |0 cases
twoCases.ans    twoCases.wrong  wrong answer |case 2 (2 incorrects): Incorrect output. 7-6 not in input.
twoCases.ans    twoCases.short  wrong output format |Unexpected end of file - case 2 expected
twoCases.ans    twoCases.more   wrong output format |Extra information in the output file
twoCases.ans    missing.out     wrong output format |Output file not found: "missing.out"
twoCases.ans    hostile.out     wrong answer |case 1 (1 incorrects): Incorrect output. ?[2J??? is not a pair.
invalid.ans     twoCases.ok     FAIL |invalid correct file invalid.ans: case 2 holds a token that is not a pair
notACount.ans   twoCases.ok     FAIL |invalid correct file notACount.ans: it does not start with a count
missing.ans     twoCases.ok     FAIL |cannot open correct file missing.ans
'
while read -r answer output message; do
  [[ -n "$answer" ]] || continue
  "$testlib" in "$output" "$answer" 2> err || true
  expectFileText "testlib on standard error, $answer against $output" err "${message/|/}"$'\n'
  printf 'an older result' > report
  "$testlib" in "$output" "$answer" report 2> err || true
  expectFileText "testlib report file, $answer against $output" report "${message#*|}"
  expectFileText "testlib standard error with a report file, $answer against $output" err \
    $'\nSee file to check exit message\n'
done <<< "$table"

status=0
"$testlib" in twoCases.ok twoCases.ans no/such/report 2> err || status=$?
expectEqual "testlib exit when the report file cannot be written" 3 "$status"
expectFileText "testlib unwritable report file" err $'FAIL cannot write report file no/such/report\n'

# output          stdout  stderr
table="
twoCases.ok       1.0     translate:success
noCases.ans       0.0     translate:wrong|ADMIN_MESSAGE: case 1: premature end of output
twoCases.wrong    0.0     translate:wrong|ADMIN_MESSAGE: case 2: 2 incorrects
twoCases.more     0.0     translate:wrong|ADMIN_MESSAGE: text after case 2, the last case
hostile.out       0.0     translate:wrong|ADMIN_MESSAGE: case 1: 1 incorrects
"
while read -r output outcome message; do
  [[ -n "$output" ]] || continue
  "$cms" in twoCases.ans "$output" > out 2> err
  expectFileText "cms outcome, $output" out "$outcome"$'\n'
  expectFileText "cms message, $output" err "${message//|/$'\n'}"$'\n'
done <<< "$table"

# Control bytes, an escape sequence and bytes that are not UTF-8, in the
# output and in the path of a correct file that cannot be opened.
hostilePath=$'bad\033[31m\377\001name'
expectPrintableRun() {
  local what=$1
  shift
  "$@" > out 2> err < twoCases.ok || true
  expectPrintable "$what, standard output" out
  expectPrintable "$what, standard error" err
}
expectPrintableRun "cms, hostile output" "$cms" in twoCases.ans hostile.out
expectPrintableRun "testlib, hostile output" "$testlib" in hostile.out twoCases.ans
expectPrintableRun "testlib, hostile path" "$testlib" in twoCases.ok "$hostilePath"
expectPrintableRun "testlib, hostile output path" "$testlib" in "$hostilePath" twoCases.ans
expectPrintableRun "testlib, hostile option value" "$testlib" --group "$hostilePath" in twoCases.ok twoCases.ans
expectPrintableRun "validator, hostile path" "$validator" in "$hostilePath" .
expectPrintableRun "cms, hostile path" "$cms" in "$hostilePath" twoCases.ok
grep -q 'cannot open correct file bad?\[31m??name' err || fail "hostile path shown as [$(cat err)]"
finish
