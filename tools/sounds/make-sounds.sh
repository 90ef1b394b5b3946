#!/usr/bin/env bash
# Synthesises every sound of the game with sox and encodes it with lame:
#   tools/sounds/make-sounds.sh [output folder]   (default: Assets/Res/Audios)
# Timbres: a plucked string, a woodblock, a bell, a dull low tone, a thump and a breath of
# noise, played in the pentatonic scale. Runs are repeatable (sox -R), so the outputs only
# change when this script does.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
OUT=${1:-$ROOT/Assets/Res/Audios}
RATE=44100
# 64 kbit/s is the lowest rate whose first frame holds the encoder's delay and padding, which
# decoders need to loop the music without a gap.
MP3_KBPS=64

for tool in sox lame awk; do
    command -v "$tool" >/dev/null || { echo "make-sounds: $tool is missing (run scripts/setup)" >&2; exit 1; }
done

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$OUT"

# -R: repeatable noise and dither seeds; -D: no dither; intermediates are 32-bit floats.
SOX=(sox -R -D -V2)
FMT=(-r "$RATE" -c 1 -e floating-point -b 32)
PIPE=(-r "$RATE" -c 1)

calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }

# "C5", "F#4", "Bb3" or a MIDI number → MIDI number.
midi() {
    awk -v n="$1" 'BEGIN {
        if (n ~ /^[0-9]+$/) { print n; exit }
        split("C D E F G A B", names, " "); split("0 2 4 5 7 9 11", steps, " ")
        for (i = 1; i <= 7; i++) base[names[i]] = steps[i]
        s = base[substr(n, 1, 1)]; rest = substr(n, 2)
        if (substr(rest, 1, 1) == "#") { s++; rest = substr(rest, 2) }
        else if (substr(rest, 1, 1) == "b") { s--; rest = substr(rest, 2) }
        print s + 12 * (rest + 1)
    }'
}

hz() { awk -v m="$1" 'BEGIN { printf "%.4f", 440 * 2 ^ ((m - 69) / 12) }'; }

# ---- instruments: render_<name> OUT HZ LEN GAIN_DB ----------------------------------------
# A fade of type "l" over F seconds falls 100 dB, so F sets an exponential decay rate.

render_pluck() { # bright plucked string, short sustain
    "${SOX[@]}" -n "${FMT[@]}" "$1" synth "$3" pluck "$2" 0 0 45 45 88 gain -4 highpass 40 \
        gain "$4" fade t 0.002 "$3" 0.03
}

render_bass() { # lower, longer-ringing string
    "${SOX[@]}" -n "${FMT[@]}" "$1" synth "$3" pluck "$2" 0 0 70 30 80 gain -4 highpass 30 lowpass 2500 \
        gain "$4" fade t 0.004 "$3" 0.06
}

render_bell() { # inharmonic partials, the higher ones dying sooner
    local f=$2 len=$3 g=$4 parts=() ratio level decay
    for p in "1 0 3.0" "2 -7 1.8" "2.76 -10 1.1" "5.4 -16 0.55" "8.93 -22 0.3"; do
        read -r ratio level decay <<<"$p"
        local pf pd
        pf=$(calc "$f * $ratio")
        pd=$(calc "$len * $decay")
        awk -v x="$pf" 'BEGIN { exit !(x < 16000) }' || continue
        parts+=(-v 0.45 "|${SOX[*]} -n ${PIPE[*]} -p synth $pd sine $pf fade l 0.002 $pd $pd gain $level")
    done
    "${SOX[@]}" -m "${parts[@]}" "${FMT[@]}" "$1" trim 0 "$len" gain "$g" fade t 0 "$len" 0.05
}

