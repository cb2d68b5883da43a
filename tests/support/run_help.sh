#!/usr/bin/env bash
# Shows that `./run help` names every benchmark that the benchmark program knows, and no other.
# run_help.sh SOURCE_FOLDER BENCHMARK_PROGRAM
set -euo pipefail
# The program lists its benchmarks, one a line, when it is given none.
known=$("$2" 2>&1 | sed -n 's/^  //p' | sort) || true
# What the usage says after `./run bench NAME`, up to the next command, one name a line.
told=$(bash "$1/run" help | sed -n '/^\.\/run bench /,/^\.\/run [a-z]* \[/p' | sed '$d' |
    sed -e 's/^\.\/run bench NAME *measure//' | tr '\n' ' ' | sed -e 's/,/ /g' -e 's/ or / /g' | tr -s ' ' '\n' |
    sed '/^$/d' | sort)
if [ -z "$known" ] || [ "$known" != "$told" ]; then
    echo "FAILED: the benchmarks that ./run help names differ from those of $2:" >&2
    diff <(echo "$known") <(echo "$told") >&2 || true
    exit 1
fi
echo "run_help: passed, $(echo "$known" | wc -l) benchmarks"
