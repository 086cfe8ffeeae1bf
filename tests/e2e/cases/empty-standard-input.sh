# A standard input that holds nothing, as /dev/null and as an empty regular
# file, which a reader may treat apart: the output has no count for case 1.
set -euo pipefail

for name in dev-null empty-file; do
  mkdir "$name"
  printf '1\n1-2\n' > "$name/correct"
  printf '\n-----------------------------\nTest Case 1\npremature end of output\n' > "$name/expected"
done
# With no output file the run's standard input is /dev/null.
: > empty-file/output
