#!/usr/bin/env bash
# A report of five million findings: the judge message stays within 48 KiB,
# keeps whole lines of the report and counts the rest, and no adapter's
# messages grow with the report.
# usage: hugeReport.sh talvekCheck talvekValidator talvekTestlib talvekCms
source "$(dirname "$0")/common.sh"
check=$1 validator=$2 testlib=$3 cms=$4
cd "$work"

printf '1\n1-2\n' > answer
# 100 lines of 50,000 tokens that are not pairs: one finding each.
awk 'BEGIN { line = "x"; for (i = 1; i < 50000; i++) line = line " x"
             print 100; for (i = 0; i < 100; i++) print line }' > output

mkdir feedback
status=0
"$validator" in answer feedback/ < output 2> err || status=$?
expectEqual "validator exit" 43 "$status"
[[ -s err ]] && fail "validator wrote to standard error: $(head -c 300 err)"
message=feedback/judgemessage.txt
size=$(wc -c < "$message")
((size <= 48 * 1024)) || fail "judge message is $size bytes"

"$check" answer < output > report
reportLines=$(wc -l < report)
((reportLines > 5000000)) || fail "the report has only $reportLines lines"
closing=$(tail -n 1 "$message")
if [[ $closing =~ ^\.\.\.\ ([0-9]+)\ further\ report\ lines\ left\ out$ ]]; then
  keptLines=$(($(wc -l < "$message") - 1))
  expectEqual "kept and left-out lines" "$reportLines" $((keptLines + BASH_REMATCH[1]))
  head -n "$keptLines" "$message" | cmp -s - <(head -n "$keptLines" report) ||
    fail "the kept lines are not the start of the report"
else
  fail "judge message ends with [$closing]"
fi
expectFileText "team message" feedback/teammessage.txt $'case 1: 5000002 incorrects\n'

status=0
"$testlib" in output answer > out 2> err || status=$?
expectEqual "testlib exit" 1 "$status"
expectFileText "testlib message" err $'wrong answer case 1 (5000002 incorrects): Incorrect output. 1 != 100\n'
(($(wc -c < err) <= 32000)) || fail "testlib message is $(wc -c < err) bytes"

"$cms" in answer output > out 2> err
expectFileText "cms outcome" out $'0.0\n'
expectFileText "cms message" err $'translate:wrong\nADMIN_MESSAGE: case 1: 5000002 incorrects\n'
finish
