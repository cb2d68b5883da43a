# The server is killed and started again under a player in the menu. Saves go on, and none that it confirmed is lost.
# server_restarts.sh does the same in a search and in a battle.
source "$plays/../support/online.sh"
start_server

cat >first.play <<SCRIPT
include $plays/menu/rich.inc
click "Sign in"
wait scene Zizeri 60
run 4
call ShipSpecialManager.CloseWindow
call ShipPackManager.CloseWindow
click HangarButton
signal in_menu
hold for restarted
run 30
remember log "ActionGameSaveResult: OK" saves
click MissilesButton
click missile_2
click BuyForGems
click OK
wait log "ActionGameSaveResult: OK" > \$saves
run 2
signal confirmed
hold for restarted_again
click HangarButton
click PlayButton
click Survival
# The old connection is found dead only now, which leads back to the hangar. The second try works.
wait log "Disconnected from the server" >= 1 600
run 20
click PlayButton
click Survival
wait aircraft 240
SCRIPT
"$bin/vantorra-drive" --data-dir first --server "$server" first.play >first.out 2>&1 &
pilots+=($!)

await in_menu
stop_server KILL
start_server
touch restarted

await confirmed
stop_server KILL
start_server

mkdir second && cp first/account-token second/
drive second --server "$server" <<'SCRIPT'
set setting accepted_tos 1
click "Sign in"
wait scene Zizeri 60
expect setting Inventory.ItemId.m101dbx 1
expect setting Currency.HARD 19975
SCRIPT
touch restarted_again
finish
