#!/usr/bin/env bash
# talvekTestlib called the ways testlib judges call a checker: --testset and
# --group anywhere on the command line, an output from a FIFO that splits
# its byte order mark over reads, and the -appes XML result, parsed as XML.
# usage: testlibConvention.sh talvekTestlib fixtures
source "$(dirname "$0")/common.sh"
testlib=$1 fixtures=$2
cd "$work"
cp "$fixtures"/* .
command -v python3 > /dev/null || { echo "python3 is needed to parse the XML results"; exit 1; }

wrongMessage='wrong answer case 2 (2 incorrects): Incorrect output. 7-6 not in input.'
# The options around in, twoCases.wrong and twoCases.ans; EMPTY stands for
# an empty argument. A run that fails must say why on standard error and
# leave no file behind, as a value taken for a report file would.
# status  arguments
table="
1         --testset tests --group 1 in twoCases.wrong twoCases.ans
1         in --testset tests twoCases.wrong --group 1 twoCases.ans
1         in twoCases.wrong twoCases.ans --group 1 --testset tests
1         --group EMPTY in twoCases.wrong twoCases.ans
1         --testset --group in twoCases.wrong twoCases.ans
3         in twoCases.wrong twoCases.ans --group
3         in twoCases.wrong twoCases.ans --testset
3         --testset EMPTY in twoCases.wrong twoCases.ans
3         --group 1 in twoCases.wrong
3         in twoCases.wrong twoCases.ans report -appes extra
3         in twoCases.wrong twoCases.ans report -xml
"
while read -r want words; do
  [[ -n "$want" ]] || continue
  read -r -a args <<< "$words"
  args=("${args[@]/#EMPTY/}")
  mkdir run && cd run
  status=0
  "$testlib" "${args[@]/#twoCases/../twoCases}" 2> ../err || status=$?
  cd ..
  expectEqual "exit of [$words]" "$want" "$status"
  if ((want == 1)); then
    expectFileText "message of [$words]" err "$wrongMessage"$'\n'
  else
    grep -q -x 'FAIL .*usage: talvekTestlib .*' err || fail "[$words]: message [$(cat err)]"
    [[ -z $(ls run) ]] || fail "[$words] left files behind: $(ls run)"
  fi
  rm -rf run
done <<< "$table"

# The output through a FIFO whose writer sends its first bytes in writes of
# the given sizes, pausing after each, so that the reads split the byte
# order mark there: it is skipped however it is split, and a part of one is
# read as it stands.
# writeInPieces FILE SIZE...
writeInPieces() {
  local file=$1 at=0 size
  shift
  for size in "$@"; do
    tail -c +$((at + 1)) "$file" | head -c "$size"
    at=$((at + size))
    sleep 0.2
  done
  tail -c +$((at + 1)) "$file"
}
# output           writes  status  message
table='
twoCases.bom       1,2     0       ok 2 cases
twoCases.bom       2,1     0       ok 2 cases
twoCases.bom       1,1,1   0       ok 2 cases
twoCases.halfBom   1,1     2       wrong output format Unexpected end of file - case 1 expected
'
while read -r output writes want message; do
  [[ -n "$output" ]] || continue
  IFS=, read -r -a sizes <<< "$writes"
  rm -f fifo
  mkfifo fifo
  writeInPieces "$output" "${sizes[@]}" > fifo &
  status=0
  "$testlib" in fifo twoCases.ans 2> err || status=$?
  wait
  expectEqual "exit, $output in writes of $writes" "$want" "$status"
  expectFileText "message, $output in writes of $writes" err "$message"$'\n'
done <<< "$table"

# prints the root element's name, its outcome and its text, one per line.
parseResult() {
  python3 -c '
import sys, xml.dom.minidom
root = xml.dom.minidom.parse(sys.argv[1]).documentElement
print(root.tagName)
print(root.getAttribute("outcome"))
print("".join(node.data for node in root.childNodes))' "$1"
}

# answer        output          status  outcome             text
table='
twoCases.ans    twoCases.ok     0       accepted            2 cases
twoCases.ans    twoCases.wrong  1       wrong-answer        case 2 (2 incorrects): Incorrect output. 7-6 not in input.
twoCases.ans    twoCases.short  2       presentation-error  Unexpected end of file - case 2 expected
twoCases.ans    twoCases.more   2       presentation-error  Extra information in the output file
twoCases.ans    a<b>&"c         2       presentation-error  Output file not found: "a<b>&"c"
invalid.ans     twoCases.ok     3       fail                invalid correct file invalid.ans: case 2 holds a token that is not a pair
'
declaration='<?xml version="1.0" encoding="windows-1251"?><result outcome = "'
for flag in -appes -APPES; do
  while read -r answer output want outcome text; do
    [[ -n "$answer" ]] || continue
    row="$flag, $answer against $output"
    rm -f report
    status=0
    "$testlib" in "$output" "$answer" report "$flag" 2> err || status=$?
    expectEqual "exit, $row" "$want" "$status"
    expectFileText "standard error, $row" err $'\nSee file to check exit message\n'
    [[ $(head -c ${#declaration} report) == "$declaration" ]] || fail "$row: report starts [$(head -c 80 report)]"
    tail -c 10 report | cmp -s - <(printf '</result>\n') || fail "$row: report ends [$(tail -c 20 report)]"
    expectEqual "parsed result, $row" "$(printf 'result\n%s\n%s' "$outcome" "$text")" "$(parseResult report)"
  done <<< "$table"
done
finish
