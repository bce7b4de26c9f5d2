#!/usr/bin/env bash
# cli_test.sh MOXEL_TOOL: packs, lists and reads back archives with moxel-tool, and checks the
# exit status and the one-line message of every kind of failure.
set -u
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect_failure STATUS LABEL ARGS...: the command exits with STATUS; for status 1, standard
# error holds exactly one line.
expect_failure() {
    local want=$1 label=$2; shift 2
    "$tool" "$@" >"$work/out" 2>"$work/err"
    local got=$?
    [ "$got" -eq "$want" ] || fail "$label: exit status $got, expected $want"
    if [ "$want" -eq 1 ]; then
        local lines
        lines=$(wc -l <"$work/err")
        [ "$lines" -eq 1 ] || fail "$label: $lines lines on stderr: $(cat "$work/err")"
    fi
    [ -s "$work/err" ] || fail "$label: nothing on stderr"
}

# flip FILE OFFSET BYTE: overwrites one byte.
put_byte() { printf "$(printf '\\%03o' "$3")" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none; }

src=$work/src
mkdir -p "$src/EntFiles/Sub" "$src/textures" "$src/empty-dir"
printf 'hello\r\nworld\r\n' >"$src/readme.txt"
head -c 3000 /dev/urandom >"$src/EntFiles/Tank.ent"
: >"$src/EntFiles/empty.ent"
printf 'deep' >"$src/EntFiles/Sub/x.txt"
yes 'texture row' | head -n 500 >"$src/textures/grass.tga"
expected="ENTFILES/EMPTY.ENT 0
ENTFILES/SUB/X.TXT 4
ENTFILES/TANK.ENT 3000
README.TXT 14
TEXTURES/GRASS.TGA 6000"
members="EntFiles/Tank.ent EntFiles/empty.ent EntFiles/Sub/x.txt readme.txt textures/grass.tga"

