// Turns the icon's shapes into RGBA pixels and PNG files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "artwork.h"

// size x size pixels, RGBA, rows top to bottom; each pixel averages 8 x 8 samples.
std::vector<uint8_t> RenderIcon(const std::vector<Shape>& shapes, int size);
bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int size);
