// Our readings on top of MeCab's. Three tables, each row tested in tests/test_own_text_rules:
// counters (how a number and the counter after it change each other's sound), whole
// numbers (read from their value, so 三千 is さんぜん), and words whose reading the
// dictionary's first choice gets wrong in a context a row describes. This file is built
// without the game's CP932 setting: its string literals are UTF-8, as MeCab's are.
#include "typing/own_text_rules.h"
#include <cstring>
#include "typing/own_text_chars.h"

int32_t readingRulesOn = 1;

namespace {

// How a counter sounds after a number, by what the number ends in: 1-9, 十, 百, 千, 万.
// n: no change; g: the number's last kana becomes っ (いっかい); G: that and the counter's
// first kana half-voiced (いっぽん); B: the counter's first kana voiced (さんぼん);
// P: half-voiced without the っ (さんぷん). And how 4, 7 and 9 are said before it:
// 4 n よん / y よ / s し, 7 n なな / s しち, 9 k きゅう / c く.
struct CounterRow {
    const char* counter;    // the start of the counter's token (日 also starts 日間)
    const char* plain;      // its reading in the dictionary, which the change replaces
    const char* change;     // 13 letters, one per ending above
    const char* say479;
};

const CounterRow counterRows[] = {
    {"本", "ほん", "GnBnnGnGnGGBB", "nnk"},
    {"匹", "ひき", "GnBnnGnGnGGBB", "nnk"},
    {"杯", "はい", "GnBnnGnGnGGBB", "nnk"},
    {"分", "ふん", "GnPPnGnGnGGPn", "nnk"},
    {"泊", "はく", "GnPPnGnGnGGPn", "nnk"},
    {"発", "はつ", "GnPnnGnGnGGPn", "nnk"},
    {"歩", "ほ", "GnPnnGnGnGGPn", "nnk"},
    {"回", "かい", "gnnnngnnnggnn", "nnk"},
    {"階", "かい", "gnBnngnnnggnn", "nnk"},
    {"個", "こ", "gnnnngngnggnn", "nnk"},
    {"曲", "きょく", "gnnnngngnggnn", "nnk"},
    {"軒", "けん", "gnBnngngnggBn", "nnk"},
    {"件", "けん", "gnnnngngnggnn", "nnk"},
    {"ヶ月", "かげつ", "gnnnngngnggnn", "nnk"},
    {"か月", "かげつ", "gnnnngngnggnn", "nnk"},
    {"カ月", "かげつ", "gnnnngngnggnn", "nnk"},
    {"か所", "かしょ", "gnnnngngnggnn", "nnk"},
    {"ヶ所", "かしょ", "gnnnngngnggnn", "nnk"},
    {"カ所", "かしょ", "gnnnngngnggnn", "nnk"},
    {"箇所", "かしょ", "gnnnngngnggnn", "nnk"},
    {"冊", "さつ", "gnnnnnngnggnn", "nnk"},
    {"歳", "さい", "gnnnnnngnggnn", "nnk"},
    {"才", "さい", "gnnnnnngnggnn", "nnk"},
    {"週", "しゅう", "gnnnnnngnggnn", "nnk"},
    {"章", "しょう", "gnnnnnngnggnn", "nnk"},
    {"足", "そく", "gnBnnnngnggBn", "nnk"},
    {"通", "つう", "gnnnnnngnggnn", "nnk"},
    {"頭", "とう", "gnnnnnngnggnn", "nnk"},
    {"点", "てん", "gnnnnnngnggnn", "nnk"},
    {"着", "ちゃく", "gnnnnnngnggnn", "nnk"},
    {"枚", "まい", "nnnnnnnnnnnnn", "nnk"},
    {"人", "にん", "nnnnnnnnnnnnn", "ysk"},
    {"時", "じ", "nnnnnnnnnnnnn", "ysc"},
    {"月", "がつ", "nnnnnnnnnnnnn", "ssc"},
    {"日", "にち", "nnnnnnnnnnnnn", "nsc"},
    {"年", "ねん", "nnnnnnnnnnnnn", "ynk"},
    {"円", "えん", "nnnnnnnnnnnnn", "ynk"},
    {"度", "ど", "nnnnnnnnnnnnn", "nnk"},
    {"番", "ばん", "nnnnnnnnnnnnn", "nnk"},
    {"台", "だい", "nnnnnnnnnnnnn", "nnk"},
    {"倍", "ばい", "nnnnnnnnnnnnn", "nnk"},
    {"秒", "びょう", "nnnnnnnnnnnnn", "nnk"},
    {nullptr, nullptr, nullptr, nullptr},
};

// Numbers that a counter turns into a word of their own.
struct CountWord {
    int64_t value;
    const char* counter;
    const char* reading;
};

const CountWord countWords[] = {
    {1, "人", "ひとり"}, {2, "人", "ふたり"},
    {2, "日", "ふつか"}, {3, "日", "みっか"}, {4, "日", "よっか"}, {5, "日", "いつか"},
    {6, "日", "むいか"}, {7, "日", "なのか"}, {8, "日", "ようか"}, {9, "日", "ここのか"},
    {10, "日", "とおか"}, {14, "日", "じゅうよっか"}, {20, "日", "はつか"},
    {24, "日", "にじゅうよっか"}, {20, "歳", "はたち"},
    {0, nullptr, nullptr},
};

// A word the dictionary's first choice reads wrongly where the row's context holds. A
// surface starting with = is matched against the dictionary form instead (for verbs). The
// token's reading must start with `from` ("" for any), and that start becomes `reading`.
// Context lists are |-separated surfaces; a list starting with ! holds when none matches.
// prev2 is the word before prev. `kanjiBefore` asks for a word ending in a kanji just before.
struct WordRow {
    const char* surface;
    const char* from;
    const char* prev;
    const char* prev2;
    const char* next;
    int32_t kanjiBefore;
    const char* reading;
};

const char* const people = "人|店員|係|係員|担当|先生|医者|客|お客|年配|目上|相手|地元|近所|受付|家族|皆様|皆さん";

const WordRow wordRows[] = {
    // The dictionary's first choice, wrong in ordinary prose.
    {"何", "なに", "", "", "の|です|だ|でしょ|でした|なの|なん", 0, "なん"},
    {"日本", "にっぽん", "", "", "", 0, "にほん"},
    {"今日", "こんにち", "", "", "", 0, "きょう"},
    {"後", "のち", "", "", "", 0, "あと"},
    {"夜中", "やちゅう", "", "", "", 0, "よなか"},
    {"港町", "みなとちょう", "", "", "", 0, "みなとまち"},
    {"局", "つぼね", "", "", "", 0, "きょく"},
    {"色", "しょく", "!特|原|異|才|染|敗|気|難|顔", "", "", 0, "いろ"},
    {"灯", "あかり", "", "", "籠", 0, "とう"},
    {"百", "ひゃく", "", "", "合", 0, "ゆ"},
    {"合", "ごう", "百", "", "", 0, "り"},
    {"籠", "かご", "灯", "", "", 0, "ろう"},
    {"辺", "あたり", "この|その|あの|どの", "", "", 0, "へん"},
    {"都", "と", "の|、|は|が|を|に|へ|で|と|も", "", "", 0, "みやこ"},
    // Readings that depend on the words around them.
    {"後", "ご", "の", "", "", 0, "あと"},
    {"間", "ま", "の|この|その|あの|長い|短い|少し|しばらく|いつの", "", "", 0, "あいだ"},
    {"上", "じょう", "の", "", "", 0, "うえ"},
    {"方", "ほう", "あの|どの|こちら|そちら|あちら", "", "", 0, "かた"},
    {"方", "ほう", "の", people, "", 0, "かた"},
    {"方", "かた", "の", "!人|店員|係|係員|担当|先生|医者|客|お客|年配|目上|相手|地元|近所|受付|家族|皆様|皆さん", "", 0, "ほう"},
    {"種", "たね", "この|その|あの|どの|同|各|別|一", "", "の", 0, "しゅ"},
    {"下", "もと", "の", "!指導|名|旗|管理|監督|支配|条件|法|約束|保護|許可|了解|前提|合意|同意|一撃", "", 0, "した"},
    {"十分", "じゅうぶん", "", "", "後|間|前|ほど|程|くらい|ぐらい|おき|以内|以上|遅れ|近く|足らず|弱|強|待っ|かかる|かかっ", 0, "じゅっぷん"},
    {"中", "ちゅう", "日|世界|町|家|体|国|年|晩|夜|部屋|学校|日本|村|島|夏|冬|春|秋|町内|一晩|一年", "", "", 0, "じゅう"},
    {"=描く", "えが", "を", "絵|地図|図|線|円|漫画|似顔絵|字|イラスト|マンガ|落書き|模様", "", 0, "か"},
    // The voicing of the second half of a compound MeCab splits in two.
    {"川", "かわ", "", "", "", 1, "がわ"},
    {"側", "かわ", "", "", "", 1, "がわ"},
    {"時計", "とけい", "目覚まし|腕|砂|柱|鳩|置き|懐中|振り子|日", "", "", 0, "どけい"},
    {"岸", "きし", "向こう|向かい|対|向う|川|向こう側", "", "", 0, "ぎし"},
    {"話", "はなし", "昔|作り|内緒|思い出|笑い|土産|立ち|世間|噂|こぼれ|おとぎ|打ち明け", "", "", 0, "ばなし"},
    {"箱", "はこ", "本|道具|重|空き|貯金|弁当|ゴミ|ごみ|宝石|救急|おもちゃ", "", "", 0, "ばこ"},
    {"棚", "たな", "本|戸|食器|網|神", "", "", 0, "だな"},
    {"紙", "かみ", "手|折り|色|包み|張り|貼り|千代", "", "", 0, "がみ"},
    {"坂", "さか", "上り|下り|登り|長|急", "", "", 0, "ざか"},
    {"雲", "くも", "雨|入道|綿|羊|鱗", "", "", 0, "ぐも"},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr},
};

