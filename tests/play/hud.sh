# The instruments, the panels, and how they fit three screens in both languages.

# look NAME: checks the present screen at every size in both languages, and keeps the pictures.
look() {
    for language in Russian English; do
        echo "language $language"
        for size in 1024x768 2400x1080 1280x720; do
            printf 'resize %s %s\nexpect tidy\nscreenshot %s.png\n' "${size%x*}" "${size#*x}" "$1-$language-$size"
        done
    done
}

drive range --render --scene Range <<EOF
add scene Range $plays/firing_range.yaml
add templates "test/Target: {template: enemy/Aircraft, with: {hp: 90000}, AircraftAritifitialInteligence: {enabled: false}}"
wait aircraft
put aircraft 0 120 -400 90
run 0.1
expect field Speed/Value:Text.GetText 0
expect field Height/Value:Text.GetText 120
expect field Compass:Image.uv.0 > 0.24
expect field Compass:Image.uv.0 < 0.26
key W down
run 2
expect field Speed/Value:Text.GetText != 0
key W up

put aircraft 0 120 -400 0
wait field CameraBright.IsBridgeDone true
spawn test/Target 0 120 -150 0
wait field VehShip._anyTagerLocked true 10
wait field HighlighterUi.State true 5
wait field MarkerBoard.ShownCount > 0 5
button right press
wait field Missiles:UiReloadingWidget.ReloadProcent < 1 2
key E press
wait field Flares:UiReloadingWidget.ReloadProcent < 1 2
button left down
wait text "Overheated" 30
call UiPlayerAcircrafthud.SetMissileWarning true
expect text "Incoming missile"
$(look flight)
button left up

key Tab press
expect text "Resume"
expect hidden "Crosshair"
key Tab press
expect shown "Crosshair"
click "ChooseControls"
run 0.3
$(look controls)
key Escape press
expect hidden "Question"

call CurrencyBehaviour.AddCurrency 1 100
remember setting Currency.HARD diamonds
call "#Player:AircraftFuelBehaviour.SetCurrentFuel" 1
wait text "Out of fuel" 10
run 0.4
$(look refuel)
click "Refuel"
expect setting Currency.HARD \$diamonds-15
expect field Tank/Level:Image.fill > 0.9
expect shown "Crosshair"

key Escape press
wait text "Do you want to exit?"
$(look exit)
click "Cancel"
expect shown "Crosshair"
key Escape press
click "Question/OK"
wait shown "Result"
wait shown "Scores"
EOF

drive teams --render --seed 3 <<EOF
include menu/pilot.inc
include menu/enter.inc
call Hangar.QuickNetworkGameTDM
wait aircraft 120
wait field "#Player:VehShip.roundStartedEventCalled" true 120
wait field Clock:Text.GetText contains ":" 5
expect hidden "Fuel"
$(look teams)
key Tab press
run 0.3
expect text "TEAM BRAVO"
$(look scores)
click "Resume"

# One hit will do, and the bots get every chance.
call "#Player:FireableObjects.SetHealth" 1
autopilot attack none
wait shown "KillCamera" 240
autopilot off
$(look killer)
wait text "Choose your aircraft" 10
wait text "takes off in" 6
expect text "TEAM ALPHA"
expect hidden "KillCamera"
$(look chooser)
click "AircraftSlot"
wait shown "Crosshair" 1
expect field "#Player:VehShip.Vehicle_Death" false
EOF
