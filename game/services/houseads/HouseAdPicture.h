#pragma once
// A house advert's picture, decoded: RGBA8 pixels, row-major, each 0xRRGGBBAA, the layout
// Renderer::CreateTexture takes, so any view can make a texture of it.
#include "engine/render/software/PictureFile.h"

namespace klonky {

using HouseAdPicture = Picture;

}  // namespace klonky
