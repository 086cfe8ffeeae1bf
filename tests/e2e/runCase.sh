#!/usr/bin/env bash
# Runs the checker on one fixture folder and compares the exact bytes of its
# report. The folder holds:
#   correct     the correct file (or correct.sh, which prints it)
#   output      the judged output, fed on standard input (none: empty input)
#   expected    the exact report
#   args        optional: the arguments, one per line (default: correct)
#   limit       optional: an address-space limit in KiB for the run
# The run must exit 0 and print nothing on standard error.
set -euo pipefail

checker=$1
fixture=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp -R "$fixture"/. "$work"/
cd "$work"
if [[ -f correct.sh ]]; then
  bash correct.sh > correct
fi

args=(correct)
if [[ -f args ]]; then
  mapfile -t args < args
fi
input=/dev/null
[[ -f output ]] && input=output

# The program is invoked by its own name, as a harness on PATH would.
run=(bash -c 'exec -a talvekCheck "$0" "$@"' "$checker" "${args[@]}")
if [[ -f limit ]]; then
  run=(prlimit --as=$(( $(< limit) * 1024 )) -- "${run[@]}")
fi

status=0
"${run[@]}" < "$input" > actual 2> errors || status=$?

failed=0
if [[ $status -ne 0 ]]; then
  echo "exit status $status, expected 0"
  failed=1
fi
if [[ -s errors ]]; then
  echo "unexpected standard error:"
  cat errors
  failed=1
fi
if ! cmp -s expected actual; then
  echo "report differs from expected:"
  diff <(od -c expected) <(od -c actual) | head -40 || true
  failed=1
fi
exit $failed
