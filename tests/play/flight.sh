# The aircraft answers every control, terrain hurts, fuel runs down, and leaving the battle area kills.
drive profile --scene Range --seed 1 --render <<EOF
add scene Range $plays/firing_range.yaml
wait aircraft

# Forward, at a pace that crosses the map in 20 to 25 seconds, and faster still on the afterburner.
put aircraft 0 100 -600
key W down
run 5
expect object "#Player.position.z" > -360
expect field VehShip.GetVehicleSpeedInMetrics > 500
screenshot cruise.png
call InputHandler.OnChangeForsageSpeed 1
run 0.3
expect field VehShip.GetVehicleSpeedInMetrics > 850
screenshot afterburner.png
key W up

# Sideways and upwards.
put aircraft 0 100 0
key D down
run 2
screenshot strafe.png
key D up
expect object "#Player.position.x" > 25
call InputHandler.ControlUp true
run 3
call InputHandler.ControlUp false
expect object "#Player.position.y" > 112

# The mouse steers it there.
autopilot reach 300 40 -200
expect field FireableObjects._health_p == 1
expect field "#Player:AircraftFuelBehaviour.CurrentFuel" < 100

# Into the ground.
put aircraft 300 -60 190 0 40
key W down
wait field "#Player:FireableObjects._health_p" < 0.9 5
key W up
expect field VehShip.Vehicle_Death == false

# Coming back stops the countdown, and staying out does not.
put aircraft 0 100 800
run 10
expect field VehShip.mapLeaveProcess == true
screenshot outside.png
put aircraft 0 100 600
run 0.2
expect field VehShip.mapLeaveProcess == false
put aircraft 0 100 800
run 14
expect field VehShip.Vehicle_Death == false
wait field VehShip.Vehicle_Death == true 2
wait field LeaveBattleBehaviour.ExitInProgress == true 6
EOF
