#!/usr/bin/env bash
# Files past 2 GiB, made sparse, as judged outputs and correct files: each
# program judges them as it judges the same bytes followed by a few zero
# bytes. Where file offsets are 32 bits, such a file opens only as a large
# file, and one that fails to open would be taken for a missing output; the
# output whose count asks for every line is read to its end, past 2 GiB.
# usage: largeFiles.sh talvekCheck talvekValidator talvekTestlib talvekCms
source "$(dirname "$0")/common.sh"
check=$1 validator=$2 testlib=$3 cms=$4
cd "$work"

# The runs of one folder, each one's exit status, standard output, standard
# error and feedback files kept in results/.
judgeAll() {
  local folder=$1
  (
    cd "$folder"
    mkdir results feedback
    run() {
      local name=$1 status=0
      shift
      "$@" > "results/$name.out" 2> "results/$name.err" || status=$?
      echo "$status" > "results/$name.status"
    }
    run check "$check" answer < plain
    run testlib "$testlib" plain output answer
    run testlibCounted "$testlib" plain counted plain
    run cms "$cms" plain answer output
    run validator "$validator" plain answer feedback/ < output
    cp -r feedback results/
  )
}

for size in 4K 2049M; do
  mkdir "$size"
  printf '1\n1-2\n' > "$size/plain"
  printf '1\n1-2\n' > "$size/answer"
  printf '1\n1-2\n' > "$size/output"
  printf '2147483647\n1-2\n' > "$size/counted"
  truncate -s "$size" "$size/answer" "$size/output" "$size/counted"
  judgeAll "$size"
done
diff -r 4K/results 2049M/results || fail "the files past 2 GiB are judged otherwise than their short twins"
finish
