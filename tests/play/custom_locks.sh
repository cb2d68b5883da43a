# A new pilot's own game: the start stays greyed out on a map or a round that the pilot's level has not opened.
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
expect field StartGame:Button.interactable false

# Islands is open to all, but the deathmatch waits for the same level as on the play screen.
click MapPicker/Next
expect text "Islands"
wait text "Deathmatch opens at level"
expect text "3"
expect field StartGame:Button.interactable false
screenshot deathmatch_locked.png
click ModePicker/Next
wait hidden MapLocked
expect field StartGame:Button.interactable true
screenshot open.png
EOF
