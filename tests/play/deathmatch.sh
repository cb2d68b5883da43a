# A lone search makes a room that fills with bots; a second search finds it, and a bot gives up its seat.
source "$plays/../support/online.sh"
start_server

pilot Ann --seed 1 <<'SCRIPT'
click Deathmatch
click OK
run 20
expect scene Zizeri
wait aircraft 20
expect player me.master true
protect aircraft
wait player bots.count 6 100
wait player bots.FRAG_SCORE.sum > 0 120
expect player bots.DEATH_SCORE.sum > 0
expect player all.count 7
signal filled
hold for joined

wait player humans.count 2 300
wait player bots.count 5
key T press
type "Welcome aboard"
key Return press
signal greeted
hold for answered
wait text "Bob: Thank you" 300
set room mark 1
signal marked
show player all.name
show player all.FRAG_SCORE
show player all.RESPAWNED_HELICOPTERS
hold for compared
SCRIPT

pilot Bob --seed 2 <<'SCRIPT'
hold for filled
wait room listed 1 300
click Deathmatch
click OK
wait aircraft 20
protect aircraft
expect player me.master false
wait count BotEquip 6 300
signal joined
hold for greeted
wait shown Unread 300
expect count BotEquip 5
key T press
expect text "Ann: Welcome aboard"
type "Thank you"
key Return press
signal answered
hold for marked
wait room mark 1 300
show player all.name
show player all.FRAG_SCORE
show player all.RESPAWNED_HELICOPTERS
signal compared
SCRIPT

finish
for subject in all.name all.FRAG_SCORE all.RESPAWNED_HELICOPTERS; do agree $subject Ann Bob; done
