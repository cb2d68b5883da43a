# A new player's first minutes, with nothing but a player's controls: the terms, the twelve lessons, both waves, the menu.
drive profile --render <<'EOF'
include meta/no_daily_reward.inc
click Accept
expect setting TrainingCompleted none
click Guest
# The picture that stays while the flight is built says so, and asks a desktop to hold nothing.
wait text LOADING
expect hidden HoldDeviceHint
wait shown Loading/Progress
wait scene islands_Survival
expect setting TrainingCompleted 2
wait aircraft

wait text tutorial/hello
expect hidden Cannon
wait text tutorial/rotate
run 1
screenshot rotate.png
expect tidy
pointer 0.7 0.5
run 1
pointer 0.5 0.5
wait text tutorial/move
key W down
wait shown ControlChooser
key W up
screenshot controls.png
key Return press

wait text tutorial/enemy1
autopilot attack none
wait text tutorial/cannon
screenshot cannon.png
expect tidy
autopilot attack cannon
wait text tutorial/enemy2
wait text tutorial/turbo
key LeftShift press
wait text tutorial/rockets 60
expect hidden Cannon
autopilot attack missiles
wait text tutorial/enemy3 90
autopilot attack
wait text tutorial/pickup 60
screenshot pickup.png
autopilot to "#PowerUp"
wait text tutorial/flares 60
autopilot off
run 3
screenshot flares.png
expect field "#Player:AircraftAlertDetector._detectedAlert" true
key E press

wait text tutorial/enemy4
autopilot attack
wait field GameModeSurvival._wave 2 90
wait text "Mission Completed" 90
autopilot off
wait scene Zizeri
wait setting TrainingCompleted 99
expect setting Currency.SOFT >= 200
# The training's kills count as a survival's: the four lessons' at least, and the two waves' of one and two.
expect setting STATISTIC.Survival >= 4
# The advisor marks the play button, the way on from the training flight; its ring is brightest a moment after it shows.
wait shown AdvisorMarker
expect setting activeScenario topve
run 0.3
screenshot menu.png
click PlayButton
wait text "Looking for a battle"
run 1
expect hidden AdvisorMarker
expect hidden Advice
screenshot search.png
EOF

stages=$(sqlite3 profile/server/server.sqlite \
    "SELECT group_concat(json_extract(parameters, '$.stage'), ' ') FROM analytics WHERE event = 'TutorialStarting'")
[ "$stages" = "$(seq -s ' ' 14)" ]

# On a phone the lessons speak of its own controls.
drive phone --device android <<'EOF'
set setting accepted_tos 1
language Russian
click Guest
wait shown HoldDeviceHint
wait text tutorial/rotate_touch
expect tidy
EOF
