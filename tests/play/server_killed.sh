# The server is killed and started again under a player in the menu. Saves go on, none that it confirmed is lost, and
# the next battle starts at the first try.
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
# The player idles in the menu, where the game finds out by itself that the server has forgotten it and connects
# again, so the first start of a battle gets in.
wait signal idled
run 2
click HangarButton
click PlayButton
click Survival
wait aircraft 240
expect log "PlaySurvival()" 1
SCRIPT
"$bin/vantorra-drive" --data-dir first --server "$server" first.play >first.out 2>&1 &
pilots+=($!)

await in_menu
stop_server KILL
start_server
touch restarted

await confirmed
losses=$(grep -c "Disconnected from the server" first/vantorra.log || true)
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
# The new server tells the game at its next packet. Without that, only 8 s of silence would.
for _ in $(seq 100); do
    [ "$(grep -c "Disconnected from the server" first/vantorra.log)" -le "$losses" ] || break
    sleep 0.05
done
touch idled
finish
