#!/usr/bin/env bash
# The story rules of gen_texts --story catch what they are for: each case copies the real data
# folder, breaks one rule in it and expects the run to fail naming the file and line at fault.
# Usage: test_story_rules.sh GEN_TEXTS DATA_FOLDER
set -euo pipefail

gen_texts=$1
data=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmora story.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0

# The line number of the first line of FILE that starts with TEXT.
line_of() {
    grep -n -m1 -F -- "$2" "$1" | cut -d: -f1
}

# Replaces the prompt and kana of the entry whose prompt is OLD in course FILE.
set_prompt() {
    local file=$1 old=$2 prompt=$3 kana=$4 at
    at=$(line_of "$file" "prompt: $old")
    sed -i "${at}s/.*/prompt: $prompt/; $((at + 1))s/.*/kana: $kana/" "$file"
}

# The line number of the first line of FILE holding TEXT anywhere; stops the run when the
# real data no longer has it, so that a case never goes quietly blind.
line_holding() {
    local at
    at=$(grep -n -m1 -F -- "$2" "$1" | cut -d: -f1)
    if [ -z "$at" ]; then
        echo "FAIL: $1 no longer holds \"$2\"; update this test" >&2
        exit 1
    fi
    echo "$at"
}

# A fresh copy of the real data, changed by the command CHANGE.
changed_copy() {
    rm -rf "$scratch/data"
    cp -r "$data" "$scratch/data"
    (cd "$scratch/data" && eval "$1")
}

