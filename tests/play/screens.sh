# Every screen of the menu in both languages, with a screenshot of each, and every setting.

tour() {
    mkdir "$1"
    (
        cd "$1"
        drive pilot --render --seed 1 --size "$2" <<EOF
include menu/pilot.inc
set setting CurrentLanguage $1
set setting Currency.EXPIRIENCE 11000
set setting Currency.SOFT 4200
set setting Currency.HARD 320
set setting Inventory.ItemId.upgrade.item_f14.Armor 3
include menu/enter.inc
include menu/tour.inc
EOF
    )
}

tour English 1280x720
tour Russian 960x720

drive settings --render --seed 1 <<'EOF'
include menu/pilot.inc
include menu/enter.inc
click ShareButton
wait log "Picture saved" 1
click SettingsButton
click SoundSwitch
click MusicSwitch
click NotificationsSwitch
expect setting sound_enabled 1
expect setting music_enabled 1
expect setting notif_enabled 1
drag VolumeSlider -0.03 0
expect setting volume < 0.6

# A desktop senses no tilt, nor a gamepad that is not there.
click Tilt
expect setting control_type none
click Gamepad
expect setting control_type none
pad connect
click Gamepad
expect setting control_type 2
click Invert
expect setting invert_controls 1

click SocialNetwork
wait text FACEBOOK_SIGNED
click SocialNetwork
click OK
wait text FACEBOOK_SIGN_IN
click Terms
click OK

click HigherQuality
wait scene MainMenu
wait scene Zizeri 60
expect setting QualityLevel 2

click SettingsButton
click Русский
wait text "В бой"
expect setting CurrentLanguage Russian

click SettingsButton
click GameServices
wait scene Preloader
wait shown Guest 60
EOF

drive phone --render --device android <<'EOF'
include menu/pilot.inc
include menu/enter.inc
click SettingsButton
expect text "Steer by tilting the device."
click Tilt
expect setting control_type 1
EOF
