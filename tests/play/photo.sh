# The hangar's camera views, and the photo mode: its first share pays once, also across a restart.
drive pilot --render --size 640x360 --scene Zizeri <<EOF
set setting BattlesPVPLoaded 1
set setting LastRewardTime "2999-01-01"
run 1
call KS_LodoutCamera.SetCameraLookMode 1
wait field "Main Camera:Camera.fieldOfView" < 21 15
key Q press
wait field KS_LodoutCamera.CameraMode 4 1
key W down
wheel -40
run 3
key W up
expect field KS_LodoutCamera.y 40
expect field KS_LodoutCamera.distance 15
key Q press
wait field KS_LodoutCamera.CameraMode 0 1

click PhotoButton
wait shown "PhotoMode/Reward"
expect hidden "PhotoMode/Locked"
expect tidy
click photo/share
wait text "Saved as"
expect hidden "PhotoMode/Reward"
expect setting tell_a_friend_rewarded 1
expect setting Currency.HARD 35
wait text "You receive 25 gems" 6
EOF

drive pilot --render --size 640x360 --scene Zizeri <<EOF
run 1
click PhotoButton
click photo/share
wait text "Saved as"
expect setting Currency.HARD 35
EOF

[ "$(find home -name '*.png' | wc -l)" = 2 ]
grep -rq '^Play Vantorra! http' home --include='*.txt'