for version in 5 6 7; do
    for flags in "" "--scramble" "--compress" "--scramble --compress"; do
        label="v$version${flags:+ $flags}"
        archive=$work/a$version${flags// /}.sdf
        # shellcheck disable=SC2086
        "$tool" sdf-pack --version "$version" $flags "$src" "$archive" || fail "$label: pack"
        listing=$("$tool" sdf-list "$archive") || fail "$label: list"
        [ "$listing" = "$expected" ] || fail "$label: listing was
$listing"
        for m in $members; do
            "$tool" sdf-cat "$archive" "$m" >"$work/cat" || fail "$label: cat $m"
            cmp -s "$work/cat" "$src/$m" || fail "$label: $m differs"
        done
        upper=$(echo 'ENTFILES\TANK.ENT')
        "$tool" sdf-cat "$archive" "$upper" | cmp -s - "$src/EntFiles/Tank.ent" ||
            fail "$label: backslash path"
    done
done
"$tool" sdf-pack "$src" "$work/default.sdf" || fail "default pack"
[ "$(head -c 4 "$work/default.sdf" | od -An -tx1 | tr -d ' ')" = "52595307" ] ||
    fail "default kind is not plain version 7"
"$tool" sdf-pack "$src" "$work/again.sdf" && cmp -s "$work/default.sdf" "$work/again.sdf" ||
    fail "packing is not deterministic"

# Control characters in member names are listed escaped, never sent to the terminal.
mkdir -p "$work/odd"
printf 'red' >"$work/odd/$(printf '\033[31mred\tx')"
"$tool" sdf-pack "$work/odd" "$work/odd.sdf" || fail "pack odd names"
listing=$("$tool" sdf-list "$work/odd.sdf") || fail "list odd names"
[ "$listing" = '\x1B[31MRED\x09X 3' ] ||
    fail "odd names listed as $(printf '%s' "$listing" | od -c | head -3)"

# Damaged archives.
good=$work/a7--scramble--compress.sdf
size=$(stat -c %s "$good")
head -c $((size - 10)) "$good" >"$work/truncated.sdf"
expect_failure 1 "truncated" sdf-list "$work/truncated.sdf"
grep -q "truncated.sdf: size word" "$work/err" || fail "truncated: $(cat "$work/err")"
head -c 300 "$work/a5.sdf" >"$work/truncated5.sdf"
expect_failure 1 "truncated v5" sdf-list "$work/truncated5.sdf"
grep -q "damaged directory" "$work/err" || fail "truncated v5: $(cat "$work/err")"
cp "$good" "$work/kind.sdf" && put_byte "$work/kind.sdf" 3 8
expect_failure 1 "kind byte" sdf-list "$work/kind.sdf"
grep -q "bad signature" "$work/err" || fail "kind byte: $(cat "$work/err")"
cp "$good" "$work/dir.sdf" && put_byte "$work/dir.sdf" 12 255 && put_byte "$work/dir.sdf" 15 255
expect_failure 1 "root block size" sdf-list "$work/dir.sdf"
grep -q "damaged directory" "$work/err" || fail "root block size: $(cat "$work/err")"
cp "$work/a7--compress.sdf" "$work/zlib.sdf" && put_byte "$work/zlib.sdf" $(($(stat -c %s "$work/zlib.sdf") - 2)) 0
expect_failure 1 "compressed data" sdf-list "$work/zlib.sdf"
grep -q "bad compressed data" "$work/err" || fail "compressed data: $(cat "$work/err")"
expect_failure 1 "compressed member" sdf-cat "$work/zlib.sdf" textures/grass.tga
printf 'this is not an archive\n' >"$work/nonsense.sdf"
expect_failure 1 "nonsense" sdf-list "$work/nonsense.sdf"
expect_failure 1 "nonsense cat" sdf-cat "$work/nonsense.sdf" readme.txt
: >"$work/empty.sdf"
expect_failure 1 "empty file" sdf-list "$work/empty.sdf"
expect_failure 1 "missing archive" sdf-list "$work/missing.sdf"
grep -q "missing.sdf: not found" "$work/err" || fail "missing: $(cat "$work/err")"
expect_failure 1 "missing member" sdf-cat "$good" nothing/here
expect_failure 1 "directory member" sdf-cat "$good" entfiles
expect_failure 1 "missing source" sdf-pack "$work/nowhere" "$work/x.sdf"
head -c 100000 /dev/urandom >"$work/random.sdf"
expect_failure 1 "random bytes" sdf-list "$work/random.sdf"

# Usage errors.
expect_failure 2 "no command"
expect_failure 2 "unknown command" sdf-frobnicate
expect_failure 2 "list without archive" sdf-list
expect_failure 2 "cat without path" sdf-cat "$good"
expect_failure 2 "bad version" sdf-pack --version 9 "$src" "$work/x.sdf"
expect_failure 2 "version without value" sdf-pack "$src" "$work/x.sdf" --version
expect_failure 2 "unknown option" sdf-pack --fast "$src" "$work/x.sdf"
expect_failure 2 "pack one argument" sdf-pack "$src"
for command in sdf-pack sdf-list sdf-cat; do
    "$tool" "$command" --help | grep -q "usage: moxel-tool $command" || fail "$command --help"
done
"$tool" --help | grep -q "sdf-pack" || fail "--help"

# Demo data: a data set the editor loads without a word, and whose summary names the families'
# types and relations.
"$tool" demo-data "$work/demo" || fail "demo-data"
(cd "$work/demo" && "$tool" data-summary >"$work/summary" 2>"$work/err") || fail "summary of demo data"
[ -s "$work/err" ] && fail "summary of demo data: $(cat "$work/err")"
grep -q "^    type 0 GRASS: relations MEADOW, DIRT, SAND, ROCK$" "$work/summary" ||
    fail "summary lacks the family details"
expect_failure 2 "demo-data without DIR" demo-data
expect_failure 2 "demo-data bad seed" demo-data --seed x1 "$work/demo2"
expect_failure 1 "demo-data over a file" demo-data "$src/readme.txt"

# Missions: made, checked, saved again and exported in the demo data directory, the way the
# editor's New, Open, Save As and Export Texturemap do it.
demo=$work/demo
cd "$demo" || fail "cd demo"
"$tool" new "$work/m/first" 2>"$work/err" || fail "new: $(cat "$work/err")"
[ -s "$work/err" ] && fail "new: $(cat "$work/err")"
for f in first.map first.env first.sct first.mbx first.obn first.obd first.mis first.prp \
    first.slp firstHeightMap.tga firstLightMap.tga firstBumpMap.tga firstCloudMap.tga \
    firstMiniMap.tga firstMegaMap.tga firstBriefingMap.tga firstBriefingHeightMap.tga; do
    [ -f "$work/m/$f" ] || fail "new: no $f"
done
[ -e "$work/m/first.ses" ] && fail "new: a single-player mission got a session file"
"$tool" check "$work/m/first.map" >"$work/out" 2>"$work/err" ||
    fail "check: $(cat "$work/err")"
[ -s "$work/err" ] && fail "check: $(cat "$work/err")"
printf 'version: Moxel Version 3.601\nfamily: TEMPERATE\nscripts: 1\n  START: 0 actions\nprops: 0\nobjects: 0\ngame type: Single Player\n' |
    cmp -s - "$work/out" || fail "check summary: $(cat "$work/out")"
"$tool" resave "$work/m/first.map" "$work/r/second" --generate-light 2>"$work/err" ||
    fail "resave: $(cat "$work/err")"
[ -f "$work/r/second.map" ] || fail "resave: no second.map"
cmp -s "$work/m/firstLightMap.tga" "$work/r/secondLightMap.tga" &&
    fail "resave --generate-light: light map was copied, not generated"
cmp -s "$work/m/firstHeightMap.tga" "$work/r/secondHeightMap.tga" || fail "resave: height map"
"$tool" export-texture "$work/r/second.map" "$work/tex.tga" || fail "export-texture"
[ "$(stat -c %s "$work/tex.tga")" -eq $((18 + 512 * 512 * 3)) ] || fail "export-texture: size"
expect_failure 1 "check of a missing mission" check "$work/m/none.map"
grep -q "^Failed to load map!!$" "$work/err" || fail "check missing: $(cat "$work/err")"
expect_failure 1 "export of a missing mission" export-texture "$work/m/none.map" "$work/x.tga"
expect_failure 1 "new without a name" new "$work/m/"
# Under a file size limit of 40 KiB the map file (some 66 kB) cannot be written: the save
# reports that step and fails, leaving no temporary file. The tool starts with the signal of
# the limit at its default, which would end it at once (status 153) if it did not ignore it.
env --default-signal=XFSZ bash -c 'ulimit -f 40 && exec "$0" new "$1"' "$tool" "$work/limited/big" \
    >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "file size limit: exit status $status"
printf "Couldn't save map file\nFailed to save map\n" | cmp -s - "$work/err" ||
    fail "file size limit: $(cat "$work/err")"
[ -z "$(find "$work/limited" -name '.*')" ] || fail "file size limit left $(ls -A "$work/limited")"
expect_failure 2 "new without argument" new
expect_failure 2 "check two missions" check a.map b.map
expect_failure 2 "resave one argument" resave "$work/m/first.map"
expect_failure 2 "resave unknown option" resave --fast "$work/m/first.map" "$work/r/x"
expect_failure 2 "export-texture one argument" export-texture "$work/m/first.map"
for command in new check resave export-texture lint; do
    "$tool" "$command" --help | grep -q "usage: moxel-tool $command" || fail "$command --help"
done
# The sample missions open without a word; between them their scripts use every action type
# that a script keeps (AddProp records go to the props) and every trigger type.
for m in dawnbreak ridgeline; do
    "$tool" check "missions/$m/$m.map" >"$work/out" 2>"$work/err" || fail "check $m: $(cat "$work/err")"
    [ -s "$work/err" ] && fail "check $m: $(cat "$work/err")"
done
grep -q "^game type: Multiplayer$" "$work/out" || fail "ridgeline is not multiplayer"
grep -q "^multiplayer/missions/ridgeline/ridgeline" missions/ridgeline/ridgeline.ses ||
    fail "ridgeline's session file"
[ -e missions/dawnbreak/dawnbreak.ses ] && fail "dawnbreak has a session file"
samples="missions/dawnbreak/dawnbreak.sct missions/ridgeline/ridgeline.sct"
for a in AddDropzone AddEntity AddPointObjective Camera CompleteObjective CountDown \
    CreateTrigger DestroyTrigger Dropship EnableDropship EnableEntity EndMission FailMission \
    KillEntity MessageBox PlayerControl RemoveDropzone RemoveEntity RemovePointObjective \
    RunScript SetBehaviour SetCampaignFlag SetDirectOrder SetFallbackOrder SoundTrack \
    SucceedMission TutorialThing UnsetCampaignFlag UseSpecEq UseSpecEqPosition \
    Multi_AwardScore Multi_FlagZone Multi_ScoreZone; do
    grep -q "$(printf '^\t%s\r$' "$a")" $samples || fail "no sample script uses $a"
done
for t in AnyEntityEnterArea CheckCampaignFlagNotSet CheckCampaignFlagSet CommandApcEnterArea \
    EntityEnterArea IsTriggered NextButton PlayerSquadInApc Random TeamEnterArea Timer \
    UnderAttack WhenKilled Multi_TimeLimit; do
    grep -A1 "//trigger type" $samples | grep -q "$(printf '\t\t%s\r$' "$t")" ||
        fail "no sample trigger of type $t"
done
# lint: the two samples are clean of errors; the broken one has a finding of every check that
# a mission's files can hold.
for m in dawnbreak ridgeline; do
    "$tool" lint "missions/$m/$m.map" >"$work/out" 2>"$work/err" || fail "lint $m: $(cat "$work/out")"
    grep -q "^0 errors, " "$work/out" || fail "lint $m: $(cat "$work/out")"
    [ -s "$work/err" ] && fail "lint $m: $(cat "$work/err")"
done
broken=missions/brokenbridge/brokenbridge.map
"$tool" lint "$broken" >"$work/out" 2>"$work/err"
[ $? -eq 1 ] || fail "lint brokenbridge: exit status is not 1"
[ -s "$work/err" ] && fail "lint brokenbridge: $(cat "$work/err")"
checks=$("$tool" lint --help | sed -n 's/^  \([a-z-]*\)  .*/\1/p')
[ "$(echo "$checks" | wc -l)" -eq 15 ] || fail "lint --help lists $(echo "$checks" | wc -l) checks"
# A text read from a file is already in the form a save stores, so text-changed-on-save only
# finds texts typed in the editor.
for c in $checks; do
    [ "$c" = text-changed-on-save ] && continue
    grep -q "^$broken: [a-z]*: $c: " "$work/out" || fail "brokenbridge has no $c finding"
done
cd - >/dev/null || fail "cd back"

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "moxel-tool command line: all checks passed"
