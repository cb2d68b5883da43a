# The tournament edition as it is built: a first launch skips the training flight, and a battle offers spectating.
"$bin/vantorra-drive-tournament" --data-dir pilot - <<'SCRIPT'
set setting accepted_tos 1
set setting BattlesPVPLoaded 3
set setting LastRewardTime "2999-01-01"
click Guest 60
wait scene Zizeri 120
run 1
key F7 press
wait aircraft 20
protect aircraft
wait player bots.count 1 60
run 1
key Tab press
click Spectate
wait player me.observer true
SCRIPT
