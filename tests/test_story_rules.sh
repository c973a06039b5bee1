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

# Runs the check on a fresh copy changed by the command CHANGE, and expects a failure whose
# output holds EXPECTED (a fixed string naming file and line).
expect_failure() {
    local name=$1 change=$2 expected=$3 output
    rm -rf "$scratch/data"
    cp -r "$data" "$scratch/data"
    (cd "$scratch/data" && eval "$change")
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

if [ "$failures" -ne 0 ]; then
    echo "$failures case(s) failed" >&2
    exit 1
fi
echo "story rules: all cases caught"
