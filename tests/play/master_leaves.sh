# The master's process is killed in the middle of a team round. The clock runs on, and the bots fight and respawn.
source "$plays/../support/online.sh"
start_server

pilot Ann --seed 1 <<'SCRIPT'
key F7 press
wait aircraft 20
protect aircraft
signal created
hold for joined
wait log "RoundStarted" >= 1 60
run 5
signal fighting
hold for never
SCRIPT

pilot Bob --seed 2 <<'SCRIPT'
hold for created
wait room listed 1 300
click TeamDeathmatch
click OK
wait aircraft 20
protect aircraft
signal joined
hold for fighting
wait player me.master true 600
expect player humans.count 1
expect player bots.count 6
expect count BotEquip 6
remember room REMAINING_TIMELIMIT_TIME clock
remember player bots.FRAG_SCORE.sum frags
remember player bots.RESPAWNED_HELICOPTERS.sum spawns
run 10.5
expect room REMAINING_TIMELIMIT_TIME <= $clock-9
wait player bots.FRAG_SCORE.sum > $frags 200
wait player bots.RESPAWNED_HELICOPTERS.sum > $spawns 30
SCRIPT

await fighting
kill -KILL "$Ann"
finish "$Bob"
