# Boats and ground units: they move over their own medium, their turrets track and hurt the pilot, and die with them.
drive profile --render --scene Surface <<EOF
add scene Surface $plays/scenes/surface.yaml
wait aircraft

# The boat has an islet between itself and the pilot.
put aircraft -660 -20 -120
wait object Boat.position.x < -400 60
expect object Boat.position.y < -128
expect field Boat:Agent._travelled > 270
wait field "#Player:FireableObjects._health_p" < 1 60
expect field Boat/Body/Mount1/Turret:TurretAritifitialInteligence._turretOnTarget true
autopilot attack
wait field Boat:BoatAritifitialInteligence._isDead true 60
autopilot off
expect field Boat/Body/Mount1/Turret:TurretAritifitialInteligence._isDead true
run 1
screenshot sinking.png
wait count BoatAritifitialInteligence 0

put aircraft 300 -40 -50
wait object Armour.position.z < 200 60
expect object Armour.position.y < -118
wait field Armour/Body/Mount1/Turret:TurretAritifitialInteligence._turretOnTarget true
screenshot tank.png
autopilot attack
wait count GroundUnitArtifitialIntelegence 0 60
expect count TurretAritifitialInteligence 0
expect setting STATISTIC.KillsAI 2
EOF
