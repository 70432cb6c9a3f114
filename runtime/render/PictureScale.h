#pragma once
// Pictures shrunk to the size they are drawn at, so that a large file drawn small does not
// keep a large texture.
struct SDL_Surface;

namespace rt {

// The size to upload a w x h picture at when it is drawn into a box of boxW x boxH pixels
// (aspect kept, never larger than the picture). The picture keeps its own size when
// shrinking would not save at least half of its pixels, or when the box is empty.
void FitSize(int w, int h, int boxW, int boxH, int& outW, int& outH);

// A new ARGB8888 surface of w x h (each no larger than the source's), every pixel the
// average of the source pixels it covers. Alpha is premultiplied while averaging, so the
// transparent surround of a shape does not darken its edge. Null on failure; the source is
// not freed.
SDL_Surface* ShrinkSurface(SDL_Surface* source, int w, int h);

}  // namespace rt
