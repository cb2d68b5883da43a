# One short course, flown with every kind of control: straight ahead, a turn to the right, a climb and a burst of fire.

# course SETUP FORWARD STOP TURN STRAIGHTEN CLIMB LEVEL FIRE: each is the drive commands for that step.
course() {
    cat <<EOF
add scene Range $plays/firing_range.yaml
$1
put aircraft 0 80 -400 0
$2
wait object "#Player.position.z" > -330 10
expect object "#Player.position.x" > -25
expect object "#Player.position.x" < 25
$3
$4
run 0.5
wait object "#Player.euler.y" > 60 10
expect object "#Player.euler.y" < 120
$5
run 1
remember object "#Player.position.y" height
$6
wait object "#Player.position.y" > \$height+15 10
$7
expect hidden "Heat"
$8
wait shown "Heat" 2
EOF
}

course "wait aircraft" \
    "key W down" "key W up" "pointer 0.85 0.5" "pointer 0.5 0.5" "key R down" "key R up" "button left down" |
    drive keyboard --scene Range

move=$'touch 1 0.25 0.3\ntouch 1 0.25 0.45\nexpect shown "MoveStick/Knob"'
climb="touch 3 0.047 0.22"
fire="touch 4 0.94 0.11"
course $'wait aircraft\nexpect hidden "Cap"' \
    "$move" "touch 1 up" $'touch 2 0.6 0.5\ntouch 2 0.7 0.5' "touch 2 up" "$climb" "touch 3 up" "$fire" |
    drive sticks --scene Range --device android

# The battle asks how the device is held, and that becomes level.
course $'set setting control_type 1\ntilt 0 -0.9 -0.4\nclick "Calibrate"\nwait aircraft' \
    "$move" "touch 1 up" "tilt 0.25 -0.9 -0.4" "tilt 0 -0.9 -0.4" "$climb" "touch 3 up" "$fire" |
    drive tilt --scene Range --device android

# A first launch with a gamepad: the scheme is chosen with the pad alone.
choose_gamepad='pad connect
wait aircraft
key PadX press
wait shown "ControlChooser"
key PadDown press
key PadDown press
key PadA press
expect setting control_type 2
key PadX press
wait hidden "ControlChooser"'
course "$choose_gamepad" \
    "pad LeftY 1" "pad LeftY 0" "pad RightX 0.7" "pad RightX 0" "key PadUp down" "key PadUp up" "pad RightTrigger 1" |
    drive gamepad --scene Range

# A battle does not hold on to the player's keys when the gamepad goes.
drive gamepad --scene Range <<EOF
add scene Range $plays/firing_range.yaml
pad connect
wait aircraft
key PadStart press
expect shown "Scores"
key PadB press
expect hidden "Scores"
key PadBack press
wait text "Do you want to exit?"
key PadB press
expect hidden "Question"
pad disconnect
key W down
wait field VehShip._forwardSpeed > 0.8 3
EOF