int32_t SurfaceIs(const char* text, const YomiToken& t, const char* word) {
    return static_cast<int32_t>(std::strlen(word)) == t.length && std::memcmp(text + t.start, word, t.length) == 0;
}

int32_t StartsWith(const char* text, const char* start) {
    return std::strncmp(text, start, std::strlen(start)) == 0;
}

// Whether a token's surface is one of a |-separated list; a list starting with ! inverts it.
// An empty list always holds; a missing token (before the first) matches no surface.
int32_t InList(const char* text, const YomiToken* t, const char* list) {
    if (!list[0]) return 1;
    int32_t invert = list[0] == '!';
    const char* p = list + invert;
    int32_t found = 0;
    while (*p && t && !found) {
        const char* end = std::strchr(p, '|');
        int32_t n = end ? static_cast<int32_t>(end - p) : static_cast<int32_t>(std::strlen(p));
        found = n == t->length && std::memcmp(text + t->start, p, n) == 0;
        p += n + (end ? 1 : 0);
    }
    return invert ? !found : found;
}

int32_t EndsInKanji(const char* text, const YomiToken& t) {
    if (t.length <= 0 || std::strcmp(t.pos, "名詞") != 0 || std::strcmp(t.pos1, "数") == 0) return 0;
    int32_t last = CharStartAtOrBefore(text, t.start + t.length - 1, t.start);
    int32_t n;
    char32_t c = DecodeUtf8(text, last, t.start + t.length, &n);
    return IsKanji(c) && c != U'々';
}

