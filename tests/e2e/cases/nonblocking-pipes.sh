# The judged output and the report on non-blocking pipes, as a parent may
# leave them, with a slow writer and a slow reader at the other ends: a read
# that finds no bytes yet and a write that finds the pipe full wait, and the
# report arrives whole. The report, about 700 KB, is many times a pipe's
# capacity.
set -euo pipefail

lines=2000
repeat() { awk -v n="$1" -v text="$2" 'BEGIN { for (i = 0; i < n; i++) print text }'; }
while read -r name modes; do
  mkdir "$name"
  {
    echo "$lines"
    repeat "$lines" 1-2
  } > "$name/correct"
  {
    echo "$lines"
    repeat "$lines" '1-2 x x x x x x x x x x'
  } > "$name/output"
  {
    printf '\n-----------------------------\nTest Case 1\n'
    repeat $((lines * 10)) 'Incorrect output. x is not a pair.'
    echo "### WRONG ANSWER: $((lines * 10)) incorrects"
  } > "$name/expected"
  echo "$modes" > "$name/mode"
done << 'SUBCASES'
slow-writer nonblocking-stdin
slow-reader nonblocking-stdout
both nonblocking-stdin nonblocking-stdout
SUBCASES
