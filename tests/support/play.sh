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

# start_server [OPTION...]: sets $server to its address and $server_pid. A later one takes the same address and data.
start_server() {
    : >server.log
    "$bin/vantorra-server" --listen "${server:-127.0.0.1:0}" --data-dir server "$@" >>server.log 2>&1 &
    server_pid=$!
    for _ in $(seq 600); do
        if grep -qE '127\.0\.0\.1:[1-9][0-9]*' server.log; then
            server=$(grep -oEm1 '127\.0\.0\.1:[1-9][0-9]*' server.log | head -n 1)
            return
        fi
        kill -0 "$server_pid" 2>/dev/null || break
        sleep 0.05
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
