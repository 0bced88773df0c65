// SVG rasterization through SDL_image on worker threads, one texture per image frame and scale
// step.
#include "platform/raster/ImageCache.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace six {

namespace {

// Marks a texture whose every pixel is opaque (its user data).
char kOpaqueMark = 0;

// Whether every pixel of a raster is opaque.
bool opaqueRaster(SDL_Surface* s) {
    const Uint32 mask = s->format->Amask;
    if (mask == 0)
        return true;
    if (s->format->BytesPerPixel != 4 || SDL_LockSurface(s) != 0)
        return false;
    bool all = true;
    for (int y = 0; all && y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; all && x < s->w; ++x)
            all = (row[x] & mask) == mask;
    }
    SDL_UnlockSurface(s);
    return all;
}

// (In one read of the file's size: a stream iterator, byte by byte, made the page's reading of
// the table's 95 files a quarter slower, 38 ms against 30 at 4x CPU slowdown.)
std::vector<char> readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        throw std::runtime_error("cannot read the image file " + path.string());
    const std::streamoff size = in.tellg();
    if (size < 0 || !in.seekg(0))
        throw std::runtime_error("cannot read the image file " + path.string());
    std::vector<char> bytes(static_cast<size_t>(size));
    if (size > 0 && !in.read(bytes.data(), static_cast<std::streamsize>(size)))
        throw std::runtime_error("cannot read the image file " + path.string());
    if (bytes.empty())
        throw std::runtime_error("the image file " + path.string() + " is empty");
    return bytes;
}

int workerCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores, 1u, 8u));
}

// A job's tag: the output scale's generation, the image, its frame and the scale step.
std::uint64_t tagOf(ImageId id, int frame, int step, std::uint32_t generation) {
    return (std::uint64_t{generation} << 32) | (static_cast<std::uint64_t>(id) << 16) |
           (static_cast<std::uint64_t>(frame) << 4) | static_cast<std::uint64_t>(step);
}

} // namespace

ImageCache::ImageCache(const ImageManifest& images, const std::filesystem::path& imagesDir,
                       int workers)
    : images_(images), pool_(RasterPool::make(workers < 0 ? workerCount() : workers)) {
    sources_.resize(images.size());
    entries_.resize(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const ImageInfo& info = images.info(static_cast<ImageId>(i));
        if (info.files.empty())
            throw std::runtime_error("the image \"" + info.name + "\" has no files");
        if (info.files.size() > 0xFFF)
            throw std::runtime_error("the image \"" + info.name + "\" has too many files");
        for (const std::string& f : info.files) {
            Source s;
            s.path = imagesDir / f;
            s.bytes = readAll(s.path);
            s.svg = s.path.extension() == ".svg";
            sources_[i].push_back(std::move(s));
        }
        entries_[i].resize(info.files.size());
        waiting_.emplace_back(info.files.size(), false);
        drawn_.emplace_back(info.files.size(), false);
        asked_.emplace_back(info.files.size(), false);
    }
    std::ifstream opening(imagesDir / "first-drawn.txt");
    for (std::string line; std::getline(opening, line);)
        if (!line.empty())
            opening_.push_back(line);
    std::sort(opening_.begin(), opening_.end());
}

int ImageCache::scaleStep(double drawScale) {
    if (!(drawScale > 1))
        return 2;
    return std::clamp(static_cast<int>(std::ceil(drawScale * 2)), 2, kMaxScaleStep);
}

ImageCache::Entry& ImageCache::entry(ImageId id, int frame, int step) {
    return entries_[static_cast<size_t>(id)][static_cast<size_t>(frame)][static_cast<size_t>(step)];
}

RasterPool::Job ImageCache::job(ImageId id, int frame, int step) const {
    const ImageInfo& info = images_.info(id);
    const Source& src = sources_[static_cast<size_t>(id)][static_cast<size_t>(frame)];
    const double pixels = outputScale_ * step / 2.0;
    RasterPool::Job j;
    j.tag = tagOf(id, frame, step, generation());
    j.bytes = &src.bytes;
    j.path = &src.path;
    j.svg = src.svg;
    j.width = std::max(1, static_cast<int>(std::lround(info.width * pixels)));
    j.height = std::max(1, static_cast<int>(std::lround(info.height * pixels)));
    // Only the start's rasters are kept: a window dragged through sizes would otherwise leave
    // entries for every size it passed.
    j.store = store_ && generation() == startGeneration_ ? &*store_ : nullptr;
    return j;
}

void ImageCache::request(ImageId id, int frame, int step) {
    Entry& e = entry(id, frame, step);
    if (e.wanted == generation())
        return;
    e.wanted = generation();
    if (holding_) {
        held_.push_back(job(id, frame, step));
        return;
    }
    pool_->submit(job(id, frame, step));
}

