// gen_icon: writes the desktop icon into one folder, as velmora-N.png for each size given
// and velmora.svg.  Usage: gen_icon FOLDER SIZE...
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "artwork.h"
#include "raster.h"
#include "svg.h"

// Returns 2 for bad arguments and 1 for a failed write. Sizes are checked as they are reached, so
// PNGs written before a bad one stay in the folder.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: gen_icon FOLDER SIZE...\n");
        return 2;
    }
    const std::string folder = argv[1];
    const std::vector<Shape> shapes = IconArtwork();
    for (int i = 2; i < argc; ++i) {
        // atoi gives 0 for text that is not a number, which the range check then refuses.
        int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "gen_icon: size %s is not between 8 and 1024\n", argv[i]);
            return 2;
        }
        std::string path = folder + "/velmora-" + std::to_string(size) + ".png";
        if (!WritePng(path, RenderIcon(shapes, size), size)) {
            std::fprintf(stderr, "gen_icon: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    std::string path = folder + "/velmora.svg";
    std::string svg = IconSvg(shapes);
    FILE* file = std::fopen(path.c_str(), "wb");
    bool written = file && std::fwrite(svg.data(), 1, svg.size(), file) == svg.size();
    // Buffered bytes may reach the disk only at fclose, so its result counts too. The file is
    // closed even after a short write.
    if (file && std::fclose(file) != 0) written = false;
    if (!written) {
        std::fprintf(stderr, "gen_icon: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
