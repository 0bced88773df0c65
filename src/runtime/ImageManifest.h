// The image manifest: every image's frames, size, origin and hit/overlap shape in table pixels.
#pragma once

#include "runtime/Geometry.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace six {

using ImageId = int;
inline constexpr ImageId kNoImage = -1;

struct ImageInfo {
    std::string name;
    std::vector<std::string> files; // one SVG file per frame, relative to the images folder
    double width = 0;
    double height = 0;
    Vec2 origin; // the point of the image that sits on the entity's position
    Shape::Type shape = Shape::Type::None;
    double radius = 0; // circle, around the image centre
    double shapeW = 0; // rectangle, around the image centre
    double shapeH = 0;
};

class ImageManifest {
public:
    // Reads "images.json" from the assets folder; throws std::runtime_error naming the file.
    static ImageManifest load(const std::filesystem::path& assetsDir);
    // Builds a manifest from already parsed entries (tests).
    explicit ImageManifest(std::vector<ImageInfo> images = {});

    ImageId find(std::string_view name) const;    // kNoImage when unknown
    ImageId require(std::string_view name) const; // throws when unknown
    const ImageInfo& info(ImageId id) const { return images_.at(static_cast<size_t>(id)); }
    const std::string& name(ImageId id) const;
    size_t size() const { return images_.size(); }

    // The region of image id drawn at pos with the given scale. Inline: the overlap phase asks
    // for it twice per entity and pair every frame.
    Shape shapeAt(ImageId id, Vec2 pos, double scale) const {
        Shape s;
        if (id == kNoImage)
            return s;
        const ImageInfo& im = info(id);
        s.type = im.shape;
        s.centre = {pos.x + (im.width / 2 - im.origin.x) * scale,
                    pos.y + (im.height / 2 - im.origin.y) * scale};
        s.radius = im.radius * scale;
        s.halfW = im.shapeW / 2 * scale;
        s.halfH = im.shapeH / 2 * scale;
        return s;
    }

private:
    std::vector<ImageInfo> images_;
};

} // namespace six
