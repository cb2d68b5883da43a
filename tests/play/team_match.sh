# Two searchers meet, wait, warm up, get balanced teams and play to the time limit.
source "$plays/../support/online.sh"
start_server

pilot Ann --seed 1 <<'SCRIPT'
click TeamDeathmatch
click OK
wait aircraft 40
protect aircraft
# The team scores stand for the score table's shortcut, and show its key.
expect hidden ShowScores
expect shown TeamScores/Hint
signal created
hold for joined
wait text "Waiting for more pilots" 30
wait text "The round starts in 10" 30
wait log "RoundStarted" >= 1 20
hold for assigned
wait player Bob.TEAM 1 300
expect player team0.count 4
expect player team1.count 4
wait player all.FRAG_SCORE.sum > 0 150
set room REMAINING_TIMELIMIT_TIME 64
wait text "The round ends in 1 minute" 10
wait log "RoundFinished" 1 70
set room mark 1
signal finished
show room TEAM_ALPHA
show room TEAM_BRAVO
show player all.TEAM
show player all.POINTS_SCORE
hold for compared
run 1
show field LeaveBattleBehaviour._resultStatus
wait scene Zizeri 60
SCRIPT

pilot Bob --seed 2 <<'SCRIPT'
hold for created
wait room listed 1 300
click TeamDeathmatch
click OK
wait aircraft 20
protect aircraft
expect player me.master false
signal joined
wait log "RoundStarted" >= 1 3000
signal assigned
wait log "RoundFinished" 1 3000
# What the master wrote in its last frame may come after the result.
hold for finished
wait room mark 1
show room TEAM_ALPHA
show room TEAM_BRAVO
show player all.TEAM
show player all.POINTS_SCORE
signal compared
run 1
show field LeaveBattleBehaviour._resultStatus
wait scene Zizeri 60
SCRIPT

finish
for subject in TEAM_ALPHA TEAM_BRAVO all.TEAM all.POINTS_SCORE; do agree $subject Ann Bob; done

# Ann flew for Alpha and Bob for Bravo.
results=$(sed -n 's/.*_resultStatus = //p' Ann.out Bob.out | xargs)
lead=$(($(sed -n 's/^TEAM_ALPHA = //p' Ann.out) - $(sed -n 's/^TEAM_BRAVO = //p' Ann.out)))
if ((lead > 0)); then
    [ "$results" = "TDM_WIN TDM_DEFEAT" ]
elif ((lead < 0)); then
    [ "$results" = "TDM_DEFEAT TDM_WIN" ]
else
    [ "$results" = "TDM_DRAW TDM_DRAW" ]
fi
