# Escape: on the hangar's main screen it asks to leave, the side menu open or not, a second Escape takes the question
# back but leaves it up without its dimming, and the question holds no battle still, a campaign mission neither.
drive profile --render <<'EOF'
set setting chapter_chapters/normal_1 False,True,True,True,True,
include menu/play_screen.inc
key Escape press
click DrawerButton
wait field MainMenuDropbox.IsVisible true
run 1
key Escape press
wait text "Do you want to exit?"
screenshot side_menu.png
click Cancel
expect no text "Do you want to exit?"
key Escape press
wait text "Do you want to exit?"
expect enabled Dimming:Image 1
key Escape press
run 0.5
expect field MainMenuUiExitFromMessageBox.IsExit false
expect text "Do you want to exit?"
expect enabled Dimming:Image 0
screenshot taken_back.png
click Cancel
expect no text "Do you want to exit?"

click PlayButton
click Modes/Campaign
click StartMission
wait scene Islands_Campaign
wait aircraft
key W down
run 2
key Escape press
wait text "Do you want to exit?"
expect field GameMode.KS_PauseGame 0
remember object "#Player.position.z" before
run 1
expect object "#Player.position.z" != $before
screenshot asking.png
click Cancel
key W up
key Escape press
click "Question/OK"
wait text "Mission Failed"
wait scene Zizeri
EOF
