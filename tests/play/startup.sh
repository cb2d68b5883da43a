# The road from the first scene to the hangar, and what is left of a run in the next one.
start_server

drive pilot --server "$server" <<'EOF'
# A first launch waits at the terms for as long as it takes, and then goes to the training flight.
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
expect setting accepted_tos 1
expect setting hangar_slots 2
expect setting Hangar.Ship.0 item_f14
EOF

drive pilot --server "$server" <<'EOF'
include meta/veteran.inc
include meta/no_daily_reward.inc
set setting Currency.SOFT 10000
set setting CurrentLanguage Russian
set setting Player.Name Ласточка
wait scene MainMenu 3
wait text "Выберите способ входа"
expect tidy
click Guest
wait field MainMenuHud.curLoadingPercent > 0.5 60
wait scene Zizeri
run 1

# The login panel shows once a run.
load scene MainMenu
wait scene MainMenu
expect hidden Login
wait scene Zizeri
run 1

click StoreButton
click Bounty
expect setting Boosters 1,1
click BackButton
click AircraftButton
click Midge
click BuyForCredits
run 1
dump
EOF
