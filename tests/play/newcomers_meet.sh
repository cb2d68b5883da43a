# Two newcomers are led into a search at the same moment: neither finds a room, and they meet in the one that the
# first of them makes.
source "$plays/../support/online.sh"
start_server

newcomer() {
    local name=$1
    shift
    {
        cat <<SCRIPT
set setting accepted_tos 1
set setting TrainingCompleted 2
set setting Player.Name $name
click Guest 60
wait scene Zizeri 120
run 4
click ClaimDay
click message/collect
click CloseDays
run 1
SCRIPT
        cat
    } >"$name.play"
    "$bin/vantorra-drive" --data-dir "$name" --server "$server" --speed 4 "$@" "$name.play" >"$name.out" 2>&1 &
    pilots+=($!)
}

for name in Ann Bob; do
    other=$([ $name = Ann ] && echo Bob || echo Ann)
    newcomer $name <<SCRIPT
signal ${name}_ready
wait signal ${other}_ready 120
click PlayButton
wait text "Looking for a battle"
wait aircraft 120
wait player humans.count 2 60
show room name
signal ${name}_met
wait signal ${other}_met 60
SCRIPT
done
finish
agree name Ann Bob
