# For play-throughs with several games on one server.

pilots=()

# pilot NAME [OPTION...] <<'EOF' ... EOF: starts a game in the background, with a seasoned profile of that name, and runs
# the script from the play screen on. Its output goes to NAME.out and its process id to $NAME.
pilot() {
    local name=$1
    shift
    {
        cat <<SCRIPT
set setting accepted_tos 1
set setting TrainingCompleted 99
set setting BattlesPVPLoaded 3
set setting LastRewardTime "2999-01-01"
set setting Currency.EXPIRIENCE 1000
set setting Player.Name $name
${before_start:-}
click Guest 60
wait scene Zizeri 120
run 1
click PlayButton
SCRIPT
        cat
    } >"$name.play"
    "$bin/vantorra-drive" --data-dir "$name" --server "$server" --speed 6 "$@" "$name.play" >"$name.out" 2>&1 &
    pilots+=($!)
    printf -v "$name" %s $!
}

# A game that is holding for a signal does not look at a polite request to quit.
give_up() {
    tail ./*.out >&2
    kill -KILL "${pilots[@]}" 2>/dev/null || true
    return 1
}

any_pilot_runs() {
    for process in "${pilots[@]}"; do
        if kill -0 "$process" 2>/dev/null; then return; fi
    done
    return 1
}

# await FILE: waits for a script's `signal FILE`.
await() {
    until [ -e "$1" ]; do
        if grep -qs '^failed' ./*.out || ! any_pilot_runs; then give_up; fi
        sleep 0.05
    done
}

# finish [PROCESS...]: waits for the games, by default all, and fails as soon as one does.
finish() {
    [ $# != 0 ] || set -- "${pilots[@]}"
    for process in "$@"; do
        while kill -0 "$process" 2>/dev/null && ! grep -qs '^failed' ./*.out; do sleep 0.1; done
        if grep -qs '^failed' ./*.out || ! wait "$process"; then give_up; fi
    done
}

# agree SUBJECT NAME NAME: both scripts have shown the same for it.
agree() {
    grep -q "^$1 = " "$2.out"
    diff <(grep "^$1 = " "$2.out") <(grep "^$1 = " "$3.out")
}
