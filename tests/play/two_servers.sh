# Two servers share one database: two players who connect to the first, a lobby that hosts no rooms, meet in a room
# that the second hosts.
source "$plays/../support/online.sh"
database=$PWD/shared.sqlite
start_server --database "$database" --share-rooms 127.0.0.1 --lobby-only
lobby=$server

# The second has an address and a log of its own.
: >host.log
for _ in $(seq 10); do
    claim_ports
    host=127.0.0.1:$port
    "$bin/vantorra-server" --listen "$host" --no-web --database "$database" --share-rooms 127.0.0.1 --workers 1 \
        >>host.log 2>&1 &
    host_pid=$!
    until grep -q "Listening on $host" host.log || ! kill -0 "$host_pid" 2>/dev/null; do sleep 0.05; done
    if kill -0 "$host_pid" 2>/dev/null; then break; fi
done
trap 'kill "$host_pid" 2>/dev/null || true; stop_background_jobs' EXIT

pilot Ann --seed 1 <<'SCRIPT'
click Deathmatch
click OK
run 20
wait aircraft 20
expect player me.master true
protect aircraft
signal created
wait player humans.count 2 300
signal met
hold for checked
SCRIPT

pilot Bob --seed 2 <<'SCRIPT'
hold for created
wait room listed 1 300
click Deathmatch
click OK
wait aircraft 20
protect aircraft
wait player humans.count 2 300
signal joined
hold for checked
SCRIPT

await met
await joined
rooms() { sqlite3 "$database" "SELECT port FROM shared_rooms WHERE reserved = 0"; }
[ "$(rooms)" = "${host##*:}" ] || { echo "the rooms are at $(rooms), not at ${host##*:}" >&2; give_up; }
touch checked
finish
