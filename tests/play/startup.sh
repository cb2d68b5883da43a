# The road from the first scene to the hangar, and what is left of a run in the next one.
start_server

# A first launch waits at the terms for as long as it takes, and then goes to the training flight.
drive pilot --server "$server" <<'EOF'
run 30
expect scene Preloader
expect tidy
click TermsPage
expect shown Terms
click Accept
wait scene MainMenu 1
wait shown Login
wait text "30%"
expect tidy
click Guest
wait scene islands_Survival
run 1
EOF

# The server has heard of each of the three scenes.
[ "$(ask_server '/analytics/count?event=LoadLevel' | tail -n 1)" = 3 ]

drive pilot --server "$server" <<'EOF'
set setting TrainingCompleted 99
set setting BattlesPVPLoaded 5
include meta/no_daily_reward.inc
set setting Currency.EXPIRIENCE 700
set setting Currency.SOFT 10000
set setting Currency.HARD 100
set setting CurrentLanguage Russian
set setting Player.Name Ласточка
wait scene MainMenu 3
wait text "Выберите способ входа"
expect tidy
include meta/enter.inc

# The login panel shows once a run.
load scene MainMenu
wait scene MainMenu
expect hidden Login
wait text "100%"
wait scene Zizeri
run 4

click StoreButton
click Bounty
click BackButton
click Slot3
click OK
click AircraftButton
click midge
click BuyForCredits
click OK
run 1
key Escape press
click AssignSlot3
click UpgradesButton
click Armor
click BuyForCredits
click OK
wait field UpgradeManager.UpgradeAvaliable false
EOF

# All of that is there after a restart, and the upgrade that was running is completed.
drive pilot --server "$server" <<'EOF'
expect setting Currency.SOFT 5850
expect setting Currency.HARD 0
expect setting Inventory.ItemId.item_midge 1
expect setting hangar_slots 3
expect setting Hangar.Ship.2 item_midge
expect setting Boosters 1,1
include meta/enter.inc
expect text "Ласточка"
expect text "5850"
expect text "В бой"
expect field KestranePlayerInventory.GetHowManyShipsInHangar 2
expect field BoosterManager.selectedId 1
wait setting Inventory.ItemId.upgrade.item_midge.Armor 2
EOF

# While the server is down the game tries again by itself, and then asks.
stop_server
drive pilot --server "$server" <<'EOF' &
set setting CurrentLanguage English
click Guest
wait text "RECONNECTING" 120
wait shown RetryWindow 120
expect log "SEND AGAIN" 4
expect tidy
signal gave_up
wait signal server_is_back
click Retry
wait scene Zizeri 120
EOF
game=$!
while [ ! -e gave_up ] && kill -0 $game 2>/dev/null; do sleep 0.05; done
start_server
touch server_is_back
wait $game
