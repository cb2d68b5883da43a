# A locked tournament room: its padlock, a wrong and the right password, the prescribed aircraft and a spectator.
source "$plays/../support/online.sh"
start_server
before_start='tournament edition'

pilot Ann --seed 1 --render <<'SCRIPT'
click CustomMatchOnline
wait text "No open rooms"
click CreateTab
click BackToList
wait shown FindGames
click CreateTab
click MapPicker/Next
click NewPassword
type "Swordfish"
click Tournament
click Equipment
click Aircraft/Picker/Next
click Gun/Picker/Next
run 1
expect tidy
screenshot create.png
language Russian
expect tidy
language English
click StartGame
wait aircraft 20
expect room password "*"
expect field Ann:VehShip._ship contains midge
protect aircraft
signal created
hold for joined
wait field Bob:VehShip._ship contains midge 300
wait enabled Bob:MeshRenderer > 0
signal seen
wait player Bob.observer true 600
wait enabled Bob:MeshRenderer 0 1
wait enabled Bob:Targetable 0 1
signal unseen
SCRIPT

pilot Bob --seed 2 --render <<'SCRIPT'
hold for created
click CustomMatchOnline
wait shown Padlock 300
expect text TOURNAMENT
expect text "1/8"
run 1
expect tidy
screenshot find.png
remember field KS_LodoutData.ship ship
click JoinPassword
type "swordfish"
click "RoomRow(Clone)"
click TeamBravo
wait text "Invalid password"
expect field MainMenuUiLoadingBoxBehaviour.IsLoading false
click OK
run 3
expect room name none
expect room listed 1
expect field KS_LodoutData.ship $ship

click JoinPassword
type "Swordfish"
click "RoomRow(Clone)"
click TeamBravo
wait aircraft 20
expect setting Player.Team 1
expect field KS_LodoutData.PrimaryWeapon contains cannon_2
expect field Bob:VehShip._ship contains midge
protect aircraft
signal joined
wait signal seen
key Tab press
click Spectate
wait signal unseen
SCRIPT

finish
if grep -qi swordfish server.log ./*/vantorra.log; then exit 1; fi
