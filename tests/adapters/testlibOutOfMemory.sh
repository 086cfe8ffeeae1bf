#!/usr/bin/env bash
# talvekTestlib with a report file under address-space limits rising from
# where the program cannot start to where it judges the output: every run
# that ends by itself writes this run's report file, an ending for want of
# memory included, and never leaves an older one in place.
# usage: testlibOutOfMemory.sh talvekTestlib fixtures
source "$(dirname "$0")/common.sh"
testlib=$1 fixtures=$2
[[ -n ${TALVEK_NO_AS_LIMIT:-} ]] && exit 77
cd "$work"
cp "$fixtures"/twoCases.ans "$fixtures"/twoCases.wrong .

older='<?xml version="1.0" encoding="windows-1251"?><result outcome = "accepted">an older result</result>'
seeFile=$'\nSee file to check exit message\n'
for flag in "" -appes; do
  # The failure's message, alone or as testlib's XML result: a pattern.
  opening='' closing=''
  if [[ -n $flag ]]; then
    opening='<\?xml version="1\.0" encoding="windows-1251"\?><result outcome = "fail">'
    closing=$'</result>\n'
  fi
  outOfMemory=0
  judged=0
  for ((limit = 1024; limit <= 65536 && !judged; limit += 8)); do
    printf '%s\n' "$older" > report
    status=0
    # The subshell keeps the shell's word on a crashed start out of the log.
    (prlimit --as=$((limit * 1024)) -- "$testlib" in twoCases.wrong twoCases.ans report $flag 2> err; exit $?) 2> /dev/null ||
      status=$?
    # A program that cannot start dies before its main, or is not run.
    ((status <= 3)) || continue
    row="limit $limit KiB ${flag:-plain}"
    if ((status == 1)); then
      judged=1
    elif ((status == 3)) && [[ $(cat report; echo .) =~ ^$opening'out of memory'( [^<>]*)?$closing\.$ ]]; then
      outOfMemory=$((outOfMemory + 1))
    else
      fail "$row: exit $status, report [$(head -c 200 report)], standard error [$(head -c 200 err)]"
    fi
    grep -q 'an older result' report && fail "$row: the older report file was left in place"
    expectFileText "$row: standard error" err "$seeFile"
  done
  ((judged)) || fail "${flag:-plain}: no limit up to 64 MiB let the output be judged"
  ((outOfMemory)) || fail "${flag:-plain}: no limit ended for want of memory"
done
finish