void ImageCache::start(double outputScale) {
    setOutputScale(outputScale);
    if (started_ && startGeneration_ == generation())
        return; // started at this scale already
    started_ = true;
    startGeneration_ = generation();
    ready_ = ready_ && !pool_->onPage();
    if (store_) {
        hinted_ = store_->firstDrawn();
        std::sort(hinted_.begin(), hinted_.end());
        noting_ = true;
    }
    // A first start (nothing noted in its store yet, and workers of its own) makes what a fresh
    // table's first frame draws before that frame and the rest once it has been drawn.
    const bool opening =
        store_ && hinted_.empty() && !opening_.empty() && !pool_->onCaller() && !pool_->onPage();
    struct Wanted {
        long long pixels;
        ImageId id;
        int frame;
    };
    std::vector<Wanted> wanted, later;
    for (size_t i = 0; i < sources_.size(); ++i)
        for (size_t f = 0; f < sources_[i].size(); ++f) {
            const auto id = static_cast<ImageId>(i);
            const int frame = static_cast<int>(f);
            const RasterPool::Job j = job(id, frame, 2);
            // What the last first frame did not draw waits, when its raster is kept: it was
            // made from these very bytes, so the file rasterizes. A raster not kept is made
            // now (on a first start, what its first frame does not draw once that frame has
            // been drawn), so that a broken file stops the game as soon as it comes up.
            if (!hinted_.empty()) {
                const std::filesystem::path kept = store_->entryPath(*j.bytes, j.width, j.height);
                if (!std::binary_search(hinted_.begin(), hinted_.end(), kept.filename().string()) &&
                    store_->has(kept)) {
                    waiting_[i][f] = true;
                    continue;
                }
            }
            const bool drawnFirst =
                !opening || std::binary_search(opening_.begin(), opening_.end(),
                                               sources_[i][f].path.filename().string());
            (drawnFirst ? wanted : later)
                .push_back({static_cast<long long>(j.width) * j.height, id, frame});
        }
    // The largest first: the workers finish together rather than wait for one that came last.
    for (std::vector<Wanted>* list : {&wanted, &later})
        std::stable_sort(list->begin(), list->end(),
                         [](const Wanted& a, const Wanted& b) { return a.pixels > b.pixels; });
    for (const Wanted& w : wanted)
        request(w.id, w.frame, 2);
    for (const Wanted& w : later) {
        entry(w.id, w.frame, 2).wanted = generation();
        held_.push_back(job(w.id, w.frame, 2));
    }
}

void ImageCache::finish() {
    if (pool_->onCaller())
        return; // made as they are drawn, the rest one a turn
    if (pool_->onPage())
        return; // the page's workers send them over the turns that follow
    pool_->drain([this](RasterPool::Done& d) { accept(d, true); });
    // What the first frame asks for besides (another step of an image) is made once it has
    // been drawn: the workers leave the first present the machine to itself.
    holding_ = true;
}

void ImageCache::setOutputScale(double scale) {
    if (std::abs(scale - outputScale_) < 1e-9)
        return;
    outputScale_ = scale;
    scales_.push_back(scale);
}

void ImageCache::rescale(double scale) {
    setOutputScale(scale);
    for (size_t i = 0; i < entries_.size(); ++i)
        for (size_t f = 0; f < entries_[i].size(); ++f)
            for (int step = 2; step <= kMaxScaleStep; ++step) {
                const Entry& e = entries_[i][f][static_cast<size_t>(step)];
                if (e.texture && std::abs(e.scale - outputScale_) > 1e-9)
                    request(static_cast<ImageId>(i), static_cast<int>(f), step);
            }
}

bool ImageCache::opaque(SDL_Texture* texture) {
    return texture && SDL_GetTextureUserData(texture) == &kOpaqueMark;
}

void ImageCache::makeTexture(Entry& e, SDL_Surface* surface, double scale) {
    TexturePtr tex(SDL_CreateTextureFromSurface(renderer_, surface));
    if (!tex)
        throw std::runtime_error(std::string("cannot make a texture of an image: ") +
                                 SDL_GetError());
    SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureUserData(tex.get(), opaqueRaster(surface) ? &kOpaqueMark : nullptr);
    replacements_ += e.texture ? 1 : 0;
    e.texture = std::move(tex);
    e.scale = scale;
    ++rasterizations_;
}

bool ImageCache::accept(RasterPool::Done& done, bool mustSucceed) {
    const auto generation = static_cast<std::uint32_t>(done.tag >> 32);
    const auto id = static_cast<ImageId>((done.tag >> 16) & 0xFFFF);
    const auto frame = static_cast<int>((done.tag >> 4) & 0xFFF);
    const auto step = static_cast<int>(done.tag & 0xF);
    Entry& e = entry(id, frame, step);
    if (e.wanted == generation)
        e.wanted = 0;
    if (!done.surface) {
        if (mustSucceed)
            throw std::runtime_error(done.error);
        return false;
    }
    const double scale = scales_[generation];
    // A raster for an older scale is better than none, and no better than one already there.
    if (e.scale == scale || (generation != this->generation() && e.texture))
        return false;
    makeTexture(e, done.surface.get(), scale);
    return true;
}

