# Two pilots on one server. Bob joins late and still sees Ann's equipment; she shoots him down; both agree on the score.
start_server
pilot() {
    {
        echo "add scene Duel $plays/duel_arena.yaml"
        echo "set setting Player.Name $1"
        echo "set setting Currency.SOFT 100"
        cat
    } | drive "$1" --server "$server" --scene Duel --seed "$2" --speed 2 --render
}

pilot Ann 1 <<'EOF' &
wait aircraft
call KS_Customizer.ChangeSecondary missile_4
call KS_Customizer.ChangeColor camo_1
call Ann:VehShip.Vehicle_WeaponSetSecondary_MP missile_4
put aircraft 0 100 -100
signal ann_is_up
wait signal bob_is_up
wait count Bob:Ship == 1 240
remember setting Currency.SOFT purse

autopilot attack
wait count Bob:VehWeapon == 2
wait field Ann:VehShip._anyTagerLocked == true 60
run 1
screenshot ann_attacks.png
wait player me.FRAG_SCORE == 1 240
autopilot off
wait player Bob.DEATH_SCORE == 1 240
expect setting Currency.SOFT > $purse
wait field Bob:VehShip.Vehicle_Death == false 240
signal ann_is_done
wait signal bob_is_done
expect player me.FRAG_SCORE == 1
expect setting STATISTIC.Kills == 1
EOF
ann=$!

while [ ! -e ann_is_up ] && kill -0 $ann; do sleep 0.1; done
test -e ann_is_up
pilot Bob 2 <<'EOF'
wait aircraft 240
put aircraft 0 100 100 180
wait count Ann/Aero/missile_4(Clone):VehWeapon == 1 240
wait field Ann:ShipCamo.CamouflageName == camo/camo_1 240
remember setting Currency.SOFT purse
signal bob_is_up

wait field Bob:VehShip.Vehicle_Death == true 240
run 1.5
expect field CameraControl.killCam == true
screenshot kill_camera.png
wait player Ann.FRAG_SCORE == 1 240
wait player me.DEATH_SCORE == 1 240
expect setting Currency.SOFT == $purse
wait field Bob:VehShip.Vehicle_Death == false 30
run 0.5
expect field CameraControl.killCam == false
signal bob_is_done
wait signal ann_is_done
EOF
wait $ann
