// Runs of added sparks drawn on the CPU, each into a layer of its own that is added onto the
// picture in one copy, or straight into the output's own pixels where the renderer draws into a
// window's surface: on SDL's software renderer a turned spark sent as triangles costs two
// divisions and a generic blend for every pixel it covers.
#pragma once

#include "platform/sdl/SdlHandles.h"

#include <cstdint>
#include <map>
#include <vector>

namespace six {

// Sparks added onto what lies below sum with saturation, in whatever order, so a run of them
// summed into a layer first and the layer added once gives the picture the sparks themselves
// would, and so does a run added straight onto the picture. Each spark's two triangles cover the
// pixels, and take the texels, that SDL's software renderer gives them: corners on whole pixels,
// pixel centres inside by the top-left rule, the texel found from whole-number weights; each texel
// tinted, faded, multiplied by its alpha and added, in SDL's integer steps.
class SparkLayers {
public:
    explicit SparkLayers(SDL_Renderer* renderer);

    // Whether runs are drawn so (on SDL's software renderer, until a layer cannot be made).
    bool work() const { return works_; }
    // Starts this present's layer of run `run` over `box` (output pixels); false when it
    // cannot be made. `rasters` is the image cache's count of replacements (see add()).
    bool begin(size_t run, const SDL_Rect& box, int rasters);
    // Whether run `run`'s layer was made in this present (begun and ended since newPresent()).
    bool made(size_t run) const;
    // One spark of the layer begun last: `tex` on the quad of `corners` (output pixels, their
    // texture coordinates the quad's own corners, in order from the top left), tinted by
    // `colour` (its alpha the fade).
    void add(SDL_Texture* tex, const SDL_FPoint (&corners)[4], SDL_Color colour);
    // Ends the layer begun last: its texture is let go, ready to be drawn.
    void end();
    // Adds run `run`'s layer onto what is drawn (within the renderer's clip rectangle).
    void draw(size_t run);
    // Forgets which layers were made, and gives up those of runs no present drew. `straight`:
    // the output's own pixels, when this present draws into them (the window's surface that
    // SDL's software renderer draws into): its runs are then added straight onto them where
    // drawn, each spark's corners found once, with no layer between.
    void newPresent(SDL_Surface* straight = nullptr);

private:
    struct Texels;
    // A spark of a run added straight: its texels, corners (half pixels), tint and pixels.
    struct Quad {
        const Texels* texels;
        SDL_Point d[4];
        SDL_Color colour;
        SDL_Rect bounds;
    };
    struct Layer {
        TexturePtr texture;
        int w = 0, h = 0; // the texture's size (the layer may use less of it)
        SDL_Rect box{0, 0, 0, 0};
        // The parts of the box a spark reached, in the layer's pixels: only they are added onto
        // the picture (the rest would add nothing, and its pixels are left as they were).
        std::vector<SDL_Rect> reached;
        std::vector<Quad> quads; // added straight: the run's sparks
        bool made = false, used = false;
    };
    // A layer is kept in tiles this many pixels a side: a tile is cleared when a spark first
    // reaches it, and the tiles reached make the layer's parts.
    static constexpr int kTile = 16;
    // A texture's pixels (ARGB), read back once through a render target.
    struct Texels {
        int w = 0, h = 0;
        std::vector<Uint32> pixels;
        // A white shape (every texel of some alpha white, as the spark shapes are): its alphas
        // alone, a quarter of the bytes to read.
        bool white = false;
        std::vector<Uint8> alphas;
    };
    const Texels* texelsOf(SDL_Texture* tex);
    // Where a triangle's sums go: pixels whose first lies at (x, y) of the output, `pitch` a
    // row; only those within `clip` (output pixels) are touched.
    struct Sums {
        Uint32* pixels;
        size_t pitch;
        int x, y;
        SDL_Rect clip;
    };
    // A spark's two triangles, its corners in half pixels, into `to`; in a layer (`Tiled`) its
    // tiles are cleared as they are first reached.
    template <bool Tiled>
    void addQuad(const Texels& t, const SDL_Point (&d)[4], SDL_Color colour, const Sums& to);
    // One triangle: destination corners in half pixels, source corners in texels.
    template <bool Tiled>
    void addTriangle(const Texels& t, SDL_Point d0, SDL_Point d1, SDL_Point d2, SDL_Point s0,
                     SDL_Point s1, SDL_Point s2, SDL_Color colour, const Sums& to);
    // Adds a run's sparks straight onto the output within the renderer's clip rectangle.
    void drawStraight(const Layer& l);
    // Clears a tile of the open layer, reached for the first time.
    void clearTile(int column, int row);
    // The open layer's parts reached, from its tiles: runs of tiles along a row, a run like one
    // of the row above lengthening that part downward.
    void gatherReached();

    SDL_Renderer* renderer_;
    bool works_;
    std::map<size_t, Layer> layers_;
    SDL_Surface* straight_ = nullptr; // this present's output, added onto straight
    Layer* open_ = nullptr;
    Uint32* sum_ = nullptr;           // the open layer's pixels: its texture's own, locked
    size_t sumPitch_ = 0;             // pixels a row of them
    std::vector<std::uint8_t> tiles_; // the open layer's tiles: reached yet
    int columns_ = 0;                 // tiles in a row of the open layer
    std::vector<size_t> partsAbove_, reaching_; // parts that reached the tile row above, this row
    std::map<SDL_Texture*, Texels> texels_;
    std::vector<Uint8> rowAlphas_; // a row's texel alphas, before they are summed
    int madeFor_ = -1;             // the image cache's replacements when the texels were read
};

} // namespace six
