# Buys one of everything with real clicks, and finds it all again after a restart.

drive pilot --render --seed 1 <<'EOF'
include menu/pilot.inc
set setting Currency.EXPIRIENCE 1200
set setting Currency.SOFT 6000
set setting Currency.HARD 250
set setting SkillPoints 2
include menu/enter.inc

# A hangar slot. The next one is too dear.
click Slot3
click OK
expect setting hangar_slots 3
expect setting Currency.HARD 150
click Slot4
wait text "You have no hard money"
click Cancel
expect setting hangar_slots 3

# An aircraft, which then goes into the second slot.
click Slot2
click midge
run 1.5
screenshot aircraft_for_sale.png
click BuyForCredits
click OK
wait text UNLOCKED
run 1
screenshot aircraft_bought.png
expect setting Currency.SOFT 4500
key Escape press
run 1.5
screenshot slot_choice.png
click AssignSlot2
expect setting Hangar.Ship.1 item_midge

click AircraftButton
click dart
click BuyForCredits
wait text "You have no soft money"
click OK
expect setting Currency.SOFT 4500
click midge

click MissilesButton
click missile_2
click BuyForGems
click OK
run 3
screenshot missiles.png
expect setting Currency.HARD 125
expect field KS_LodoutData.SecondaryWeapon missile_2

click CamouflageButton
click camo_2
run 2
screenshot camouflage.png
click BuyForCredits
click OK
wait shown PhotoMode
key Escape press

click DecalsButton
click decal_1
click BuyForCredits
click OK
wait shown PhotoMode
key Escape press
run 3
screenshot decal.png
expect setting Currency.SOFT 3550

click UpgradesButton
click BuyForCredits
click OK
run 0.5
screenshot upgrading.png
wait text IMPROVED 20
run 0.5
screenshot improved.png
expect setting Inventory.ItemId.upgrade.item_midge.Armor 2

# The second step opens missiles that a post unlocks.
click BuyForCredits
click OK
wait setting Inventory.ItemId.upgrade.item_midge.Armor 3 20
click MissilesButton
click missile_4
click ShareToUnlock
wait setting Inventory.ItemId.item_missile_4 1
click missile_2

click Credits/More
click DoExchange
wait shown RewardWindow
key Return press
expect setting Currency.HARD 25

click SkillsButton
click Haggler
click RaiseSkill
expect text "Rank 1"
expect setting SkillPoints 1
run 2
screenshot skills.png
click BackButton

click StarterPackButton
click TakeStarterPack
run 1
screenshot store_sheet.png
click ConfirmPurchase
click OK
expect setting Currency.HARD 175

click AircraftButton
call ShipSpecialManager.UpdateCurrentDeal
call ShipSpecialManager.ShowWindow
click TakeDeal
click ConfirmPurchase
wait shown PhotoMode
key Escape press
expect setting Currency.HARD 225

click HangarButton
click Slot2
click SettingsButton
click ChangeName
click NewName
type "_ace"
click SaveName
wait text _ace
EOF

drive pilot --render --seed 1 <<'EOF'
include menu/enter.inc
expect text _ace
expect field KS_LodoutData.ship midge
expect field KS_LodoutData.SecondaryWeapon missile_2
expect field KS_LodoutData.ShipMaterial camo_2
expect field KS_LodoutData.ShipDecal decal_1
expect setting hangar_slots 3
expect setting Currency.HARD 225
expect setting Inventory.ItemId.item_shrike 1
expect setting Inventory.ItemId.upgrade.item_midge.Armor 3
expect setting SKILL_LEVEL_skills/Haggler 1
expect setting Boosters 3,3
expect hidden StarterPackButton
screenshot restarted.png
EOF
