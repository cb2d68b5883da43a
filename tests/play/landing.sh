# C lands on the carrier, which repairs, re-arms and pays; C also breaks off an approach, and Space takes off.
drive profile --scene Range --seed 1 --render <<EOF
add scene Range $plays/firing_range.yaml
set setting Currency.SOFT 100
wait aircraft
put aircraft -450 120 0
key MouseRight
call VehShip.DamageLocally 200
run 1
expect field "missile_1(Clone):VehWeapon._ammo" == 14
remember setting Currency.SOFT purse

autopilot reach -430 110 100
expect field Mothership.LandingDetected == true
screenshot zone.png
key C
run 1
expect field VehShip.landingProcess == true
key C
run 0.5
expect field VehShip.landingProcess == false
expect field Mothership.EmptyLanding == true

# Even from the far edge of the zone, facing away.
put aircraft -500 150 190 250
wait field VehShip._landingDetected == true 3
key C
run 5
screenshot approach.png
wait field VehShip.landingComplete == true 10
run 4
screenshot deck.png
expect field "#Player:Ship.GetLandingGearStatus" == true
expect field "#Player:FireableObjects._health_p" == 1
expect field "missile_1(Clone):VehWeapon._ammo" == 16
expect setting Currency.SOFT > \$purse

key Space
wait field VehShip.landingProcess == false 7
run 1
screenshot released.png
expect field "#Player:FireableObjects._health_p" == 1
expect field Mothership.EmptyLanding == true
EOF
