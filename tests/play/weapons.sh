# Every weapon, projectile and power-up at work, with the player's own controls.
dummy='dummy/Dummy: {template: enemy/Aircraft, with: {hp: 100000}, AircraftAritifitialInteligence: {enabled: false}}'
hunter="dummy/Hunter: {template: enemy/Hunter, AircraftAritifitialInteligence: {_useCannon: false, _controlMovement: false}}"
health='Dummy(Clone):FireableObjects._health'

every_launcher() {
    for number in $(seq 10); do
        cat <<EOF
call "#Player:VehShip.Vehicle_WeaponSetSecondary_MP" missile_$number
run 0.2
remember field $health before
key MouseRight
run 0.9
screenshot missile_$number.png
wait field $health < \$before 5
run 3
EOF
    done
}

take() {
    printf 'spawn %s 0 150 -300\nrun 0.5\nexpect count %s == 0\n' "$1" "$1"
}

drive profile --scene Range --seed 1 --render <<EOF
add scene Range $plays/firing_range.yaml
set setting Currency.SOFT 100
add templates "$dummy"
add templates "$hunter"
wait aircraft
put aircraft 0 150 -300

# The cannon overheats, and fires again only when it is cold.
key MouseLeft down
run 2
screenshot cannon.png
wait field cannon_1(Clone):VehWeapon._overheaded == true 6
run 2
expect count WeapBullet == 0
wait field cannon_1(Clone):VehWeapon._overheaded == false 2
wait count WeapBullet > 0 1
key MouseLeft up

# Rockets leave their pylons, which fill up again.
key MouseRight
run 0.5
expect field missile_1(Clone):VehWeapon.projectileOnPilons == 2
wait field missile_1(Clone):VehWeapon.projectileOnPilons == 4 6

# Beyond the special weapon's reach, each kind of projectile finds its target.
spawn dummy/Dummy 20 160 -40
wait field "#Player:VehShip._anyTagerLocked" == true 1
$(every_launcher)

expect object BattleHud/Seeker.active == false

# Within reach, the special weapon opens, fires and closes by itself.
remember field $health before
place Dummy(Clone) 0 150 -180
wait field "#Player:VehShip._controlSpecialWeapon" == true 1
run 1.8
screenshot special.png
wait field "#Player:VehShip._controlSpecialWeapon" == false 2
expect field "#Player:VehShip._shipAbilityUseCnt" == 1
wait field $health < \$before 2
call Dummy(Clone):FireableObjects.AddDamage 200000

# Flares shake off a missile, and without them the next one hits.
spawn dummy/Hunter 0 150 -700
wait field "#Player:AircraftAlertDetector._detectedAlert" == true 15
expect text "Incoming missile"
call InputHandler.OnFlaresFire
run 1
screenshot flares.png
run 2.5
expect field "#Player:VehShip._abilityUseCnt" == 4
expect field "#Player:FireableObjects._health_p" == 1
wait field "#Player:FireableObjects._health_p" < 1 10
call Hunter(Clone):FireableObjects.AddDamage 200000
run 4

put aircraft 0 150 -300
$(take PowerUpRepair)
expect field "#Player:FireableObjects._health_p" == 1
$(take PowerUpFlares)
expect field "#Player:VehShip._abilityUseCnt" == 5
call "#Player:AircraftFuelBehaviour.SetCurrentFuel" 50
$(take PowerUpFuel)
expect field "#Player:AircraftFuelBehaviour.CurrentFuel" >= 69
remember setting Currency.SOFT purse
$(take PowerUpCurrency)
expect setting Currency.SOFT == \$purse+50
$(take PowerUpDefence)
$(take PowerUpDoubleDamage)
expect object Defence.active == true
expect object DoubleDamage.active == true
spawn PowerUpFuel 10 150 -220
run 0.3
screenshot power_ups.png
run 15
expect object Defence.active == false
expect object DoubleDamage.active == false
EOF
