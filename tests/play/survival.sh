# Survival from the menu and back: the starting aircraft clears the first waves, and a pilot who does nothing falls.
drive profile --render <<'EOF'
include menu/play_screen.inc
remember setting Currency.SOFT before
click Modes/Survival
wait scene islands_Survival
wait aircraft
wait text "GAME STARTS IN"
wait field GameModeSurvival._wave 1
expect field GameModeSurvival.enemyCount 1
autopilot attack
wait field GameModeSurvival._wave 2 90
expect field GameModeSurvival.enemyCount 2
wait field GameModeSurvival._wave 3 90
expect field GameModeSurvival.enemyCount 3
run 6
screenshot wave.png
wait field GameModeSurvival._wave 4 120
expect setting STATISTIC.Survival >= 5
expect setting STATISTIC.KillsAI >= 5

autopilot off
wait field "#Player:VehShip.Vehicle_Death" true 300
wait text "Mission Failed" 600
screenshot result.png
wait field BattleUIManager.CurrentState Score
screenshot scores.png
wait scene Zizeri
wait shown RoundStats
run 4
screenshot rewards.png
EOF

drive idle --scene islands_Survival <<'EOF'
wait aircraft
wait field "#Player:VehShip.Vehicle_Death" true 300
EOF

# A newcomer's slower eyes and rougher hand still clear the first waves.
drive newcomer --seed 3 <<'EOF'
include menu/play_screen.inc
click Modes/Survival
wait scene islands_Survival
wait aircraft
wait field GameModeSurvival._wave 1 60
newcomer attack
wait field GameModeSurvival._wave 3 300
expect field "#Player:VehShip.Vehicle_Death" false
