// MeCab, linked as a library: the dictionary is opened only while a text is read, and a
// piece of text comes back as its best segmentations, each a row of tokens.
#pragma once
#include <cstdint>

enum { YOMI_PIECE_BYTES = 600, YOMI_TOKENS = 600, YOMI_PATHS = 16, YOMI_READING_BYTES = 96,
       YOMI_FIELD_BYTES = 16, YOMI_BASE_BYTES = 48 };

struct YomiToken {
    int32_t start, length;                  // bytes of the piece
    char reading[YOMI_READING_BYTES];       // hiragana (ー kept); "" when the word is unknown
    char pos[YOMI_FIELD_BYTES];             // 名詞, 助詞 ... as the dictionary names them
    char pos1[YOMI_FIELD_BYTES];            // 数, 接尾 ...
    char pos2[YOMI_FIELD_BYTES];            // 助数詞 ...
    char base[YOMI_BASE_BYTES];             // the dictionary form
    int32_t known;                          // 0 for a word the dictionary does not have
};

struct YomiPath {
    YomiToken tokens[YOMI_TOKENS];
    int32_t count;
};

// 1 when a UTF-8 IPAdic-format dictionary is open (the first found of the few Debian
// installs); calling it again while open does nothing.
int32_t OpenReadingDictionary();
void CloseReadingDictionary();
int32_t ReadingDictionaryOpen();
// Segments bytes of text (at most YOMI_PIECE_BYTES) into up to `most` paths, best first;
// returns how many. 0 when the dictionary is not open. Tokens cover the piece's characters
// in order; spaces between them belong to no token.
int32_t SegmentPiece(const char* text, int32_t bytes, YomiPath* paths, int32_t most);
