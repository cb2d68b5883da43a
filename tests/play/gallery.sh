# Photographs the hangar, every aircraft and every map, and leaves the pictures for a person to judge. Each must
# keep to the budget of about 60,000 triangles in view.

# picture NAME: takes a scene from standard input.
picture() {
    cat >"$1.yaml"
    echo "add scene $1 $1.yaml" >>scenes.play
    cat >>pictures.play <<EOF
load scene $1
wait scene $1
run 6
screenshot $1.png
expect triangles 5000 68000
EOF
}

# armed AIRCRAFT: the model with a load under its wings.
armed() {
    cat <<EOF
  model: aircraft/$1
  children:
    Pylon1: {children: {Load: {model: weapons/pod, position: [0, -0.2, 0]}}}
    Pylon2: {children: {Load: {model: weapons/pod, position: [0, -0.2, 0]}}}
    Pylon3: {children: {Load: {model: weapons/missile_4, position: [0, -0.15, 0]}}}
    Pylon4: {children: {Load: {model: weapons/missile_4, position: [0, -0.15, 0]}}}
EOF
}

# parked AIRCRAFT
parked() {
    local rotors=""
    [ "$1" != colossus ] || rotors=Nacelles/
    picture "$1" <<EOF
Place: {template: map/Hangar}
Camera: {tag: MainCamera, position: [0.5, 2.2, 13.5], rotation: [8, 182, 0], Camera: {fieldOfView: 36}}
Aircraft:
  rotation: [0, 52, 0]
$(armed "$1")
    ${rotors}Rotor/Disc: {active: false}
    ${rotors}Rotor2/Disc2: {active: false}
EOF
}

# flying MAP AIRCRAFT CAMERA_POSITION CAMERA_HEADING
flying() {
    picture "$1Flight" <<EOF
Place: {template: map/$1}
Camera:
  tag: MainCamera
  position: [$3]
  rotation: [8, $4, 0]
  Camera: {fieldOfView: 40}
  children:
    Aircraft:
      position: [3.5, -1.6, 18]
      rotation: [4, 238, 10]
$(armed "$2" | sed 's/^/    /')
        Gear: {active: false}
EOF
}

for aircraft in wren midge shrike dart marten harrow squall vesper bastion aurochs warden colossus; do
    parked "$aircraft"
done
flying Islands harrow "60, -20, -480" -22
flying Afghanistan bastion "40, 10, -600" 28
flying Arctic warden "420, -20, -800" -22
flying Harbour dart "330, -30, -900" -28
flying Volcano shrike "190, 10, -380" -26
flying Atoll wren "480, -20, -560" -30

cat scenes.play pictures.play | drive profile --render --scene wren
