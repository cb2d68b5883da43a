# Garbage in the profile does not stop the game from starting, nor from being played for a while.
# Each kind of garbage goes under all keys at once. With TRIAL_EVERY_KEY=1 it also goes under each key alone.

drive sound --seed 1 <<'SCRIPT'
include menu/rich.inc
monkey 200 1
SCRIPT

spoiled() {
    rm -rf spoiled && cp -r sound spoiled
    drive spoiled --seed 1 >>spoiled.out <<SCRIPT || { echo "with $2 under $1" >&2 && return 1; }
spoil setting "$1" $2
monkey $3 2
SCRIPT
}

for garbage in $(drive sound <<<'list garbage'); do
    spoiled '*' "$garbage" 20
    [ -n "${TRIAL_EVERY_KEY:-}" ] || continue
    for key in $(drive sound <<<'list settings' | grep -oE '^[A-Za-z][^ ]* = ' | cut -d' ' -f1); do
        spoiled "$key" "$garbage" 1
    done
done
