# Each one-time bonus pays once.
cat >open_bonuses.inc <<'EOF'
run 1
click DrawerButton
run 0.5
click BonusesButton
wait shown Newsletter
EOF

drive pilot <<EOF
include meta/veteran.inc
include meta/no_daily_reward.inc
include meta/enter.inc
include $PWD/open_bonuses.inc
expect tidy
click LikePage
click LikePage
wait text "You got"
run 1
expect setting Currency.SOFT 1500
key Return press
click RateGame
wait setting Currency.SOFT 1800
key Return press
click Newsletter
run 1
expect setting Currency.SOFT 1800

# The promoted game pays only once it is installed.
click TryGame
run 5
expect setting Currency.SOFT 1800
EOF

mkdir -p "$XDG_DATA_HOME/applications"
grep -o '<BundleId>[^<]*' "$plays/../../content/documents/cross.xml" | cut -d'>' -f2 | while read -r game; do
    touch "$XDG_DATA_HOME/applications/$game.desktop"
done

drive pilot <<EOF
include meta/enter.inc
include $PWD/open_bonuses.inc
expect hidden LikePage
expect hidden RateGame
wait setting Currency.SOFT 2800
run 5
expect setting Currency.SOFT 2800
key Return press
click FollowNews
wait setting Currency.SOFT 3300
EOF
