// The offscreen picture of a frame: the real art drawn by a software renderer at the table size
// times a whole scale, written as a PNG. Needs no display.
#pragma once

#include "runtime/DrawList.h"
#include "runtime/ImageManifest.h"

#include <filesystem>
#include <memory>

namespace six {

class Screenshot {
public:
    // Loads every image and both fonts; throws std::runtime_error naming a missing or broken
    // file.
    Screenshot(const ImageManifest& images, const std::filesystem::path& assetsDir, double tableW,
               double tableH, int scale);
    ~Screenshot();
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    // Draws the list and writes the PNG; throws std::runtime_error naming the file on failure.
    void write(const DrawList& list, const std::filesystem::path& png);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace six
