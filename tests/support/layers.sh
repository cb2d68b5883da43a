#!/usr/bin/env bash
# Fails when a file of src/ includes what its place may not: layers.sh SOURCE_FOLDER
#
# It names each such include with the rule that it breaks. docs/architecture.md says the same rules in prose:
#   layers      app -> the game -> platform -> protocol <- server, and platform and server stand on common. So
#               platform, protocol, server and common include nothing of the game; protocol and common include only
#               themselves. The game includes of the other libraries only the standard library, glm and fmt; app
#               also CLI11 and server/.
#   headers     a header of a game folder includes only its own folder (with its subfolders), core/, platform/,
#               protocol/ and another game folder's *_fwd.h.
#   core        core/ includes nothing of the other game folders, which stand on it.
#   app         no file of the other game folders includes app/, which stands on them all.
#   platform    a folder of platform/ includes only itself and the folders on the floors beneath its own.
set -euo pipefail
cd "$1/src"

game='app|core|profile|vehicles|ai|modes|net|battle_ui|menu|meta|services'
faults=0

# The platform's folders, floor by floor from the ground up.
declare -A floor=(
    [base]=0
    [math]=1 [store]=1
    [scene]=2
    [content]=3 [web]=3
    [text]=4 [input]=4 [audio]=4 [physics]=4 [relay]=4
    [render]=5 [nav]=5
    [ui]=6
    [device]=7
)

# An include in angle brackets of a file of src/ is one of ours, and is read as the same include in quotes. A system
# header of the same folder's name, such as <net/if.h>, is not in src/.
as_ours() {
    local name=${included:1:-1}
    [[ $included == \<*/* && ${name%%/*} =~ ^($game|platform|protocol|server|common)$ && -e $name ]] &&
        included="\"$name\""
    return 0
}

# The headers of the C++ standard library have neither a dot nor a slash in their names. Besides them, the game
# includes the C++ runtime's cxxabi.h and the C library's malloc.h.
is_standard() {
    [[ $1 != */* && $1 != *.* ]] || [[ $1 == cxxabi.h || $1 == malloc.h ]]
}

fault() {
    local as_written=
    [[ $included == "$written" ]] || as_written=" (written $written)"
    echo "src/$file:$line: $1$as_written" >&2
    faults=$((faults + 1))
}

# The layers: what a file of each may include at all.
check_layer() {
    local layer=$1 name=${included:1:-1}
    case $layer in
        common) [[ $included =~ ^\"common/ || $included =~ ^\< ]] ;;
        protocol) [[ $included =~ ^\"protocol/ || $included =~ ^\< ]] ;;
        server) [[ $included =~ ^\"(protocol|server|common)/ || $included =~ ^\< ]] ;;
        platform) [[ $included =~ ^\"(platform|protocol|common)/ || $included =~ ^\< ]] ;;
        *)  # the game, and any folder that is none of the lower layers
            if [[ $included == \"* ]]; then
                [[ $name =~ ^($game|platform|protocol)/ ]] || [[ $layer == app && $name == server/* ]]
            else
                is_standard "$name" || [[ $name == glm/* || $name == fmt/* ]] || [[ $layer == app && $name == CLI/* ]]
            fi
            ;;
    esac || fault "layers: $layer may not include $included"
}

# Within the game: its headers, and core's floor.
check_game() {
    local folder=$1 name=${included:1:-1}
    [[ $included == \"* ]] || return 0
    local other=${name%%/*}
    [[ $other =~ ^($game)$ && $other != "$folder" ]] || return 0
    if [[ $folder == core ]]; then
        fault "core: core/ may not include $included, since $other/ stands on core/"
    elif [[ $other == app ]]; then
        fault "app: $folder/ may not include $included, since app/ stands on the game"
    elif [[ $file == *.h && $folder != app && $other != core && $name != *_fwd.h ]]; then
        fault "headers: a header of $folder/ may not include $included: of the other game folders, only core/ and *_fwd.h"
    fi
}

# Within the platform: its floors.
check_platform() {
    local own=$1 name=${included:1:-1}
    [[ $name == platform/*/* ]] || return 0
    local other=${name#platform/}
    other=${other%%/*}
    [[ $other != "$own" ]] || return 0
    local unplaced
    for unplaced in "$own" "$other"; do
        if [[ -z ${floor[$unplaced]+set} ]]; then
            fault "platform: platform/$unplaced is on no floor; give it one in tests/support/layers.sh"
            return
        fi
    done
    if ((floor[$other] >= floor[$own])); then
        fault "platform: platform/$own (floor ${floor[$own]}) may not include $included (floor ${floor[$other]})"
    fi
}

pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"][^>"]*[>"])'
while IFS=: read -r file line text; do
    [[ $text =~ $pattern ]] || continue
    written=${BASH_REMATCH[1]} layer=${file%%/*}
    included=$written
    as_ours
    check_layer "$layer"
    if [[ $layer =~ ^($game)$ ]]; then
        check_game "$layer"
    elif [[ $layer == platform && $file == platform/*/* ]]; then
        subfolder=${file#platform/}
        check_platform "${subfolder%%/*}"
    fi
done < <(grep -rnE --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include' -- *)

if [ "$faults" -gt 0 ]; then
    echo "$faults includes break the layers; docs/architecture.md gives the rules" >&2
    exit 1
fi
echo "Every include keeps to its layer"
