# A challenge and an achievement, from the kills of a real battle to their rewards.
source "$plays/meta/clock.sh.inc"

# Slot 1 asks for three kills with the cannon, of which two are made. The first pilot shot down is an achievement.
at_hour 0
drive pilot --server "$server" --scene Islands --seed 1 <<'EOF'
include meta/veteran.inc
include meta/no_daily_reward.inc
set setting LastChallengeTime "2026-01-05 11:00:00"
set setting Challenges [{"slotId":0,"achId":117},{"slotId":1,"achId":104},{"slotId":2,"achId":116}]
set setting newAchievements [{"id":104,"counter":2}]
wait aircraft
call BotManager.SpawnOneBot
autopilot attack cannon
wait field ChallengeManager.GetCompletedChallenges 1 400
expect setting ACHIEVEMENT_REWARD_medals/FirstBlood 1
expect setting Currency.HARD 102
EOF

drive pilot --server "$server" <<'EOF'
set setting Currency.SOFT 0
include meta/enter.inc
wait shown ChallengesWindow
expect text "3/3"
expect shown Claimable
expect tidy
wait setting Currency.SOFT 250
wait hidden Claimable
click ChallengesButton
click ChallengesButton
run 5
expect setting Currency.SOFT 250

click AchievementsButton
wait text "1/1"
expect tidy
call StatisticTracker.AddStatisticValue Kills 1
expect setting Currency.HARD 102
EOF

# The same day keeps the set, and the next brings a new one.
at_hour 20
drive pilot --server "$server" <<'EOF'
include meta/enter.inc
run 8
expect field ChallengeManager.GetActiveChallenges 2
expect log "Added challenge" 0
expect setting Currency.SOFT 250
EOF

at_hour 24
drive pilot --server "$server" <<'EOF'
include meta/enter.inc
wait shown ChallengesWindow
expect log "Added challenge" 3
expect field ChallengeManager.GetActiveChallenges 3
expect text "23:59"
EOF