// Replaces the start `from` of a token's reading with `to`.
void ReplaceStart(YomiToken* t, const char* from, const char* to) {
    char rest[YOMI_READING_BYTES];
    std::strcpy(rest, t->reading + std::strlen(from));
    t->reading[0] = 0;
    AppendText(t->reading, YOMI_READING_BYTES, to);
    AppendText(t->reading, YOMI_READING_BYTES, rest);
}

// Numbers -------------------------------------------------------------------------------

const char* const digitWords[10] = {"", "いち", "に", "さん", "よん", "ご", "ろく", "なな", "はち", "きゅう"};

int32_t DigitOf(char32_t c) {
    static const char32_t digits[] = U"〇一二三四五六七八九";
    for (int32_t d = 0; d < 10; d++) if (digits[d] == c) return d;
    if (c >= U'０' && c <= U'９') return static_cast<int32_t>(c - U'０');
    if (c >= U'0' && c <= U'9') return static_cast<int32_t>(c - U'0');
    return -1;
}

int64_t UnitOf(char32_t c) {
    switch (c) {
        case U'十': return 10;
        case U'百': return 100;
        case U'千': return 1000;
        case U'万': return 10000;
        case U'億': return 100000000;
        case U'兆': return 1000000000000;
        default: return 0;
    }
}

