#!/usr/bin/env bash
# Fails when a file of src/ includes what its layer may not: layers.sh SOURCE_FOLDER
#
# The arrows point down: app -> the game -> platform -> protocol <- server, and platform and server both stand on common.
# So platform, protocol, server and common include nothing of the game; protocol and common include only themselves,
# server only itself, protocol and common. The game reaches libraries through platform: of the others' headers it
# includes only the standard library's, glm's and fmt's. app, which reads the command line and wires the game to its
# in-process server, may also include CLI11 and server/.
set -euo pipefail
cd "$1/src"

game='app|core|profile|vehicles|ai|modes|net|battle_ui|menu|meta|services'
faults=0

# The headers of the C++ standard library have neither a dot nor a slash in their names. Besides them, the game
# includes the C++ runtime's cxxabi.h and the C library's malloc.h.
is_standard() {
    [[ $1 != */* && $1 != *.* ]] || [[ $1 == cxxabi.h || $1 == malloc.h ]]
}

# allows LAYER_OF_FILE INCLUDED: whether a file of that layer may include the header, written as it is in the file.
allows() {
    local layer=$1 included=$2
    case $layer in
        common) [[ $included =~ ^\"common/ || $included =~ ^\< ]] ;;
        protocol) [[ $included =~ ^\"protocol/ || $included =~ ^\< ]] ;;
        server) [[ $included =~ ^\"(protocol|server|common)/ || $included =~ ^\< ]] ;;
        platform) [[ $included =~ ^\"(platform|protocol|common)/ || $included =~ ^\< ]] ;;
        *)  # the game, and any folder that is none of the lower layers
            local name=${included:1:-1}
            if [[ $included == \"* ]]; then
                [[ $name =~ ^($game|platform|protocol)/ ]] || [[ $layer == app && $name == server/* ]]
            else
                is_standard "$name" || [[ $name == glm/* || $name == fmt/* ]] || [[ $layer == app && $name == CLI/* ]]
            fi
            ;;
    esac
}

pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"][^>"]*[>"])'
while IFS=: read -r file line text; do
    [[ $text =~ $pattern ]] || continue
    included=${BASH_REMATCH[1]} layer=${file%%/*}
    if ! allows "$layer" "$included"; then
        echo "src/$file:$line: $layer may not include $included" >&2
        faults=$((faults + 1))
    fi
done < <(grep -rnE --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include' -- *)

if [ "$faults" -gt 0 ]; then
    echo "$faults includes cross the layers; docs/architecture.md tells which way they point" >&2
    exit 1
fi
echo "Every include keeps to its layer"
