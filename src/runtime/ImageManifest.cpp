// Loads the image manifest and makes an image's declared shape a region on the table.
#include "runtime/ImageManifest.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace six {

// An image's position in this vector is its id, so the order must not change once ids are handed
// out.
ImageManifest::ImageManifest(std::vector<ImageInfo> images) : images_(std::move(images)) {}

ImageManifest ImageManifest::load(const std::filesystem::path& assetsDir) {
    const auto path = assetsDir / "images.json";
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read the image manifest " + path.string());
    std::vector<ImageInfo> images;
    // Bad syntax, a missing field and a wrong type all surface as JSON exceptions, and are
    // rethrown below with the path added.
    try {
        const auto doc = nlohmann::json::parse(in);
        for (const auto& j : doc.at("images")) {
            ImageInfo info;
            info.name = j.at("name").get<std::string>();
            info.files = j.at("files").get<std::vector<std::string>>();
            info.width = j.at("width").get<double>();
            info.height = j.at("height").get<double>();
            // The origin defaults to the middle, (32, 20) for an image of 64 by 40, and is
            // replaced when the manifest gives one.
            info.origin = {info.width / 2, info.height / 2};
            if (j.contains("origin"))
                info.origin = {j["origin"].at(0).get<double>(), j["origin"].at(1).get<double>()};
            // The shape is optional, and a circle wins when both are declared.
            if (j.contains("circle")) {
                info.shape = Shape::Type::Circle;
                info.radius = j["circle"].get<double>();
            } else if (j.contains("rect")) {
                info.shape = Shape::Type::Rect;
                info.shapeW = j["rect"].at(0).get<double>();
                info.shapeH = j["rect"].at(1).get<double>();
            }
            images.push_back(std::move(info));
        }
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("bad image manifest " + path.string() + ": " + e.what());
    }
    return ImageManifest(std::move(images));
}

ImageId ImageManifest::find(std::string_view name) const {
    // A linear scan: for a duplicate name the first entry is found.
    for (size_t i = 0; i < images_.size(); ++i)
        if (images_[i].name == name)
            return static_cast<ImageId>(i);
    return kNoImage;
}

ImageId ImageManifest::require(std::string_view name) const {
    const ImageId id = find(name);
    // Turns a missing name into an exception, so the caller never receives kNoImage.
    if (id == kNoImage)
        throw std::runtime_error("the image manifest has no image \"" + std::string(name) + "\"");
    return id;
}

const std::string& ImageManifest::name(ImageId id) const {
    // Static, so the reference returned for kNoImage stays valid after the call.
    static const std::string none;
    return id == kNoImage ? none : info(id).name;
}

} // namespace six
