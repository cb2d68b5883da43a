# The campaign window, a mission lost and one won, the chapter that it finishes, and what is left after a restart.
drive profile --render <<'EOF'
set setting chapter_chapters/normal_1 False,True,True,True,False,
set setting activeScenario topve
include menu/play_screen.inc
wait text advisor/to_campaign
screenshot advice.png
click Modes/Campaign
wait text "3/5"
expect hidden Slot3
click Slot2
wait text missions/SURVIVAL_DESC
click CloseAdvice
run 2
screenshot window.png
expect tidy

click Chapter3
wait text COMPLETE_PREVIOUS
run 2
screenshot locked.png
click BackButton
click PlayButton
click Modes/Campaign
wait text COMPLETE_PREVIOUS
expect hidden StartMission
click Chapter1
click Slot1

# Leaving loses the mission.
click StartMission
expect setting activeScenario ""
wait scene Islands_Campaign
wait aircraft
remember setting Currency.SOFT before
call LeaveBattleBehaviour.LeaveGame false
wait text "Mission Failed"
wait scene Zizeri
run 1
expect setting Currency.SOFT $before
expect setting chapter_chapters/normal_1 False,True,True,True,False,

# Nothing of it shows in the next battle.
load scene islands_Survival
wait field GameModeSurvival._wave 1
expect no text missions/HUNT_OBJ
EOF

drive profile --render <<'EOF'
set setting chapter_chapters/normal_1 False,True,True,True,True,
include menu/play_screen.inc
click Modes/Campaign
click StartMission
wait scene Islands_Campaign
wait aircraft
autopilot attack
wait text "Mission Completed" 300
autopilot off
remember setting Currency.SOFT before
wait scene Zizeri
wait shown RoundStats
run 6
screenshot reward.png
expect no text "A new chapter is open"
click RoundStats/Continue
wait text "A new chapter is open: Coral Gate."
expect setting Currency.SOFT $before+120
expect field CampaginManager.currentChapterSelect 1
load scene Zizeri
run 3
expect setting Currency.SOFT $before+120
EOF

drive profile --render <<'EOF'
expect setting chapter_chapters/normal_1 True,True,True,True,True,
include menu/play_screen.inc
click Modes/Campaign
wait text "Coral Gate"

# The third mission asks for an upgrade, and the way leads to the upgrades.
click Slot3
click StartMission
wait text "at upgrade level 1"
run 2
screenshot warning.png
key Return press
run 2
screenshot upgrades.png
wait shown UpgradesButton/Glow
EOF

drive veteran --render <<'EOF'
set setting chapter_chapters/normal_1 True,True,True,True,True,
set setting chapter_chapters/normal_2 True,True,True,True,True,
include menu/play_screen.inc
click Modes/Campaign
wait text "Dry River"
click Chapter2
wait text "Complete first: Dry River (normal) + Rising Tide (hard)"
click Chapter1
wait text "Rising Tide"
language Russian
resize 1024 768
click Chapter3
run 2
screenshot russian.png
expect tidy
language English

click StartMission
wait text "This mission needs the Midge or the Shrike."
key Return press
wait shown AircraftButton/Glow
run 2
expect field KS_LodoutData.ship midge
screenshot hangar.png
EOF

# A finished column after a locked one, and the developer's buttons.
drive developer <<'EOF'
set setting chapter_chapters/normal_1 True,True,True,True,True,
set setting chapter_chapters/hard_1 True,True,True,True,True,
set setting chapter_chapters/extream_1 True,True,True,True,True,
include menu/play_screen.inc
call MissionManager.EnableDebugButtons true
click Modes/Campaign
click Debug/Skip
wait text "1/5"
click Chapter4
wait shown Locked
click Chapter1
wait text missions/completed
expect hidden Locked
click Debug/Reset
wait text "0/5"
expect setting chapter_chapters/normal_1 none
EOF