// The value of a numeral written in kanji (二十三, 八千万) or in digits (二〇二七, 42);
// -1 when it is not one or is too large to say.
int64_t NumeralValue(const char* text, int32_t start, int32_t end, int32_t* asDigits) {
    int64_t total = 0, group = 0, digit = -1, positional = 0;
    int32_t units = 0, digits = 0, ascii = 1;
    for (int32_t at = start; at < end;) {
        int32_t n;
        char32_t c = DecodeUtf8(text, at, end, &n);
        at += n;
        int32_t d = DigitOf(c);
        int64_t unit = UnitOf(c);
        if (d >= 0) {
            if (!(c >= U'0' && c <= U'9') && !(c >= U'０' && c <= U'９')) ascii = 0;
            digit = digit < 0 ? d : digit * 10 + d;
            positional = positional * 10 + d;
            if (++digits > 15) return -1;
        } else if (unit > 0) {
            ascii = 0;
            units++;
            if (unit >= 10000) {
                group += digit < 0 ? 0 : digit;
                if (group == 0) group = 1;
                total += group * unit;
                group = 0;
            } else {
                group += (digit < 0 ? 1 : digit) * unit;
            }
            digit = -1;
        } else {
            return -1;
        }
    }
    *asDigits = ascii;
    if (units == 0) return positional;
    return total + group + (digit < 0 ? 0 : digit);
}

// The number's reading in two parts: all but its last piece, and the last piece (a digit,
// 十, 百, 千 or a group word), with `ending` set to its place in the counter table (0-12).
void SayNumber(int64_t value, char* head, char* last, int32_t* ending) {
    head[0] = 0;
    last[0] = 0;
    *ending = -1;
    if (value == 0) {
        AppendText(last, YOMI_READING_BYTES, "ゼロ");
        return;
    }
    static const char* const groupWords[4] = {"", "まん", "おく", "ちょう"};
    int64_t groups[4];
    for (int32_t g = 0; g < 4; g++) { groups[g] = value % 10000; value /= 10000; }
    for (int32_t g = 3; g >= 0; g--) {
        if (groups[g] == 0) continue;
        int64_t v = groups[g];
        int32_t thousands = static_cast<int32_t>(v / 1000), hundreds = static_cast<int32_t>(v / 100 % 10);
        int32_t tens = static_cast<int32_t>(v / 10 % 10), ones = static_cast<int32_t>(v % 10);
        const char* pieces[8];
        int32_t endings[8], count = 0;
        static const char* const thousandWords[10] = {"", "せん", "にせん", "さんぜん", "よんせん", "ごせん", "ろくせん", "ななせん", "はっせん", "きゅうせん"};
        static const char* const hundredWords[10] = {"", "ひゃく", "にひゃく", "さんびゃく", "よんひゃく", "ごひゃく", "ろっぴゃく", "ななひゃく", "はっぴゃく", "きゅうひゃく"};
        static const char* const tenWords[10] = {"", "じゅう", "にじゅう", "さんじゅう", "よんじゅう", "ごじゅう", "ろくじゅう", "ななじゅう", "はちじゅう", "きゅうじゅう"};
        // 一千万 is said いっせんまん; a lone 千 is せん.
        if (thousands) { pieces[count] = g > 0 && thousands == 1 ? "いっせん" : thousandWords[thousands]; endings[count++] = 11; }
        if (hundreds) { pieces[count] = hundredWords[hundreds]; endings[count++] = 10; }
        if (tens) { pieces[count] = tenWords[tens]; endings[count++] = 9; }
        if (ones) { pieces[count] = digitWords[ones]; endings[count++] = ones - 1; }
        if (g > 0) {
            // The group word closes the group: いちまん, いっちょう.
            if (v == 1) pieces[count - 1] = g == 3 ? "いっ" : "いち";
            pieces[count] = groupWords[g];
            endings[count++] = 12;
        }
        for (int32_t k = 0; k < count; k++) {
            AppendText(head, YOMI_READING_BYTES, last);
            last[0] = 0;
            AppendText(last, YOMI_READING_BYTES, pieces[k]);
            *ending = endings[k];
        }
    }
}

