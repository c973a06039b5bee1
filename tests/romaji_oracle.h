// The romaji rules stated on their own, for checking the matcher: every way to type a line's
// kana, whether a string of letters can still become one, and whether it is one.
#pragma once
#include <cstring>
#include <random>
#include <string>
#include <vector>
#include "typing/romaji_table.h"

namespace romaji_oracle {

// An independent statement of the rules: every way to type the kana from position p on.
struct Option {
    size_t kanaCount;
    std::string letters;
};

// Takes upper case only, the form the letters are built in here.
inline bool IsVowel(char c) {
    return std::strchr("AIUEO", c) != nullptr;
}

struct Oracle {
    std::u32string kana;
    std::vector<std::vector<Option>> options;

    explicit Oracle(const std::u32string& k) : kana(k), options(k.size()) {
        // Runs from the last kana back, because Build(p) reads the finished options[p + 1]. The
        // test before the decrement lets the unsigned p end at 0 and skips an empty line.
        for (size_t p = k.size(); p-- > 0;) options[p] = Build(p);
    }

    std::vector<Option> Build(size_t p) const {
        std::vector<Option> out;
        auto addRow = [&](int32_t row, size_t count) {
            if (row < 0) return;
            for (int32_t v = 0; v < SpellingCount(row); v++) out.push_back({count, spellingRows[row].spellings[v]});
        };
        if (p + 1 < kana.size()) addRow(FindSpellingRow(kana[p], kana[p + 1]), 2);
        addRow(FindSpellingRow(kana[p], 0), 1);
        if (p + 1 >= kana.size()) return out;
        // The merged spellings extend whole options of the next position, which may be merged
        // themselves. With た typed TA, っ before it gives TTA for 2 kana, and ん before that gives
        // NTTA for 3.
        for (const Option& next : options[p + 1]) {
            char first = next.letters[0];
            // A single N stands for ん only where the next letter can't absorb it: before KA it
            // gives NKA, but before A it would read as NA.
            if (kana[p] == U'ん' && !IsVowel(first) && first != 'Y' && first != 'N')
                out.push_back({1 + next.kanaCount, "N" + next.letters});
            if (kana[p] == U'っ' && !IsVowel(first) && first != 'N') {
                out.push_back({1 + next.kanaCount, std::string(1, first) + next.letters});
                // A next option CHI gives both CCHI and TCHI.
                if (next.letters.rfind("CH", 0) == 0) out.push_back({1 + next.kanaCount, "T" + next.letters});
            }
        }
        return out;
    }

    // Some way to type the kana from p on starts with s.
    bool Continues(size_t p, const std::string& s) const {
        if (s.empty()) return true;
        if (p >= kana.size()) return false;
        for (const Option& o : options[p]) {
            // If s is longer than the option, the comparison fails and the next test uses up the
            // option's letters first.
            if (o.letters.compare(0, s.size(), s) == 0) return true;
            if (s.compare(0, o.letters.size(), o.letters) == 0 && Continues(p + o.kanaCount, s.substr(o.letters.size())))
                return true;
        }
        return false;
    }

    bool Completes(size_t p, const std::string& s) const {
        // Kana and letters must run out together; leftovers on either side fail.
        if (p == kana.size()) return s.empty();
        for (const Option& o : options[p]) {
            if (s.compare(0, o.letters.size(), o.letters) == 0 && Completes(p + o.kanaCount, s.substr(o.letters.size())))
                return true;
        }
        return false;
    }

    // Counts sequences of options, so two that spell the same letters count twice. A position
    // without options makes it 0.
    double PathCount(size_t p) const {
        if (p >= kana.size()) return 1;
        double total = 0;
        for (const Option& o : options[p]) total += PathCount(p + o.kanaCount);
        return total;
    }

    // Appends to out without clearing it, one entry for each path PathCount counts.
    void AllPaths(size_t p, const std::string& prefix, std::vector<std::string>& out) const {
        if (p >= kana.size()) {
            out.push_back(prefix);
            return;
        }
        for (const Option& o : options[p]) AllPaths(p + o.kanaCount, prefix + o.letters, out);
    }

    std::string RandomPath(std::mt19937& random) const {
        std::string path;
        for (size_t p = 0; p < kana.size();) {
            const std::vector<Option>& here = options[p];
            // Needs at least one option here, since the modulo divides by their number. Each
            // option is equally likely at its position, which doesn't make whole paths equally
            // likely.
            const Option& o = here[random() % here.size()];
            path += o.letters;
            p += o.kanaCount;
        }
        return path;
    }
};

}  // namespace romaji_oracle
