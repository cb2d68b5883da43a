# The game opened without a size on a screen of 1024x768, smaller than its usual window of 1280x720: the window fits in
# the middle of the screen with the same aspect and shows the whole of the menu and the HUD, in full screen and back.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>display 2>xvfb.log &
for _ in $(seq 100); do [ -s display ] && break; sleep 0.1; done
[ -s display ] || { cat xvfb.log >&2; exit 1; }
export DISPLAY=:$(head -1 display)

drive profile --window --seed 1 <<'EOF'
set setting chapter_chapters/normal_1 False,True,True,True,True,
include menu/play_screen.inc
expect screen window 1024x576+0+96
expect screen size 1024x576
run 0.5
expect apart
screenshot menu.png
click Modes/Campaign
click StartMission
wait scene Islands_Campaign
wait aircraft
run 3
expect shown Fuel
expect shown Speed
expect apart
screenshot battle.png

key F8 press
run 1
expect screen window 1024x768+0+0
expect screen size 1024x768
expect apart
screenshot full_screen.png
key F8 press
run 1
expect screen window 1024x576+0+96
expect screen size 1024x576
expect apart
screenshot back.png
EOF
