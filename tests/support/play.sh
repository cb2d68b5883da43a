#!/usr/bin/env bash
# Runs one play-through: play.sh BUILD_FOLDER SCRIPT
#
# It runs in BUILD_FOLDER/play/NAME, which is emptied first and keeps the screenshots, logs and profiles afterwards.
# A .play script is handed to vantorra-drive with the options of its "# options: ..." line. A .sh script is run here,
# and fails at its first failing command; it has the functions below, and $plays is the folder of the scripts.
#
# With PLAY_TLS=1 the servers that it starts serve the web back end over HTTPS, $server starts with "https://", and the
# games trust the certificate through SSL_CERT_FILE. It runs in BUILD_FOLDER/play/NAME.tls then.
set -euo pipefail

bin=$(realpath "$1")/bin
script=$(realpath "$2")
plays=$(dirname "$script")
tls=
[ "${PLAY_TLS:-}" != 1 ] || tls=1
folder=$(realpath "$1")/play/$(basename "${script%.*}")${tls:+.tls}
rm -rf "$folder" && mkdir -p "$folder" && cd "$folder"

# Nothing of the user's own is read, written or opened.
export HOME=$folder/home XDG_DATA_HOME=$folder/home/data XDG_CONFIG_HOME=$folder/home/config LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES SSL_CERT_FILE

# A certificate of the run's own for 127.0.0.1, which its games trust and no other program does.
tls_options=()
if [ -n "$tls" ]; then
    openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 2 -subj /CN=127.0.0.1 \
        -addext subjectAltName=IP:127.0.0.1 -keyout "$folder/tls-key.pem" -out "$folder/tls-cert.pem" 2>openssl.log
    tls_options=(--tls-cert "$folder/tls-cert.pem" --tls-key "$folder/tls-key.pem")
    export SSL_CERT_FILE=$folder/tls-cert.pem
fi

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

# listen_on HOST:PORT [OPTION...]: sets $server to what the games are given (with "https://" under PLAY_TLS),
# $server_address to HOST:PORT and $server_pid. Fails when the server ends without having listened.
listen_on() {
    : >server.log
    "$bin/vantorra-server" --listen "$1" --data-dir server "${tls_options[@]}" "${@:2}" >>server.log 2>&1 &
    server_pid=$!
    until grep -q 'Listening on' server.log; do
        kill -0 "$server_pid" 2>/dev/null || return 1
        sleep 0.05
    done
    server_address=$1
    server=${tls:+https://}$1
}

# claim_ports: sets $port to the first of 64 ports that no other play-through holds until this one ends: room for a
# server's web back end, time service and room workers. They lie below the ports that the system hands out, so that no
# other test's socket lands on them while a server is down, and another play-through's server cannot start there.
port_locks=$(realpath "$1")/play/ports
claim_ports() {
    mkdir -p "$port_locks"
    local lock
    for _ in $(seq 100); do
        port=$((10000 + SRANDOM % 300 * 64))
        # The lock goes with the last process that holds the file open: this one, or a server or game it started.
        exec {lock}>"$port_locks/$port"
        if flock -n "$lock"; then return; fi
        exec {lock}>&-
    done
    echo "every block of ports is held by another play-through" >&2
    return 1
}

# start_server [OPTION...]: as listen_on. A later one takes the same address and data.
start_server() {
    local address
    for _ in $(seq 10); do
        if [ -z "${server_address:-}" ]; then
            claim_ports
            address=127.0.0.1:$port
        else
            address=$server_address
        fi
        if listen_on "$address" "$@"; then return; fi
    done
    cat server.log >&2
    return 1
}

# ask_server PATH: the web back end's whole answer to GET PATH, over TLS under PLAY_TLS.
ask_server() {
    local request="GET $1 HTTP/1.0\r\nHost: $server_address\r\n\r\n"
    if [ -n "$tls" ]; then
        printf %b "$request" |
            openssl s_client -quiet -verify_return_error -CAfile "$SSL_CERT_FILE" -connect "$server_address" 2>/dev/null
    else
        exec 3<>"/dev/tcp/${server_address/://}"
        printf %b "$request" >&3
        cat <&3
        exec 3<&-
    fi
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
