# Shared by the adapter test scripts: a scratch folder and failure counting.
set -euo pipefail

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# expectEqual WHAT EXPECTED ACTUAL
expectEqual() {
  [[ "$2" == "$3" ]] || fail "$1: expected [$2], got [$3]"
}

# expectFileText WHAT FILE TEXT: the file holds exactly TEXT.
expectFileText() {
  if [[ ! -f "$2" ]]; then
    fail "$1: $2 is missing"
  elif ! cmp -s "$2" <(printf '%s' "$3"); then
    fail "$1: $2 holds [$(head -c 300 "$2")], expected [$3]"
  fi
}

# Only printable ASCII and line ends: valid UTF-8 with no control characters.
expectPrintable() {
  if LC_ALL=C grep -q -P '[^\x20-\x7E\n]' "$2"; then
    fail "$1: $2 holds bytes other than printable ASCII and line ends"
  fi
}

finish() {
  if ((failures)); then
    echo "$failures check(s) failed"
    exit 1
  fi
}
