# The cloud save against a real server: restore, conflict, guests, other accounts, and a back end that is down.
start_server

# A wiped profile, or another machine, that has only the account's token.
new_device() {
    mkdir -p "$1"
    cp first/account-token "$1/"
}

drive first --server "$server" <<'END'
include menu/pilot.inc
set setting Currency.SOFT 4221
set setting Player.Name Heron
set setting Inventory.ItemId.item_midge 1
set setting chapter_chapters/normal_1 True,True,True,True,True,
set setting newAchievements [{"id":104,"counter":2}]
click "Sign in"
wait scene Zizeri 60
wait log "ActionGameSaveResult: OK" >= 1
expect setting autoload_GP 1
# The first kill is an achievement, which pays 100.
call StatisticTracker.AddStatisticValue Kills 1
wait setting ACHIEVEMENT_REWARD_medals/FirstBlood 1 1
remember log "ActionGameSaveResult: OK" saved
call GPServicesSaveLoad.CreateNewSnapshot
wait log "ActionGameSaveResult: OK" > $saved
END
[ "$(stat -c %a first/account-token)" = 600 ]
if grep -rqF "$(cut -d' ' -f2 first/account-token)" first/vantorra.log server server.log; then exit 1; fi

new_device second
drive second --server "$server" <<'END'
set setting accepted_tos 1
click "Sign in"
wait scene Zizeri 60
expect setting TrainingCompleted 99
expect setting Currency.SOFT 4321
expect setting Player.Name Heron
expect setting Inventory.ItemId.item_midge 1
expect setting chapter_chapters/normal_1 True,True,True,True,True,
expect setting delta_save > 1
expect setting ACHIEVEMENT_REWARD_medals/FirstBlood 1
expect setting STATISTIC.Kills 1
expect setting newAchievements [{"id":104,"counter":2}]
END

# A guest signs in later, from the settings screen.
new_device guest
drive guest --server "$server" <<'END'
include menu/pilot.inc
include menu/enter.inc
call GPServicesSaveLoad.CreateNewSnapshot
expect log "Create new snapshot" 0
call MainMenuUiSettingsBehaviour.ButonGpSignIn
click "Sign in"
wait scene Zizeri 60
expect setting Currency.SOFT 4321
# After a sign-out the same button signs in again, with no login panel.
call MainMenuUiSettingsBehaviour.ButonGpSignIn
run 0.5
call MainMenuUiMessageBoxWindow.OnCallOkay
wait field GPServicesSaveLoad.Synchronized false 1
call MainMenuUiSettingsBehaviour.ButonGpSignIn
wait field GPServicesSaveLoad.Synchronized true 60
wait scene Zizeri 60
END

drive stranger --server "$server" <<'END'
include menu/pilot.inc
click "Sign in"
wait scene Zizeri 60
expect setting Currency.SOFT != 4321
END

# Two devices write at once. The longer played time wins, whichever writes last.
drive first --server "$server" <<'END' &
wait scene Zizeri 60
run 1
signal first.ready
wait signal second.wrote
set setting LastReward 3
set setting delta_save 40
call GPServicesSaveLoad.CreateNewSnapshot
wait log "The stored game was kept" 1
set setting LastReward 4
set setting delta_save 60
remember log "ActionGameSaveResult: OK" saved
call GPServicesSaveLoad.CreateNewSnapshot
wait log "ActionGameSaveResult: OK" $saved+1
END
racer=$!
until [ -e first.ready ]; do kill -0 $racer && sleep 0.1 || exit 1; done
drive second --server "$server" <<'END'
wait scene Zizeri 60
set setting delta_save 50
call GPServicesSaveLoad.CreateNewSnapshot
run 1
signal second.wrote
END
wait $racer

stop_server KILL
start_server --no-web
new_device third
drive third --server "$server" <<'END'
include menu/pilot.inc
click "Sign in"
wait scene Zizeri 60
expect field GPServicesSaveLoad.Synchronized false
END

stop_server
start_server
drive third --server "$server" <<'END'
click "Sign in"
wait scene Zizeri 60
expect setting LastReward 4
END

# On iOS the keychain restores a wiped profile, and the key-value store reaches another device.
drive phone --server "$server" --device ios <<'END'
include menu/pilot.inc
set setting Currency.HARD 77
set setting delta_save 5
click "Sign in"
wait scene Zizeri 60
call IOSKeyChainSaveLoad.CreateNewSnapshot
call IOSSaveLoad.CreateNewSnapshot
run 1
END
for kept in keychain account-token; do
    mkdir "with-$kept" && cp "phone/$kept" "with-$kept/"
    drive "with-$kept" --server "$server" --device ios <<'END'
set setting accepted_tos 1
click "Sign in"
wait scene Zizeri 60
expect setting Currency.HARD 77
END
done
