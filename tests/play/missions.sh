# Each of the eight types of mission is won by flying it, and an interception and a fight are lost.

# mission NAME CHAPTER_1_FLAGS CHAPTER_2_FLAGS <<'EOF' ...: starts the first open mission, flies the given lines.
mission() {
    drive "$1" --render <<EOF
set setting chapter_chapters/normal_1 $2
set setting chapter_chapters/normal_2 $3
set setting Inventory.ItemId.item_midge 1
include menu/play_screen.inc
click Modes/Campaign
wait text missions/${1%_*}_DESC
click StartMission
wait scene Islands_Campaign
wait aircraft
wait text missions/${1%_*}_MSG
$(cat)
EOF
}

win() {
    mission "$@" <<'EOF'
autopilot attack
wait field GameModeMission._gameIsStarted true
run 6
screenshot battle.png
wait field LeaveBattleBehaviour.ExitInProgress true 400
wait text "Mission Completed" 1
EOF
    mv battle.png "$1.png"
}

no=False,
ok=True,
done=$ok$ok$ok$ok$ok

win HUNT $no $no
win FLEET $ok$ok $no
win INTERCEPT $ok$ok$ok $no
win SURVIVAL $ok$ok$ok$ok $no
win DEFENCE $done $no
win TURRETS $done $ok
win BOSSFIGHT $done $ok$ok$ok$ok

mission RESUPPLY $ok $no <<'EOF'
expect field GameModeMission.ObjectivesLeft 3
autopilot to "PowerUpCurrency(Clone)"
run 3
screenshot RESUPPLY.png
wait text "Mission Completed" 200
expect field GameModeMission.objectiveCompleted true
EOF

mission INTERCEPT_lost $ok$ok$ok $no <<'EOF'
wait text "Mission Failed" 120
expect field "#Player:VehShip.Vehicle_Death" false
EOF

mission HUNT_lost $no $no <<'EOF'
wait field "#Player:VehShip.Vehicle_Death" true 300
wait text "Mission Failed"
EOF
