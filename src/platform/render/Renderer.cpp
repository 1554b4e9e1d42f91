#include "platform/render/Renderer.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/DrawList.h"
#include "platform/render/FontLocator.h"
#include "platform/render/ImageLibrary.h"
#include "platform/render/PictureDecoder.h"
#include "platform/render/RendererChoice.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpritePixels.h"
#include "platform/render/TextLayout.h"
#include "platform/storage/AssetFile.h"
#include "platform/storage/Debug.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/OverlayCanvas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Platform
{

namespace
{

// The surface as a PNG file; false, said in the log, when it cannot be written.
bool WritePng(SDL_Surface* surface, const std::filesystem::path& file)
{
    std::string problem;
    const ImageLibrary* image = ImageLibrary::Get(&problem);
    if (image != nullptr && image->SavePNG(surface, file.string().c_str()) == 0)
    {
        return true;
    }
    Debug::LogError("cannot write the picture '" + file.string() +
                    "': " + (problem.empty() ? SDL_GetError() : problem));
    return false;
}

constexpr long TEXTURE_CACHE_FRAMES = 300; // a text or picture size not drawn for this many frames is dropped
constexpr long SWEEP_EVERY_FRAMES = 60;
constexpr int MAX_FONT_PIXELS = 512; // larger requests are drawn scaled up from this size
constexpr int DEFAULT_REFRESH_RATE = 60;
constexpr SDL_Color WHITE{255, 255, 255, 255};   // texts are set white and tinted as they are drawn
constexpr std::size_t MIN_SETTLED_OPS = 8;       // fewer settled ops are not worth a layer
constexpr long long SETTLED_PAYBACK_FRAMES = 12; // a layer is made when frames like this one repay it within so many

Uint8 ToByte(float channel)
{
    return static_cast<Uint8>(std::lround(Clamp01(channel) * 255.0f));
}

SDL_Color ToSdl(Color color)
{
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

// A texture the renderer made, with an id no later texture shares.
struct TextureEntry
{
    SDL_Texture* Texture = nullptr;
    std::uint64_t Id = 0;
    int Width = 0;
    int Height = 0;
    long LastUsed = 0;
    bool Opaque = false; // no pixel lets the one under it through
};

// Whether every pixel of an ARGB8888 surface has full alpha.
bool AllOpaque(const SDL_Surface* surface)
{
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888)
    {
        return false;
    }
    for (int y = 0; y < surface->h; ++y)
    {
        const auto* row =
            static_cast<const Uint32*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch / 4;
        for (int x = 0; x < surface->w; ++x)
        {
            if ((row[x] >> 24) != 0xFF)
            {
                return false;
            }
        }
    }
    return true;
}

// The textures of one picture: at its own size when something needs that, and at each size it is shown at.
struct SpriteTextures
{
    TextureEntry Native;
    bool Broken = false; // could not be decoded or made into a texture
    struct Scaled
    {
        SDL_Rect Source; // in the picture's pixels
        TextureEntry Entry;
    };
    std::vector<Scaled> Sizes;
};

struct FontEntry
{
    TTF_Font* Font = nullptr;
    long LastUsed = 0;
};

// A text's texture is the same for the same words set the same way.
struct TextStyle
{
    int Pixels = 0;
    bool Bold = false;
    int Wrap = 0;
    int Horizontal = 0;
    long Spacing = 0;
    long FitWidth = -1; // best fit only
    long FitHeight = -1;
    bool operator==(const TextStyle&) const = default;
};

struct TextKey
{
    TextStyle Style;
    std::string Words;
};

// Looks a text up by its words without copying them.
struct TextKeyView
{
    TextStyle Style;
    std::string_view Words;
};

struct TextKeyHash
{
    using is_transparent = void;
    std::size_t operator()(const TextKeyView& key) const
    {
        return Hash(key.Style, std::hash<std::string_view>{}(key.Words));
    }
    std::size_t operator()(const TextStyle& style) const { return Hash(style, 0); }
    static std::size_t Hash(const TextStyle& style, std::size_t hash)
    {
        for (const long part :
             {static_cast<long>(style.Pixels), static_cast<long>(style.Bold), static_cast<long>(style.Wrap),
              static_cast<long>(style.Horizontal), style.Spacing, style.FitWidth, style.FitHeight})
        {
            hash = hash * 1099511628211ULL ^ static_cast<std::size_t>(part);
        }
        return hash;
    }
    std::size_t operator()(const TextKey& key) const { return (*this)(TextKeyView{key.Style, key.Words}); }
};

struct TextKeyEqual
{
    using is_transparent = void;
    static TextKeyView View(const TextKey& key) { return {key.Style, key.Words}; }
    static TextKeyView View(const TextKeyView& key) { return key; }
    template <class A, class B> bool operator()(const A& a, const B& b) const
    {
        return View(a).Style == View(b).Style && View(a).Words == View(b).Words;
    }
};

// Where a copy takes its pixels from.
struct TexturePick
{
    const TextureEntry* Entry = nullptr;
    SDL_Rect Source{};
};

bool SameRect(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

} // namespace

struct Renderer::Impl
{
    SDL_Window* Window = nullptr;
    SDL_Renderer* Sdl = nullptr;
    SDL_Surface* Surface = nullptr;         // offscreen target
    bool WindowSurface = false;             // software renderer into the window's framebuffer
    SDL_Surface* AttachedSurface = nullptr; // the framebuffer the software renderer draws into (SDL owns it)
    bool OwnsVideo = false;
    bool TtfReady = false;
    int Width = 0;
    int Height = 0;
    int RefreshRate = 0; // of the window's display; 0 until asked
    long Frame = 0;
    Color LastClear = Color::Black();
    std::string Description = "software renderer, offscreen";

    std::unordered_map<std::uint64_t, SpriteTextures> Sprites; // by sprite
    std::unordered_map<TextKey, TextureEntry, TextKeyHash, TextKeyEqual> Texts;
    std::unordered_map<TextStyle, int, TextKeyHash> FitHints; // the size the last best-fit text of a style took
    std::map<std::pair<int, bool>, FontEntry> Fonts;
    // Each font file read once, for every size of it: a font reads its tables as it sets a text, and from memory that
    // is no system call.
    std::map<std::filesystem::path, std::string> FontFiles;
    std::vector<SDL_Rect> Clips;
    bool FontProblemLogged = false;
    std::uint64_t NextTextureId = 0;
    std::vector<const Sprite*> Decoded; // pictures decoded this frame, released once their textures are made

    DrawList Current;
    DrawList Previous;
    // Every list of drawing calls any renderer makes has a number of its own, so a graphic tells which one holds its
    // drawing even when two renderers draw it in turn.
    static inline std::uint64_t s_lists = 0;
    std::uint64_t CurrentList = 0;
    // The number of the list Previous is, while a graphic unchanged since may repeat its part of it; 0 when it may
    // not (the textures were made again, or some went).
    std::uint64_t RepeatFrom = 0;
    bool DrawingRepeatable = false; // what the graphic being drawn draws holds while nothing it is drawn from changes
    bool RepeatDrawings = true;
    // What the last frame was drawn from besides the graphics' looks, and how many of its graphics may look otherwise
    // without a change said (particles, a text whose scale moves): while these hold, a frame is the last one with
    // the graphics whose look changed drawn again, in place (PatchFrame).
    struct Sources
    {
        unsigned long Placements = 0;
        std::uint64_t Structure = 0;
        bool operator==(const Sources&) const = default;
    };
    std::optional<Sources> LastSources;
    long Unrepeatable = 0;
    std::vector<Graphic*> ByItself; // the graphics of the last frame that change with time alone (particles)
    // Frames drawn by any renderer, and the number of this one's last: the graphics' changed looks go to whichever
    // renderer draws next, so a frame is patched only when no other renderer drew since this one's last frame.
    static inline std::uint64_t s_frames = 0;
    std::uint64_t OwnFrame = 0;
    std::optional<Color> PreviousClear;
    bool Partial = false;   // redraw only the rectangles that changed (the target keeps its pixels)
    bool ForceFull = false; // the next frame is drawn whole
    std::vector<SDL_Rect> Damage;
    bool FullDamage = false;
    // The settled part of the picture: the ops at the start of the frame that stay the same frame after frame (a table
    // under a dragged card), drawn once into a texture of the target's own format. A changed rectangle is then one
    // copy from it and the ops over it, instead of every op that crosses the rectangle. Software targets only.
    struct SettledLayer
    {
        SDL_Texture* Texture = nullptr;
        std::vector<DrawOp> Ops; // the first ops of the frame that made it, which it holds drawn
        SDL_Color Clear{};
    } Settled;
    std::size_t SettledCandidate = 0; // the length of the ops shared with the frame before, seen last frame
    Renderer::Counters Counts;
    std::optional<SDL_Rect> AppliedClip;
    bool ClipKnown = false;

    ~Impl()
    {
        ClearCaches();
        for (auto& [key, entry] : Fonts)
        {
            TTF_CloseFont(entry.Font);
        }
        Fonts.clear();
        if (Sdl != nullptr)
        {
            SDL_DestroyRenderer(Sdl);
        }
        if (Window != nullptr)
        {
            SDL_DestroyWindow(Window);
        }
        if (Surface != nullptr)
        {
            SDL_FreeSurface(Surface);
        }
        if (TtfReady)
        {
            TTF_Quit();
        }
        if (OwnsVideo)
        {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }

    static void Destroy(TextureEntry& entry)
    {
        if (entry.Texture != nullptr)
        {
            SDL_DestroyTexture(entry.Texture);
        }
        entry = {};
    }

    void ClearCaches()
    {
        for (auto& [file, textures] : Sprites)
        {
            Destroy(textures.Native);
            for (auto& scaled : textures.Sizes)
            {
                Destroy(scaled.Entry);
            }
        }
        Sprites.clear();
        for (auto& [key, entry] : Texts)
        {
            Destroy(entry);
        }
        Texts.clear();
        DropSettled();
        // Textures belong to the renderer that made them; what was on the screen is drawn again.
        Previous.Clear();
        RepeatFrom = 0;
        PreviousClear.reset();
        ClipKnown = false;
    }

    bool PrepareCommon()
    {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        if (TTF_Init() == 0)
        {
            TtfReady = true;
        }
        else
        {
            Debug::LogError(std::string("text cannot be drawn: ") + TTF_GetError());
        }
        return true;
    }

    void RefreshOutputSize()
    {
        if (Sdl != nullptr)
        {
            SDL_GetRendererOutputSize(Sdl, &Width, &Height);
            RepeatFrom = 0; // every drawing call is in pixels of the old size
        }
    }

    // The software renderer draws into the window's framebuffer, which a resize replaces.
    bool AttachWindowSurface()
    {
        SDL_Surface* surface = SDL_GetWindowSurface(Window);
        if (surface == nullptr)
        {
            Debug::LogError(std::string("cannot get the window's framebuffer: ") + SDL_GetError());
            return false;
        }
        if (Sdl != nullptr && WindowSurface && surface == AttachedSurface && surface->w == Width &&
            surface->h == Height)
        {
            // SDL keeps the framebuffer while the size stays (a window manager's move says "size changed" too):
            // the textures made for it still serve.
            return true;
        }
        ClearCaches();
        if (Sdl != nullptr)
        {
            SDL_DestroyRenderer(Sdl);
        }
        Sdl = SDL_CreateSoftwareRenderer(surface);
        if (Sdl == nullptr)
        {
            Debug::LogError(std::string("cannot make the software renderer: ") + SDL_GetError());
            return false;
        }
        Width = surface->w;
        Height = surface->h;
        WindowSurface = true;
        AttachedSurface = surface;
        ForceFull = true;
        return true;
    }

    // World (canvas units, y up) to renderer pixels (y down).
    SDL_FPoint ToPixels(Vector2 world) const
    {
        const Vector2 screen = Canvas::WorldToScreen(world);
        const float sx = Canvas::ScreenWidth() > 0 ? static_cast<float>(Width) / Canvas::ScreenWidth() : 1.0f;
        const float sy = Canvas::ScreenHeight() > 0 ? static_cast<float>(Height) / Canvas::ScreenHeight() : 1.0f;
        return {screen.x * sx, static_cast<float>(Height) - screen.y * sy};
    }

    // Renderer pixels per canvas unit.
    float PixelScale() const
    {
        const float sy = Canvas::ScreenHeight() > 0 ? static_cast<float>(Height) / Canvas::ScreenHeight() : 1.0f;
        const float scale = Canvas::ScaleFactor() * sy;
        return scale > 0 ? scale : 1.0f;
    }

    bool ClippedAway() const { return !Clips.empty() && (Clips.back().w <= 0 || Clips.back().h <= 0); }

    TextureEntry MakeTexture(SDL_Surface* surface)
    {
        TextureEntry entry;
        entry.Texture = SDL_CreateTextureFromSurface(Sdl, surface);
        if (entry.Texture == nullptr)
        {
            return entry;
        }
        SDL_SetTextureBlendMode(entry.Texture, SDL_BLENDMODE_BLEND);
        SDL_QueryTexture(entry.Texture, nullptr, nullptr, &entry.Width, &entry.Height);
        entry.Opaque = AllOpaque(surface);
        entry.Id = ++NextTextureId;
        entry.LastUsed = Frame;
        ++Counts.TexturesMade;
        return entry;
    }

    SpritePixels* Decode(const Sprite& sprite, SpriteTextures& textures, float scale = 1.0f)
    {
        SpritePixels* pixels = sprite.Pixels(scale);
        if (pixels == nullptr)
        {
            textures.Broken = true;
            return nullptr;
        }
        if (std::find(Decoded.begin(), Decoded.end(), &sprite) == Decoded.end())
        {
            Decoded.push_back(&sprite);
            ++Counts.PicturesDecoded;
        }
        return pixels;
    }

    const TextureEntry* Native(const Sprite& sprite, SpriteTextures& textures)
    {
        if (textures.Native.Texture == nullptr && !textures.Broken)
        {
            if (SpritePixels* pixels = Decode(sprite, textures))
            {
                textures.Native = MakeTexture(pixels->Surface);
                if (textures.Native.Texture == nullptr)
                {
                    Debug::LogWarning("cannot make a texture of '" + sprite.File() + "': " + SDL_GetError());
                    textures.Broken = true;
                }
            }
        }
        if (textures.Native.Texture == nullptr)
        {
            return nullptr;
        }
        textures.Native.LastUsed = Frame;
        return &textures.Native;
    }

    // `source`, in the picture's pixels, in those of the rendition decoded.
    static SDL_Rect InRendition(const SDL_Rect& source, const SpritePixels& pixels)
    {
        if (pixels.Scale == 1.0f)
        {
            return source;
        }
        const auto at = [&](int value, int limit)
        { return std::clamp(static_cast<int>(std::lround(static_cast<float>(value) * pixels.Scale)), 0, limit); };
        const int x0 = at(source.x, pixels.Surface->w - 1);
        const int y0 = at(source.y, pixels.Surface->h - 1);
        const int x1 = at(source.x + source.w, pixels.Surface->w);
        const int y1 = at(source.y + source.h, pixels.Surface->h);
        return {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
    }

    // The picture's pixels in `source` stretched once to `width` x `height`: the same filter the renderer applies
    // when it stretches a copy, so the copy of the result is the same picture, made once instead of every frame.
    const TextureEntry* ScaledTo(const Sprite& sprite, SpriteTextures& textures, const SDL_Rect& source, int width,
                                 int height)
    {
        const float shown = std::max(static_cast<float>(width) / static_cast<float>(std::max(1, source.w)),
                                     static_cast<float>(height) / static_cast<float>(std::max(1, source.h)));
        SpritePixels* pixels = Decode(sprite, textures, shown);
        if (pixels == nullptr)
        {
            return nullptr;
        }
        // Stretched straight into the texture's own pixels: no picture in between to make and copy.
        const Uint32 format = pixels->Surface->format->format;
        TextureEntry entry;
        entry.Texture = SDL_CreateTexture(Sdl, format, SDL_TEXTUREACCESS_STREAMING, width, height);
        void* into = nullptr;
        int pitch = 0;
        if (entry.Texture == nullptr || SDL_LockTexture(entry.Texture, nullptr, &into, &pitch) != 0)
        {
            Destroy(entry);
            return nullptr;
        }
        SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormatFrom(into, width, height, 32, pitch, format);
        SDL_Rect from = InRendition(source, *pixels);
        const bool stretched = scaled != nullptr && SDL_SoftStretchLinear(pixels->Surface, &from, scaled, nullptr) == 0;
        entry.Opaque = stretched && AllOpaque(scaled);
        SDL_FreeSurface(scaled);
        SDL_UnlockTexture(entry.Texture);
        if (!stretched)
        {
            Destroy(entry);
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.Texture, SDL_BLENDMODE_BLEND);
        entry.Width = width;
        entry.Height = height;
        entry.Id = ++NextTextureId;
        entry.LastUsed = Frame;
        ++Counts.TexturesMade;
        textures.Sizes.push_back({source, entry});
        return &textures.Sizes.back().Entry;
    }

    // The texture an axis-aligned copy of `source` into `width` x `height` draws from. A size the picture keeps is
    // made once at that size; while the size changes from frame to frame (a window scaling in) a texture already
    // made is stretched instead.
    TexturePick PickTexture(const Sprite& sprite, SpriteTextures& textures, const SDL_Rect& source, int width,
                            int height, bool sizeChanging)
    {
        if (textures.Broken)
        {
            return {};
        }
        if (width == source.w && height == source.h)
        {
            return {Native(sprite, textures), source};
        }
        for (auto& scaled : textures.Sizes)
        {
            if (SameRect(scaled.Source, source) && scaled.Entry.Width == width && scaled.Entry.Height == height)
            {
                scaled.Entry.LastUsed = Frame;
                return {&scaled.Entry, {0, 0, width, height}};
            }
        }
        if (sizeChanging)
        {
            SpriteTextures::Scaled* largest = nullptr;
            for (auto& scaled : textures.Sizes)
            {
                if (SameRect(scaled.Source, source) &&
                    (largest == nullptr ||
                     scaled.Entry.Width * scaled.Entry.Height > largest->Entry.Width * largest->Entry.Height))
                {
                    largest = &scaled;
                }
            }
            if (largest != nullptr)
            {
                largest->Entry.LastUsed = Frame;
                return {&largest->Entry, {0, 0, largest->Entry.Width, largest->Entry.Height}};
            }
            if (textures.Native.Texture != nullptr)
            {
                return {Native(sprite, textures), source};
            }
        }
        if (const TextureEntry* scaled = ScaledTo(sprite, textures, source, width, height))
        {
            return {scaled, {0, 0, width, height}};
        }
        return {Native(sprite, textures), source};
    }

    static SDL_Rect SourceRect(int width, int height, std::array<float, 4> uv)
    {
        const int u0 = static_cast<int>(std::lround(Clamp01(std::min(uv[0], uv[2])) * static_cast<float>(width)));
        const int u1 = static_cast<int>(std::lround(Clamp01(std::max(uv[0], uv[2])) * static_cast<float>(width)));
        const int v0 = static_cast<int>(std::lround(Clamp01(std::min(uv[1], uv[3])) * static_cast<float>(height)));
        const int v1 = static_cast<int>(std::lround(Clamp01(std::max(uv[1], uv[3])) * static_cast<float>(height)));
        return {u0, v0, u1 - u0, v1 - v0};
    }

    // SDL 2.26's software triangle filler reads outside textures larger than about 1024 pixels.
    static bool SoftwareGeometrySafe(const TextureEntry& texture)
    {
        constexpr int SAFE_TEXTURE_PIXELS = 1024;
        return texture.Width <= SAFE_TEXTURE_PIXELS && texture.Height <= SAFE_TEXTURE_PIXELS;
    }

    // Whether the mask in force leaves part of `target` out.
    bool CutByClip(const SDL_FRect& target) const
    {
        if (Clips.empty())
        {
            return false;
        }
        const SDL_Rect& clip = Clips.back();
        return target.x < static_cast<float>(clip.x) || target.y < static_cast<float>(clip.y) ||
               target.x + target.w > static_cast<float>(clip.x + clip.w) ||
               target.y + target.h > static_cast<float>(clip.y + clip.h);
    }

    bool Software() const { return Surface != nullptr || WindowSurface; }
    // SDL's software triangle filler works out every pixel from the triangle alone, so a clip only leaves pixels out.
    bool GeometryClipSafe() const { return Software(); }

    DrawOp NewOp(DrawOp::Kind kind, SDL_Color tint) const
    {
        DrawOp op;
        op.Type = kind;
        op.Tint = tint;
        if (!Clips.empty())
        {
            op.Clipped = true;
            op.Clip = Clips.back();
        }
        return op;
    }

    static SDL_Rect Cover(float left, float top, float right, float bottom)
    {
        const int x0 = static_cast<int>(std::floor(left)) - 1;
        const int y0 = static_cast<int>(std::floor(top)) - 1;
        const int x1 = static_cast<int>(std::ceil(right)) + 1;
        const int y1 = static_cast<int>(std::ceil(bottom)) + 1;
        return {x0, y0, x1 - x0, y1 - y0};
    }

    static SDL_Rect CoverCorners(const std::array<SDL_FPoint, 4>& corners)
    {
        const Rect bounds = BoundsOf(corners);
        return Cover(bounds.x, bounds.y, bounds.x + bounds.width, bounds.y + bounds.height);
    }

    void Add(DrawOp op) { Current.Add(op, Width, Height); }

    // An axis-aligned copy of texture pixels into a rectangle of whole pixels.
    void AddCopy(const TexturePick& pick, const SDL_FRect& target, int flip, SDL_Color tint)
    {
        if (pick.Entry == nullptr || pick.Source.w <= 0 || pick.Source.h <= 0)
        {
            return;
        }
        DrawOp op = NewOp(flip == SDL_FLIP_NONE ? DrawOp::Kind::Copy : DrawOp::Kind::CopyEx, tint);
        op.Texture = pick.Entry->Texture;
        op.TextureId = pick.Entry->Id;
        op.Opaque = pick.Entry->Opaque;
        op.Source = pick.Source;
        op.Target = target;
        op.Flip = flip;
        op.ClipSafe = flip == SDL_FLIP_NONE && static_cast<float>(pick.Source.w) == target.w &&
                      static_cast<float>(pick.Source.h) == target.h;
        op.Bounds = {static_cast<int>(target.x), static_cast<int>(target.y), static_cast<int>(target.w),
                     static_cast<int>(target.h)};
        Add(op);
    }

    void Quad(const Sprite* sprite, const std::array<SDL_FPoint, 4>& corners, Color color, std::array<float, 4> uv,
              bool sizeChanging)
    {
        if (sizeChanging)
        {
            DrawingRepeatable = false; // which texture is stretched depends on the sizes seen on the way
        }
        if (ClippedAway() || color.a <= 0)
        {
            return;
        }
        const SDL_Color tint = ToSdl(color);
        constexpr float EPSILON = 0.01f;
        const bool axisAligned =
            std::fabs(corners[0].x - corners[1].x) < EPSILON && std::fabs(corners[2].x - corners[3].x) < EPSILON &&
            std::fabs(corners[1].y - corners[2].y) < EPSILON && std::fabs(corners[0].y - corners[3].y) < EPSILON;
        SpriteTextures* textures = sprite != nullptr ? &Sprites[sprite->Id()] : nullptr;
        if (textures != nullptr && textures->Broken)
        {
            textures = nullptr;
            sprite = nullptr;
        }
        const int spriteWidth = sprite != nullptr ? static_cast<int>(sprite->Size().x) : 0;
        const int spriteHeight = sprite != nullptr ? static_cast<int>(sprite->Size().y) : 0;
        if (axisAligned)
        {
            // The common case goes through the blitters: exact, fast, and filtered when scaled.
            // Edges snap to whole pixels, so pieces that meet (the cells of a nine-slice) leave no seam between them.
            const float left = std::round(std::min(corners[0].x, corners[2].x));
            const float top = std::round(std::min(corners[1].y, corners[0].y));
            const float right = std::round(std::max(corners[0].x, corners[2].x));
            const float bottom = std::round(std::max(corners[1].y, corners[0].y));
            const SDL_FRect target{left, top, right - left, bottom - top};
            if (target.w <= 0 || target.h <= 0)
            {
                return;
            }
            if (sprite == nullptr)
            {
                DrawOp op = NewOp(DrawOp::Kind::Fill, tint);
                op.Target = target;
                op.Bounds = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(target.w),
                             static_cast<int>(target.h)};
                Add(op);
                return;
            }
            int flip = SDL_FLIP_NONE;
            if (corners[2].x < corners[0].x)
            {
                flip |= SDL_FLIP_HORIZONTAL;
            }
            if (corners[0].y < corners[1].y)
            {
                flip |= SDL_FLIP_VERTICAL;
            }
            const SDL_Rect source = SourceRect(spriteWidth, spriteHeight, uv);
            if (source.w <= 0 || source.h <= 0)
            {
                return;
            }
            // A mirrored copy goes through SDL's Ex path, which stretches after it mirrors; and a stretch cut by a
            // mask samples the picture from where the cut falls, not as the whole stretched picture has it. Both
            // keep the picture at its own size and let SDL stretch it as it draws.
            const bool stretchAsDrawn = flip != SDL_FLIP_NONE || CutByClip(target);
            const TexturePick pick = stretchAsDrawn
                                         ? TexturePick{Native(*sprite, *textures), source}
                                         : PickTexture(*sprite, *textures, source, static_cast<int>(target.w),
                                                       static_cast<int>(target.h), sizeChanging);
            if (pick.Entry == nullptr)
            {
                AddFill(corners, tint, true);
                return;
            }
            AddCopy(pick, target, flip, tint);
            return;
        }
        const TextureEntry* texture = sprite != nullptr ? Native(*sprite, *textures) : nullptr;
        if (sprite != nullptr && texture == nullptr)
        {
            AddFill(corners, tint, false);
            return;
        }
        if (texture != nullptr && Software() && !SoftwareGeometrySafe(*texture))
        {
            AddRotated(*texture, corners, tint, uv);
            return;
        }
        // Corners: bottom-left, top-left, top-right, bottom-right; uv v runs down.
        DrawOp op = NewOp(DrawOp::Kind::Geometry, tint);
        op.ClipSafe = GeometryClipSafe();
        if (texture != nullptr)
        {
            op.Texture = texture->Texture;
            op.TextureId = texture->Id;
        }
        op.Vertices = {
            SDL_Vertex{corners[0], tint, {uv[0], uv[3]}},
            SDL_Vertex{corners[1], tint, {uv[0], uv[1]}},
            SDL_Vertex{corners[2], tint, {uv[2], uv[1]}},
            SDL_Vertex{corners[3], tint, {uv[2], uv[3]}},
        };
        op.Bounds = CoverCorners(corners);
        Add(op);
    }

    // A plain quad where a picture cannot be drawn.
    void AddFill(const std::array<SDL_FPoint, 4>& corners, SDL_Color tint, bool axisAligned)
    {
        if (axisAligned)
        {
            const float left = std::round(std::min(corners[0].x, corners[2].x));
            const float top = std::round(std::min(corners[1].y, corners[0].y));
            const float right = std::round(std::max(corners[0].x, corners[2].x));
            const float bottom = std::round(std::max(corners[1].y, corners[0].y));
            DrawOp op = NewOp(DrawOp::Kind::Fill, tint);
            op.Target = {left, top, right - left, bottom - top};
            op.Bounds = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                         static_cast<int>(bottom - top)};
            Add(op);
            return;
        }
        DrawOp op = NewOp(DrawOp::Kind::Geometry, tint);
        op.ClipSafe = GeometryClipSafe();
        op.Vertices = {SDL_Vertex{corners[0], tint, {0, 1}}, SDL_Vertex{corners[1], tint, {0, 0}},
                       SDL_Vertex{corners[2], tint, {1, 0}}, SDL_Vertex{corners[3], tint, {1, 1}}};
        op.Bounds = CoverCorners(corners);
        Add(op);
    }

    // A rotated rectangle drawn by the rotating blitter (skew, which the UI never makes, is dropped).
    void AddRotated(const TextureEntry& texture, const std::array<SDL_FPoint, 4>& corners, SDL_Color tint,
                    std::array<float, 4> uv)
    {
        const float acrossX = corners[3].x - corners[0].x;
        const float acrossY = corners[3].y - corners[0].y;
        const float upX = corners[1].x - corners[0].x;
        const float upY = corners[1].y - corners[0].y;
        const float width = std::hypot(acrossX, acrossY);
        const float height = std::hypot(upX, upY);
        if (width <= 0 || height <= 0)
        {
            return;
        }
        const float centreX = (corners[0].x + corners[2].x) / 2;
        const float centreY = (corners[0].y + corners[2].y) / 2;
        DrawOp op = NewOp(DrawOp::Kind::CopyEx, tint);
        op.ClipSafe = false;
        op.Texture = texture.Texture;
        op.TextureId = texture.Id;
        op.Target = {centreX - width / 2, centreY - height / 2, width, height};
        op.Angle = std::atan2(acrossY, acrossX) * 180.0 / 3.14159265358979323846;
        // Screen y runs down, so an unmirrored quad has a negative cross product.
        const bool mirrored = acrossX * upY - acrossY * upX > 0;
        op.Flip = mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
        op.Source = SourceRect(texture.Width, texture.Height, uv);
        op.Bounds = CoverCorners(corners);
        Add(op);
    }

    TTF_Font* Font(int pixels, bool bold)
    {
        if (!TtfReady)
        {
            return nullptr;
        }
        pixels = std::clamp(pixels, 1, MAX_FONT_PIXELS);
        const auto key = std::make_pair(pixels, bold);
        if (auto found = Fonts.find(key); found != Fonts.end())
        {
            found->second.LastUsed = Frame;
            return found->second.Font;
        }
        const std::filesystem::path file = FontLocator::Find(bold);
        if (file.empty())
        {
            return nullptr; // the locator has said why
        }
        auto face = FontFiles.find(file);
        std::string problem;
        if (face == FontFiles.end())
        {
            if (std::optional<std::string> bytes = AssetFile::ReadAll(file, &problem))
            {
                face = FontFiles.emplace(file, std::move(*bytes)).first;
            }
        }
        // The font reads its bytes for as long as it is open; they stay with the renderer.
        TTF_Font* font =
            face != FontFiles.end()
                ? TTF_OpenFontRW(SDL_RWFromConstMem(face->second.data(), static_cast<int>(face->second.size())), 1,
                                 pixels)
                : nullptr;
        if (font == nullptr)
        {
            if (!FontProblemLogged)
            {
                FontProblemLogged = true;
                Debug::LogError("cannot open the font '" + file.string() +
                                "': " + (problem.empty() ? TTF_GetError() : problem));
            }
            return nullptr;
        }
        Fonts.emplace(key, FontEntry{font, Frame});
        return font;
    }

    // The text set in the font of that size; empty without a font.
    TextLayout Layout(const std::string& text, int pixels, bool bold, int wrapPixels, float lineSpacing)
    {
        TTF_Font* font = Font(pixels, bold);
        return font != nullptr ? TextLayout::Set(font, text, wrapPixels, lineSpacing) : TextLayout();
    }

    static bool Fits(const TextLayout& layout, int boxWidth, int boxHeight)
    {
        return layout.Width <= boxWidth + 1 && layout.Height <= boxHeight + 1;
    }

    // Sets a best-fit text at the largest size from `pixels` (the style's) down to half that fits in the box, or at
    // half when none does, and says which in `pixels`. The next text in the same box (the clock's, every second)
    // nearly always takes the size the last one took: that size and the one above it are tried first, two layouts
    // in place of a search.
    TextLayout LayoutToFit(const std::string& text, const TextStyle& style, int boxWidth, int boxHeight,
                           float lineSpacing, int& pixels)
    {
        auto setAt = [&](int size) { return Layout(text, size, style.Bold, style.Wrap, lineSpacing); };
        auto fits = [&](const TextLayout& layout) { return Fits(layout, boxWidth, boxHeight); };
        const int requested = pixels;
        const int low = std::max(1, requested / 2);
        if (const auto hint = FitHints.find(style);
            hint != FitHints.end() && hint->second >= low && hint->second < requested)
        {
            TextLayout layout = setAt(hint->second);
            if (fits(layout) && !fits(setAt(hint->second + 1)))
            {
                pixels = hint->second;
                return layout;
            }
        }
        TextLayout layout = setAt(requested);
        if (fits(layout))
        {
            return layout;
        }
        int lowest = low;
        int high = requested - 1;
        int best = low;
        while (lowest <= high)
        {
            const int middle = (lowest + high) / 2;
            if (fits(setAt(middle)))
            {
                best = middle;
                lowest = middle + 1;
            }
            else
            {
                high = middle - 1;
            }
        }
        pixels = best;
        FitHints[style] = best;
        return setAt(best);
    }

    // A text of one line is set once: the picture the font makes of it tells its width, so it is not measured
    // first. Nothing when the text has more lines, or (best fit) does not fit in its box at the style's size.
    std::optional<TextureEntry> RasteriseOneLine(const std::string& text, const TextStyle& style, int boxWidth,
                                                 int boxHeight, float lineSpacing)
    {
        TTF_Font* font = Font(style.Pixels, style.Bold);
        if (font == nullptr || text.find_first_of("\r\n") != std::string::npos)
        {
            return std::nullopt;
        }
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, text.c_str(), WHITE);
        if (line == nullptr)
        {
            return std::nullopt;
        }
        const TextLayout layout = TextLayout::OneLine(font, text, line->w, lineSpacing);
        const bool wraps = style.Wrap > 0 && line->w > style.Wrap;
        if (wraps || (style.FitWidth >= 0 && !Fits(layout, boxWidth, boxHeight)))
        {
            SDL_FreeSurface(line);
            return std::nullopt;
        }
        return Rasterise(layout, style.Pixels, style.Bold, style.Horizontal, line);
    }

    // One texture holding every line, each aligned within the widest one. `firstLine`, when given, is the first
    // line already set, and is freed here.
    TextureEntry Rasterise(const TextLayout& layout, int pixels, bool bold, int horizontal,
                           SDL_Surface* firstLine = nullptr)
    {
        TTF_Font* font = Font(pixels, bold);
        SDL_Surface* block =
            font == nullptr || layout.Width <= 0 || layout.Height <= 0
                ? nullptr
                : SDL_CreateRGBSurfaceWithFormat(0, layout.Width, layout.Height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (block == nullptr)
        {
            SDL_FreeSurface(firstLine);
            return {};
        }
        // Transparent white, so blending the antialiased edges keeps the glyphs white and the tint exact.
        SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
        for (size_t i = 0; i < layout.Lines.size(); ++i)
        {
            if (layout.Lines[i].empty())
            {
                continue;
            }
            SDL_Surface* line = i == 0 && firstLine != nullptr
                                    ? firstLine
                                    : TTF_RenderUTF8_Blended(font, layout.Lines[i].c_str(), WHITE);
            if (line == nullptr)
            {
                continue;
            }
            SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_BLEND);
            const int free = layout.Width - layout.Widths[i];
            SDL_Rect at{horizontal == 0 ? 0 : (horizontal == 1 ? free / 2 : free),
                        static_cast<int>(i) * layout.LineStep, line->w, line->h};
            SDL_BlitSurface(line, nullptr, block, &at);
            SDL_FreeSurface(line);
        }
        TextureEntry entry = MakeTexture(block);
        SDL_FreeSurface(block);
        return entry;
    }

    void SweepCaches()
    {
        FitHints.clear(); // a hint only saves a search; stale ones must not pile up over resizes
        // A drawing repeated from frame to frame looks none of its textures up: the frame just drawn says which are
        // in use.
        std::vector<std::uint64_t> inUse;
        inUse.reserve(Previous.Ops().size());
        for (const DrawOp& op : Previous.Ops())
        {
            inUse.push_back(op.TextureId);
        }
        std::sort(inUse.begin(), inUse.end());
        bool dropped = false;
        auto stale = [&](TextureEntry& entry)
        {
            if (std::binary_search(inUse.begin(), inUse.end(), entry.Id))
            {
                entry.LastUsed = Frame;
            }
            const bool old = Frame - entry.LastUsed > TEXTURE_CACHE_FRAMES;
            dropped = dropped || old;
            return old;
        };
        for (auto it = Texts.begin(); it != Texts.end();)
        {
            if (stale(it->second))
            {
                Destroy(it->second);
                it = Texts.erase(it);
            }
            else
            {
                ++it;
            }
        }
        for (auto& [file, textures] : Sprites)
        {
            if (textures.Native.Texture != nullptr && stale(textures.Native))
            {
                Destroy(textures.Native);
            }
            std::erase_if(textures.Sizes,
                          [&](SpriteTextures::Scaled& scaled)
                          {
                              if (!stale(scaled.Entry))
                              {
                                  return false;
                              }
                              Destroy(scaled.Entry);
                              return true;
                          });
        }
        if (dropped)
        {
            RepeatFrom = 0;
        }
        for (auto it = Fonts.begin(); it != Fonts.end();)
        {
            if (Frame - it->second.LastUsed > TEXTURE_CACHE_FRAMES)
            {
                TTF_CloseFont(it->second.Font);
                it = Fonts.erase(it);
            }
            else
            {
                ++it;
            }
        }
    }

    void DrawObject(Renderer& renderer, const GameObject& object, float alpha)
    {
        if (!object.ActiveSelf() || object.IsDestroyed())
        {
            return;
        }
        bool masked = false;
        if (object.TakesPartInDrawing())
        {
            for (const auto& component : object.Components())
            {
                if (!component->Enabled())
                {
                    continue;
                }
                if (component->Role() == Component::DrawRole::CanvasGroup)
                {
                    alpha *= static_cast<const CanvasGroup&>(*component).Alpha();
                }
                else if (component->Role() == Component::DrawRole::Mask)
                {
                    masked = true;
                }
            }
            if (alpha <= 0)
            {
                return;
            }
            for (const auto& component : object.Components())
            {
                if (component->Role() == Component::DrawRole::Graphic && component->Enabled())
                {
                    DrawGraphic(renderer, static_cast<Graphic&>(*component), object.Transform().Version(), alpha);
                }
            }
        }
        if (object.Children().empty())
        {
            return;
        }
        if (masked)
        {
            renderer.PushClip(BoundsOf(object.Transform().GetWorldCorners()));
        }
        if (!ClippedAway())
        {
            for (const auto& child : object.Children())
            {
                DrawObject(renderer, *child, alpha);
            }
        }
        if (masked)
        {
            renderer.PopClip();
        }
    }

    // The drawing calls of every graphic of the scenes (or of `only`), in drawing order, into Current.
    void DrawAll(Renderer& renderer, const Scene* only)
    {
        Clips.clear();
        Current.Clear();
        // The objects kept across loads are drawn over every scene, the overlay canvases (transitions) over all.
        for (GameObject* root : OverlayCanvas::RootsInDrawingOrder())
        {
            if (only != nullptr && root->GetScene() != only)
            {
                continue;
            }
            DrawObject(renderer, *root, 1.0f);
        }
        Clips.clear();
    }

    // A frame in which nothing moved, appeared, went or faded, and every graphic of the last frame holds its drawing
    // until it is told otherwise, is the last frame with the graphics whose look changed (and those that change with
    // time alone) drawn again in their places: the clock's digits each second are one text drawn, not a walk over
    // the whole table. False when the frame must be drawn whole (a graphic now makes more or fewer calls: particles
    // were let go, say); then nothing is taken over.
    bool PatchFrame(Renderer& renderer, Color clearColor, std::vector<Graphic*> restyled)
    {
        if (!RepeatDrawings || ForceFull || RepeatFrom == 0 || RepeatFrom != CurrentList || Unrepeatable > 0 ||
            !PreviousClear || *PreviousClear != clearColor)
        {
            return false;
        }
        // Nothing was destroyed since the last frame (that is a change of structure): its graphics are all there.
        for (Graphic* graphic : ByItself)
        {
            if (std::find(restyled.begin(), restyled.end(), graphic) == restyled.end())
            {
                restyled.push_back(graphic);
            }
        }
        Current = Previous;
        std::vector<DrawOp>& ops = Current.MutableOps();
        bool whole = true;
        for (Graphic* graphic : restyled)
        {
            Graphic::Drawn& drawn = graphic->LastDrawn();
            if (drawn.List != CurrentList)
            {
                continue; // not drawn in the last frame: hidden, and nothing that could show it changed
            }
            if (drawn.First + drawn.Count > ops.size())
            {
                whole = false;
                break;
            }
            Clips.clear();
            if (drawn.Clipped)
            {
                Clips.push_back({drawn.Clip[0], drawn.Clip[1], drawn.Clip[2], drawn.Clip[3]});
            }
            const std::size_t end = ops.size();
            ++Counts.DrawingsMade;
            DrawAnew(renderer, *graphic, drawn.Alpha);
            if (ops.size() - end != drawn.Count)
            {
                whole = false;
                break;
            }
            std::move(ops.begin() + static_cast<std::ptrdiff_t>(end), ops.end(),
                      ops.begin() + static_cast<std::ptrdiff_t>(drawn.First));
            ops.resize(end);
        }
        Clips.clear();
        if (!whole)
        {
            // The graphics patched before the one that did not fit point at this list: they must not repeat from it.
            for (Graphic* graphic : restyled)
            {
                graphic->LastDrawn().Repeatable = false;
            }
            Current.Clear();
            return false;
        }
        ++Counts.FramesPatched;
#ifndef NDEBUG
        CheckPatch(renderer);
#endif
        return true;
    }

#ifndef NDEBUG
    // A patched frame must be the frame a whole drawing makes; one that is not means a change that did not say so.
    void CheckPatch(Renderer& renderer)
    {
        DrawList patched = Current;
        const Renderer::Counters counts = Counts;
        const bool repeat = std::exchange(RepeatDrawings, false);
        DrawAll(renderer, nullptr);
        RepeatDrawings = repeat;
        Counts = counts;
        const std::vector<DrawOp>& whole = Current.Ops();
        const std::vector<DrawOp>& ops = patched.Ops();
        const bool same =
            whole.size() == ops.size() && std::equal(whole.begin(), whole.end(), ops.begin(),
                                                     [](const DrawOp& a, const DrawOp& b) { return a.SameAs(b); });
        if (!same)
        {
            Debug::LogError("RENDER: a frame taken over from the last one differs from the frame drawn whole (" +
                            std::to_string(ops.size()) + " against " + std::to_string(whole.size()) +
                            " drawing calls): something changed what is drawn without saying so");
            std::abort();
        }
        Current = std::move(patched);
    }
#endif

    // Draws the graphic afresh and notes whether its drawing holds until it is told otherwise; one that changes with
    // time alone is drawn again in every patched frame, any other that does not hold keeps frames from being patched.
    void DrawAnew(Renderer& renderer, Graphic& graphic, float alpha)
    {
        DrawingRepeatable = true;
        graphic.Draw(renderer, alpha);
        Graphic::Drawn& drawn = graphic.LastDrawn();
        drawn.Repeatable = DrawingRepeatable && !graphic.ChangesByItself();
        if (!drawn.Repeatable && !graphic.ChangesByItself())
        {
            ++Unrepeatable;
        }
    }

    // Draws the graphic, or repeats its drawing calls of the frame before when nothing they were made from changed
    // (most of the screen in most frames): no placement, texture or text is looked up again.
    void DrawGraphic(Renderer& renderer, Graphic& graphic, unsigned long placement, float alpha)
    {
        ++Counts.DrawingsMade;
        if (!RepeatDrawings)
        {
            graphic.Draw(renderer, alpha);
            return;
        }
        Graphic::Drawn& drawn = graphic.LastDrawn();
        const SDL_Rect* clip = Clips.empty() ? nullptr : &Clips.back();
        const bool sameClip = clip == nullptr ? !drawn.Clipped
                                              : drawn.Clipped && drawn.Clip[0] == clip->x && drawn.Clip[1] == clip->y &&
                                                    drawn.Clip[2] == clip->w && drawn.Clip[3] == clip->h;
        const std::size_t first = Current.Ops().size();
        if (drawn.Repeatable && drawn.List == RepeatFrom && RepeatFrom != 0 && drawn.Placement == placement &&
            drawn.Alpha == alpha && sameClip && drawn.First + drawn.Count <= Previous.Ops().size())
        {
            Current.Repeat(Previous, drawn.First, drawn.Count);
            drawn.First = static_cast<std::uint32_t>(first);
            drawn.List = CurrentList;
            graphic.Repeated();
            ++Counts.DrawingsRepeated;
            return;
        }
        DrawAnew(renderer, graphic, alpha);
        if (graphic.ChangesByItself())
        {
            ByItself.push_back(&graphic);
        }
        drawn.List = CurrentList;
        drawn.First = static_cast<std::uint32_t>(first);
        drawn.Count = static_cast<std::uint32_t>(Current.Ops().size() - first);
        drawn.Placement = placement;
        drawn.Alpha = alpha;
        drawn.Clipped = clip != nullptr;
        if (clip != nullptr)
        {
            drawn.Clip[0] = clip->x;
            drawn.Clip[1] = clip->y;
            drawn.Clip[2] = clip->w;
            drawn.Clip[3] = clip->h;
        }
    }

    void SetClip(const SDL_Rect* clip)
    {
        if (ClipKnown &&
            ((clip == nullptr && !AppliedClip) || (clip != nullptr && AppliedClip && SameRect(*clip, *AppliedClip))))
        {
            return;
        }
        SDL_RenderSetClipRect(Sdl, clip);
        AppliedClip = clip != nullptr ? std::optional<SDL_Rect>(*clip) : std::nullopt;
        ClipKnown = true;
    }

    // Makes the SDL call of one op, cut to `area` when given.
    void Run(const DrawOp& op, const SDL_Rect* area)
    {
        SDL_Rect clip{};
        if (op.Clipped && area != nullptr)
        {
            if (SDL_IntersectRect(&op.Clip, area, &clip) != SDL_TRUE)
            {
                return;
            }
            SetClip(&clip);
        }
        else if (op.Clipped)
        {
            SetClip(&op.Clip);
        }
        else
        {
            SetClip(area);
        }
        switch (op.Type)
        {
        case DrawOp::Kind::Fill:
            SDL_SetRenderDrawColor(Sdl, op.Tint.r, op.Tint.g, op.Tint.b, op.Tint.a);
            SDL_RenderFillRectF(Sdl, &op.Target);
            break;
        case DrawOp::Kind::Copy:
            SDL_SetTextureColorMod(op.Texture, op.Tint.r, op.Tint.g, op.Tint.b);
            SDL_SetTextureAlphaMod(op.Texture, op.Tint.a);
            // Blending an opaque picture gives its own pixels: a plain copy gives them faster.
            SDL_SetTextureBlendMode(op.Texture,
                                    op.Opaque && op.Tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_RenderCopyF(Sdl, op.Texture, &op.Source, &op.Target);
            break;
        case DrawOp::Kind::CopyEx:
            // The software renderer's Ex path goes through temporary surfaces; a plain copy does not.
            SDL_SetTextureBlendMode(op.Texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(op.Texture, op.Tint.r, op.Tint.g, op.Tint.b);
            SDL_SetTextureAlphaMod(op.Texture, op.Tint.a);
            SDL_RenderCopyExF(Sdl, op.Texture, &op.Source, &op.Target, op.Angle, nullptr,
                              static_cast<SDL_RendererFlip>(op.Flip));
            break;
        case DrawOp::Kind::Geometry:
        {
            static constexpr int INDICES[6] = {0, 1, 2, 0, 2, 3};
            if (op.Texture != nullptr)
            {
                SDL_SetTextureBlendMode(op.Texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureColorMod(op.Texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(op.Texture, 255);
            }
            SDL_RenderGeometry(Sdl, op.Texture, op.Vertices.data(), 4, INDICES, 6);
            break;
        }
        }
    }

    void ClearArea(const SDL_Color& clear, const SDL_Rect* area)
    {
        SDL_SetRenderDrawBlendMode(Sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(Sdl, clear.r, clear.g, clear.b, clear.a);
        if (area == nullptr)
        {
            SetClip(nullptr);
            SDL_RenderClear(Sdl);
        }
        else
        {
            // A clear ignores the clip; a fill keeps to it.
            SetClip(area);
            SDL_RenderFillRect(Sdl, area);
        }
        SDL_SetRenderDrawBlendMode(Sdl, SDL_BLENDMODE_BLEND);
    }

    void DropSettled()
    {
        if (Settled.Texture != nullptr)
        {
            SDL_DestroyTexture(Settled.Texture);
        }
        Settled = {};
        SettledCandidate = 0;
    }

    // How many of this frame's first ops the settled layer holds drawn; 0 when it holds something else.
    std::size_t SettledOps(const SDL_Color& clear) const
    {
        const std::vector<DrawOp>& ops = Current.Ops();
        const SDL_Color& was = Settled.Clear;
        const bool sameClear = was.r == clear.r && was.g == clear.g && was.b == clear.b && was.a == clear.a;
        if (Settled.Texture == nullptr || !sameClear || ops.size() < Settled.Ops.size())
        {
            return 0;
        }
        for (std::size_t i = 0; i < Settled.Ops.size(); ++i)
        {
            if (!ops[i].SameAs(Settled.Ops[i]))
            {
                return 0;
            }
        }
        return Settled.Ops.size();
    }

    static long long Overlap(const SDL_Rect& a, const SDL_Rect& b)
    {
        SDL_Rect both{};
        return SDL_IntersectRect(&a, &b, &both) == SDL_TRUE ? static_cast<long long>(both.w) * both.h : 0;
    }

    // Draws the ops this frame shares with the last one from its start into the settled layer, when they stayed the
    // same over two frames and what the layer saves on this frame's rectangles would pay for drawing it within a few
    // frames more; the number of ops it holds then, else 0.
    std::size_t MakeSettled(const SDL_Color& clear)
    {
        const std::vector<DrawOp>& ops = Current.Ops();
        const std::vector<DrawOp>& before = Previous.Ops();
        std::size_t shared = 0;
        while (shared < ops.size() && shared < before.size() && ops[shared].SameAs(before[shared]))
        {
            ++shared;
        }
        const bool steady = shared == SettledCandidate;
        SettledCandidate = shared;
        if (!steady || shared < MIN_SETTLED_OPS)
        {
            return 0;
        }
        // In pixels drawn: making the layer draws each of the ops whole; a frame like this one then copies its
        // rectangles from the layer in place of clearing them, and draws none of those ops in them.
        long long cost = 0;
        long long saved = 0;
        for (std::size_t i = 0; i < shared; ++i)
        {
            cost += static_cast<long long>(ops[i].Bounds.w) * ops[i].Bounds.h;
            for (const SDL_Rect& area : Damage)
            {
                saved += Overlap(ops[i].Bounds, area);
            }
        }
        if (saved * SETTLED_PAYBACK_FRAMES < cost)
        {
            return 0;
        }
        DropSettled();
        SDL_Surface* target = WindowSurface ? AttachedSurface : Surface;
        Settled.Texture = target != nullptr
                              ? SDL_CreateTexture(Sdl, target->format->format, SDL_TEXTUREACCESS_TARGET, Width, Height)
                              : nullptr;
        if (Settled.Texture == nullptr || SDL_SetRenderTarget(Sdl, Settled.Texture) != 0)
        {
            DropSettled();
            return 0;
        }
        ClipKnown = false; // each target has a clip of its own
        ClearArea(clear, nullptr);
        for (std::size_t i = 0; i < shared; ++i)
        {
            Run(ops[i], nullptr);
        }
        SDL_SetRenderTarget(Sdl, nullptr);
        ClipKnown = false;
        SDL_SetTextureBlendMode(Settled.Texture, SDL_BLENDMODE_NONE);
        Settled.Ops.assign(ops.begin(), ops.begin() + static_cast<std::ptrdiff_t>(shared));
        Settled.Clear = clear;
        SettledCandidate = 0;
        ++Counts.SettledLayersMade;
        return shared;
    }

    // Builds this frame's drawing calls and draws what differs from the last frame: everything, only the changed
    // rectangles (a target that keeps its pixels), or nothing. False when nothing was drawn. With `only`, that scene
    // alone is drawn, whole; the next frame mends the difference from it like any other.
    bool DrawScenes(Renderer& renderer, Color clearColor, const Scene* only = nullptr)
    {
        if (only != nullptr)
        {
            ForceFull = true;
        }
        if (Frame == 0)
        {
            DecodeAhead(); // the first frame decodes on the workers and here at once
        }
        LastClear = clearColor;
        ++Frame;
        const bool alone = OwnFrame == s_frames;
        OwnFrame = ++s_frames;
        const std::vector<Graphic*> restyled = Graphic::TakeRestyled();
        const Sources sources{RectTransform::Placements(), GameObject::DrawingStructure()};
        const bool patched =
            alone && only == nullptr && LastSources == sources && PatchFrame(renderer, clearColor, restyled);
        LastSources = only == nullptr ? std::optional<Sources>(sources) : std::nullopt;
        if (!patched)
        {
            CurrentList = ++s_lists;
            Unrepeatable = 0;
            ByItself.clear();
            DrawAll(renderer, only);
        }

        const bool full = ForceFull || !PreviousClear || *PreviousClear != clearColor;
        Damage.clear();
        if (!full)
        {
            Damage = Current.Damage(Previous);
        }
        FullDamage = full || (!Damage.empty() && !Partial);
        const SDL_Color clear = ToSdl(clearColor);
        if (FullDamage)
        {
            ClearArea(clear, nullptr);
            for (const DrawOp& op : Current.Ops())
            {
                Run(op, nullptr);
            }
            Damage = {SDL_Rect{0, 0, Width, Height}};
        }
        else if (!Damage.empty())
        {
            std::size_t settled = SettledOps(clear);
            if (settled == 0)
            {
                settled = MakeSettled(clear);
            }
            const std::vector<DrawOp>& ops = Current.Ops();
            for (const SDL_Rect& area : Damage)
            {
                if (settled > 0)
                {
                    SetClip(&area);
                    SDL_RenderCopy(Sdl, Settled.Texture, &area, &area);
                }
                else
                {
                    ClearArea(clear, &area);
                }
                for (std::size_t i = settled; i < ops.size(); ++i)
                {
                    if (SDL_HasIntersection(&ops[i].Bounds, &area) == SDL_TRUE)
                    {
                        Run(ops[i], &area);
                    }
                }
            }
        }
        SetClip(nullptr);
        std::swap(Current, Previous);
        RepeatFrom = CurrentList;
        PreviousClear = clearColor;
        ForceFull = false;
        for (const Sprite* sprite : Decoded)
        {
            sprite->ReleasePixels();
        }
        Decoded.clear();
        PictureDecoder::ReleaseQueued();
        if (Frame % SWEEP_EVERY_FRAMES == 0)
        {
            SweepCaches();
        }
        if (!Damage.empty())
        {
            ++Counts.FramesDrawn;
            for (const SDL_Rect& area : Damage)
            {
                Counts.PixelsDrawn += static_cast<long long>(area.w) * area.h;
            }
        }
        return !Damage.empty();
    }

    // Shows what DrawScenes drew.
    void Present(bool drew)
    {
        if (!drew)
        {
            return;
        }
        SDL_RenderPresent(Sdl);
        if (WindowSurface)
        {
            SDL_UpdateWindowSurfaceRects(Window, Damage.data(), static_cast<int>(Damage.size()));
        }
    }
};

Renderer::Renderer(std::unique_ptr<Impl> impl) : _impl(std::move(impl))
{
}

namespace
{

void QueueObject(const GameObject& object)
{
    if (!object.ActiveSelf() || object.IsDestroyed())
    {
        return;
    }
    if (object.TakesPartInDrawing())
    {
        for (const auto& component : object.Components())
        {
            if (!component->Enabled())
            {
                continue;
            }
            if (component->Role() == Component::DrawRole::CanvasGroup &&
                static_cast<const CanvasGroup&>(*component).Alpha() <= 0)
            {
                return;
            }
        }
        for (const auto& component : object.Components())
        {
            if (component->Role() == Component::DrawRole::Graphic && component->Enabled())
            {
                static_cast<const Graphic&>(*component).QueuePictures();
            }
        }
    }
    for (const auto& child : object.Children())
    {
        QueueObject(*child);
    }
}

} // namespace

void Renderer::DecodeAhead()
{
    for (Scene* scene : Engine::Scenes())
    {
        for (const auto& root : scene->Roots())
        {
            QueueObject(*root);
        }
    }
}

Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int widthPixels, int heightPixels)
{
    auto impl = std::make_unique<Impl>();
    impl->PrepareCommon();
    impl->Width = std::max(1, widthPixels);
    impl->Height = std::max(1, heightPixels);
    impl->Surface = SDL_CreateRGBSurfaceWithFormat(0, impl->Width, impl->Height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (impl->Surface == nullptr)
    {
        Debug::LogError(std::string("cannot make an offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    impl->Sdl = SDL_CreateSoftwareRenderer(impl->Surface);
    if (impl->Sdl == nullptr)
    {
        Debug::LogError(std::string("cannot make the software renderer: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

namespace
{

// The name of the GL driver behind an accelerated renderer; empty for one that is not OpenGL.
std::string GlRendererName(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        std::string(info.name).find("opengl") == std::string::npos)
    {
        return "";
    }
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(GL_RENDERER_NAME) : nullptr;
    return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

SDL_Window* OpenWindow(const std::string& title, int widthPixels, int heightPixels)
{
    return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, widthPixels),
                            std::max(1, heightPixels), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

} // namespace

std::unique_ptr<Renderer> Renderer::CreateWindow(const std::string& title, int widthPixels, int heightPixels,
                                                 std::string* error)
{
    auto fail = [&](const std::string& reason)
    {
        if (error != nullptr)
        {
            *error = reason;
        }
        return std::unique_ptr<Renderer>();
    };
    auto impl = std::make_unique<Impl>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        return fail(SDL_GetError());
    }
    impl->OwnsVideo = true;
    impl->PrepareCommon();
    // The window's framebuffer is a plain surface, not a texture of another renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    impl->Window = OpenWindow(title, widthPixels, heightPixels);
    if (impl->Window == nullptr)
    {
        return fail(SDL_GetError());
    }
    RendererChoice choice = RendererChoice::Decide(RendererChoice::ThisMachine());
    if (choice.Choice != RendererChoice::Kind::Software)
    {
        impl->Sdl = SDL_CreateRenderer(impl->Window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (impl->Sdl == nullptr)
        {
            choice = {RendererChoice::Kind::Software, std::string("no accelerated renderer (") + SDL_GetError() + ")"};
        }
        else if (choice.Choice == RendererChoice::Kind::Probe)
        {
            const std::string gl = GlRendererName(impl->Sdl);
            choice = gl.empty() ? RendererChoice{RendererChoice::Kind::Gpu, choice.Reason}
                                : RendererChoice::FromGlRenderer(gl);
            if (choice.Choice == RendererChoice::Kind::Software)
            {
                // The GL window cannot give a plain framebuffer: a fresh window without GL.
                SDL_DestroyRenderer(impl->Sdl);
                impl->Sdl = nullptr;
                SDL_DestroyWindow(impl->Window);
                impl->Window = OpenWindow(title, widthPixels, heightPixels);
                if (impl->Window == nullptr)
                {
                    return fail(SDL_GetError());
                }
            }
        }
    }
    if (choice.Choice == RendererChoice::Kind::Software)
    {
        if (!impl->AttachWindowSurface())
        {
            return fail(SDL_GetError());
        }
        impl->Partial = true;
        impl->Description = "SDL's software renderer into the window's framebuffer";
    }
    else
    {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(impl->Sdl, &info);
        impl->Description = std::string("SDL's '") + (info.name != nullptr ? info.name : "?") + "' renderer";
        impl->RefreshOutputSize();
    }
    Debug::Log("RENDER: " + impl->Description + ": " + choice.Reason);
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

int Renderer::Width() const
{
    return _impl->Width;
}

int Renderer::Height() const
{
    return _impl->Height;
}

bool Renderer::IsWindow() const
{
    return _impl->Window != nullptr;
}

SDL_Window* Renderer::NativeWindow() const
{
    return _impl->Window;
}

const std::string& Renderer::Description() const
{
    return _impl->Description;
}

// Asked every frame, and it changes only with the display: kept until the window says so.
int Renderer::RefreshRate() const
{
    if (_impl->RefreshRate > 0)
    {
        return _impl->RefreshRate;
    }
    SDL_DisplayMode mode{};
    if (_impl->Window != nullptr && SDL_GetWindowDisplayMode(_impl->Window, &mode) == 0 && mode.refresh_rate > 0)
    {
        _impl->RefreshRate = mode.refresh_rate;
        return mode.refresh_rate;
    }
    // A display that does not say (a virtual one) is not asked again every frame: it will not say later.
    _impl->RefreshRate = DEFAULT_REFRESH_RATE;
    return DEFAULT_REFRESH_RATE;
}

void Renderer::DisplayChanged()
{
    _impl->RefreshRate = 0;
}

void Renderer::SetRepeatDrawings(bool repeat)
{
    _impl->RepeatDrawings = repeat;
}

void Renderer::SetPartialRedraw(bool partial)
{
    if (!IsWindow())
    {
        _impl->Partial = partial;
    }
}

bool Renderer::SetIcon(const std::filesystem::path& png)
{
    if (_impl->Window == nullptr)
    {
        return false;
    }
    std::string problem;
    const ImageLibrary* image = ImageLibrary::Get(&problem);
    AssetFile file(png);
    SDL_Surface* icon = image != nullptr && file.IsOpen() ? image->Load_RW(file.Release(), 1) : nullptr;
    if (icon == nullptr)
    {
        Debug::LogWarning("WINDOW: cannot read the icon " + png.string() + ": " +
                          (!problem.empty()         ? problem
                           : file.Problem().empty() ? SDL_GetError()
                                                    : file.Problem()));
        return false;
    }
    SDL_SetWindowIcon(_impl->Window, icon);
    SDL_FreeSurface(icon);
    return true;
}

void Renderer::Resize(int widthPixels, int heightPixels)
{
    if (IsWindow())
    {
        if (_impl->WindowSurface)
        {
            _impl->AttachWindowSurface();
        }
        else
        {
            _impl->RefreshOutputSize();
            _impl->ForceFull = true;
        }
        return;
    }
    widthPixels = std::max(1, widthPixels);
    heightPixels = std::max(1, heightPixels);
    if (widthPixels == _impl->Width && heightPixels == _impl->Height)
    {
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, widthPixels, heightPixels, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr)
    {
        Debug::LogError(std::string("cannot resize the offscreen surface: ") + SDL_GetError());
        return;
    }
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    if (sdl == nullptr)
    {
        SDL_FreeSurface(surface);
        Debug::LogError(std::string("cannot resize the software renderer: ") + SDL_GetError());
        return;
    }
    _impl->ClearCaches();
    SDL_DestroyRenderer(_impl->Sdl);
    SDL_FreeSurface(_impl->Surface);
    _impl->Sdl = sdl;
    _impl->Surface = surface;
    _impl->Width = widthPixels;
    _impl->Height = heightPixels;
}

void Renderer::Expose()
{
    if (_impl->WindowSurface)
    {
        SDL_UpdateWindowSurface(_impl->Window); // the framebuffer still holds the frame
    }
    else
    {
        _impl->ForceFull = true;
    }
}

bool Renderer::RenderFrame(Color clearColor)
{
    const bool drew = _impl->DrawScenes(*this, clearColor);
    _impl->Present(drew);
    return drew;
}

void Renderer::RedrawWhole()
{
    _impl->ForceFull = true;
}

bool Renderer::SavePng(const std::filesystem::path& file)
{
    std::error_code error;
    if (file.has_parent_path())
    {
        std::filesystem::create_directories(file.parent_path(), error);
    }
    SDL_Surface* source = _impl->Surface;
    SDL_Surface* captured = nullptr;
    if (IsWindow())
    {
        // A GPU's back buffer is undefined after a present: draw the frame again and read it before presenting.
        // The window's framebuffer keeps its frame.
        if (!_impl->WindowSurface)
        {
            _impl->ForceFull = true;
        }
        const bool drew = _impl->DrawScenes(*this, _impl->LastClear);
        captured = SDL_CreateRGBSurfaceWithFormat(0, _impl->Width, _impl->Height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (captured == nullptr ||
            SDL_RenderReadPixels(_impl->Sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, captured->pixels, captured->pitch) != 0)
        {
            Debug::LogError(std::string("cannot read the window's pixels: ") + SDL_GetError());
            if (captured != nullptr)
            {
                SDL_FreeSurface(captured);
            }
            return false;
        }
        _impl->Present(drew);
        source = captured;
    }
    const bool saved = WritePng(source, file);
    if (captured != nullptr)
    {
        SDL_FreeSurface(captured);
    }
    return saved;
}

bool Renderer::SaveRegionPng(const std::filesystem::path& file, int left, int top, int width, int height,
                             const Scene* only)
{
    if (width <= 0 || height <= 0 || left < 0 || top < 0 || left + width > _impl->Width || top + height > _impl->Height)
    {
        Debug::LogError("cannot capture " + std::to_string(width) + "x" + std::to_string(height) + " pixels at (" +
                        std::to_string(left) + ", " + std::to_string(top) + "): the frame is " +
                        std::to_string(_impl->Width) + "x" + std::to_string(_impl->Height));
        return false;
    }
    const bool drew = _impl->DrawScenes(*this, _impl->LastClear, only);
    SDL_Surface* captured = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    const SDL_Rect area{left, top, width, height};
    if (captured == nullptr ||
        SDL_RenderReadPixels(_impl->Sdl, &area, SDL_PIXELFORMAT_RGB24, captured->pixels, captured->pitch) != 0)
    {
        Debug::LogError(std::string("cannot read the frame's pixels: ") + SDL_GetError());
        if (captured != nullptr)
        {
            SDL_FreeSurface(captured);
        }
        return false;
    }
    _impl->Present(drew);
    const bool saved = WritePng(captured, file);
    SDL_FreeSurface(captured);
    return saved;
}

std::vector<std::uint32_t> Renderer::ReadPixels() const
{
    std::vector<std::uint32_t> pixels;
    const SDL_Surface* surface = _impl->Surface;
    if (surface == nullptr)
    {
        return pixels;
    }
    pixels.resize(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
    for (int y = 0; y < surface->h; ++y)
    {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        std::memcpy(pixels.data() + static_cast<std::ptrdiff_t>(y) * surface->w, row,
                    static_cast<std::size_t>(surface->w) * sizeof(std::uint32_t));
    }
    return pixels;
}

const Renderer::Counters& Renderer::Count() const
{
    return _impl->Counts;
}

void Renderer::DrawSprite(const Sprite* sprite, const std::array<Vector2, 4>& corners, Color color,
                          std::array<float, 4> uv, bool sizeChanging)
{
    std::array<SDL_FPoint, 4> pixels{};
    for (size_t i = 0; i < 4; ++i)
    {
        pixels[i] = _impl->ToPixels(corners[i]);
    }
    _impl->Quad(sprite, pixels, color, uv, sizeChanging);
}

void Renderer::DrawRect(const std::array<Vector2, 4>& corners, Color color)
{
    DrawSprite(nullptr, corners, color);
}

void Renderer::DrawText(const TextRequest& request)
{
    if (request.String == nullptr || request.String->empty() || request.TextColor.a <= 0 || _impl->ClippedAway())
    {
        return;
    }
    Impl& impl = *_impl;
    const SDL_FPoint bottomLeft = impl.ToPixels({request.Box.x, request.Box.y});
    const SDL_FPoint topRight = impl.ToPixels({request.Box.x + request.Box.width, request.Box.y + request.Box.height});
    const float boxLeft = std::min(bottomLeft.x, topRight.x);
    const float boxTop = std::min(bottomLeft.y, topRight.y);
    const float boxWidth = std::fabs(topRight.x - bottomLeft.x);
    const float boxHeight = std::fabs(bottomLeft.y - topRight.y);
    // A text whose scale changes is set once at its unscaled size and the finished texture stretched.
    const float stretch = request.Stretch > 0 ? request.Stretch : 1.0f;
    if (stretch != 1.0f)
    {
        impl.DrawingRepeatable = false; // set anew once the scale holds still
    }
    // Undoing the scale leaves float noise (399.99997 for 400): a hair's tolerance keeps the unscaled texture the one
    // the text has at rest.
    auto unscaled = [stretch](float pixels) { return stretch == 1.0f ? pixels : std::floor(pixels / stretch + 0.01f); };
    const float setWidth = unscaled(boxWidth);
    const float setHeight = unscaled(boxHeight);

    const float wanted = request.FontSize / stretch * impl.PixelScale();
    if (wanted < 1.0f || wanted * stretch < 1.0f)
    {
        return;
    }
    const int requested = static_cast<int>(std::lround(wanted));
    const int rasterPixels = std::min(requested, MAX_FONT_PIXELS);
    const float upscale = static_cast<float>(requested) / static_cast<float>(rasterPixels);
    const int wrapPixels = request.Wrap ? std::max(1, static_cast<int>(setWidth / upscale)) : 0;
    const int horizontal = static_cast<int>(request.Alignment) % 3;
    const int vertical = static_cast<int>(request.Alignment) / 3;

    TextStyle style{rasterPixels, request.Bold, wrapPixels, horizontal, std::lround(request.LineSpacing * 100)};
    if (request.BestFit)
    {
        style.FitWidth = std::lround(setWidth);
        style.FitHeight = std::lround(setHeight);
    }
    auto found = impl.Texts.find(TextKeyView{style, *request.String});
    if (found == impl.Texts.end())
    {
        const int fitWidth = static_cast<int>(setWidth / upscale);
        const int fitHeight = static_cast<int>(setHeight / upscale);
        std::optional<TextureEntry> set =
            impl.RasteriseOneLine(*request.String, style, fitWidth, fitHeight, request.LineSpacing);
        if (!set)
        {
            int pixels = rasterPixels;
            const TextLayout layout =
                request.BestFit
                    ? impl.LayoutToFit(*request.String, style, fitWidth, fitHeight, request.LineSpacing, pixels)
                    : impl.Layout(*request.String, pixels, request.Bold, wrapPixels, request.LineSpacing);
            set = impl.Rasterise(layout, pixels, request.Bold, horizontal);
        }
        found = impl.Texts.emplace(TextKey{style, *request.String}, *set).first;
    }
    TextureEntry& entry = found->second;
    entry.LastUsed = impl.Frame;
    if (entry.Texture == nullptr)
    {
        return;
    }
    const float width = static_cast<float>(entry.Width) * upscale * stretch;
    const float height = static_cast<float>(entry.Height) * upscale * stretch;
    float left = boxLeft;
    if (horizontal == 1)
    {
        left = boxLeft + (boxWidth - width) / 2;
    }
    else if (horizontal == 2)
    {
        left = boxLeft + boxWidth - width;
    }
    float top = boxTop;
    if (vertical == 1)
    {
        top = boxTop + (boxHeight - height) / 2;
    }
    else if (vertical == 2)
    {
        top = boxTop + boxHeight - height;
    }
    // Whole pixels keep the glyphs as crisp as they were rasterised.
    left = std::round(left);
    top = std::round(top);
    const float right = std::round(left + width);
    const float bottom = std::round(top + height);
    if (right <= left || bottom <= top)
    {
        return;
    }
    DrawOp op = impl.NewOp(DrawOp::Kind::Copy, ToSdl(request.TextColor));
    op.Texture = entry.Texture;
    op.TextureId = entry.Id;
    op.Source = {0, 0, entry.Width, entry.Height};
    op.Target = {left, top, right - left, bottom - top};
    op.ClipSafe = static_cast<int>(right - left) == entry.Width && static_cast<int>(bottom - top) == entry.Height;
    op.Bounds = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                 static_cast<int>(bottom - top)};
    impl.Add(op);
}

Vector2 Renderer::MeasureText(const std::string& text, float fontSize, bool bold, float wrapWidth)
{
    const float scale = _impl->PixelScale();
    const int pixels = std::clamp(static_cast<int>(std::lround(fontSize * scale)), 1, MAX_FONT_PIXELS);
    const int wrapPixels = wrapWidth > 0 ? std::max(1, static_cast<int>(wrapWidth * scale)) : 0;
    const TextLayout layout = _impl->Layout(text, pixels, bold, wrapPixels, 1.0f);
    return {layout.Width / scale, layout.Height / scale};
}

void Renderer::PushClip(Rect world)
{
    const SDL_FPoint a = _impl->ToPixels({world.x, world.y});
    const SDL_FPoint b = _impl->ToPixels({world.x + world.width, world.y + world.height});
    const int left = static_cast<int>(std::floor(std::min(a.x, b.x)));
    const int top = static_cast<int>(std::floor(std::min(a.y, b.y)));
    const int right = static_cast<int>(std::ceil(std::max(a.x, b.x)));
    const int bottom = static_cast<int>(std::ceil(std::max(a.y, b.y)));
    SDL_Rect clip{left, top, std::max(0, right - left), std::max(0, bottom - top)};
    if (!_impl->Clips.empty())
    {
        SDL_Rect inner{};
        if (SDL_IntersectRect(&_impl->Clips.back(), &clip, &inner) == SDL_TRUE)
        {
            clip = inner;
        }
        else
        {
            clip = {0, 0, 0, 0};
        }
    }
    _impl->Clips.push_back(clip);
}

void Renderer::PopClip()
{
    if (!_impl->Clips.empty())
    {
        _impl->Clips.pop_back();
    }
}

} // namespace Platform
