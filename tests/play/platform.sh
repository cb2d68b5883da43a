# The interface kit in a small scene: clicks, typing, a dragged list, a scene load, and the pixels of a drawn frame.
echo 'Screen: {Canvas: {}, Text: {text: The second scene}}' >second.yaml

drive profile --render --scene Kit <<EOF
add scene Kit $plays/scenes/kit.yaml
add scene Second second.yaml
wait text "Набор"
expect tidy
expect pixel 0.025 0.04 "#ff0000"
expect pixel 0.98 0.04 "#204060"
expect pixel 0.075 0.04 "#90a0b0" 6

click "Row 1"
expect text "one"
click "Second"
expect shown "Second/Selected"
expect hidden "First/Selected"
click "Sound"
expect shown "SwitchOn"
drag "Volume" 0.5 0
expect field Slider.value 1
click "Quality"
click "High"
expect field Dropdown.selection High

click "Name"
type "Привет, pilot 12345"
key Backspace press
key Return press
expect field InputField.text "Привет, pil"

# A drag that starts on a button scrolls the list and is no click.
drag "Row 2" 0 0.4
run 1
expect field ScrollView.VerticalPosition < 0.01
expect no text "two"
click "Row 5"
expect text "five"
screenshot kit.png

click "Onward"
wait scene Second
wait text "The second scene"
EOF
