// Writes the icon's shapes as a scalable SVG with the same geometry and gradients.
#pragma once
#include <string>
#include <vector>
#include "artwork.h"

std::string IconSvg(const std::vector<Shape>& shapes);
