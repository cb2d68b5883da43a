# A new pilot's own game: on a map that the pilot's level has not opened, the notice gives the level and the start
# does nothing; an open map starts either round, the deathmatch too.
start_server

drive pilot --render --seed 1 --server "$server" <<'EOF'
include menu/pilot.inc
set setting Currency.EXPIRIENCE 0
include menu/enter.inc
click PlayButton
expect text "Opens at level 3"
click CustomMatchOnline
click CreateTab
wait text "This map opens at level"
expect text "Volcano"
click StartGame
run 1
expect field MainMenuUiLoadingBoxBehaviour.IsLoading false
expect text "This map opens at level"
screenshot locked.png

click MapPicker/Next
expect text "Islands"
wait hidden MapLocked
expect text "Deathmatch"
click StartGame
wait aircraft 20
expect room prop 1
EOF
