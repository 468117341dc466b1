#!/usr/bin/env bash
# Runs two builds of kvx over the same designs and compares what they write,
# byte for byte: print jobs on both printers (composite, every separation,
# n-up blocks from 1 x 1 to 99 x 99), EPS exports in the four rotations and
# the postal check's JSON report. Each program reads the run-time files
# beside it. Prints one summary line; exits 1 on any difference.
#
#   scripts/compare-output.sh OLD_KVX NEW_KVX
set -u

if [ $# -ne 2 ] || [ ! -x "$1" ] || [ ! -x "$2" ]; then
    echo "usage: $0 OLD_KVX NEW_KVX" >&2
    exit 2
fi
old=$(realpath "$1")
new=$(realpath "$2")
source_dir=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/compare-output.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# A fixed clock, and no user configuration of the person running the script.
export SOURCE_DATE_EPOCH=1700000000
export HOME="$scratch/home"
unset XDG_CONFIG_HOME
mkdir -p "$HOME"

compared=0
differing=0

# Blocks of n-up: across, down, orientation, centred, horizontal and
# vertical spacing.
nups=("1 1 P Y 00000 00000" "2 3 L N 00500 00750" "3 4 R Y 00000 00250"
      "7 5 C N 00125 00125" "99 99 P N 00000 00000")

write_paper_file() {  # FILE ACROSS DOWN ORIENTATION CENTRED HSPACE VSPACE
    printf 'KESTROVA PAPER/NUP FILE FOR VERSION  Version 4.32\nDESIGN.KVX\nLetter 8500  11000\n%s\n%s\n%s\n%s\n%s\n%s\n00000\n00000\n' \
        "$4" "$2" "$3" "$5" "$6" "$7" > "$1"
}

# Runs one command line with both programs in a folder of their own and
# compares exit status, messages and every file written.
compare_run() {  # NAME ARGS...
    local name=$1
    shift
    local side
    for side in old new; do
        local dir="$scratch/run/$side"
        rm -rf "$dir"
        mkdir -p "$dir"
        cp "$scratch/design.kvx" "$scratch/paper.ppn" "$dir/" 2>/dev/null
        local program=$old
        [ "$side" = new ] && program=$new
        (cd "$dir" && "$program" "$@" > stdout.txt 2> stderr.txt; echo $? > status.txt)
    done
    compared=$((compared + 1))
    if ! diff -r -q "$scratch/run/old" "$scratch/run/new" > /dev/null; then
        differing=$((differing + 1))
        echo "DIFFERENT: $name: $*"
        diff -r -q "$scratch/run/old" "$scratch/run/new" | head -5
    fi
}

# The user's copy of KVX.CFG, which both programs read before their own:
# the old program's configuration with another printer type; none for PS1.
use_printer_configuration() {  # PRINTER
    local user="$HOME/.config/kestrova"
    rm -rf "$user"
    [ "$1" = PS1 ] && return 0
    mkdir -p "$user"
    awk -v printer="$1" 'NR == 3 { print printer; next } { print }' "$(dirname "$old")/KVX.CFG" > "$user/KVX.CFG"
}

separations_of() {  # the separation choices of a print job
    echo composite all 0 1 2 3 4 5 6
}

# Variants of the 4.32 designs reach what the stored ones leave out: every
# printer mark, the ID text and a bleed; an ink of its own per element (the
# horizontal bars white, line 1 and the other lines apart); everything white;
# line 1 in a font of its own.
make_variants() {  # DESIGN FOLDER
    local name
    name=$(basename "$1" .kvx)
    head -1 "$1" | grep -q "Version 4.32" || return 0
    awk 'NR >= 5 && NR <= 9 { print "Y"; next } NR == 10 { print 250; next } NR == 13 { print 3; next }
         { print }' "$1" > "$2/${name}_marks.kvx"
    awk '/^1[01][0-9] / { $2 = ($1 - 101) % 7 } { print }' "$1" > "$2/${name}_inks.kvx"
    awk '/^1[01][0-9] / { $2 = 6 } { print }' "$1" > "$2/${name}_white.kvx"
    awk '/^101 / { $3 = ($3 + 1) % 4 } { print }' "$1" > "$2/${name}_fonts.kvx"
}

mkdir -p "$scratch/designs"
for design in "$source_dir"/fuzz/corpus/design_file/*.kvx; do
    cp "$design" "$scratch/designs/"
    make_variants "$design" "$scratch/designs"
done

designs=("$scratch"/designs/*.kvx)
for design in "${designs[@]}"; do
    cp "$design" "$scratch/design.kvx"
    base=$(basename "$design")
    for printer in PS1 PCL5; do
        for nup in "${nups[@]}"; do
            # shellcheck disable=SC2086
            write_paper_file "$scratch/paper.ppn" $nup
            choices=$(separations_of)
            case "$nup" in 99*) choices="composite all" ;; esac
            for separation in $choices; do
                compare_run "$base $printer n-up $nup" print design.kvx --paper paper.ppn \
                    --printer "$printer" --separations "$separation" --to out.prn --anyway --overwrite
            done
        done
        compare_run "$base check $printer" check design.kvx --printer "$printer" --json
    done
    # An EPS file is written in PostScript fonts whatever the printer; the
    # export takes the printer from the configuration, here the user's copy.
    for printer in PS1 PCL5; do
        use_printer_configuration "$printer"
        for rotation in 0 90 180 270; do
            for separation in composite 0 1 2 3 4 5 6; do
                compare_run "$base export $printer" export design.kvx out.eps --rotation "$rotation" \
                    --separation "$separation" --anyway --overwrite
            done
        done
        use_printer_configuration PS1
    done
done

echo "compare-output: $compared runs over ${#designs[@]} designs, $differing different"
[ "$differing" -eq 0 ]
