# The streak of daily rewards, by the server's clock.
source "$plays/meta/clock.sh.inc"

at_hour 0
drive pilot --server "$server" <<'EOF'
include meta/veteran.inc
include meta/enter.inc
wait text "Your reward is waiting"
expect tidy
click ClaimDay
wait text "You receive 200 credits"
click Collect
expect setting Currency.SOFT 1200
wait text "Next reward in 23:59"
expect hidden ClaimDay
click CloseDays
wait shown PlayButton
EOF

# Too soon.
at_hour 23
drive pilot --server "$server" <<'EOF'
include meta/enter.inc
run 2
expect hidden DailyRewards
click DrawerButton
run 0.5
click DailyRewardButton
wait text "Next reward in 0"
expect hidden ClaimDay
EOF

# The streak goes on, and a video doubles the reward, unless it is skipped.
at_hour 30
drive pilot --server "$server" <<'EOF'
include meta/enter.inc
click DoubleByVideo
click SkipAd
run 1
expect setting Currency.SOFT 1200
click DoubleByVideo
wait text "You receive 800 credits" 60
expect setting Currency.SOFT 2000
expect setting LastReward 2
EOF

# 50 hours after that claim it starts again.
at_hour 80
drive pilot --server "$server" <<'EOF'
include meta/enter.inc
click ClaimDay
wait text "You receive 200 credits"
expect setting LastReward 1
EOF

# So it does after the table's last day. A player who has bought off the ads gets twice as much without a video.
at_hour 110
drive pilot --server "$server" <<'EOF'
set setting LastReward 7
set setting DisableForcedAds 1
include meta/enter.inc
wait shown ClaimDay
expect hidden DoubleByVideo
expect no text "Claimed"
click ClaimDay
wait text "You receive 400 credits"
expect setting LastReward 1
EOF
