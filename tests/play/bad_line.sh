# Four pilots play a team match through 150 ms of delay there and back, jitter and 5 % loss each way, and agree on the
# scores. The delay is in real time, so it weighs more the faster the games run. With TRIAL_WHOLE=1 the round is not cut.
source "$plays/../support/online.sh"
start_server
before_start='bad line 75 25 5'
subjects=(TEAM_ALPHA TEAM_BRAVO all.TEAM all.POINTS_SCORE all.FRAG_SCORE all.DEATH_SCORE)

scores=$(printf 'show room %s\n' "${subjects[@]:0:2}" && printf 'show player %s\n' "${subjects[@]:2}")

# Ann, the master, keeps the scores, and would count a kill after the end too. So her game stands still from then on.
pilot Ann --seed 1 <<SCRIPT
click TeamDeathmatch
click OK
wait aircraft 120
signal created
hold for all_joined
wait log "RoundStarted" >= 1 600
call Ann:FireableObjects.SetHealth 1000000
autopilot attack
wait player all.FRAG_SCORE.sum > 0 250
$([ -n "${TRIAL_WHOLE:-}" ] || echo set room REMAINING_TIMELIMIT_TIME 15)
wait log "RoundFinished" 1 3000
$scores
signal Ann_finished
hold for all_shown
SCRIPT

for name in Bob Cid Dee; do
    pilot $name --seed ${#pilots[@]}0 <<SCRIPT
hold for created
wait room listed 1 300
click TeamDeathmatch
click OK
wait aircraft 120
expect player me.master false
signal ${name}_joined
hold for all_joined
wait log "RoundStarted" >= 1 900
call $name:FireableObjects.SetHealth 1000000
autopilot attack
wait log "RoundFinished" 1 3000
signal ${name}_finished
hold for all_finished
run 1
$scores
signal ${name}_shown
hold for all_shown
SCRIPT
done

for name in Bob Cid Dee; do await ${name}_joined; done
touch all_joined
for name in Ann Bob Cid Dee; do await ${name}_finished; done
# What is still under way, or has to be sent again, arrives meanwhile.
sleep 3
touch all_finished
for name in Bob Cid Dee; do await ${name}_shown; done
touch all_shown
finish
for subject in "${subjects[@]}"; do
    for name in Bob Cid Dee; do agree "$subject" Ann $name; done
done