render_wood() { # a hollow knock: two damped modes and a click of noise
    local f=$2 len=$3 g=$4 f2
    f2=$(calc "$f * 2.71")
    "${SOX[@]}" -m \
        -v 0.6 "|${SOX[*]} -n ${PIPE[*]} -p synth 0.4 sine $f fade l 0.0008 0.4 0.4" \
        -v 0.6 "|${SOX[*]} -n ${PIPE[*]} -p synth 0.16 sine $f2 fade l 0.0005 0.16 0.16 gain -9" \
        -v 0.6 "|${SOX[*]} -n ${PIPE[*]} -p synth 0.012 whitenoise gain -6 highpass 2500 fade l 0 0.012 0.012 gain -8" \
        "${FMT[@]}" "$1" trim 0 "$len" gain "$g" fade t 0 "$len" 0.01
}

render_dull() { # a soft, low "no": triangle through a low-pass
    local decay
    decay=$(calc "$3 * 2.5")
    "${SOX[@]}" -n "${FMT[@]}" "$1" synth "$decay" triangle "$2" fade l 0.006 "$decay" "$decay" \
        lowpass 900 trim 0 "$3" gain "$4" fade t 0 "$3" 0.04
}

render_thump() { # a falling low sine
    local lo
    lo=$(calc "$2 * 0.4")
    "${SOX[@]}" -n "${FMT[@]}" "$1" synth 0.8 sine "$2/$lo" fade l 0.002 0.8 0.8 trim 0 "$3" \
        gain "$4" fade t 0 "$3" 0.03
}

render_breath() { # band-limited noise swelling and fading; HZ is the band's centre
    local lo hi
    lo=$(calc "$2 * 0.5")
    hi=$(calc "$2 * 2")
    "${SOX[@]}" -n "${FMT[@]}" "$1" synth "$3" pinknoise sinc "$lo-$hi" fade h "$(calc "$3 * 0.6")" "$3" \
        "$(calc "$3 * 0.4")" gain "$4"
}

# One rendered note, cached by its parameters; prints its file.
note() { # INSTRUMENT NOTE LEN GAIN_DB
    local m f
    m=$(midi "$2")
    f="$WORK/note_$1_${m}_$3_$4.wav"
    [[ -f $f ]] || "render_$1" "$f" "$(hz "$m")" "$3" "$4"
    echo "$f"
}

# ---- placing notes in time ------------------------------------------------------------------
# EVENTS holds "time file" lines; mix_events renders them into one file of a given length.
EVENTS=()

at() { # TIME INSTRUMENT NOTE LEN GAIN_DB
    EVENTS+=("$1 $(note "$2" "$3" "$4" "$5")")
}

