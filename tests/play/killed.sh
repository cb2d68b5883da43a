# The game is killed at a random moment of a shopping trip. The profile always loads, and holds whole purchases only.
source "$plays/../support/online.sh"

cat >trip.play <<'SCRIPT'
click Guest 60
wait scene Zizeri 60
run 4
call ShipSpecialManager.CloseWindow
call ShipPackManager.CloseWindow
click HangarButton
signal shopping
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
signal bought
hold for never
SCRIPT

drive before --seed 1 <<'SCRIPT'
include menu/rich.inc
include menu/enter.inc
SCRIPT

# One line for all that money and goods amount to. An upgrade is either under way or done.
holdings() {
    drive trip <<<'list settings' | grep -E '^(Currency\.|hangar_slots|Inventory\.ItemId\.|current_upgrades)' |
        sed -E 's/^(current_upgrades =).*Armor.*/\1 under way/; /^current_upgrades = (\[\]|\{\})?$/d' | tr '\n' ' '
    echo
}

# go_shopping: leaves the game in the background, at the start of its trip.
go_shopping() {
    rm -rf trip shopping bought && cp -r before trip
    "$bin/vantorra-drive" --data-dir trip --seed 1 trip.play >trip.out 2>&1 &
    pilots=($!)
    until [ -e shopping ]; do
        kill -0 "${pilots[0]}"
        sleep 0.005
    done
}

kill_game() {
    kill -KILL "${pilots[0]}"
    wait "${pilots[0]}" 2>/dev/null || true
}

go_shopping
started=$(date +%s%3N)
await bought
milliseconds=$(($(date +%s%3N) - started))
kill_game
holdings >after.txt

# What may be found is what is left when the trip ends in good order, before it or after one of its purchases.
for last in 'signal shopping' 'click MissilesButton' 'click UpgradesButton' 'wait text IMPROVED 20' 'click Credits.More'; do
    rm -rf trip && cp -r before trip
    sed "/^$last/,\$d" trip.play | drive trip --seed 1
    holdings
done | cat - after.txt >whole.txt
[ "$(sort -u whole.txt | wc -l)" = 6 ]

RANDOM=${TRIAL_SEED:-1}
for _ in $(seq "${TRIAL_KILLS:-6}"); do
    go_shopping
    sleep "$((RANDOM % milliseconds))e-3"
    kill_game
    holdings | tee -a found.txt | grep -qxFf whole.txt
done
drive trip <<<'include menu/enter.inc'
