# The last mission is won in a fully upgraded aircraft, and with it the whole campaign.
drive profile <<EOF
$(printf 'set setting chapter_chapters/%s True,True,True,True,True,\n' {normal,hard,extream}_{1..6})
set setting chapter_chapters/extream_6 True,True,True,True,False,
set setting Inventory.ItemId.item_colossus 1
$(printf 'set setting Inventory.ItemId.upgrade.item_colossus.%s 5\n' Armor Engine Rotor Cooling Barrels Radar Fuel)
set setting Inventory.ItemId.item_missile_7 1
set setting saveprimary_item_colossus item_cannon_6
set setting savesecondary_item_colossus item_missile_7
include menu/play_screen.inc
click Modes/Campaign
wait text missions/BOSSFIGHT_DESC
click StartMission
wait scene Arctic_Campaign
wait aircraft
autopilot attack
wait field LeaveBattleBehaviour.ExitInProgress true 400
wait text "Mission Completed" 1
wait scene Zizeri
expect field CampaginManager.CurrentCampaginProgress 100
EOF

drive profile --render <<'EOF'
include menu/play_screen.inc
click Modes/Campaign
wait text missions/completed
run 2
screenshot completed.png
EOF
