# A player makes a room by a quick search and is lost in the battle. The room goes with it once the server drops the
# silent player: the two who come next find no room, and meet by quick search in the room that the first of them
# makes. The lost player was alone on the server, as a room's only player may be alone on a worker of its own.
source "$plays/../support/online.sh"
start_server --workers 2

pilot Cid --seed 3 <<'SCRIPT'
click Deathmatch
click OK
run 20
wait aircraft 20
expect player me.master true
signal flying
hold for never
SCRIPT

await flying
kill -KILL "$Cid"
# The server drops a peer after 8 s of silence.
sleep 10

pilot Ann --seed 1 <<'SCRIPT'
run 3
expect room listed 0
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
expect player Ann.master true
signal joined
hold for checked
SCRIPT

await met
await joined
touch checked
finish "$Ann" "$Bob"
