#!/usr/bin/env bash
# Shows that layers.sh finds one fault of each kind, all at once and each by its file, line and rule, and that it passes
# over the includes that keep to their layers: layers_faults.sh SOURCE_FOLDER
set -euo pipefail
checker=$1/tests/support/layers.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# write FILE LINE...: a file of the made-up src/, one include a line.
write() {
    mkdir -p "$(dirname "$tree/src/$1")"
    printf '%s\n' "${@:2}" >"$tree/src/$1"
}

# Includes that keep to their layers.
write vehicles/veh_ship.h '#include "core/singleton.h"' '#include "menu/menu_fwd.h"' '#include <vector>'
write vehicles/veh_ship.cpp '#include "vehicles/veh_ship.h"' '#include "menu/screen.h"' '#include <glm/vec3.hpp>'
write core/singleton.h '#include <memory>'
write menu/menu_fwd.h ''
write menu/screen.h ''
write app/game.h '#include "menu/screen.h"'
write app/main.cpp '#include "app/game.h"' '#include "server/server.h"' '#include <CLI/CLI.hpp>'
write server/server.h '#include <net/if.h>' '#include "protocol/messages.h"' '#include <boost/beast.hpp>'
write protocol/messages.h '#include <cstdint>'
write platform/ui/widget.h '#include "platform/math/vec.h"' '#include <SDL.h>'
write platform/math/vec.h ''
bash "$checker" "$tree"

# One fault of each kind.
write platform/math/fault.cpp '#include "platform/ui/widget.h"'
write platform/ui/fault.h '#include <vehicles/veh_ship.h>'
write server/fault.cpp '#include "platform/math/vec.h"'
write protocol/fault.h '#include "server/server.h"'
write menu/fault.h '#include "vehicles/veh_ship.h"'
write menu/fault.cpp '#include <yaml-cpp/yaml.h>'
write core/fault.cpp '#include "menu/screen.h"'
write vehicles/fault.cpp '#include "app/game.h"'
expected=(
    'src/platform/math/fault.cpp:1: platform: platform/math (floor 1) may not include "platform/ui/widget.h" (floor 6)'
    'src/platform/ui/fault.h:1: layers: platform may not include "vehicles/veh_ship.h" (written <vehicles/veh_ship.h>)'
    'src/server/fault.cpp:1: layers: server may not include "platform/math/vec.h"'
    'src/protocol/fault.h:1: layers: protocol may not include "server/server.h"'
    'src/menu/fault.h:1: headers: a header of menu/ may not include "vehicles/veh_ship.h": of the other game folders, only core/ and *_fwd.h'
    'src/menu/fault.cpp:1: layers: menu may not include <yaml-cpp/yaml.h>'
    'src/core/fault.cpp:1: core: core/ may not include "menu/screen.h", since menu/ stands on core/'
    'src/vehicles/fault.cpp:1: app: vehicles/ may not include "app/game.h", since app/ stands on the game'
)
expected+=("${#expected[@]} includes break the layers; docs/architecture.md gives the rules")
if found=$(bash "$checker" "$tree" 2>&1); then
    echo "layers.sh passed a tree with a fault of each kind" >&2
    exit 1
fi
if ! diff <(printf '%s\n' "${expected[@]}" | sort) <(sort <<<"$found") >&2; then
    echo "layers.sh did not name the faults as above (< expected, > found)" >&2
    exit 1
fi
echo "layers.sh names a fault of each kind"
