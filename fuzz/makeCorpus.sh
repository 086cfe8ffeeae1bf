#!/usr/bin/env bash
# Rebuilds the fixture seeds of the fuzz corpus: for every end-to-end fixture
# with a correct file, fuzz/corpus/e2e-NAME holds the correct file, the
# marker line "====" and the judged output. Seeds over 64 KiB are left out
# (the fuzzer's inputs stay small), and so are correct files that hold the
# marker. Other seeds in the corpus are left alone.
set -euo pipefail
cd "$(dirname "$0")/.."

source tests/fixtureSetup.sh
corpus=fuzz/corpus
mkdir -p "$corpus"
rm -f "$corpus"/e2e-*
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for fixture in tests/e2e/cases/*/; do
  name=$(basename "$fixture")
  rm -rf "${work:?}"/*
  setUpFixture "$fixture" "$work"
  [[ -f $work/correct ]] || continue
  grep -q '^====$' "$work/correct" && continue
  seed=$work/seed
  { cat "$work/correct"; printf '====\n'; [[ -f $work/output ]] && cat "$work/output"; } > "$seed"
  (( $(stat -c %s "$seed") <= 65536 )) || continue
  cp "$seed" "$corpus/e2e-$name"
done
