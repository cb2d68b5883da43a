# Escape: it closes the side menu before it asks to leave, and the question holds a campaign mission still.
drive profile --render <<'EOF'
set setting chapter_chapters/normal_1 False,True,True,True,True,
include menu/play_screen.inc
key Escape press
click DrawerButton
wait field MainMenuDropbox.IsVisible true
run 1
key Escape press
wait field MainMenuDropbox.IsVisible false
expect no text "Do you want to exit?"
key Escape press
wait text "Do you want to exit?"
click Cancel

click PlayButton
click Modes/Campaign
click StartMission
wait scene Islands_Campaign
wait aircraft
key W down
run 2
key Escape press
wait text "Do you want to exit?"
expect field GameMode.KS_PauseGame 1
remember object "#Player.position.z" before
run 3
expect object "#Player.position.z" $before
screenshot paused.png
click Cancel
expect field GameMode.KS_PauseGame 0
run 1
expect object "#Player.position.z" != $before
key W up
key Escape press
click "Question/OK"
wait text "Mission Failed"
wait scene Zizeri
EOF
