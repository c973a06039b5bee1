// The tile sheet of the typing screen.
#include "media.h"

#include <cstring>

namespace {

const char* Glyph(char c)
{
    switch (c) {
    case '0': return " ### #   ##  ### # ###  ##   # ### ";
    case '1': return "  #   ##    #    #    #    #   ### ";
    case '2': return " ### #   #    #   #   #   #    #####";
    case '3': return "####     #    #  ##     #    #####  ";
    case '4': return "#   ##   ##   ######    #    #    #";
    case '5': return "######    ####     #    #    #####";
    case '6': return " ### #    #### #   ##   ##   # ### ";
    case '7': return "#####    #   #   #   #    #    #   ";
    case '8': return " ### #   ##   # ### #   ##   # ### ";
    case '9': return " ### #   ##   # ####    #    # ### ";
    case 'A': return " ### #   ##   #######   ##   ##   #";
    case 'C': return " ### #   ##    #    #    #   # ### ";
    case 'D': return "#### #   ##   ##   ##   ##   ##### ";
    case 'E': return "######    #    #### #    #    #####";
    case 'F': return "######    #    #### #    #    #    ";
    case 'G': return " ### #   ##    # ####   ##   # ### ";
    case 'H': return "#   ##   ##   #######   ##   ##   #";
    case 'I': return " ###   #    #    #    #    #   ### ";
    case 'L': return "#    #    #    #    #    #    #####";
    case 'M': return "#   ### ### # ##   ##   ##   ##   #";
    case 'N': return "#   ###  ## # ##  ###   ##   ##   #";
    case 'O': return " ### #   ##   ##   ##   ##   # ### ";
    case 'P': return "#### #   ##   ##### #    #    #    ";
    case 'R': return "#### #   ##   ##### # #  #  # #   #";
    case 'S': return " ####    #     ###     #    #####  ";
    case 'T': return "#####  #    #    #    #    #    #  ";
    case 'U': return "#   ##   ##   ##   ##   ##   # ### ";
    case 'V': return "#   ##   ##   ##   # # #  # #   #  ";
    case 'Y': return "#   ##   # # #   #    #    #    #  ";
    case '!': return "  #    #    #    #    #         #  ";
    default: return "                                   ";
    }
}

void Put(std::vector<uint8_t>& sheet, int x, int y, uint8_t r, uint8_t g, uint8_t b)
{
    if (x < 0 || y < 0 || x >= 1024 || y >= 1024) return;
    uint8_t* p = &sheet[(size_t(y) * 1024 + x) * 3];
    p[0] = r;
    p[1] = g;
    p[2] = b;
}

// Draws text with pixels of size s from (x, y), with a one-pixel dark outline.
void Text(std::vector<uint8_t>& sheet, int x, int y, const char* text, int s, uint8_t r, uint8_t g, uint8_t b)
{
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; text[i]; ++i) {
            const char* gl = Glyph(text[i]);
            for (int gy = 0; gy < 7; ++gy)
                for (int gx = 0; gx < 5; ++gx) {
                    if (gl[gy * 5 + gx] != '#') continue;
                    int px = x + i * 6 * s + gx * s, py = y + gy * s;
                    for (int yy = -pass + 1; yy < s + 1 - pass; ++yy)
                        for (int xx = -pass + 1; xx < s + 1 - pass; ++xx)
                            if (pass == 0)
                                for (int oy = -1; oy <= 1; ++oy)
                                    for (int ox = -1; ox <= 1; ++ox) Put(sheet, px + xx + ox - 1, py + yy + oy - 1, 30, 20, 40);
                            else
                                Put(sheet, px + xx, py + yy, r, g, b);
                }
        }
}

int TileX(int t) { return (t % 32) * 32; }
int TileY(int t) { return (t / 32) * 32; }

}  // namespace

std::vector<uint8_t> DrawTileSheet()
{
    std::vector<uint8_t> sheet(1024 * 1024 * 3);
    for (size_t i = 0; i < sheet.size(); i += 3) {
        sheet[i] = 211;
        sheet[i + 1] = 0;
        sheet[i + 2] = 211;
    }
    for (int d = 0; d < 10; ++d) {
        char s[2] = {char('0' + d), 0};
        Text(sheet, TileX(d) + 2, TileY(d) + 2, s, 2, 255, 255, 255);
    }
    Put(sheet, TileX(10) + 5, TileY(10) + 14, 255, 255, 255);
    for (int t = 11; t <= 13; ++t)
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 16; ++x) {
                bool edge = y < 2 || y > 14 || (t == 11 && x < 16 && x < 2) || (t == 13 && x > 13);
                if (edge) Put(sheet, TileX(t) + x, TileY(t) + y, 240, 240, 250);
                else Put(sheet, TileX(t) + x, TileY(t) + y, 20, 20, 40);
            }
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            int dx = x - 16, dy = y - 16;
            if (dx * dx + dy * dy < 144) Put(sheet, TileX(14) + x, TileY(14) + y, 220, 30, 40);
        }
    Text(sheet, TileX(15) + 2, TileY(15) + 8, "EASY", 2, 120, 230, 120);
    Text(sheet, TileX(17) + 2, TileY(17) + 8, "NORMAL", 2, 120, 180, 250);
    Text(sheet, TileX(20) + 2, TileY(20) + 8, "HARD", 2, 250, 160, 80);
    Text(sheet, TileX(22) + 2, TileY(22) + 8, "LUNATIC", 2, 220, 120, 250);
    Text(sheet, TileX(25) + 2, TileY(25) + 2, "/", 2, 255, 255, 255);
    for (int y = 0; y < 18; ++y) Put(sheet, TileX(25) + 12 - y / 2, TileY(25) + 1 + y, 255, 255, 255);
    Text(sheet, TileX(32) + 4, TileY(32) + 20, "GAME OVER", 7, 200, 210, 255);
    Text(sheet, TileX(45) + 6, TileY(45) + 24, "PAUSE", 7, 255, 255, 255);
    Text(sheet, TileX(128) + 8, TileY(128) + 20, "STAGE CLEAR!", 7, 255, 220, 80);
    Text(sheet, TileX(224) + 8, TileY(224) + 20, "PERFECT!", 7, 255, 150, 200);
    return sheet;
}
