#!/usr/bin/env bash
# Writes the long-line seeds of the fuzz corpus. libFuzzer grows an input's
# length slowly, so without them no fuzz input comes near the 131,071-byte
# line limit. Each seed holds one case on either side whose single line is
#   long-line-under  131,070 bytes: with its line feed, one read
#   long-line-at     131,071 bytes: fills the line; the line feed comes next
#   long-line-past   131,072 bytes: split inside its last token
# made of the token 12-34 (34-12 in the output), the first two tokens set
# apart by as many blanks as make up the length: blanks before the first
# would be swallowed with the count.
set -euo pipefail
cd "$(dirname "$0")/.."

# longLine BYTES TOKEN: a line of BYTES bytes that begins and ends with TOKEN.
longLine() {
  awk -v bytes="$1" -v token="$2" 'BEGIN {
    step = length(token) + 1
    count = int((bytes + 1) / step)
    line = token sprintf("%" (1 + bytes - (count * step - 1)) "s", "")
    for (i = 2; i <= count; ++i) line = line token (i < count ? " " : "")
    print line
  }'
}

for entry in under:131070 at:131071 past:131072; do
  name=${entry%%:*}
  bytes=${entry#*:}
  {
    printf '1\n'
    longLine "$bytes" 12-34
    printf '====\n1\n'
    longLine "$bytes" 34-12
  } > "fuzz/corpus/long-line-$name"
done
