// SVG rasterization through SDL_image, one texture per image frame and scale step.
#include "platform/ImageCache.h"

#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace six {

namespace {

// Steps count halves of the table size: 2 is full size, 3 is one and a half times, 8 is four
// times.
constexpr int kMaxScaleStep = 8; // rasters up to four times the table size

std::vector<char> readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read the image file " + path.string());
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty())
        throw std::runtime_error("the image file " + path.string() + " is empty");
    return bytes;
}

} // namespace

// Every file is read into memory here, so a missing or empty one fails at construction and later
// rasterizing needs no disk. No texture is made yet.
ImageCache::ImageCache(SDL_Renderer* renderer, const ImageManifest& images,
                       const std::filesystem::path& imagesDir)
    : renderer_(renderer), images_(images) {
    sources_.resize(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const ImageInfo& info = images.info(static_cast<ImageId>(i));
        // texture() takes the frame number modulo the file count, so each image needs at least one
        // file.
        if (info.files.empty())
            throw std::runtime_error("the image \"" + info.name + "\" has no files");
        for (const std::string& f : info.files) {
            Source s;
            s.path = imagesDir / f;
            s.bytes = readAll(s.path);
            s.svg = s.path.extension() == ".svg";
            sources_[i].push_back(std::move(s));
        }
    }
}

void ImageCache::setOutputScale(double scale) {
    if (std::abs(scale - outputScale_) < 1e-9)
        return;
    outputScale_ = scale;
    // Textures depend on the output scale, so all go, and pointers that texture() returned earlier
    // must not be used again. Remembered failures go too and get another try.
    textures_.clear();
}

int ImageCache::scaleStep(double drawScale) {
    if (!(drawScale > 1))
        return 2;
    return std::clamp(static_cast<int>(std::ceil(drawScale * 2)), 2, kMaxScaleStep);
}

TexturePtr ImageCache::rasterize(const ImageInfo& info, const Source& src, int step) {
    SDL_RWops* rw = SDL_RWFromConstMem(src.bytes.data(), static_cast<int>(src.bytes.size()));
    if (!rw)
        throw std::runtime_error("cannot read the image file " + src.path.string());
    // With an output scale of 1.5 and step 3 this is 2.25, so an SVG 100 wide becomes 225 pixels.
    // Other formats ignore w and h and load at their own size.
    const double pixels = outputScale_ * step / 2.0;
    const int w = std::max(1, static_cast<int>(std::lround(info.width * pixels)));
    const int h = std::max(1, static_cast<int>(std::lround(info.height * pixels)));
    SurfacePtr surface(src.svg ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_Load_RW(rw, 0));
    // Neither loader closes the stream, so it is closed here, before the error check, on success
    // and failure alike.
    SDL_RWclose(rw);
    if (!surface)
        throw std::runtime_error("broken image file " + src.path.string() + ": " + IMG_GetError());
    TexturePtr tex(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!tex)
        throw std::runtime_error("cannot make a texture of " + src.path.string() + ": " +
                                 SDL_GetError());
    SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
    ++rasterizations_;
    return tex;
}

// Fills step 2 for every frame, and unlike texture() lets a broken file throw. It belongs after
// setOutputScale, since a change of scale discards these textures.
void ImageCache::prepareAll() {
    for (size_t i = 0; i < sources_.size(); ++i)
        for (size_t f = 0; f < sources_[i].size(); ++f)
            textures_[{static_cast<ImageId>(i), static_cast<int>(f), 2}] =
                rasterize(images_.info(static_cast<ImageId>(i)), sources_[i][f], 2);
}

SDL_Texture* ImageCache::texture(ImageId id, int frame, double drawScale) {
    if (id < 0 || static_cast<size_t>(id) >= sources_.size())
        return nullptr;
    const auto& frames = sources_[static_cast<size_t>(id)];
    const int n = static_cast<int>(frames.size());
    // Wraps negative frames as well: with 4 frames, -1 gives (-1 + 4) % 4 = 3.
    const int f = ((frame % n) + n) % n;
    const auto key = std::make_tuple(id, f, scaleStep(drawScale));
    auto it = textures_.find(key);
    // A hit may hold null from an earlier failure, which is returned without rasterizing again.
    // The cache keeps ownership of the texture.
    if (it != textures_.end())
        return it->second.get();
    try {
        auto tex = rasterize(images_.info(id), frames[static_cast<size_t>(f)], std::get<2>(key));
        return (textures_[key] = std::move(tex)).get();
    } catch (const std::runtime_error&) {
        // Every file rasterized at start; a later failure (out of memory) skips the image.
        textures_[key] = nullptr;
        return nullptr;
    }
}

} // namespace six
