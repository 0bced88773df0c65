// The table's images as textures, rasterized from their SVG files at the output scale so they
// stay crisp on any screen. An image drawn larger than its table size (an entity's scale above 1)
// gets its own sharper raster, in steps of one half. A new output scale drops every texture.
#pragma once

#include "platform/SdlHandles.h"
#include "runtime/ImageManifest.h"

#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace six {

class ImageCache {
public:
    // Reads every frame's file into memory; throws std::runtime_error naming a missing file.
    ImageCache(SDL_Renderer* renderer, const ImageManifest& images,
               const std::filesystem::path& imagesDir);

    // Sets the output pixels per table pixel; drops the textures when it changed.
    void setOutputScale(double scale);
    // Rasterizes every frame of every image now; throws naming a file that will not rasterize.
    void prepareAll();
    // The texture of an image's frame drawn at an entity scale; nullptr when it cannot be made.
    SDL_Texture* texture(ImageId id, int frame, double drawScale);

    // How many rasterizations have been made so far (each is a texture built anew).
    int rasterizations() const { return rasterizations_; }

private:
    struct Source {
        std::filesystem::path path;
        std::vector<char> bytes;
        bool svg = true;
    };
    // Throws on failure.
    TexturePtr rasterize(const ImageInfo& info, const Source& src, int step);
    static int scaleStep(double drawScale);

    SDL_Renderer* renderer_;
    const ImageManifest& images_;
    std::vector<std::vector<Source>> sources_; // by image, by frame
    std::map<std::tuple<ImageId, int, int>, TexturePtr> textures_;
    double outputScale_ = 1;
    int rasterizations_ = 0;
};

} // namespace six
