# The scripted scenes: the carrier training, the army battle, the survival opening and the patrol with its cinematic.

drive training --render <<'EOF'
include menu/play_screen.inc
click Others/Tutorial
wait scene CarrierTraining
wait text training/take_off
screenshot on_deck.png
expect count KS_LodoutData 0
click TakeOff
key Space press
wait text "Move to NAV-POINTS"
wait text training/route
expect field UiTurotial._isSlowed true
screenshot route.png
expect tidy
click Route
autopilot to Gate1
wait log "OK 1 / 3" 1 60
autopilot to Gate2
wait log "OK 2 / 3" 1 60
autopilot to Gate3
wait text "Destroy all enemy ships" 60
autopilot off
click Attack
autopilot attack
wait text "Land your aircraft on flying fortress" 180
autopilot reach Approach
autopilot reach Zone
key C press
wait text "Mission Completed"
screenshot landing.png
wait scene Zizeri
expect count KS_LodoutData 1
expect field KS_LodoutData.ship wren
run 5
EOF

drive army --render --scene ArmyBattle <<'EOF'
wait field MissionArmyBattle._playerIsReady true
run 1
expect field Mothership._orientSpeed 0
key Space press
wait text "Help your ally army"
expect field Mothership._orientSpeed > 0
expect field MissionArmyBattle.EnemiesLeft 4
autopilot attack
wait field MissionArmyBattle.EnemiesLeft 3 90
screenshot army.png
wait field MissionArmyBattle.taskCount 2 180
expect count GroundUnitArtifitialIntelegence 3
autopilot reach Approach
autopilot reach Zone
key C press
wait text "Mission Completed"
EOF

drive background --scene ArmyBattle <<'EOF'
wait field MissionArmyBattle._playerIsReady true
call MissionArmyBattle.OnApplicationPause true
wait field LeaveBattleBehaviour.ExitInProgress true 1
EOF

drive harbour --render --scene Harbour_Survival <<'EOF'
wait aircraft
expect sound alerts/tick 3
wait text radio/hold_out
screenshot radio.png
expect tidy
autopilot reach Zone
key C press
wait text "Mission Completed" 40
expect field "#Player:VehShip.landingComplete" true
EOF

drive watched --render --scene IslandPatrol <<'EOF'
wait field KS_Cinematic.InCinematic true
run 4
screenshot cinematic.png
expect field KS_CinematicHelper._activated true
expect field "#Player:VehShip._enableControl" false
wait field KS_Cinematic.InCinematic false 5
wait aircraft
autopilot to Lookout
run 4
screenshot objective.png
wait field KS_Mission.mCurrentObjective 1 60
autopilot attack
wait field KS_Mission.mCurrentObjective 2 120
autopilot to Home
wait field KS_Mission.isMissionCompleted true 60
autopilot off
wait scene ArmyBattle
wait field MissionArmyBattle._playerIsReady true
EOF

drive skipped --scene IslandPatrol <<'EOF'
wait field KS_Cinematic.InCinematic true
run 1
key Escape press
expect field KS_Cinematic.InCinematic false
expect field "#Player:VehShip._enableControl" true
expect field BattleUIManager.CurrentState Game
EOF
