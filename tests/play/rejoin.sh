# A pilot's connection is cut in a deathmatch in which another stays. The pilot comes back with score and aircraft.
source "$plays/../support/online.sh"
start_server

pilot Ann --seed 1 <<'SCRIPT'
click CustomMatchOnline
click CreateTab
click NewPassword
type "swordfish"
click MapPicker/Next
click StartGame
wait aircraft 20
protect aircraft
signal created
hold for crashed
wait player Bob.DEATH_SCORE 1 300
signal counted
hold for back
wait player Bob.DEATH_SCORE 1 300
wait log "Player disconnected: Bob" 1 300
wait player humans.count 2 300
wait count Bob:kSNetworkPlayer 1 300
signal seen
SCRIPT

before_start='set setting Inventory.ItemId.item_midge 1
set setting hangar_slots 2
set setting Hangar.Ship.0 item_f14
set setting Hangar.Ship.1 item_midge' pilot Bob --seed 2 <<'SCRIPT'
hold for created
click CustomMatchOnline
wait room listed 1 300
click JoinPassword
type "swordfish"
click "RoomRow(Clone)"
wait aircraft 20
run 6
call Bob:FireableObjects.AddDamage 100000
signal crashed
hold for counted
click Midge 20
protect aircraft
wait aircraft
expect player me.DEATH_SCORE 1
remember room name room
remember player me.RESPAWNED_HELICOPTERS spawns
signal cut
hold for mended

wait scene MainMenu 300
wait aircraft 300
expect room name $room
expect player me.DEATH_SCORE 1
expect player me.RESPAWNED_HELICOPTERS $spawns+1
expect field Bob:VehShip._ship contains midge
signal back
hold for seen
SCRIPT

# A stopped process answers nothing, so to the server it is as good as a pulled cable.
await cut
kill -STOP "$Bob"
for _ in $(seq 600); do grep -q 'fell silent' server.log || sleep 0.1; done
kill -CONT "$Bob"
touch mended
finish
