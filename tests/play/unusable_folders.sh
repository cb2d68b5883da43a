# Folders where the game cannot keep its profile: the player is told what is wrong and which folder. On a full disk,
# where reading still works, the game starts and says so. The disks are small file systems of their own, which only
# root may mount; elsewhere the full disk is left out, and a folder without write access stands for the read-only one.

# refused PROFILE TEXT: the game does not start, and says TEXT.
refused() {
    local said=${1//\//-}.err
    if drive "$1" <<<'run 1' 2>"$said"; then
        echo "the game started on $1" >&2
        return 1
    fi
    grep -qF "$2" "$said" || { cat "$said" >&2 && return 1; }
}

mkdir -p folder/settings.db
refused folder "folder/settings.db is a folder, where the game keeps the player's profile in a file"

mkdir -p full read-only
if [ "$(id -u)" != 0 ] || ! mount -t tmpfs -o size=2m tmpfs full 2>/dev/null; then
    # Root writes to any folder, whatever its mode.
    [ "$(id -u)" != 0 ] || exit 0
    chmod 500 read-only
    refused read-only/pilot "The game cannot write to its folder read-only/pilot"
    exit 0
fi
trap 'umount full read-only 2>/dev/null; stop_background_jobs' EXIT
mount -t tmpfs -o ro,size=1m tmpfs read-only
refused read-only/pilot "The game cannot write to its folder read-only/pilot (Read-only file system)"

drive full/pilot <<<'run 1'
head -c 4M /dev/zero >full/filler 2>/dev/null || true
drive full/pilot 2>full.err <<'SCRIPT'
run 1
expect scene Preloader
SCRIPT
grep -qF "The disk that holds full/pilot is full. The game starts, but it cannot save your progress" full.err
refused full/newcomer "The disk that holds full/newcomer is full, and the game has no profile there to start from"