int ImageCache::collect() {
    // The first frame has been drawn once something was drawn before this pass's collect.
    if ((noting_ || holding_) &&
        std::any_of(drawn_.begin(), drawn_.end(), [](const std::vector<bool>& d) {
            return std::find(d.begin(), d.end(), true) != d.end();
        })) {
        if (noting_)
            keepFirstDrawn();
        holding_ = false;
        for (const RasterPool::Job& j : held_)
            pool_->submit(j);
        held_.clear();
    }
    if (!pool_->onPage()) {
        arrived_.clear();
        pool_->takeDone(arrived_);
        return acceptArrived();
    }
    // The page's workers' rasters are taken one at a time, each made a texture before the next
    // is copied into the heap, so that the heap never holds more than one: first those a
    // present waits for or that change what is drawn, then, once a present has been let
    // through, one more (the first present waits for its own images alone, and the others'
    // copies come in over the passes after it).
    const auto wanted = [this](std::uint64_t tag) {
        const auto id = static_cast<ImageId>((tag >> 16) & 0xFFFF);
        const auto frame = static_cast<int>((tag >> 4) & 0xFFF);
        return asked_[static_cast<size_t>(id)][static_cast<size_t>(frame)] || hasAny(id, frame);
    };
    int n = 0;
    bool made = false;
    for (int others = letThrough_ ? 1 : 0;;) {
        arrived_.clear();
        if (pool_->takeWanted(arrived_, wanted) == 0) {
            if (others == 0 || pool_->takeDone(arrived_) == 0)
                break;
            --others;
        }
        n += acceptArrived();
        made = true;
    }
    if (made)
        pool_->madeTextures();
    return n;
}

int ImageCache::acceptArrived() {
    ready_ = ready_ || pool_->outstanding() == 0;
    int n = 0;
    for (RasterPool::Done& d : arrived_) {
        // A file that will not rasterize and has nothing to show stops the game, as at start.
        const auto id = static_cast<ImageId>((d.tag >> 16) & 0xFFFF);
        const auto frame = static_cast<int>((d.tag >> 4) & 0xFFF);
        const Entry& e = entry(id, frame, static_cast<int>(d.tag & 0xF));
        const bool first = !e.texture;
        const bool shown = hasAny(id, frame);
        try {
            n += accept(d, first) && shown ? 1 : 0;
        } catch (const std::runtime_error&) {
            if (first)
                throw;
            // A later failure (out of memory) keeps the old one.
        }
    }
    arrived_.clear();
    return n;
}

SDL_Texture* ImageCache::texture(ImageId id, int frame, double drawScale, bool wait) {
    if (id < 0 || static_cast<size_t>(id) >= sources_.size())
        return nullptr;
    const int n = static_cast<int>(sources_[static_cast<size_t>(id)].size());
    const int f = ((frame % n) + n) % n;
    const int step = scaleStep(drawScale);
    if (noting_ || holding_)
        drawn_[static_cast<size_t>(id)][static_cast<size_t>(f)] = true;
    Entry& e = entry(id, f, step);
    if (e.texture && e.scale == outputScale_)
        return e.texture.get();
    if (wait)
        return makeNow(e, id, f, step, false);
    // A kept raster that waited for its first draw is loaded now at the start's step, as it
    // would have been at start, and serves until the step asked for is in.
    if (auto waits = waiting_[static_cast<size_t>(id)][static_cast<size_t>(f)]; waits) {
        waits = false;
        SDL_Texture* first = makeNow(entry(id, f, 2), id, f, 2, true);
        if (step == 2)
            return first;
    }
    request(id, f, step);
    if (e.texture)
        return e.texture.get();
    // Nothing at this step yet: the nearest step there is, drawn scaled.
    const Steps& steps = entries_[static_cast<size_t>(id)][static_cast<size_t>(f)];
    for (int d = 1; d <= kMaxScaleStep; ++d)
        for (int s : {step - d, step + d})
            if (s >= 2 && s <= kMaxScaleStep && steps[static_cast<size_t>(s)].texture)
                return steps[static_cast<size_t>(s)].texture.get();
    // None at all (its raster still waiting): in the page, where nothing is drawn before the
    // first rasters have all come (ready), none; elsewhere made now rather than drawn as nothing.
    if (pool_->onPage())
        return nullptr;
    return makeNow(e, id, f, step, true);
}

SDL_Texture* ImageCache::makeNow(Entry& e, ImageId id, int frame, int step, bool mustSucceed) {
    const std::uint64_t tag = tagOf(id, frame, step, generation());
    const auto held = std::find_if(held_.begin(), held_.end(),
                                   [tag](const RasterPool::Job& j) { return j.tag == tag; });
    if (held != held_.end()) {
        held_.erase(held);
        e.wanted = 0;
    } else if (e.wanted == generation() && pool_->cancel(tag)) {
        e.wanted = 0;
    }
    RasterPool::Done d = RasterPool::rasterize(job(id, frame, step));
    if (!d.surface) {
        if (mustSucceed && !e.texture)
            throw std::runtime_error(d.error);
        return e.texture.get(); // a later failure (out of memory) skips the image
    }
    try {
        makeTexture(e, d.surface.get(), outputScale_);
    } catch (const std::runtime_error&) {
        if (mustSucceed && !e.texture)
            throw;
    }
    return e.texture.get();
}

} // namespace six