// The last piece of a number as a counter wants it said.
void ChangeLast(char* last, int32_t ending, char change, const char* say479) {
    if (ending == 3 && say479[0] == 'y') std::strcpy(last, "よ");
    if (ending == 3 && say479[0] == 's') std::strcpy(last, "し");
    if (ending == 6 && say479[1] == 's') std::strcpy(last, "しち");
    if (ending == 8 && say479[2] == 'c') std::strcpy(last, "く");
    if (change != 'g' && change != 'G') return;
    // いち ろく はち じゅう ひゃく end in a kana that becomes っ.
    static const char* const doubled[][2] = {{"いち", "いっ"}, {"ろく", "ろっ"}, {"はち", "はっ"}, {"じゅう", "じゅっ"}, {"ひゃく", "ひゃっ"}};
    int32_t n = static_cast<int32_t>(std::strlen(last));
    for (const auto& pair : doubled) {
        int32_t m = static_cast<int32_t>(std::strlen(pair[0]));
        if (n >= m && std::strcmp(last + n - m, pair[0]) == 0) {
            last[n - m] = 0;
            std::strcat(last, pair[1]);
            return;
        }
    }
}

// The counter's reading with its first kana voiced (B) or half-voiced (G, P).
void ChangeCounter(YomiToken* t, char change) {
    if (change != 'B' && change != 'G' && change != 'P') return;
    int32_t n;
    int32_t end = static_cast<int32_t>(std::strlen(t->reading));
    char32_t first = DecodeUtf8(t->reading, 0, end, &n);
    int32_t hRow = first >= U'は' && first <= U'ほ' && (first - U'は') % 3 == 0;
    int32_t voiceable = hRow || (first >= U'か' && first <= U'と' && (first - U'か') % 2 == 0 && first != U'っ');
    if (!voiceable || (change != 'B' && !hRow)) return;
    char32_t changed = change == 'B' ? first + 1 : first + 2;
    char rest[YOMI_READING_BYTES];
    std::strcpy(rest, t->reading + n);
    t->reading[0] = 0;
    AppendUtf8(t->reading, YOMI_READING_BYTES, changed);
    AppendText(t->reading, YOMI_READING_BYTES, rest);
}

const CounterRow* CounterAt(const char* text, const YomiToken& t) {
    if (std::strcmp(t.pos, "名詞") != 0) return nullptr;
    for (const CounterRow* row = counterRows; row->counter; row++) {
        int32_t n = static_cast<int32_t>(std::strlen(row->counter));
        if (n <= t.length && std::memcmp(text + t.start, row->counter, n) == 0 && StartsWith(t.reading, row->plain))
            return row;
    }
    return nullptr;
}

int32_t IsNumeral(const char* text, const YomiToken& t) {
    int32_t digits;
    return std::strcmp(t.pos1, "数") == 0 && NumeralValue(text, t.start, t.start + t.length, &digits) >= 0;
}

// A run of numeral tokens from `first`, read as one number, with the counter after it.
int32_t ReadNumber(const char* text, YomiPath* path, int32_t first) {
    int32_t end = first;
    while (end < path->count && IsNumeral(text, path->tokens[end])) end++;
    YomiToken* head = &path->tokens[first];
    int32_t asDigits = 0;
    int64_t value = NumeralValue(text, head->start, path->tokens[end - 1].start + path->tokens[end - 1].length, &asDigits);
    // Spaces inside the run (1 000) would have split it; a run with one is left alone.
    for (int32_t k = first + 1; k < end; k++)
        if (path->tokens[k].start != path->tokens[k - 1].start + path->tokens[k - 1].length) return end;
    YomiToken* counter = end < path->count ? &path->tokens[end] : nullptr;
    const CounterRow* row = counter ? CounterAt(text, *counter) : nullptr;
    // Zero is left as the dictionary says it (れい, ゼロ).
    if (value <= 0) return end;

    char said[YOMI_READING_BYTES], last[YOMI_READING_BYTES];
    int32_t ending;
    SayNumber(value, said, last, &ending);
    if (row && ending >= 0) {
        const CountWord* word = nullptr;
        for (const CountWord* w = countWords; w->counter; w++)
            if (w->value == value && std::strcmp(w->counter, row->counter) == 0) word = w;
        // 一日 is ついたち after a month, いちにち otherwise.
        int32_t dated = value == 1 && std::strcmp(row->counter, "日") == 0 && first > 0 &&
                        std::strstr(path->tokens[first - 1].reading, "がつ") != nullptr;
        if ((word || dated) && !asDigits) {
            std::strcpy(said, dated ? "ついたち" : word->reading);
            ReplaceStart(counter, row->plain, "");
            last[0] = 0;
        } else {
            char change = row->change[ending];
            if (!asDigits) ChangeLast(last, ending, change, row->say479);
            ChangeCounter(counter, change);
        }
    }
    if (asDigits) return end;   // digits are typed as they stand
    AppendText(said, YOMI_READING_BYTES, last);
    std::strcpy(head->reading, said);
    head->known = 1;
    for (int32_t k = first + 1; k < end; k++) {
        path->tokens[k].reading[0] = 0;
        path->tokens[k].known = 1;
    }
    return end;
}

