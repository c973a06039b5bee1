// The only file that calls MeCab. Each call parses one piece on the caller's thread; the
// model, tagger and lattice live from OpenReadingDictionary to CloseReadingDictionary.
#include "typing/own_text_mecab.h"
#include <mecab.h>
#include <cstring>
#include "typing/own_text_chars.h"

static MeCab::Model* model;
static MeCab::Tagger* tagger;
static MeCab::Lattice* lattice;

// Debian's UTF-8 builds of IPAdic and of its NAIST successor share the feature layout.
static const char* const dictionaryFolders[] = {
    "/var/lib/mecab/dic/ipadic-utf8", "/usr/lib/x86_64-linux-gnu/mecab/dic/ipadic-utf8",
    "/var/lib/mecab/dic/naist-jdic", nullptr};

int32_t OpenReadingDictionary() {
    if (model) return 1;
    for (int32_t k = 0; dictionaryFolders[k] && !model; k++) {
        char arguments[160] = "-r /dev/null -d ";
        AppendText(arguments, sizeof arguments, dictionaryFolders[k]);
        model = MeCab::createModel(arguments);
        if (!model) continue;
        const MeCab::DictionaryInfo* info = model->dictionary_info();
        if (!info || !info->charset ||
            (std::strcmp(info->charset, "utf-8") != 0 && std::strcmp(info->charset, "UTF-8") != 0 &&
             std::strcmp(info->charset, "utf8") != 0)) {
            delete model;
            model = nullptr;
        }
    }
    if (!model) return 0;
    tagger = model->createTagger();
    lattice = model->createLattice();
    if (!tagger || !lattice) {
        CloseReadingDictionary();
        return 0;
    }
    return 1;
}

void CloseReadingDictionary() {
    delete lattice;
    delete tagger;
    delete model;
    lattice = nullptr;
    tagger = nullptr;
    model = nullptr;
}

int32_t ReadingDictionaryOpen() { return model != nullptr; }

// Field k of a comma-separated feature into out; "" when the feature has fewer fields or
// the field is "*".
static void FeatureField(const char* feature, int32_t k, char* out, int32_t capacity) {
    out[0] = 0;
    const char* p = feature;
    for (int32_t i = 0; i < k; i++) {
        p = std::strchr(p, ',');
        if (!p) return;
        p++;
    }
    const char* end = std::strchr(p, ',');
    int32_t n = end ? static_cast<int32_t>(end - p) : static_cast<int32_t>(std::strlen(p));
    if (n >= capacity || (n == 1 && p[0] == '*')) return;
    std::memcpy(out, p, n);
    out[n] = 0;
}

static void FillToken(const MeCab::Node* node, const char* sentence, YomiToken* token) {
    token->start = static_cast<int32_t>(node->surface - sentence);
    token->length = node->length;
    const char* feature = node->feature ? node->feature : "";
    FeatureField(feature, 0, token->pos, YOMI_FIELD_BYTES);
    FeatureField(feature, 1, token->pos1, YOMI_FIELD_BYTES);
    FeatureField(feature, 2, token->pos2, YOMI_FIELD_BYTES);
    FeatureField(feature, 6, token->base, YOMI_BASE_BYTES);
    char katakana[YOMI_READING_BYTES];
    FeatureField(feature, 7, katakana, YOMI_READING_BYTES);
    token->known = node->stat != MECAB_UNK_NODE && katakana[0] != 0;
    token->reading[0] = 0;
    int32_t end = static_cast<int32_t>(std::strlen(katakana));
    for (int32_t at = 0; at < end;) {
        int32_t n;
        char32_t c = DecodeUtf8(katakana, at, end, &n);
        AppendUtf8(token->reading, YOMI_READING_BYTES, c == U'ー' ? c : FoldKana(c));
        at += n;
    }
}

int32_t SegmentPiece(const char* text, int32_t bytes, YomiPath* paths, int32_t most) {
    if (!model || bytes <= 0 || most <= 0) return 0;
    if (bytes > YOMI_PIECE_BYTES) bytes = YOMI_PIECE_BYTES;
    lattice->clear();
    lattice->set_request_type(most > 1 ? MECAB_NBEST : MECAB_ONE_BEST);
    // MeCab's dictionary lookup reads up to a NUL whatever length it is given.
    static char piece[YOMI_PIECE_BYTES + 1];
    std::memcpy(piece, text, bytes);
    piece[bytes] = 0;
    lattice->set_sentence(piece, bytes);
    if (!tagger->parse(lattice)) return 0;
    const char* sentence = lattice->sentence();
    int32_t found = 0;
    while (found < most) {
        YomiPath* path = &paths[found];
        path->count = 0;
        for (const MeCab::Node* node = lattice->bos_node(); node; node = node->next) {
            if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE) continue;
            if (path->count == YOMI_TOKENS) break;
            FillToken(node, sentence, &path->tokens[path->count++]);
        }
        found++;
        if (found == most || !lattice->next()) break;
    }
    return found;
}
