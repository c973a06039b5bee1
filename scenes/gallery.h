// The scene gallery: title states 100, 105, 110 and 120.
#pragma once
#include <cstdint>

void StepGallery();             // runs the gallery's title states
// The gallery's own needs for the warmer: its picture, decoded ahead while the title shows
// so that going there only uploads it, its menu's labels and its help lines.
void ListGalleryAhead();
void GalleryAction(int32_t id, int32_t event);
void MarkGalleryToggles();
void RefreshGalleryEntries();
