# League rewards, the end of a season, and the leaderboards.
source "$plays/meta/clock.sh.inc"

# Two new leagues open a window each.
at_hour 0
drive first --server "$server" <<'EOF'
include meta/veteran.inc
include meta/no_daily_reward.inc
set setting Player.Name Kestrel
set setting FAKE_RATING_KEY 1130
include meta/enter.inc
wait text "BRONZE"
expect tidy
wait text "SILVER"
click TakeLeagueReward
expect setting Currency.SOFT 3000
expect setting Currency.HARD 120
expect setting LAST_PLAYED_SEASON_ID 189
EOF

drive second --server "$server" <<'EOF'
include meta/veteran.inc
include meta/no_daily_reward.inc
set setting Player.Name "<b>Osprey"
set setting FAKE_RATING_KEY 2100
set setting BEST_REACHED_COMMON_LEAGUE 4
include meta/enter.inc
run 1
click LeagueButton
wait text "2100"
run 1
expect text "6d 11h"
click SeasonTab
wait text "YOUR PLACE THIS SEASON: 1"
wait text "Kestrel"
expect setting BEST_REACHED_SEASONAL_LEAGUE 6
EOF

# Nothing is paid twice, and the two see each other.
drive first --server "$server" <<'EOF'
include meta/enter.inc
run 6
expect setting Currency.SOFT 3000
click LeagueButton
click NearTab
wait text "YOUR PLACE: 2"
run 1
expect text "<b>Osprey"
expect tidy
EOF

# The season's end pays both seasonal leagues with its first window, and cuts the rating to the top common league's.
at_hour 168
drive second --server "$server" <<'EOF'
include meta/enter.inc
wait text "YOUR REWARD FOR THE SEASON"
expect text "DIAMOND"
expect setting Currency.SOFT 16000
expect setting FAKE_RATING_KEY 1500
expect setting LAST_PLAYED_SEASON_ID 190
wait text "MASTER"
expect setting Currency.SOFT 16000
click TakeLeagueReward
click LeagueButton
click LastSeasonTab
wait text "YOUR PLACE LAST SEASON: 1"
wait text "2100"
EOF

# With the back end gone the leaderboard says so.
drive first --server "$server" <<'EOF' &
include meta/enter.inc
run 1
click LeagueButton
signal in_menu
wait signal server_stopped
click SeasonTab
wait shown LoadingError 60
expect hidden Waiting
EOF
game=$!
while [ ! -e in_menu ] && kill -0 $game 2>/dev/null; do sleep 0.05; done
stop_server KILL
touch server_stopped
wait $game
