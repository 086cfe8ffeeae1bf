#!/usr/bin/env bash
# Runs the three adapters on one checker fixture folder (the layout of
# tests/e2e/cases) and checks that each gives the verdict of the expected
# report, and that the validator's judge message is that report.
# usage: fixtureAgreement.sh talvekValidator talvekTestlib talvekCms fixture
source "$(dirname "$0")/common.sh"
validator=$1 testlib=$2 cms=$3 fixture=$4
skipped=77

# Fixtures about the checker's own standard streams have no counterpart in
# the adapters, which write elsewhere.
[[ -f "$fixture/mode" ]] && exit $skipped
cp -R "$fixture"/. "$work"/
cd "$work"
[[ -f correct.sh ]] && bash correct.sh > correct
[[ -f output.sh ]] && bash output.sh > output
[[ -f expected.sh ]] && bash expected.sh > expected
answer=correct
if [[ -f args ]]; then
  answer=$(head -n 1 args)
  # A run without a correct file has no counterpart in the adapters.
  [[ -n "$answer" ]] || exit $skipped
fi
input=/dev/null
[[ -f output ]] && input=output
limit=()
[[ -f limit && -n ${TALVEK_NO_AS_LIMIT:-} ]] && exit $skipped
[[ -f limit ]] && limit=(prlimit --as=$(( $(< limit) * 1024 )) --)

if grep -q -x -E 'invalid correct file: .*|out of memory|cannot open correct file .*|cannot read correct file .*|cannot read judged output' expected; then
  verdict=judgeError
elif grep -q -x -E 'premature end of output|### WRONG ANSWER: [0-9]+ incorrects' expected; then
  verdict=wrong
elif grep -q '^usage: ' expected; then
  exit $skipped
else
  verdict=accepted
fi
case $verdict in
  accepted) wantValidator=42 wantTestlib=0 wantCms=0 ;;
  wrong) wantValidator=43 wantTestlib=1 wantCms=0 ;;
  judgeError) wantValidator=1 wantTestlib=3 wantCms=1 ;;
esac

mkdir feedback
status=0
"${limit[@]}" "$validator" in "$answer" feedback < "$input" 2> /dev/null || status=$?
expectEqual "validator exit ($verdict)" "$wantValidator" "$status"
if [[ -f feedback/judgemessage.txt ]]; then
  if (($(wc -c < expected) <= 48 * 1024)); then
    cmp -s expected feedback/judgemessage.txt || fail "judge message differs from the expected report"
  else
    kept=$(($(wc -l < feedback/judgemessage.txt) - 1))
    head -n "$kept" expected | cmp -s - <(head -n "$kept" feedback/judgemessage.txt) ||
      fail "judge message does not start with the expected report"
  fi
elif ! grep -q '^cannot open correct file ' expected; then
  fail "no judge message"
fi

status=0
"${limit[@]}" "$testlib" in "$input" "$answer" 2> /dev/null || status=$?
expectEqual "testlib exit ($verdict)" "$wantTestlib" "$status"

status=0
"${limit[@]}" "$cms" in "$answer" "$input" > out 2> /dev/null || status=$?
expectEqual "cms exit ($verdict)" "$wantCms" "$status"
case $verdict in
  accepted) expectFileText "cms outcome" out $'1.0\n' ;;
  wrong) expectFileText "cms outcome" out $'0.0\n' ;;
esac
finish
