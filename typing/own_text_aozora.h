// A decoded text (UTF-8, LF lines) as paragraphs to read: Aozora Bunko's notation taken out
// (ruby becomes a reading, ［＃…］ notes go, as do the header with its notation block and
// the 底本： footer), and a line "text<TAB>reading" read as the reading it gives.
#pragma once
#include <cstdint>
#include "typing/own_text_reading.h"

enum { AOZORA_TITLE_BYTES = 160, AOZORA_MOST_RUBIES = 200000 };

struct SourceParagraph {
    int32_t start, bytes;       // in sourceText.text
    int32_t line;               // the file's line, from 1
    int32_t firstRuby, rubyCount;
};

// Paragraphs and readings point into text; rubies into text and readings. A line with a TAB
// reading is one paragraph with one ruby over the whole of it.
struct SourceText {
    char* text;                 // as many bytes as the decoded text
    int32_t textBytes;
    char* readings;             // as many bytes as the decoded text
    int32_t readingBytes;
    SourceParagraph* paragraphs;    // OWN_TEXT_MOST_LINES + 1
    int32_t paragraphCount;
    YomiRuby* rubies;           // reading pointers into readings
    int32_t rubyRoom;           // at most AOZORA_MOST_RUBIES
    int32_t rubyCount;
    char title[AOZORA_TITLE_BYTES];     // the first line of the text, notation taken out
    int32_t aozora;             // 1 when the Aozora header was found and dropped
};

// Parses bytes of decoded text into source, whose buffers the caller has made.
void ParseSourceText(const char* decoded, int32_t bytes, SourceText* source);
