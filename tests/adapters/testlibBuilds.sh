#!/usr/bin/env bash
# The testlib adapter's one-file source built with testlib.h's switches:
# EJUDGE and CONTESTER, with their exit codes, the four predefined exit
# codes, which win over both, EJUDGE's arguments (nothing after the answer
# file is read, so no report file is written, not even over ejudge's info
# file) and the score it writes for ejudge's scoring checkers,
# ENABLE_UNEXPECTED_EOF with UNEXPECTED_EOF_EXIT_CODE, and DMOJ, under which
# the message goes to standard output as well.
# usage: testlibBuilds.sh talvekTestlib.cpp fixtures
source "$(dirname "$0")/common.sh"
source=$1 fixtures=$2
cd "$work"
cp "$fixtures"/* .
# Text where case 2's count should stand, and blanks after the last case
# that testlib takes for text.
printf '2\n2-1 3-2\n4-3\nabc\n' > twoCases.text
{ cat twoCases.ok; printf '\v\n'; } > twoCases.vt

# The exit code that UNEXPECTED_EOF_EXIT_CODE sets is testlib's only with
# ENABLE_UNEXPECTED_EOF, so contester's build shows it changes nothing alone.
# name  switches
builds='
ejudge     -DEJUDGE
contester  -DCONTESTER -DUNEXPECTED_EOF_EXIT_CODE=9
codes      -DOK_EXIT_CODE=10 -DWA_EXIT_CODE=11 -DPE_EXIT_CODE=12 -DFAIL_EXIT_CODE=13
ejudgeWa   -DEJUDGE -DWA_EXIT_CODE=11
dmoj       -DDMOJ
eof        -DENABLE_UNEXPECTED_EOF
ejudgeEof  -DEJUDGE -DENABLE_UNEXPECTED_EOF -DUNEXPECTED_EOF_EXIT_CODE=9
'
while read -r name switches; do
  [[ -n $name ]] || continue
  # shellcheck disable=SC2086 # the switches are words
  g++ -std=gnu++17 -O1 $switches -o "$name" "$source" > "$name.log" 2>&1 &
done <<< "$builds"
for job in $(jobs -p); do wait "$job" || { cat ./*.log; exit 1; }; done

# Exit codes by outcome, each build against testlib.h's values for it. An
# output that ends before a case is testlib's unexpected end of file; one
# with text where a count should stand is badly formed in every build.
# output          ejudge  contester  codes  ejudgeWa  dmoj  eof  ejudgeEof
table='
twoCases.ok       0       172        10     0         0     0    0
twoCases.wrong    5       171        11     11        1     1    5
twoCases.short    4       170        12     4         2     8    9
twoCases.text     4       170        12     4         2     2    4
twoCases.more     4       170        12     4         2     2    4
twoCases.vt       4       170        12     4         2     2    4
missing.out       4       170        12     4         2     2    4
'
allBuilds='ejudge contester codes ejudgeWa dmoj eof ejudgeEof'
while read -r output ejudge contester codes ejudgeWa dmoj eof ejudgeEof; do
  [[ -n $output ]] || continue
  for build in $allBuilds; do
    status=0
    "./$build" in "$output" twoCases.ans > out 2> err || status=$?
    expectEqual "$build exit, $output" "${!build}" "$status"
  done
done <<< "$table"
for build in ejudge:6 contester:163 codes:13 ejudgeWa:6 dmoj:3 eof:3 ejudgeEof:6; do
  status=0
  "./${build%:*}" in twoCases.ok invalid.ans > out 2> err || status=$?
  expectEqual "${build%:*} exit, invalid answer file" "${build#*:}" "$status"
  status=0
  "./${build%:*}" in twoCases.ok twoCases.ans report -appes extra > out 2> err || status=$?
  expectEqual "${build%:*} exit, too many arguments" "${build#*:}" "$status"
done

# ejudge's info file after the answer file, and any argument after it, are
# ignored: the file keeps what it held, the message goes to standard error.
for args in "info" "info -appes" "info --not-appes"; do
  printf 'params = "5 3"\n' > info
  status=0
  # shellcheck disable=SC2086 # the arguments are words
  ./ejudge in twoCases.wrong twoCases.ans $args 2> err || status=$?
  expectEqual "ejudge exit with [$args]" 5 "$status"
  expectFileText "ejudge info file with [$args]" info $'params = "5 3"\n'
  grep -q '^wrong answer case 2 ' err || fail "ejudge message with [$args]: [$(cat err)]"
done
# The other builds keep testlib's rule: the fourth file is the report.
printf 'params = "5 3"\n' > info
./contester in twoCases.wrong twoCases.ans info 2> err || true
expectFileText "contester report file" info 'case 2 (2 incorrects): Incorrect output. 7-6 not in input.'

# The unexpected end of file in testlib's words, on standard error, in the
# report file and in the XML result; text where a count should stand stays
# a badly formed output.
shortMessage='Unexpected end of file - case 2 expected'
./eof in twoCases.short twoCases.ans 2> err || true
expectFileText "eof message" err "unexpected eof $shortMessage"$'\n'
./eof in twoCases.short twoCases.ans report 2> err || true
expectFileText "eof report file" report "$shortMessage"
./eof in twoCases.short twoCases.ans report -appes 2> err || true
expectFileText "eof XML result" report \
  '<?xml version="1.0" encoding="windows-1251"?><result outcome = "unexpected-eof">'"$shortMessage"$'</result>\n'
./eof in twoCases.text twoCases.ans 2> err || true
expectFileText "eof build, text for a count" err "wrong output format $shortMessage"$'\n'

# ejudge's scoring checker: with EJUDGE_SCORING_CHECKER set, ejudge reads
# the test's score from standard output, EJUDGE_MAX_SCORE for an accepted
# output and 0 for any other verdict; a judge failure and a run without the
# variable, whose standard output ejudge shows in its log, write nothing.
# output          score  environment
table='
twoCases.ok       7      EJUDGE_SCORING_CHECKER=1 EJUDGE_MAX_SCORE=7
twoCases.wrong    0      EJUDGE_SCORING_CHECKER=1 EJUDGE_MAX_SCORE=7
twoCases.short    0      EJUDGE_SCORING_CHECKER=1 EJUDGE_MAX_SCORE=7
twoCases.more     0      EJUDGE_SCORING_CHECKER=1 EJUDGE_MAX_SCORE=7
twoCases.ok       -      EJUDGE_SCORING_CHECKER=1 EJUDGE_MAX_SCORE=7x
twoCases.ok       -      EJUDGE_SCORING_CHECKER=1
twoCases.ok       -      EJUDGE_MAX_SCORE=7
twoCases.wrong    -      EJUDGE_MAX_SCORE=7
'
while read -r output score environment; do
  [[ -n $output ]] || continue
  want=
  [[ $score == - ]] || want=$score$'\n'
  # shellcheck disable=SC2086 # the assignments are words
  env $environment ./ejudge in "$output" twoCases.ans info > out 2> err || true
  expectFileText "ejudge score, $output with [$environment]" out "$want"
done <<< "$table"
env EJUDGE_SCORING_CHECKER=1 EJUDGE_MAX_SCORE=7 ./ejudge in twoCases.ok invalid.ans > out 2> err || true
expectFileText "ejudge score, invalid answer file" out ''

# DMOJ: standard output holds the message line, without a line end, as
# standard error does, in every outcome and beside a report file.
for output in twoCases.ok twoCases.wrong twoCases.short twoCases.more missing.out; do
  ./dmoj in "$output" twoCases.ans > out 2> err || true
  expectFileText "dmoj standard output, $output" out "$(cat err)"
done
./dmoj in twoCases.ok invalid.ans > out 2> err || true
expectFileText "dmoj standard output, invalid answer file" out \
  'FAIL invalid correct file invalid.ans: case 2 holds a token that is not a pair'
./dmoj in twoCases.wrong twoCases.ans report > out 2> err || true
expectFileText "dmoj standard output with a report file" out \
  'wrong answer case 2 (2 incorrects): Incorrect output. 7-6 not in input.'
expectFileText "dmoj report file" report 'case 2 (2 incorrects): Incorrect output. 7-6 not in input.'
finish
