#!/usr/bin/env bash
# Builds the task's doc/hskzad.pdf from doc/hskzad.tex with pdflatex, with
# the dates left out so that a rebuild with the same TeX gives the same
# bytes.
#   examples/oioioi/buildStatement.sh
set -euo pipefail
task=$(realpath "$(dirname "$0")/hsk")
command -v pdflatex > /dev/null || { echo "buildStatement.sh: pdflatex is needed (Debian package texlive-latex-base)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
SOURCE_DATE_EPOCH=0 FORCE_SOURCE_DATE=1 pdflatex -interaction=nonstopmode -halt-on-error \
  -output-directory "$work" "$task/doc/hskzad.tex" > "$work/log.txt" ||
  { cat "$work/log.txt" >&2; exit 1; }
cp "$work/hskzad.pdf" "$task/doc/hskzad.pdf"
