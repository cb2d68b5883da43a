# The server is stopped and started again during a search and during a battle. The game recovers by its own rules.
source "$plays/../support/online.sh"
start_server

pilot Ann --seed 1 <<'SCRIPT'
click Deathmatch
click OK
run 6
signal searching
hold for first_restart
wait aircraft 60
expect log "OnConnectionFail" 1
expect log "Rejoining" 12
signal fighting
hold for second_restart
wait scene MainMenu 600
wait scene Zizeri 60
expect count Reconecter 0
SCRIPT

await searching
stop_server
start_server
touch first_restart

await fighting
stop_server KILL
start_server
touch second_restart
finish
