/*
 * Turns a frame's draw lists into pixels in one buffer while a second keeps the last finished
 * frame, and skips the drawing when a frame repeats that one. BeginFrame only resets the frame's
 * state; the buffer is cleared by the first Draw that has to rasterize, or by EndFrame when none
 * did. A first list that matches the memo draws nothing, and a second list takes that shortcut
 * back. The calls go BeginFrame, Draw for each list, EndFrame.
 */
#include "engine/render/software/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/software/PixelOps.h"
#include "engine/render/software/PngFile.h"

namespace klonky {
namespace {

// Clip rects cover every pixel they touch, as the window's scissor rect does.
PixelBox ClipPixels(RectF r) {
    // A rect at x 10.2 and 5 wide ends at 15.2 and gives columns 10 up to, but not including, 16.
    const float x0 = std::floor(r.x), y0 = std::floor(r.y), x1 = std::ceil(r.x + r.w),
                y1 = std::ceil(r.y + r.h);
    if (!(x0 <= x1 && y0 <= y1)) return {};  // also NaN
    // Converting a float outside int's range is undefined, so huge rects are cut to a range that
    // fits.
    auto pixel = [](float v) { return static_cast<int>(std::clamp(v, -1e8f, 1e8f)); };
    return {pixel(x0), pixel(y0), pixel(x1), pixel(y1)};
}

}  // namespace

SoftwareRenderer::SoftwareRenderer(glm::ivec2 s) : size(glm::max(s, glm::ivec2(0))) {
    const size_t count = static_cast<size_t>(size.x) * static_cast<size_t>(size.y);
    drawing.resize(count);
    // Reserved but left empty, since an empty buffer is how Pixels and SaveScreenshot tell that no
    // frame is finished.
    finished.reserve(count);
}

void SoftwareRenderer::Resize(glm::ivec2 newSize) {
    newSize = glm::max(newSize, glm::ivec2(0));
    if (newSize == size) return;
    size = newSize;
    const size_t count = static_cast<size_t>(size.x) * static_cast<size_t>(size.y);
    drawing.assign(count, 0);
    finished.clear();
    finished.reserve(count);
    frameDone = false;
    memoShown = false;
}

TextureId SoftwareRenderer::CreateTexture(int width, int height, const uint32_t* rgbaPixels) {
    if (width <= 0 || height <= 0) return 0;
    ++textureGeneration;  // a list naming this id, skipped so far, would now draw
    SoftwareTexture t;
    t.Width = width;
    t.Height = height;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (rgbaPixels)
        t.Texels.assign(rgbaPixels, rgbaPixels + count);
    else
        t.Texels.assign(count, 0);
    // Ids count up and are not taken back from destroyed textures, so a stale id finds nothing
    // instead of a newer texture.
    TextureId id = nextTexture++;
    textures.emplace(id, std::move(t));
    return id;
}

void SoftwareRenderer::UpdateTexture(TextureId texture, const uint32_t* rgbaPixels) {
    auto it = textures.find(texture);
    if (it == textures.end() || !rgbaPixels) return;
    ++textureGeneration;
    std::copy_n(rgbaPixels, it->second.Texels.size(), it->second.Texels.begin());
}

void SoftwareRenderer::DestroyTexture(TextureId texture) {
    if (textures.erase(texture) > 0) ++textureGeneration;
}

void SoftwareRenderer::BeginFrame(Color clear) {
    // The frame is opaque, as the window's is: the clear colour's alpha is not used.
    frameClear = clear.WithAlpha(255);
    drawsThisFrame = 0;
    reusing = false;
    started = false;
}

void SoftwareRenderer::StartDrawing() {
    pixel::FillSpan(drawing.data(), static_cast<int>(drawing.size()), frameClear.Packed());
    // Set again for each drawn frame because EndFrame swaps the buffers, which changes the address
    // to draw to.
    raster.SetTarget(drawing.data(), size.x, size.y);
    started = true;
    memoShown = false;
}

void SoftwareRenderer::Draw(const DrawList& list) {
    ++drawsThisFrame;
    if (drawsThisFrame == 1 && memoShown && frameDone &&
        memo.Matches(list, frameClear, textureGeneration)) {
        reusing = true;  // the last finished frame is this one already
        return;
    }
    if (reusing) {  // a second list on top: draw the first after all
        reusing = false;
        StartDrawing();
        // The first list is no longer at hand, but the memo matched it, so the memo's geometry
        // gives the same pixels.
        Rasterize(memo.Vertices(), memo.Indices(), memo.Commands());
    }
    if (!started) StartDrawing();
    Rasterize(list.Vertices(), list.Indices(), list.Commands());
    if (drawsThisFrame == 1) memo.Remember(list, frameClear, textureGeneration);
}

void SoftwareRenderer::Rasterize(std::span<const Vertex> vs, std::span<const uint32_t> is,
                                 std::span<const DrawCommand> commands) {
    const PixelBox everything{0, 0, size.x, size.y};
    for (const DrawCommand& c : commands) {
        const SoftwareTexture* texture = nullptr;
        if (c.texture != 0) {
            auto it = textures.find(c.texture);
            if (it == textures.end()) continue;  // destroyed meanwhile: skip, don't draw white
            texture = &it->second;
        }
        raster.SetClip(c.clipped ? ClipPixels(c.clip) : everything);
        raster.SetTexture(texture);
        // Widened before adding so the sum does not wrap at 32 bits, then cut to the indices that
        // exist.
        const size_t end = std::min<size_t>(is.size(), size_t{c.firstIndex} + c.indexCount);
        auto valid = [&](size_t first, size_t count) {
            for (size_t k = first; k < first + count; ++k)
                if (is[k] >= vs.size()) return false;
            return true;
        };
        size_t i = c.firstIndex;
        while (i + 3 <= end) {
            // Six indices are tried as a quad, then as the start of a fan, which reports how many
            // indices it used. If both decline, one triangle is drawn and the next three indices
            // get the same chance.
            if (i + 6 <= end && valid(i, 6)) {
                const Vertex* const quad[6] = {&vs[is[i]],     &vs[is[i + 1]], &vs[is[i + 2]],
                                               &vs[is[i + 3]], &vs[is[i + 4]], &vs[is[i + 5]]};
                if (raster.Quad(quad)) {
                    i += 6;
                    continue;
                }
                if (size_t drawn = raster.Fan(vs, is.subspan(i, end - i)); drawn > 0) {
                    i += drawn;
                    continue;
                }
            }
            // A bad index drops only its own triangle; one or two indices left at the end are
            // ignored.
            if (valid(i, 3)) raster.Triangle(vs[is[i]], vs[is[i + 1]], vs[is[i + 2]]);
            i += 3;
        }
    }
}

void SoftwareRenderer::EndFrame() {
    if (reusing) return;           // the finished buffer shows this frame already
    if (!started) StartDrawing();  // nothing was drawn: the clear colour alone
    finished.resize(drawing.size());
    std::swap(drawing, finished);
    frameDone = true;
    // After two lists the memo holds only the first while the pixels show both, so the next frame
    // must not reuse them.
    memoShown = drawsThisFrame == 1;
}

bool SoftwareRenderer::SaveScreenshot(const std::filesystem::path& file) {
    if (!frameDone || finished.empty()) return false;
    return SavePng(file, finished.data(), size.x, size.y);
}

}  // namespace klonky
