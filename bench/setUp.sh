# Shared by the benchmark scripts: builds the checker and the benchmark tools
# in Release into the folder given as the script's first argument (default
# build-bench/), and makes a scratch folder that is removed on exit. Sets
# root, build and work. Source it from the script.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build-bench}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTALVEK_TESTS=OFF -DTALVEK_BENCH=ON >/dev/null
cmake --build "$build" -j4 >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
