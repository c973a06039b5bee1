// The reading rules, each row of each table in typing/own_text_rules.cpp with a sentence of
// our own that needs it, read through the real dictionary (this file has UTF-8 literals): what MeCab's first choice gets
// wrong there, and what the rule makes of it. Skipped when no MeCab dictionary is installed.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "typing/own_text_reading.h"
#include "typing/own_text_rules.h"

namespace {

std::string Reading(const char* utf8) {
    static YomiSentence sentence;
    static char typed[4096];
    ReadSentence(utf8, static_cast<int32_t>(std::strlen(utf8)), nullptr, 0, &sentence);
    JoinTyped(&sentence, typed, sizeof typed);
    return typed;
}

class ReadingRules : public ::testing::Test {
protected:
    void SetUp() override {
        if (!BeginReading()) GTEST_SKIP() << "no MeCab dictionary";
        readingRulesOn = 1;
    }
    void TearDown() override {
        readingRulesOn = 1;
        EndReading();
    }
};

struct Case {
    const char* text;
    const char* reading;
};

void ExpectReadings(const Case* cases, size_t count) {
    for (size_t k = 0; k < count; k++) {
        const char* text = cases[k].text;
        EXPECT_EQ(Reading(text), cases[k].reading) << text;
    }
}

TEST_F(ReadingRules, CountersChangeTheNumberAndTheCounter) {
    const Case cases[] = {
        {"一分待つ", "いっぷんまつ"}, {"三分待つ", "さんぷんまつ"}, {"四分待つ", "よんぷんまつ"},
        {"三本の木", "さんぼんのき"}, {"六本の木", "ろっぽんのき"}, {"千本の木", "せんぼんのき"},
        {"三匹の猫", "さんびきのねこ"}, {"一杯の水", "いっぱいのみず"},
        {"一泊する", "いっぱくする"}, {"三歩進む", "さんぽすすむ"}, {"一発で", "いっぱつで"},
        {"六回目", "ろっかいめ"}, {"三階の窓", "さんがいのまど"}, {"八個の石", "はっこのいし"},
        {"一曲歌う", "いっきょくうたう"}, {"三軒の店", "さんげんのみせ"}, {"一件の知らせ", "いっけんのしらせ"},
        {"一ヶ月後", "いっかげつご"}, {"一か所", "いっかしょ"}, {"六箇所", "ろっかしょ"},
        {"一冊の本", "いっさつのほん"}, {"八歳の子", "はっさいのこ"},
        {"一週間", "いっしゅうかん"}, {"一章を読む", "いっしょうをよむ"}, {"三足の靴", "さんぞくのくつ"},
        {"一通の手紙", "いっつうのてがみ"}, {"一頭の馬", "いっとうのうま"}, {"一点差", "いってんさ"},
        {"一着の服", "いっちゃくのふく"}, {"四枚の紙", "よんまいのかみ"},
        {"四人で", "よにんで"}, {"七人の客", "しちにんのきゃく"}, {"一人で", "ひとりで"}, {"二人で", "ふたりで"},
        {"九時に", "くじに"}, {"四時間", "よじかん"}, {"九月に", "くがつに"},
        {"二十日に", "はつかに"}, {"十日ほど", "とおかほど"}, {"三日間", "みっかかん"},
        {"十四日に", "じゅうよっかに"}, {"一日に", "いちにちに"}, {"五月一日に", "ごがつついたちに"},
        {"四年前", "よねんまえ"}, {"四円", "よえん"}, {"二十歳の春", "はたちのはる"},
        {"何本ある", "なんぼんある"}, {"何人来た", "なんにんきた"}, {"何階に", "なんがいに"},
        // Digits stay digits; only the counter changes.
        {"3本", "3ぼん"}, {"1分", "1ぷん"},
    };
    ExpectReadings(cases, std::size(cases));
}

TEST_F(ReadingRules, NumbersAreReadFromTheirValue) {
    const Case cases[] = {
        {"六百の星", "ろっぴゃくのほし"}, {"三千の星", "さんぜんのほし"}, {"八千万の星", "はっせんまんのほし"},
        {"三百年", "さんびゃくねん"}, {"一万年", "いちまんねん"}, {"二〇二七年", "にせんにじゅうななねん"},
        {"八百人", "はっぴゃくにん"}, {"百本", "ひゃっぽん"}, {"十分後", "じゅっぷんご"},
    };
    ExpectReadings(cases, std::size(cases));
}

TEST_F(ReadingRules, TheDictionarysFirstChoiceIsMendedWhereItIsKnownWrong) {
    const Case cases[] = {
        {"何の話", "なんのはなし"}, {"それは何ですか", "それはなんですか"},
        {"日本の夏", "にほんのなつ"}, {"今日の予定", "きょうのよてい"},
        {"雨の後", "あめのあと"}, {"夜中に起きた", "よなかにおきた"}, {"港町の朝", "みなとまちのあさ"}, {"町の局へ", "まちのきょくへ"},
        {"きつね色の", "きつねいろの"}, {"花の都へ", "はなのみやこへ"},
        {"灯籠の火", "とうろうのひ"}, {"百合の花", "ゆりのはな"}, {"〇時", "れいじ"}, {"この辺は", "このへんは"},
        // A lone kanji read as a name: MeCab's other paths have the word.
        {"山の章、星の章", "やまのしょうほしのしょう"},
    };
    ExpectReadings(cases, std::size(cases));
}

TEST_F(ReadingRules, ContextPicksTheReading) {
    const Case cases[] = {
        {"二人の間に", "ふたりのあいだに"}, {"長い間待った", "ながいあいだまった"},
        {"授業の後で", "じゅぎょうのあとで"}, {"三日後に", "みっかごに"},
        {"箱の上に", "はこのうえに"}, {"あの方は", "あのかたは"}, {"係の方に", "かかりのかたに"},
        {"駅の方へ", "えきのほうへ"}, {"この種の本", "このしゅのほん"}, {"花の種", "はなのたね"},
        {"机の下で", "つくえのしたで"}, {"ランプの下で", "らんぷのしたで"},
        {"十分に", "じゅうぶんに"}, {"十分ほど", "じゅっぷんほど"},
        {"一日中", "いちにちじゅう"}, {"世界中の", "せかいじゅうの"}, {"授業中", "じゅぎょうちゅう"},
        {"地図を描く", "ちずをかく"}, {"未来を描く", "みらいをえがく"},
    };
    ExpectReadings(cases, std::size(cases));
}

TEST_F(ReadingRules, CompoundsSplitInTwoAreVoiced) {
    const Case cases[] = {
        {"利根川の", "とねがわの"}, {"その川の", "そのかわの"}, {"道の右側", "みちのみぎがわ"},
        {"目覚まし時計", "めざましどけい"}, {"向こう岸", "むこうぎし"}, {"昔話", "むかしばなし"},
        {"道具箱", "どうぐばこ"}, {"本棚", "ほんだな"}, {"折り紙", "おりがみ"}, {"上り坂", "のぼりざか"},
        {"入道雲", "にゅうどうぐも"},
    };
    ExpectReadings(cases, std::size(cases));
}

TEST_F(ReadingRules, UnknownKanjiAreGuessedCharacterByCharacterAndKanaAreTyped) {
    static YomiSentence sentence;
    const char* text = "ヴァイオリンと𠮷";
    ReadSentence(text, static_cast<int32_t>(std::strlen(text)), nullptr, 0, &sentence);
    char typed[256];
    JoinTyped(&sentence, typed, sizeof typed);
    EXPECT_EQ(std::string(typed).substr(0, std::strlen("ゔぁいおりんと")), "ゔぁいおりんと");
    int32_t guessed = 0;
    for (int32_t k = 0; k < sentence.count; k++) guessed |= sentence.words[k].guessed;
    EXPECT_EQ(guessed, 1);
}

TEST_F(ReadingRules, WithoutTheRulesMeCabsOwnChoiceStands) {
    readingRulesOn = 0;
    EXPECT_EQ(Reading("三本"), "さんほん");
    readingRulesOn = 1;
    EXPECT_EQ(Reading("三本"), "さんぼん");
}

}  // namespace
