#!/usr/bin/env bash
# The validator's feedback files: the judge message is the checker's report
# byte for byte (and a line for text after the last case), the team message one summary line, and the feedback folder
# is joined right however it is spelled. A judge error leaves its message
# in judgeerror.txt and names no judgement.
# usage: validatorFeedback.sh talvekCheck talvekValidator fixtures
source "$(dirname "$0")/common.sh"
check=$1 validator=$2 fixtures=$3
cd "$work"
cp "$fixtures"/* .

# output          team message
table="
twoCases.ok       accepted: 2 cases
twoCases.wrong    case 2: 2 incorrects
twoCases.short    case 2: premature end of output
twoCases.more     text after case 2, the last case
hostile.out       case 1: 1 incorrects
"
while read -r output team; do
  [[ -n "$output" ]] || continue
  rm -rf feedback && mkdir feedback
  "$validator" in twoCases.ans feedback < "$output" || true
  "$check" twoCases.ans < "$output" > report
  # The checker stops at the last case; the validator says what follows it.
  [[ $output == twoCases.more ]] && printf 'text after case 2, the last case: 42\n' >> report
  cmp -s report feedback/judgemessage.txt || fail "$output: judge message differs from the checker's report"
  expectFileText "$output team message" feedback/teammessage.txt "$team"$'\n'
done <<< "$table"

# The folder with and without a trailing slash, doubled slashes, a space,
# an absolute path; arguments after the folder are ignored.
for dir in "fb" "fb/" "fb//" "with space/" "$work/abs"; do
  rm -rf fb "with space" abs && mkdir -p "$dir"
  status=0
  "$validator" in twoCases.ans "$dir" case_sensitive space_change_sensitive < twoCases.wrong || status=$?
  expectEqual "exit with folder [$dir]" 43 "$status"
  expectFileText "team message in [$dir]" "${dir%/}/teammessage.txt" $'case 2: 2 incorrects\n'
  [[ -s "${dir%/}/judgemessage.txt" ]] || fail "no judge message in [$dir]"
done

# A folder that cannot be written: a judge error, not a verdict.
status=0
"$validator" in twoCases.ans no/such/folder < twoCases.ok 2> err || status=$?
expectEqual "exit with a missing feedback folder" 1 "$status"
grep -q 'cannot write feedback file no/such/folder/judgemessage.txt' err || fail "missing folder: message [$(cat err)]"

# An invalid answer file: the judge message shows where, the team gets
# nothing and no judgement is named, the judge gets a message on standard
# error and in judgeerror.txt.
rm -rf feedback && mkdir feedback
status=0
"$validator" in invalid.ans feedback < twoCases.ok 2> err || status=$?
expectEqual "exit with an invalid answer file" 1 "$status"
grep -q '^invalid correct file: 4-x is not a pair$' feedback/judgemessage.txt || fail "invalid answer: judge message lacks the bad token"
expectEqual "invalid answer: feedback files" "judgeerror.txt judgemessage.txt" "$(cd feedback && echo *)"
expectFileText "invalid answer file message" err \
  $'talvekValidator: invalid correct file invalid.ans: case 2 holds a token that is not a pair\n'
expectFileText "invalid answer judge error file" feedback/judgeerror.txt \
  $'invalid correct file invalid.ans: case 2 holds a token that is not a pair\n'

# An answer file that cannot be opened: nothing was judged, so there is no
# judge message, only the judge error.
rm -rf feedback && mkdir feedback
status=0
"$validator" in missing.ans feedback < twoCases.ok 2> err || status=$?
expectEqual "exit with a missing answer file" 1 "$status"
expectEqual "missing answer: feedback files" "judgeerror.txt" "$(cd feedback && echo *)"
expectFileText "missing answer judge error file" feedback/judgeerror.txt $'cannot open correct file missing.ans\n'
finish
