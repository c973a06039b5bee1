// The scene gallery: title states 100, 105, 110 and 120.
#pragma once
#include <cstdint>

void StepGallery();             // runs the gallery's title states
void PreloadGalleryPicture();
// Lets the decoded picture go when the title leads elsewhere: a play holds it for nothing.
void CancelGalleryPreload();
void GalleryAction(int32_t id, int32_t event);
void MarkGalleryToggles();
void RefreshGalleryEntries();
