// velmora-yomi: the readings the game finds for a player's text, for checking them by hand
// and for measuring them. Reads UTF-8 lines on standard input and prints, for each, what the
// player types for it (hiragana, digits, letters and -), one line each in the same order.
// Each line is read as the game reads a one-line text (ruby and a TAB reading included) and
// its parts joined again; a line with nothing to type gives an empty line.
// With --plain, MeCab's own first choice alone, without the game's rules (for comparison).
// With --tokens, MeCab's tokens of each line as well (surface, part of speech, reading).
// With --file, a whole text file read as the game reads a player's text (its encoding,
// Aozora notation, the lines cut to fit the screen): each line as shown, TAB, its typed
// reading, and a * after it when a word of it was guessed; an error goes to standard error.
// Usage: velmora-yomi [--plain] [--tokens] < lines.txt | velmora-yomi --file PATH
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "typing/own_text_reading.h"
#include "platform/text_file.h"
#include "typing/own_text_lines.h"
#include "typing/own_text_mecab.h"
#include "typing/own_text_rules.h"

static char line[1 << 16];
static char typed[1 << 16];
static YomiPath path;
static int tokens;

static void PrintTokens(const char* text, int32_t bytes) {
    if (bytes > YOMI_PIECE_BYTES || SegmentPiece(text, bytes, &path, 1) != 1) return;
    for (int32_t k = 0; k < path.count; k++) {
        const YomiToken& t = path.tokens[k];
        std::printf("  %.*s\t%s,%s,%s\t%s%s\n", t.length, text + t.start, t.pos, t.pos1, t.pos2,
                    t.reading, t.known ? "" : "\t(unknown)");
    }
}

static int ReadFile(const char* path) {
    unsigned char* bytes = nullptr;
    int64_t size = 0;
    int32_t error = ReadTextFile(path, &bytes, &size);
    if (!error) error = ReadOwnText(bytes, size);
    std::free(bytes);
    if (error) {
        TextProblem problem = ownText.problem;
        problem.error = error;
        char message[256];
        DescribeTextProblem(&problem, message, sizeof message);
        std::fprintf(stderr, "%s: %s\n", path, message);
        return 1;
    }
    for (int32_t k = 0; k < ownText.lineCount; k++)
        std::printf("%s\t%s%s\n", ownText.lines[k].shown, ownText.lines[k].typed, ownText.lines[k].guessed ? "\t*" : "");
    FreeOwnText();
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--file") == 0) return ReadFile(argv[2]);
    for (int a = 1; a < argc; a++) {
        if (std::strcmp(argv[a], "--plain") == 0) {
            readingRulesOn = 0;
        } else if (std::strcmp(argv[a], "--tokens") == 0) {
            tokens = 1;
        } else {
            std::fprintf(stderr, "usage: velmora-yomi [--plain] [--tokens] < lines.txt | velmora-yomi --file PATH\n");
            return 2;
        }
    }
    if (!BeginReading()) {
        std::fprintf(stderr, "velmora-yomi: no MeCab dictionary (install mecab-ipadic-utf8)\n");
        return 1;
    }
    while (std::fgets(line, sizeof line, stdin)) {
        int32_t bytes = static_cast<int32_t>(std::strlen(line));
        while (bytes > 0 && (line[bytes - 1] == '\n' || line[bytes - 1] == '\r')) line[--bytes] = 0;
        if (tokens) PrintTokens(line, bytes);
        typed[0] = 0;
        if (ReadOwnText(reinterpret_cast<const unsigned char*>(line), bytes) == TEXT_OK) {
            for (int32_t k = 0; k < ownText.lineCount; k++)
                std::strncat(typed, ownText.lines[k].typed, sizeof typed - std::strlen(typed) - 1);
        }
        std::puts(typed);
    }
    FreeOwnText();
    EndReading();
    return 0;
}