mix_events() { # OUT LEN
    local out=$1 len=$2 acc="$WORK/acc.wav" batch=() n=0 ev t f
    "${SOX[@]}" -n "${FMT[@]}" "$acc" trim 0 "$len"
    flush() {
        [[ ${#batch[@]} -gt 0 ]] || return 0
        "${SOX[@]}" -m -v 1 "$acc" "${batch[@]}" "${FMT[@]}" "$WORK/acc2.wav" trim 0 "$len"
        mv "$WORK/acc2.wav" "$acc"
        batch=()
        n=0
    }
    for ev in "${EVENTS[@]}"; do
        read -r t f <<<"$ev"
        batch+=(-v 0.2 "|${SOX[*]} $f -p pad $t")
        n=$((n + 1))
        [[ $n -lt 48 ]] || flush
    done
    flush
    mv "$acc" "$out"
    EVENTS=()
}

# Jianpu-style sequence: tokens "DEG/BEATS", DEG a scale degree 1-7 followed by ' (octave up)
# or , (octave down) marks, or r for a rest; several degrees joined by + sound together.
sequence() { # START_S BPM TONIC INSTRUMENT RING_S GAIN_DB TOKENS...
    local t=$1 bpm=$2 root spb inst=$4 ring=$5 gain=$6 tok deg beats len m d chord
    root=$(midi "$3")
    spb=$(calc "60 / $bpm")
    shift 6
    for tok in "$@"; do
        deg=${tok%/*}
        beats=${tok#*/}
        if [[ $deg != r ]]; then
            len=$(calc "$beats * $spb + $ring")
            IFS=+ read -ra chord <<<"$deg"
            for d in "${chord[@]}"; do
                m=$(awk -v d="$d" -v r="$root" 'BEGIN {
                    split("0 2 4 5 7 9 11", s, " ")
                    o = gsub(/'\''/, "", d); o -= gsub(/,/, "", d)
                    print r + s[d + 0] + 12 * o
                }')
                at "$t" "$inst" "$m" "$len" "$gain"
            done
        fi
        t=$(calc "$t + $beats * $spb")
    done
}

# ---- finishing ----------------------------------------------------------------------------

encode() { # WAV NAME
    lame --quiet --noreplaygain -m m -b "$MP3_KBPS" -q 2 "$1" "$OUT/$2.mp3"
}

# An effect: a little room, peak at -3 dBFS, a clean ending.
effect() { # NAME LEN
    local raw="$WORK/raw.wav" fin="$WORK/fin.wav"
    mix_events "$raw" "$2"
    "${SOX[@]}" "$raw" -r "$RATE" -c 1 -b 16 -e signed-integer "$fin" pad 0 0.25 reverb 18 60 35 100 0 -4 \
        gain -n -3 fade t 0 "$(calc "$2 + 0.25")" 0.12
    encode "$fin" "$1"
}

# A music loop of LEN seconds: the part that rings past the end (notes and room) is folded back
# onto the start, so the loop joins without a gap or a click.
music_loop() { # NAME LEN
    local raw="$WORK/raw.wav" wet="$WORK/wet.wav" fin="$WORK/fin.wav" tail=4
    mix_events "$raw" "$(calc "$2 + $tail")"
    "${SOX[@]}" "$raw" "${FMT[@]}" "$wet" reverb 35 55 60 100 10 -5
    "${SOX[@]}" -m -v 1 "|${SOX[*]} $wet -p trim 0 $2" -v 1 "|${SOX[*]} $wet -p trim $2" \
        -r "$RATE" -c 1 -b 16 -e signed-integer "$fin" trim 0 "$2" gain -n -5
    encode "$fin" "$1"
}

# ---- effects ------------------------------------------------------------------------------

at 0 wood E6 0.12 0
at 0.004 pluck E6 0.1 -14
effect common 0.12

at 0 pluck A5 0.22 0
at 0 wood A6 0.05 -16
effect click 0.2

at 0 pluck E5 0.3 0
at 0.06 pluck A5 0.3 -2
effect choose 0.32

at 0 pluck D5 0.7 0
at 0.08 pluck F#5 0.7 -1
at 0.16 pluck A5 0.75 -1
at 0.16 bell D6 0.8 -6
effect right 0.9

at 0 dull E3 0.2 0
at 0.17 dull C3 0.32 0
effect error 0.5

at 0 wood E5 0.18 0
at 0 wood A4 0.14 -8
effect wood 0.2

# Rising combo series over two octaves of the pentatonic scale, brighter as it climbs.
combo=(C5 D5 E5 G5 A5 C6 D6 E6 G6 A6 C7)
for i in "${!combo[@]}"; do
    k=$((i + 1))
    n=${combo[$i]}
    at 0 pluck "$n" 0.6 0
    at 0 bell "$n" 0.7 -7
    if [[ $k -ge 4 ]]; then at 0.05 pluck "$(($(midi "$n") + 12))" 0.4 -10; fi
    if [[ $k -ge 8 ]]; then at 0.09 bell "$(($(midi "$n") + 7))" 0.6 -12; fi
    effect "combo$k" 0.7
done

t=0
for n in C4 D4 E4 G4 A4 C5 D5 E5 G5 A5 C6; do
    at "$t" pluck "$n" 0.6 -4
    t=$(calc "$t + 0.045")
done
for n in C5 E5 G5; do at 0.62 pluck "$n" 1.5 -2; done
for n in C6 E6 G6; do at 0.62 bell "$n" 1.8 -5; done
at 1.1 bell C7 1.2 -14
effect congratulate 2.4

t=0
for n in G5 A5 C6 D6 E6 G6; do
    at "$t" pluck "$n" 0.5 -3
    t=$(calc "$t + 0.04")
done
at 0.25 bell G6 1.0 -4
at 0.32 bell D7 0.9 -12
effect getPrize 1.3

at 0 breath B6 0.5 -6
at 0.38 pluck C5 0.9 -3
for n in C6 G6; do at 0.38 bell "$n" 0.9 -5; done
effect Wow 1.3

t=0
for n in G4 B4 D5 G5; do
    at "$t" pluck "$n" 1.1 -2
    t=$(calc "$t + 0.1")
done
for n in G5 D6; do at 0.42 bell "$n" 1.2 -5; done
at 0.42 pluck B5 1.1 -4
effect getman 1.6

at 0 pluck A4 0.5 0
at 0.25 pluck G4 0.5 0
at 0.5 pluck E4 0.6 0
at 0.8 bass D4 0.8 0
at 0.8 dull D3 0.7 -8
effect getmanFailure 1.6

at 0 wood G5 0.14 -2
at 0.12 wood G5 0.14 -2
at 0.24 wood C6 0.16 0
t=0.45
for n in C5 E5 G5 C6; do
    at "$t" pluck "$n" 1.2 -3
    t=$(calc "$t + 0.05")
done
for n in C6 E6 G6; do at 0.6 bell "$n" 1.2 -5; done
effect houseUp 1.8

t=0
for n in C5 D5 E5 G5 A5 C6 D6 E6 G6 A6; do
    at "$t" pluck "$n" 0.5 -4
    t=$(calc "$t + 0.035")
done
at 0.38 bell C7 1.2 -4
at 0.38 bell G6 1.2 -7
at 0.38 pluck C6 1.1 -3
effect roleUp 1.6

at 0 wood E6 0.14 0
effect countdown 0.15

at 0 thump 110 0.32 0
at 0.005 wood A4 0.1 -10
effect kick 0.35

at 0 wood E5 0.14 0
at 0.15 wood E5 0.14 0
at 0.3 bell A5 1.1 -3
at 0.3 pluck A4 1.0 -5
effect judgeWord_start 1.4

at 0 bell E6 0.6 -2
at 0.1 bell A6 0.7 -3
at 0.1 pluck A5 0.7 -1
effect judgeWord_correct 0.9

at 0 dull D3 0.2 0
at 0.22 dull D3 0.3 0
effect judgeWord_error 0.6

t=0
for n in C5 D5 E5 G5 A5 C6; do
    at "$t" pluck "$n" 0.6 -3
    t=$(calc "$t + 0.07")
done
for n in C6 E6 A6; do at 0.45 bell "$n" 1.3 -5; done
at 0.45 pluck A5 1.2 -3
effect judgeWord_complete 1.8

# ---- music --------------------------------------------------------------------------------

# Home screen: calm, 72 beats a minute, eight bars on D, the melody over a slow bass and a soft
# broken-chord line.
bpm=72
sequence 0 $bpm D4 pluck 1.6 -10 \
    3/1.5 5/0.5 6/1 1\'/1 6/1 5/0.5 3/0.5 5/2 2/1.5 3/0.5 5/1 6/1 3/3 r/1 \
    5/1.5 6/0.5 1\'/1 2\'/1 3\'/1 2\'/0.5 1\'/0.5 6/2 5/1 6/0.5 5/0.5 3/1 2/1 1/3 r/1
sequence 0 $bpm D4 bass 1.2 -11 \
    1,/2 5,/2 6,,/2 3,/2 2,/2 6,/2 3,/2 6,,/2 1,/2 5,/2 6,,/2 3,/2 5,,/2 2,/2 1,/2 5,,/2
sequence 0 $bpm D4 pluck 0.5 -21 \
    r/0.5 5,/0.5 1/0.5 3/0.5 r/0.5 5,/0.5 1/0.5 5/0.5 r/0.5 3,/0.5 6,/0.5 1/0.5 r/0.5 3,/0.5 6,/0.5 3/0.5 \
    r/0.5 6,/0.5 2/0.5 3/0.5 r/0.5 6,/0.5 2/0.5 6/0.5 r/0.5 6,/0.5 3/0.5 5/0.5 r/0.5 3/0.5 6,/0.5 3,/0.5 \
    r/0.5 5,/0.5 1/0.5 3/0.5 r/0.5 5,/0.5 1/0.5 5/0.5 r/0.5 3,/0.5 6,/0.5 1/0.5 r/0.5 3,/0.5 6,/0.5 3/0.5 \
    r/0.5 2/0.5 5/0.5 6/0.5 r/0.5 2/0.5 5/0.5 2/0.5 r/0.5 5,/0.5 1/0.5 2/0.5 r/0.5 3/0.5 5/0.5 6/0.5
bar=$(calc "4 * 60 / $bpm")
at 0 bell D6 4 -22
at "$(calc "4 * $bar")" bell A5 4 -22
music_loop bg_main "$(calc "8 * $bar")"

# In the puzzle: light, 104 beats a minute, twelve bars on G, with a woodblock keeping time.
bpm=104
sequence 0 $bpm G4 pluck 0.8 -10 \
    1\'/0.5 6/0.5 5/0.5 6/0.5 1\'/1 2\'/1 3\'/0.5 2\'/0.5 1\'/0.5 6/0.5 5/2 \
    6/0.5 1\'/0.5 6/0.5 5/0.5 3/1 5/1 6/0.5 5/0.5 3/0.5 2/0.5 1/2 \
    3/0.5 5/0.5 6/0.5 1\'/0.5 2\'/1 3\'/1 2\'/0.5 3\'/0.5 2\'/0.5 1\'/0.5 6/2 \
    5/0.5 6/0.5 1\'/0.5 2\'/0.5 3\'/0.5 2\'/0.5 1\'/1 6/0.5 5/0.5 6/0.5 1\'/0.5 2\'/2 \
    5\'/1 3\'/0.5 2\'/0.5 3\'/1 2\'/0.5 1\'/0.5 6/1 1\'/0.5 2\'/0.5 3\'/2 \
    2\'/0.5 1\'/0.5 6/0.5 5/0.5 6/0.5 1\'/0.5 6/0.5 5/0.5 3/0.5 5/0.5 2/0.5 3/0.5 1/2
sequence 0 $bpm G4 bass 0.6 -12 \
    1,/2 5,,/2 6,,/2 3,/2 6,,/2 2,/2 5,,/2 1,/2 1,/2 5,,/2 2,/2 6,,/2 \
    6,,/2 5,,/2 2,/2 5,,/2 1,/2 3,/2 6,,/2 2,/2 2,/2 5,,/2 5,,/2 1,/2
beat=$(calc "60 / $bpm")
for ((b = 0; b < 48; b++)); do
    t=$(calc "$b * $beat")
    if ((b % 4 == 0)); then
        at "$t" wood C6 0.15 -17
    else
        at "$t" wood G5 0.12 -23
    fi
    if ((b % 4 == 1 || b % 4 == 3)); then at "$(calc "$t + $beat / 2")" wood G5 0.1 -27; fi
done
bar=$(calc "4 * $beat")
at 0 bell G6 2.5 -23
at "$(calc "4 * $bar")" bell D6 2.5 -23
at "$(calc "8 * $bar")" bell D6 2.5 -23
at "$(calc "11 * $bar + 2 * $beat")" bell B5 2 -25
music_loop bg_game "$(calc "12 * $bar")"

du -ch "$OUT"/*.mp3 | tail -1
