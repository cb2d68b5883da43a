# The game is killed at a random moment of a shopping trip, and of a trip in which it is rewarded: today's reward, a
# challenge, a kill that pays, reaches a level and completes a medal, the reward screen and its doubling. The profile
# always loads, and holds whole purchases and whole rewards only.

# A trip starts with the game. It signals `started` at its first step and `ended` after its last.
cat >shopping.play <<'SCRIPT'
click Guest 60
wait scene Zizeri 60
run 4
call ShipSpecialManager.CloseWindow
call ShipPackManager.CloseWindow
click HangarButton
signal started
click Slot3
click OK
click MissilesButton
click missile_2
click BuyForGems
click OK
click UpgradesButton
click BuyForCredits
click OK
wait text IMPROVED 20
click Credits/More
click DoExchange
wait shown RewardWindow
key Return press
signal ended
hold for never
SCRIPT

cat >rewards.play <<'SCRIPT'
click Guest 60
wait scene Zizeri 60
signal started
click ClaimDay 10
wait text "You receive 200 credits"
click Collect
click CloseDays
click ChallengesButton
wait hidden Claimable 10
click ChallengesButton
click PlayButton
click Survival
wait aircraft 120
autopilot attack
wait setting Currency.EXPIRIENCE > 1699 240
autopilot off
key Escape press
click OK
wait scene Zizeri 120
wait shown RoundStats
wait field MainMenuUiRewardCalculatorBehaviour._isCompleted true 60
click DoubleAward
click SkipAd
wait shown Bonus 60
click Collect
wait shown Rename
signal ended
hold for never
SCRIPT

drive shopping.before --seed 1 <<'SCRIPT'
include menu/rich.inc
include menu/enter.inc
SCRIPT

# Today's reward is due and a challenge is done. One kill takes the pilot to the next level, which raises the
# matchmaking level, and to the medal for ten units.
drive rewards.before --seed 1 <<'SCRIPT'
include menu/pilot.inc
set setting Currency.EXPIRIENCE 1699
set setting Metalevel 4.5
set setting STATISTIC.KillsAI 9
include menu/enter.inc
remove setting LastRewardTime
set setting Challenges [{"slotId":0,"achId":101},{"slotId":1,"achId":113},{"slotId":2,"achId":108}]
set setting newAchievements [{"id":101,"counter":5}]
SCRIPT

# holdings [SCRIPT]: a line for what the trips change in the profile as it starts, and after SCRIPT another. An upgrade
# is either under way or done, and a day's reward is claimed or not.
holdings() {
    drive profile <<<"list settings${1:+$'\necho ====\n'$1$'\nlist settings'}" |
        grep -E '^(====$|Currency\.|hangar_slots|Inventory\.ItemId\.|current_upgrades|Metalevel|STATISTIC\.Kills|ACHIEVEMENT_REWARD_|newAchievements|LastReward)' |
        sed -E 's/^(current_upgrades =).*Armor.*/\1 under way/; /^current_upgrades = (\[\]|\{\})?$/d
                s/^(LastRewardTime =).+/\1 today/' | tr '\n' ' ' | sed 's/ ==== /\n/'
    echo
}

# reached SIGNAL: waits for the game in the background to signal it, and fails when the game ends first.
reached() {
    until [ -e "$1" ]; do
        if ! kill -0 "$game" 2>/dev/null; then
            tail ./*.out >&2
            return 1
        fi
        sleep 0.005
    done
}

# set_off TRIP: leaves the game in the background, at the start of the trip on its profile as it was before.
set_off() {
    rm -rf profile started ended && cp -r "$1.before" profile
    "$bin/vantorra-drive" --data-dir profile --seed 1 "$1.play" >"$1.out" 2>&1 &
    game=$!
    reached started
}

kill_game() {
    kill -KILL "$game"
    wait "$game" 2>/dev/null || true
}

# remember TRIP: adds what the profile holds to TRIP.whole, and what it holds after $again to TRIP.again.
remember() {
    holdings "$again" >held
    head -n 1 held >>"$1.whole"
    sed -n 2p held >>"$1.again"
}

# learn TRIP STEP...: times the trip, and remembers what is left when it ends in good order, after its last step or
# before one of them. Each step changes the profile.
learn() {
    local trip=$1 started
    shift
    set_off "$trip"
    started=$(date +%s%3N)
    reached ended
    milliseconds=$(($(date +%s%3N) - started))
    kill_game
    remember "$trip"
    for step; do
        rm -rf profile && cp -r "$trip.before" profile
        sed "/^$step/,\$d" "$trip.play" | drive profile --seed 1
        remember "$trip"
    done
    [ "$(sort -u "$trip.whole" | wc -l)" = $(($# + 1)) ]
}

# kill_often TRIP: kills the trip at random moments. Each time the profile holds what the trip leaves when it ends in
# good order, and after $again what that holds after it.
kill_often() {
    local found
    for _ in $(seq "${TRIAL_KILLS:-3}"); do
        set_off "$1"
        sleep "$((RANDOM % milliseconds))e-3"
        kill_game
        holdings "$again" >held
        head -n 1 held | tee -a "$1.found" >found
        found=$(grep -nxFf found "$1.whole" | cut -d: -f1)
        [ "$(sed -n 2p held)" = "$(sed -n "${found}p" "$1.again")" ]
    done
}

RANDOM=${TRIAL_SEED:-1}
again=
learn shopping 'signal started' 'click MissilesButton' 'click UpgradesButton' 'wait text IMPROVED 20' 'click Credits.More'
kill_often shopping
drive profile <<<'include menu/enter.inc'

# Nothing is paid twice when the game starts again and waits in the hangar.
again=$'click Guest 60\nwait scene Zizeri 60\nrun 6'
learn rewards 'signal started' 'click ChallengesButton' 'click PlayButton' 'key Escape press'
kill_often rewards