# Runs the check on a fresh copy changed by the command CHANGE, and expects a failure whose
# output holds EXPECTED (a fixed string naming file and line).
expect_failure() {
    local name=$1 change=$2 expected=$3 output
    changed_copy "$change"
    expected=${expected//@/$scratch/data}
    if output=$("$gen_texts" --story "$scratch/data" 2>&1); then
        echo "FAIL: $name: the check passed" >&2
        failures=$((failures + 1))
    elif ! grep -q -F -- "$expected" <<<"$output"; then
        echo "FAIL: $name: expected \"$expected\" among:" >&2
        grep -F "error" <<<"$output" >&2 || true
        failures=$((failures + 1))
    fi
}

# Runs the check on a fresh copy changed by the command CHANGE, and expects it to pass: the
# rules must not catch what they are not about.
expect_pass() {
    local name=$1 change=$2 output
    changed_copy "$change"
    if ! output=$("$gen_texts" --story "$scratch/data" 2>&1); then
        echo "FAIL: $name: the check failed:" >&2
        grep -F "error" <<<"$output" >&2 || true
        failures=$((failures + 1))
    fi
}

if ! "$gen_texts" --story "$data" >/dev/null; then
    echo "FAIL: the real data breaks the story rules: run gen_texts --story $data" >&2
    exit 1
fi

first=$(grep -m1 '^prompt: ' "$data/courses/stage0.txt" | cut -c9-)
first_at=$(line_of "$data/courses/stage0.txt" "prompt: $first")
expect_failure "a long opening line in the first stage" \
    "set_prompt courses/stage0.txt '$first' 'まだ暗い通りに、明かりがひとつだけ灯っている' 'まだくらいとおりにあかりがひとつだけともっている'" \
    "@/courses/stage0.txt:$first_at: error: an opening line of the first stage has"
expect_failure "a triple N early in the first stage" \
    "set_prompt courses/stage0.txt '$first' 'みんなの通りに、明かり' 'みんなのとおりにあかり'" \
    "@/courses/stage0.txt:$first_at: error: the reading MINNNANOTOORINIAKARI types NNN"

last3=$(grep '^prompt: ' "$data/courses/stage3.txt" | tail -1 | cut -c9-)
last3_at=$(line_of "$data/courses/stage3.txt" "prompt: $last3")
expect_failure "a line of more than fifty letters" \
    "set_prompt courses/stage3.txt '$last3' '蔵の箱には、いったい何が入っているんでしょうね、あかねさん' 'くらのはこにはいったいなにがはいっているんでしょうねあかねさん'" \
    "@/courses/stage3.txt:$last3_at: error: the reading has 52 letters; at most 50"

second5=$(grep '^prompt: ' "$data/courses/stage5.txt" | sed -n 2p | cut -c9-)
second5_at=$(line_of "$data/courses/stage5.txt" "prompt: $second5")
expect_failure "the longest line early in a stage" \
    "set_prompt courses/stage5.txt '$second5' 'おはようございます。温室の電信機をつけに来ましたよ' 'おはようございますおんしつのでんしんきをつけにきましたよ'" \
    "@/courses/stage5.txt:$second5_at: error: a line of 49 letters before the last third"

expect_failure "a stage easier than the one before" \
    "cp courses/stage1.txt courses/stage6.txt" \
    "@/courses/stage6.txt:0: error: the mean rises from"
expect_failure "a last stage that is not long enough" \
    "cp courses/stage5.txt courses/stage7.txt" \
    "@/courses/stage7.txt:0: error: the last stage's mean is"

# An event that retells its course: the course's prompts become the event's lines.
retell="grep '^prompt: ' courses/stage4.txt | cut -c9- | head -30 > retold &&
    sed -i '/^@END/e cat retold' scripts/event4.txt"
expect_failure "an event that retells its course" "$retell" \
    "@/scripts/event4.txt:0: error: "
expect_failure "an event that retells its course, line named" "$retell" \
    "with @/courses/stage4.txt:"

# An event that walks one of its course's beats in other words: no run of six characters in
# common, but the page is about what stage 5's plan for the night is about (目標, 五度, 天窓 each
# stand in one or two of its lines). The same words in another stage's event, or in a title,
# retell nothing of that event's own course.
beat='「目標の五度まで、天窓から少しずつ冷やしましょう」'
beat5_at=$(line_holding "$data/scripts/event5.txt" "「数字は、一つだけにしました。")
beat4_at=$(line_holding "$data/scripts/event4.txt" "「……一分に、六十。")
expect_failure "a page that retells a beat of its course in other words" \
    "sed -i '${beat5_at}s/.*/$beat/' scripts/event5.txt" \
    "@/scripts/event5.txt:$beat5_at: error: the page retells a beat of @/courses/stage5.txt: 3 of its 3 content words (五度, 天窓, 目標)"
expect_pass "the same words on another stage's event" \
    "sed -i '${beat4_at}s/.*/$beat/' scripts/event4.txt"
expect_pass "the same words in an event's title" \
    "sed -i '0,/^\[/s/^\[.*\]\$/[目標の五度と、天窓の夜]/' scripts/event5.txt"

# Stage 0 rises to at most 38 letters; the real data's longest line has exactly 38. Its last
# line, in the last third, grown to 47 letters:
last0=$(grep '^prompt: ' "$data/courses/stage0.txt" | tail -1 | cut -c9-)
last0_at=$(line_of "$data/courses/stage0.txt" "prompt: $last0")
expect_failure "a line of the first stage over 38 letters" \
    "set_prompt courses/stage0.txt '$last0' '明日の朝も、焼きたてのおはよう舟を買いに来ますね' 'あしたのあさもやきたてのおはようぶねをかいにきますね'" \
    "@/courses/stage0.txt:$last0_at: error: a line of the first stage has 47 letters; at most 38"

# Openings: the pages each event shows on its first picture. Event 0's is on its first picture
# from the title to its first @CG; event 5's likewise.
open0_at=$(line_holding "$data/scripts/event0.txt" "窓には明かりがついているのに、")
open5_at=$(line_holding "$data/scripts/event5.txt" "温室の扉を開けると、みどりが")
after5_at=$(line_holding "$data/scripts/event5.txt" "棚の鉢には、どれも小さな名札")
turn0="sed -i '${open0_at}s/^窓には/そのころ店の中では、/' scripts/event0.txt"
expect_failure "two events opening a beat with the same words" \
    "$turn0 && sed -i '${open5_at}s/^温室の扉を開けると、/そのころ温室では、/' scripts/event5.txt" \
    "@/scripts/event5.txt:$open5_at: error: opens a beat with \"そのころ\", as @/scripts/event0.txt:$open0_at does"
expect_pass "the same words past an event's first picture" \
    "$turn0 && sed -i '${after5_at}s/^/そのころ、/' scripts/event5.txt"
expect_pass "the same words in speech" \
    "$turn0 && sed -i '${open5_at}s/^.*$/「そのころ温室では、ちょうど霜が」/' scripts/event5.txt"

# Clocks. Event 7 shows picture 72 (7:40) from the page closed by its fifth @CG, and keeps it
# on the @C pages after; its two black pages show no clock. Stage 7's first lines show picture
# 67 (3:15).
at740=$(line_holding "$data/scripts/event7.txt" "七時四十分。雪の広場は")
kept_at=$(line_holding "$data/scripts/event7.txt" "こむぎ亭の屋台には")
black_at=$(line_holding "$data/scripts/event7.txt" "「少し、暗いままで聞いて")
at759=$(line_holding "$data/scripts/event7.txt" "七時五十九分。ひよりは")
row_at=$(line_holding "$data/courses/stage7.txt" "約束の時刻、ちょうど")
expect_failure "a page naming another time than its picture's clock" \
    "sed -i '${at740}s/七時四十分/七時五十分/' scripts/event7.txt" \
    "@/scripts/event7.txt:$at740: error: names the time 七時五十分 (7:50) on picture 72 (stage 7, picture 5), whose clock shows 7:40"
expect_failure "a page that keeps a clock's picture naming another time" \
    "sed -i '${kept_at}s/^/八時半。/' scripts/event7.txt" \
    "@/scripts/event7.txt:$kept_at: error: names the time 八時半 (8:30) on picture 72"
expect_failure "a course row naming another time than its picture's clock" \
    "sed -i '${row_at}s/約束の時刻、ちょうど/九時ちょうど/' courses/stage7.txt" \
    "@/courses/stage7.txt:$row_at: error: names the time 九時 (9:00) on picture 67 (stage 7, picture 0), whose clock shows 3:15"
expect_failure "a clock time as PICTURES.md gives it, not as written here" \
    "sed -i 's/^| 73 | 7:59 |/| 73 | 8:00 |/' PICTURES.md" \
    "@/scripts/event7.txt:$at759: error: names the time 七時五十九分 (7:59) on picture 73 (stage 7, picture 6), whose clock shows 8:00"
expect_failure "no PICTURES.md to hold the pages to" \
    "rm PICTURES.md" \
    "@/PICTURES.md:0: error: cannot open this file"
expect_pass "a while, not a time, on a clock's picture" \
    "sed -i '${at740}s/七時四十分/それから二時間/' scripts/event7.txt"
# The black pages come between pictures 68 and 69; given a clock, 68 must still not reach them.
expect_pass "a time on a black page" \
    "echo '| 68 | 1:00 | a clock for this case |' >> PICTURES.md &&
        sed -i '${black_at}s/^/九時。/' scripts/event7.txt"

if [ "$failures" -ne 0 ]; then
    echo "$failures case(s) failed" >&2
    exit 1
fi
echo "story rules: all cases caught"
