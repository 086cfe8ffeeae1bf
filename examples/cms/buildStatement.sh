#!/usr/bin/env bash
# Builds the task's statement/statement.pdf from statement/statement.tex
# with pdflatex, with the dates left out so that a rebuild with the same
# TeX gives the same bytes. For the shipped task it also writes the copy
# that the Polygon package of the same problem holds, where CMS's Polygon
# importer looks for a statement.
#   examples/cms/buildStatement.sh [TASK_FOLDER]   (default: roundTable here)
set -euo pipefail
task=$(realpath "${1:-$(dirname "$0")/roundTable}")
command -v pdflatex > /dev/null || { echo "buildStatement.sh: pdflatex is needed (Debian package texlive-latex-base)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
SOURCE_DATE_EPOCH=0 FORCE_SOURCE_DATE=1 pdflatex -interaction=nonstopmode -halt-on-error \
  -output-directory "$work" "$task/statement/statement.tex" > "$work/log.txt" ||
  { cat "$work/log.txt" >&2; exit 1; }
cp "$work/statement.pdf" "$task/statement/statement.pdf"
if [[ $task == "$(realpath "$(dirname "$0")/roundTable")" ]]; then
  cp "$work/statement.pdf" "$(dirname "$0")/../polygon/statements/.pdf/english/problem.pdf"
fi
