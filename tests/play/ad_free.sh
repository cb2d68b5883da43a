# With the ad-free pack the same kill pays twice as much, and the reward screen offers no video on top.

# first_kill PROFILE PRODUCT VIDEO: prints what the first kill of a battle pays after that product has been granted.
first_kill() {
    drive "$1" --seed 1 <<END | sed -n 's/^Currency.SOFT = //p'
include menu/pilot.inc
set setting Currency.SOFT 0
include menu/enter.inc
call NoAdsPackage.BuyCompleted $2
load scene islands_Survival
wait aircraft 120
autopilot attack
wait setting Currency.SOFT > 0 240
show setting Currency.SOFT
autopilot off
key Escape press
click OK
wait scene Zizeri 120
wait field MainMenuUiRewardCalculatorBehaviour._isCompleted true 60
expect $3 DoubleAward
END
}

plain=$(first_kill plain another_product shown)
doubled=$(first_kill doubled noads hidden)
[ "$doubled" -eq $((2 * plain)) ]
