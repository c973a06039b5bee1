#include "scenes/gallery.h"

void StepGallery() {}
void GalleryAction(int32_t, int32_t) {}
void MarkGalleryToggles() {}
void RefreshGalleryEntries() {}
