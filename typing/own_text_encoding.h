// Finding a text file's encoding and turning it into UTF-8 with LF line ends: UTF-8 with or
// without a BOM, UTF-16 with a BOM, and Shift_JIS as Windows writes it (CP932, as Aozora
// Bunko's files are). What is wrong with a file is told by its byte offset.
#pragma once
#include <cstdint>
#include "platform/text_file.h"

enum { OWN_TEXT_MOST_BYTES = TEXT_FILE_MOST_BYTES, OWN_TEXT_MOST_LINES = 5000,
       // CP932's one-byte katakana become three bytes of UTF-8.
       OWN_TEXT_DECODED_BYTES = 3 * OWN_TEXT_MOST_BYTES + 8 };

enum { ENCODING_NONE = 0, ENCODING_UTF8, ENCODING_UTF8_BOM, ENCODING_UTF16LE, ENCODING_UTF16BE,
       ENCODING_CP932 };

struct TextProblem {
    int32_t error;          // TEXT_*
    int64_t offset;         // the byte of the file the error names
    int32_t byte;           // its value
    int32_t line;           // the line it is on, from 1; for TEXT_TOO_MANY_LINES the count
    // Control characters are dropped, not fatal: how many, and where the first was.
    int32_t controls;
    int64_t firstControl;
};

// Decodes size bytes into out (3 x size + 8 bytes room) as UTF-8 with LF line ends and
// no BOM; sets *outBytes and *encoding. A NUL byte (a NUL character in UTF-16) means the
// file is not text. Returns TEXT_OK or the error, described in *problem.
int32_t DecodeTextBytes(const unsigned char* bytes, int64_t size, char* out, int64_t* outBytes,
                        int32_t* encoding, TextProblem* problem);
// A message for the player, in Japanese UTF-8, naming the line or byte.
void DescribeTextProblem(const TextProblem* problem, char* out, int32_t capacity);
