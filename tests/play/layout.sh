# The hangar, the shop, a message box, the challenges and battles at three screens in both languages: no text or
# control may cross another or the edge of the screen.

# look NAME: checks the present screen at every size, and keeps the pictures.
look() {
    for size in 1024x768 1280x720 2400x1080; do
        printf 'resize %s %s\nrun 0.1\nexpect apart\nscreenshot %s.png\n' "${size%x*}" "${size#*x}" "$1-$language-$size"
    done
}

for language in English Russian; do
drive "menu-$language" --render --seed 1 <<EOF
include menu/pilot.inc
set setting CurrentLanguage $language
set setting Currency.EXPIRIENCE 1200
set setting Currency.SOFT 6000
set setting Currency.HARD 250
include menu/enter.inc
run 1
$(look hangar)
click AircraftButton
click midge
run 1.5
$(look shop)
click HangarButton
click StoreButton
run 1.2
$(look store)
key Escape press
click Slot3
wait text "Buy this item?"
$(look message)
click Cancel
click ChallengesButton
wait shown ChallengesWindow
run 1
$(look challenges)
EOF
done

for language in English Russian; do
drive "battle-$language" --render --seed 1 <<EOF
set setting CurrentLanguage $language
set setting chapter_chapters/normal_1 False,True,True,True,True,
include menu/play_screen.inc
click Modes/Campaign
click StartMission
wait scene Islands_Campaign
wait aircraft
run 3
$(look flight)
click ChooseControls
run 0.5
$(look controls)
click ControlChooser/Done
call LeaveBattleBehaviour.LeaveGame false
wait text "Mission Failed"
run 0.5
$(look failed)
EOF

# Marks over the world: one in the sight, two close together and two behind the altitude readout.
drive "marks-$language" --render --scene Range <<EOF
add scene Range $plays/firing_range.yaml
add templates "test/Target: {template: enemy/Aircraft, with: {hp: 90000}, AircraftAritifitialInteligence: {enabled: false}}"
language $language
wait aircraft
put aircraft 0 120 -400 0
wait field CameraBright.IsBridgeDone true
spawn test/Target 0 125 -150 0
spawn test/Target 30 140 -160 0
spawn test/Target 35 133 -160 0
spawn test/Target 175 120 -200 0
spawn test/Target 190 124 -210 0
run 2
put aircraft 0 120 -400 0
run 0.5
$(look marks)
EOF

# A team battle with its chat, to the band that tells how it ended.
drive "teams-$language" --render --seed 3 <<EOF
include menu/pilot.inc
set setting CurrentLanguage $language
include menu/enter.inc
call Hangar.QuickNetworkGameTDM
wait aircraft 120
wait field "#Player:VehShip.roundStartedEventCalled" true 120
protect aircraft
set room REMAINING_TIMELIMIT_TIME 3
wait log "RoundFinished" 1 30
run 1
$(look ended)
EOF
done
