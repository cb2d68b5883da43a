#!/usr/bin/env bash
# Runs one play-through: play.sh BUILD_FOLDER SCRIPT
#
# It runs in BUILD_FOLDER/play/NAME, which is emptied first and keeps the screenshots, logs and profiles afterwards.
# A .play script is handed to vantorra-drive with the options of its "# options: ..." line. A .sh script is run here,
# and fails at its first failing command; it has the functions below, and $plays is the folder of the scripts.
set -euo pipefail

bin=$(realpath "$1")/bin
script=$(realpath "$2")
plays=$(dirname "$script")
folder=$(realpath "$1")/play/$(basename "${script%.*}")
rm -rf "$folder" && mkdir -p "$folder" && cd "$folder"

# Nothing of the user's own is read, written or opened.
export HOME=$folder/home XDG_DATA_HOME=$folder/home/data XDG_CONFIG_HOME=$folder/home/config LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES

stop_background_jobs() {
    local running
    running=$(jobs -p)
    [ -z "$running" ] || kill $running 2>/dev/null || true
    wait 2>/dev/null || true
}
trap stop_background_jobs EXIT

# drive PROFILE [OPTION...] <<'EOF' ... EOF: one run of the game on the data folder PROFILE. `include` starts at $plays.
drive() {
    local profile=$1
    shift
    sed "s|^include \([^/]\)|include $plays/\1|" | "$bin/vantorra-drive" --data-dir "$profile" "$@" -
}

# listen_on ADDRESS [OPTION...]: fails when the server ends without having listened.
listen_on() {
    : >server.log
    "$bin/vantorra-server" --listen "$1" --data-dir server "${@:2}" >>server.log 2>&1 &
    server_pid=$!
    until grep -q 'Listening on' server.log; do
        kill -0 "$server_pid" 2>/dev/null || return 1
        sleep 0.05
    done
    server=$1
}

# start_server [OPTION...]: sets $server to its address and $server_pid. A later one takes the same address and data.
# The port lies below those that the system hands out, so that no other test's socket lands on it while it is down.
start_server() {
    for _ in $(seq 10); do
        if listen_on "${server:-127.0.0.1:$((10000 + SRANDOM % 10000 * 2))}" "$@"; then return; fi
    done
    cat server.log >&2
    return 1
}

# stop_server [SIGNAL]
stop_server() {
    kill "-${1:-TERM}" "$server_pid"
    wait "$server_pid" 2>/dev/null || true
}

case $script in
    *.play) "$bin/vantorra-drive" --data-dir profile $(sed -n 's/^# options://p' "$script") "$script" ;;
    *) source "$script" ;;
esac
