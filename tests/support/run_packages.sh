#!/usr/bin/env bash
# Shows what ./run says to a user who cannot install the missing packages: one block for root, said before anything
# is said to be installing, with the count's grammar right, and then the command to run again. The user, dpkg and sudo
# are made up in front of PATH.
# run_packages.sh SOURCE_FOLDER
set -euo pipefail
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cp "$1/run" "$tree/run"
mkdir "$tree/stubs"

# stub NAME BODY: a command of the made-up machine.
stub() {
    printf '#!/usr/bin/env bash\n%s\n' "$2" >"$tree/stubs/$1"
    chmod +x "$tree/stubs/$1"
}
stub id 'if [ "${1:-}" = -u ]; then echo 1000; else echo ann; fi'
stub dpkg-query 'echo not-installed'

fail() {
    echo "FAILED: $1; ./run said:" >&2
    cat "$tree/said" >&2
    exit 1
}

# said_by PACKAGE...: ./run packages with those packages missing; what it said is in $tree/said.
said_by() {
    printf '%s\n' '# Tools' "$@" >"$tree/packages.txt"
    if PATH=$tree/stubs:$PATH bash "$tree/run" packages >"$tree/said" 2>&1; then fail "it did not stop"; fi
}

# said_line TEXT: one line of what it said is TEXT.
said_line() { grep -qxF -- "$1" "$tree/said" || fail "no line \"$1\""; }

# A refused sudo: its refusal and the block, and no word of installing.
stub sudo 'if [ "${1:-}" = -v ]; then echo "Sorry, user ann may not run sudo on host."; fi; exit 1'
said_by cmake
said_line 'packages: 1 is missing, and installing takes sudo.'
said_line 'Sorry, user ann may not run sudo on host.'
said_line 'packages: sudo refused. As root, run:'
! grep -q "^packages: installing" "$tree/said" || fail "it said it was installing"
grep -qE '^apt-get update && .*apt-get install .* cmake( |$)' "$tree/said" || fail "no block for root"
[ "$(tail -n 1 "$tree/said")" = 'Then run the same command again: ./run packages' ] || fail "not told to run it again"

said_by cmake ninja-build
said_line 'packages: 2 are missing, and installing takes sudo.'

# The command to run again is the one given, each word as the shell takes it.
if PATH=$tree/stubs:$PATH bash "$tree/run" packages "a b" >"$tree/said" 2>&1; then fail "it did not stop"; fi
[ "$(tail -n 1 "$tree/said")" = 'Then run the same command again: ./run packages a\ b' ] || fail "not told the command"

# No sudo at all, where the machine has none to hide.
rm "$tree/stubs/sudo"
if ! command -v sudo >/dev/null; then
    said_by cmake
    said_line 'packages: 1 is missing, and there is no sudo to install with. As root, run:'
    grep -q 'apt-get install .* cmake' "$tree/said" || fail "no block for root"
    [ "$(tail -n 1 "$tree/said")" = 'Then run the same command again: ./run packages' ] || fail "not told to run it again"
fi
echo "run_packages: passed"