// 何 before a counter is said なん, and the counter changes as after 3 (なんぼん, なんがい).
void ReadQuestionCount(const char* text, YomiPath* path, int32_t k) {
    if (k + 1 >= path->count || !SurfaceIs(text, path->tokens[k], "何")) return;
    YomiToken* counter = &path->tokens[k + 1];
    const CounterRow* row = CounterAt(text, *counter);
    if (!row || std::strcmp(counter->pos1, "接尾") != 0) return;
    std::strcpy(path->tokens[k].reading, "なん");
    ChangeCounter(counter, row->change[2] == 'B' || row->change[2] == 'P' ? row->change[2] : 'n');
}

int32_t RowMatches(const char* text, const YomiPath* path, int32_t k, const WordRow& row) {
    const YomiToken& t = path->tokens[k];
    if (row.surface[0] == '=') {
        if (std::strcmp(t.base, row.surface + 1) != 0) return 0;
    } else if (!SurfaceIs(text, t, row.surface)) {
        return 0;
    }
    if (!t.known || !StartsWith(t.reading, row.from)) return 0;
    const YomiToken* prev = k > 0 ? &path->tokens[k - 1] : nullptr;
    const YomiToken* prev2 = k > 1 ? &path->tokens[k - 2] : nullptr;
    const YomiToken* next = k + 1 < path->count ? &path->tokens[k + 1] : nullptr;
    if (row.prev[0] && !InList(text, prev, row.prev)) return 0;
    if (row.prev2[0] && !InList(text, prev2, row.prev2)) return 0;
    if (row.next[0] && !InList(text, next, row.next)) return 0;
    if (row.kanjiBefore && !(prev && EndsInKanji(text, *prev))) return 0;
    return 1;
}

// A single kanji read as a person's name is nearly always a common word in prose (章 as
// あきら), and an unknown word is a guess: a path with fewer of both reads better.
int32_t Doubts(const char* text, const YomiPath& path) {
    int32_t doubts = 0;
    for (int32_t k = 0; k < path.count; k++) {
        const YomiToken& t = path.tokens[k];
        int32_t n;
        int32_t oneKanji = t.length > 0 && IsKanji(DecodeUtf8(text, t.start, t.start + t.length, &n)) && n == t.length;
        if (oneKanji && std::strcmp(t.pos1, "固有名詞") == 0) doubts++;
        if (!t.known && IsKanji(DecodeUtf8(text, t.start, t.start + t.length, &n))) doubts++;
    }
    return doubts;
}

}  // namespace

int32_t PathWantsAlternatives(const char* text, const YomiPath* path) {
    return readingRulesOn && Doubts(text, *path) > 0;
}

int32_t ChooseReadingPath(const char* text, const YomiPath* paths, int32_t count) {
    if (!readingRulesOn) return 0;
    int32_t best = 0, bestDoubts = Doubts(text, paths[0]);
    for (int32_t k = 1; k < count && bestDoubts > 0; k++) {
        int32_t doubts = Doubts(text, paths[k]);
        if (doubts < bestDoubts) { best = k; bestDoubts = doubts; }
    }
    return best;
}

void ApplyReadingRules(const char* text, YomiPath* path) {
    if (!readingRulesOn) return;
    for (int32_t k = 0; k < path->count;) {
        if (IsNumeral(text, path->tokens[k])) {
            k = ReadNumber(text, path, k);
            continue;
        }
        ReadQuestionCount(text, path, k);
        k++;
    }
    for (int32_t k = 0; k < path->count; k++) {
        for (const WordRow* row = wordRows; row->surface; row++) {
            if (!RowMatches(text, path, k, *row)) continue;
            ReplaceStart(&path->tokens[k], row->from, row->reading);
            break;
        }
    }
}
